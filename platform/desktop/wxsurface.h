// The graph library's drawing surface over any wx device context (window,
// memory bitmap, printer page): pixels, antialiasing off, fonts chosen by
// face, pixel height, weight and italic, polygons filled by the winding rule.
#pragma once

#include <wx/dc.h>
#include <wx/font.h>

#include <map>
#include <string>
#include <tuple>

#include "graphs/surface.h"

class wxWindow;

// The wx fonts of font descriptions, each made once: making one lays out a
// text to find the size that gives its pixel height, which costs far more
// than drawing a text. A job that draws many pages keeps one for all of
// them; it holds a few styles (a job uses some, a zoomed preview some more)
// and starts again when it holds many.
class WxFontCache {
 public:
  const wxFont& Font(const LOGFONT& font);

 private:
  // Face, pixel height, weight and italic: what the font is made of.
  using Key = std::tuple<std::string, long, long, bool>;
  std::map<Key, wxFont> fonts_;
};

class WxSurface : public Surface {
 public:
  // Draws on `dc`, which must outlive the surface. `printer` marks a printer
  // page (not a raster display); `window`, when given, is repainted by
  // Refresh. `fonts`, when given, must outlive the surface: fonts made for
  // it serve the surfaces that share it (the pages of one print job), else
  // the surface keeps its own.
  explicit WxSurface(wxDC& dc, bool printer = false, wxWindow* window = nullptr,
                     WxFontCache* fonts = nullptr);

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
  // Each call makes a new font.
  static wxFont FontOf(const LOGFONT& font);
  // How many fonts FontOf has made in this process.
  static long FontsMade();

 private:
  void Use(const SurfacePen& pen, const SurfaceBrush& brush);
  // After a shape a printer's device draws inside a saved drawing state.
  void RestoreColourState();
  // Fills the cell of `text` at (x, y), turned by `angle` degrees about
  // that corner.
  void FillTextCell(int x, int y, const wxFont& font, const wxString& text, double angle,
                    const SurfaceBrush& background);
  // A pen's width in logical pixels: at least one device pixel.
  int PenWidth(int width) const;

  wxDC& dc_;
  bool printer_;
  wxWindow* window_;
  WxFontCache ownFonts_;
  WxFontCache& fonts_;
};
