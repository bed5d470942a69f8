#include "platform/desktop/wxsurface.h"

#include <wx/graphics.h>
#include <wx/strconv.h>
#include <wx/window.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

wxColour Colour(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

wxString FromCodePage(const char* text, int length) {
  static wxCSConv codePage(wxFONTENCODING_CP1252);
  if (text == nullptr || length <= 0) return wxString();
  return wxString(text, codePage, static_cast<std::size_t>(length));
}

std::vector<wxPoint> Points(const POINT* points, int count) {
  std::vector<wxPoint> out;
  for (int i = 0; i < count && points != nullptr; ++i) out.emplace_back(points[i].x, points[i].y);
  return out;
}

std::atomic<long> g_fontsMade{0};

// More styles than a job or a zoomed preview uses: the cache starts again.
constexpr std::size_t kMostFonts = 64;

}  // namespace

const wxFont& WxFontCache::Font(const LOGFONT& font) {
  const std::size_t faceLength = std::find(font.lfFaceName, font.lfFaceName + sizeof font.lfFaceName, '\0') -
                                 font.lfFaceName;
  Key key(std::string(font.lfFaceName, faceLength), font.lfHeight, font.lfWeight, font.lfItalic != 0);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  if (fonts_.size() >= kMostFonts) fonts_.clear();
  return fonts_.emplace(std::move(key), WxSurface::FontOf(font)).first->second;
}

