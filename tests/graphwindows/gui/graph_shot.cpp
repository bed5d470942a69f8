/*
 * Draws a graph view into a 24-bit bitmap; the memory DC's scope ends first, so the bitmap is
 * deselected before it is saved.
 */
#include "tests/graphwindows/gui/graph_shot.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "app/graphwindows/ui/graphview.h"
#include "tests/support/gui/program_window.h"

std::size_t ShootGraph(CGraphView* view, const std::string& name) {
  const wxSize size = view->GetGraphArea()->GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    view->OnDraw(&dc);
  }
  return ProgramWindowTest::SaveShot(bitmap, name);
}
