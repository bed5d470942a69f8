// The graph library's drawing surface over any wx device context (window,
// memory bitmap, printer page): pixels, antialiasing off, fonts chosen by
// face, pixel height, weight and italic, polygons filled by the winding rule.
#pragma once

#include <wx/dc.h>

#include "graphs/surface.h"

class wxWindow;

class WxSurface : public Surface {
 public:
  // Draws on `dc`, which must outlive the surface. `printer` marks a printer
  // page (not a raster display); `window`, when given, is repainted by
  // Refresh.
  explicit WxSurface(wxDC& dc, bool printer = false, wxWindow* window = nullptr);

  SurfaceDevice Device() const override;
  void SetClip(const RECT* clip) override;
  void Rectangle(const RECT& box, const SurfacePen& pen, const SurfaceBrush& brush) override;
  void Ellipse(const RECT& box, const SurfacePen& pen, const SurfaceBrush& brush) override;
  void Polyline(const POINT* points, int count, const SurfacePen& pen) override;
  void Polygon(const POINT* points, int count, const SurfacePen& pen,
               const SurfaceBrush& brush) override;
  TextExtent MeasureText(const LOGFONT& font, const char* text, int length) override;
  void Text(int x, int y, const LOGFONT& font, const char* text, int length, COLORREF color,
            const SurfaceBrush& background) override;
  void Refresh() override;

  // The wx font for a font description: face (Windows-1252), pixel height
  // (the magnitude; 0 the default of 16), weight (0 normal) and italic.
  static wxFont FontOf(const LOGFONT& font);

 private:
  void Use(const SurfacePen& pen, const SurfaceBrush& brush);
  // Fills the cell of `text` at (x, y), turned by `angle` degrees about
  // that corner.
  void FillTextCell(int x, int y, const wxFont& font, const wxString& text, double angle,
                    const SurfaceBrush& background);
  // A pen's width in logical pixels: at least one device pixel.
  int PenWidth(int width) const;

  wxDC& dc_;
  bool printer_;
  wxWindow* window_;
};