WxSurface::WxSurface(wxDC& dc, bool printer, wxWindow* window, WxFontCache* fonts)
    : dc_(dc), printer_(printer), window_(window), fonts_(fonts != nullptr ? *fonts : ownFonts_) {
  // Pixel-exact drawing: the graphs lay out their lines on whole pixels.
  if (wxGraphicsContext* gc = dc_.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

SurfaceDevice WxSurface::Device() const {
  const wxSize size = dc_.GetSize();
  const wxSize ppi = dc_.GetPPI();
  return {size.x, size.y, ppi.x > 0 ? ppi.x : 96, ppi.y > 0 ? ppi.y : 96, !printer_, true};
}

void WxSurface::SetClip(const RECT* clip) {
  dc_.DestroyClippingRegion();
  if (clip != nullptr) {
    dc_.SetClippingRegion(wxRect(clip->left, clip->top, std::max(0, clip->right - clip->left),
                                 std::max(0, clip->bottom - clip->top)));
  }
}

int WxSurface::PenWidth(int width) const {
  // A page drawn smaller than its size (a print preview) still shows every
  // line: at least one device pixel wide.
  double userX = 1.0, userY = 1.0, logicalX = 1.0, logicalY = 1.0;
  dc_.GetUserScale(&userX, &userY);
  dc_.GetLogicalScale(&logicalX, &logicalY);
  const double scale = std::min(std::abs(userX * logicalX), std::abs(userY * logicalY));
  int least = 1;
  if (scale > 0.0 && scale < 1.0) least = static_cast<int>(std::ceil(1.0 / scale));
  return std::max(least, width);
}

void WxSurface::Use(const SurfacePen& pen, const SurfaceBrush& brush) {
  if (pen.visible) {
    wxPen p(Colour(pen.color), PenWidth(pen.width));
    dc_.SetPen(p);
  } else {
    dc_.SetPen(*wxTRANSPARENT_PEN);
  }
  if (brush.visible) {
    dc_.SetBrush(wxBrush(Colour(brush.color)));
  } else {
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
  }
}

void WxSurface::RestoreColourState() {
  // The printer's device (GTK's) draws a polygon or an ellipse between a
  // save and a restore of its drawing state: the restore takes back the
  // colour chosen for the shape while the device still counts it as chosen,
  // and a text or shape that follows in that colour is drawn in the colour
  // from before the shape (a turned title in its cell's colour, white on
  // white). A transparent brush, which the device always sets, makes what
  // it counts as chosen and what it draws with agree again.
  if (printer_) dc_.SetBrush(*wxTRANSPARENT_BRUSH);
}

void WxSurface::Rectangle(const RECT& box, const SurfacePen& pen, const SurfaceBrush& brush) {
  Use(pen, brush);
  dc_.DrawRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

void WxSurface::Ellipse(const RECT& box, const SurfacePen& pen, const SurfaceBrush& brush) {
  Use(pen, brush);
  dc_.DrawEllipse(box.left, box.top, box.right - box.left, box.bottom - box.top);
  RestoreColourState();
}

void WxSurface::Polyline(const POINT* points, int count, const SurfacePen& pen) {
  if (count < 2 || !pen.visible) return;
  Use(pen, SurfaceBrush::None());
  std::vector<wxPoint> p = Points(points, count);
  dc_.DrawLines(static_cast<int>(p.size()), p.data());
}

void WxSurface::Polygon(const POINT* points, int count, const SurfacePen& pen,
                        const SurfaceBrush& brush) {
  if (count < 2) return;
  Use(pen, brush);
  std::vector<wxPoint> p = Points(points, count);
  dc_.DrawPolygon(static_cast<int>(p.size()), p.data(), 0, 0, wxWINDING_RULE);
  RestoreColourState();
}

wxFont WxSurface::FontOf(const LOGFONT& font) {
  char face[sizeof font.lfFaceName + 1] = {};
  std::memcpy(face, font.lfFaceName, sizeof font.lfFaceName);
  const int height = font.lfHeight == 0 ? 16 : std::min(std::abs(font.lfHeight), 10000);
  wxFontInfo info(wxSize(0, height));
  info.FaceName(FromCodePage(face, static_cast<int>(std::strlen(face))));
  info.Italic(font.lfItalic != 0);
  wxFont f(info);
  ++g_fontsMade;
  const int weight = font.lfWeight <= 0 ? 400 : std::clamp<int>(font.lfWeight, 1, 1000);
  f.SetNumericWeight(weight);
  return f;
}

long WxSurface::FontsMade() { return g_fontsMade; }

TextExtent WxSurface::MeasureText(const LOGFONT& font, const char* text, int length) {
  wxCoord w = 0, h = 0;
  const wxFont& f = fonts_.Font(font);
  dc_.GetTextExtent(length > 0 ? FromCodePage(text, length) : wxString("X"), &w, &h, nullptr,
                    nullptr, &f);
  return {length > 0 ? static_cast<int>(w) : 0, static_cast<int>(h)};
}

void WxSurface::Text(int x, int y, const LOGFONT& font, const char* text, int length,
                     COLORREF color, const SurfaceBrush& background) {
  if (length <= 0 || text == nullptr) return;
  const wxFont& f = fonts_.Font(font);
  const wxString s = FromCodePage(text, length);
  const double angle = font.lfEscapement % 3600 != 0 ? font.lfEscapement / 10.0 : 0.0;
  // The cell is filled here and the text drawn over it without a background
  // of its own: a printer's device places a text drawn with one at the
  // page's origin, where the graph's clip cuts it away.
  if (background.visible) FillTextCell(x, y, f, s, angle, background);
  dc_.SetFont(f);
  dc_.SetTextForeground(Colour(color));
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (angle != 0.0) {
    dc_.DrawRotatedText(s, x, y, angle);
  } else {
    dc_.DrawText(s, x, y);
  }
}

void WxSurface::FillTextCell(int x, int y, const wxFont& font, const wxString& text, double angle,
                             const SurfaceBrush& background) {
  wxCoord w = 0, h = 0;
  dc_.GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
  if (w <= 0 || h <= 0) return;
  Use(SurfacePen::None(), background);
  if (angle == 0.0) {
    dc_.DrawRectangle(x, y, w, h);
    return;
  }
  // The cell turned counter-clockwise about its top left corner (y down).
  const double turn = angle * M_PI / 180.0;
  const double c = std::cos(turn), s = std::sin(turn);
  const auto corner = [&](double dx, double dy) {
    return wxPoint(x + static_cast<int>(std::lround(dx * c + dy * s)),
                   y + static_cast<int>(std::lround(-dx * s + dy * c)));
  };
  const wxPoint cell[4] = {corner(0, 0), corner(w, 0), corner(w, h), corner(0, h)};
  dc_.DrawPolygon(4, cell, 0, 0, wxWINDING_RULE);
  RestoreColourState();
}

void WxSurface::Refresh() {
  if (window_ != nullptr) {
    window_->Refresh();
    window_->Update();
  }
}
