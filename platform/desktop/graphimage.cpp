/*
 * Paints a graph through a memory DC into a 24-bit bitmap, converts that to an image, and can pass
 * the image's pixels to a savegraph writer.
 */
#include "platform/desktop/graphimage.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "graphs/graph.h"
#include "graphs/savegraph.h"
#include "platform/desktop/wxsurface.h"

wxImage RenderGraphImage(Graph& graph, int width, int height) {
  if (width <= 0 || height <= 0) return wxImage();
  wxBitmap bitmap(width, height, 24);
  if (!bitmap.IsOk()) return wxImage();
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    WxSurface surface(dc);
    const RECT rect{0, 0, width, height};
    graph.paint(&surface, &rect);
    // The bitmap must leave the DC before ConvertToImage reads it, so that all drawing has reached
    // it.
    dc.SelectObject(wxNullBitmap);
  }
  return bitmap.ConvertToImage();
}

bool SaveGraphBitmap(Graph& graph, int width, int height, const char* path) {
  const wxImage image = RenderGraphImage(graph, width, height);
  if (!image.IsOk()) return false;
  savegraph writer(image.GetWidth(), image.GetHeight(), image.GetData());
  return writer.writegraph(path);
}
