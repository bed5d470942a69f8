#include "app/shell/ui/picture.h"

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <iterator>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 240;
// Bar heights of the histogram and the density curve over it, in pixels.
constexpr int kBars[] = {14, 38, 72, 104, 118, 110, 88, 62, 40, 24, 13, 7};
constexpr int kCurve[] = {6,  16, 34, 58, 84, 104, 116, 118, 112, 98, 80,
                          62, 46, 32, 22, 14, 9,   5,   3,   2,   1};

}  // namespace

wxBitmap ProgramPicture() {
  wxBitmap bitmap(kWidth, kHeight, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(250, 250, 245)));
  dc.Clear();
  const int base = kHeight - 40;
  const int left = 40;
  const int barWidth = 26;
  dc.SetPen(wxPen(wxColour(0, 0, 96)));
  dc.SetBrush(wxBrush(wxColour(120, 150, 210)));
  for (std::size_t i = 0; i < std::size(kBars); ++i) {
    dc.DrawRectangle(left + static_cast<int>(i) * barWidth, base - kBars[i], barWidth, kBars[i]);
  }
  wxPoint curve[std::size(kCurve)];
  const int step = barWidth * static_cast<int>(std::size(kBars)) /
                   static_cast<int>(std::size(kCurve) - 1);
  for (std::size_t i = 0; i < std::size(kCurve); ++i) {
    curve[i] = wxPoint(left + static_cast<int>(i) * step, base - kCurve[i]);
  }
  dc.SetPen(wxPen(wxColour(160, 0, 0), 3));
  dc.DrawLines(static_cast<int>(std::size(kCurve)), curve);
  dc.SetPen(wxPen(*wxBLACK, 2));
  dc.DrawLine(left - 4, base, kWidth - 20, base);
  dc.SetFont(wxFont(wxFontInfo(26).Family(wxFONTFAMILY_SWISS).Bold()));
  dc.SetTextForeground(wxColour(0, 0, 96));
  dc.DrawText("Orvanta", kWidth - 170, 16);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap ProgramIcon() {
  // The picture's histogram and curve, made small, on the picture's ground.
  constexpr int kIconSize = 32;
  const wxImage histogram =
      ProgramPicture().ConvertToImage().GetSubImage(wxRect(30, 70, 330, 140)).Scale(kIconSize, 24, wxIMAGE_QUALITY_HIGH);
  wxImage icon(kIconSize, kIconSize);
  icon.SetRGB(wxRect(0, 0, kIconSize, kIconSize), 250, 250, 245);
  icon.Paste(histogram, 0, 4);
  return wxBitmap(icon, 24);
}
