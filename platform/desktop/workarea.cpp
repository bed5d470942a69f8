/*
 * Shrinks, centres and shifts a window into its display's client area, or tests that it lies
 * there; display 0 serves when none is found.
 */
#include "platform/desktop/workarea.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

wxRect WorkAreaOf(const wxWindow& window) {
  const int display = wxDisplay::GetFromWindow(&window);
  return wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0u).GetClientArea();
}

}  // namespace

void PlaceInWorkArea(wxTopLevelWindow& window, const wxWindow* over) {
  const wxRect area = WorkAreaOf(over != nullptr ? *over : window);
  if (area.IsEmpty()) return;
  wxSize size = window.GetSize();
  // Also keeps each upper bound below from falling under its lower one, which std::clamp requires.
  size.DecTo(area.GetSize());
  const wxRect around = over != nullptr ? over->GetScreenRect() : area;
  wxPoint at(around.x + (around.width - size.x) / 2, around.y + (around.height - size.y) / 2);
  // GetRight is the last pixel inside: for x from 0 to 1919 and a width of 800, the limit is 1919
  // + 1 - 800 = 1120.
  at.x = std::clamp(at.x, area.x, area.GetRight() + 1 - size.x);
  at.y = std::clamp(at.y, area.y, area.GetBottom() + 1 - size.y);
  window.SetSize(wxRect(at, size));
}

bool InsideWorkArea(const wxTopLevelWindow& window) {
  return WorkAreaOf(window).Contains(window.GetScreenRect());
}
