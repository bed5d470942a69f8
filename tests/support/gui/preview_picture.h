// A page of a printout as the program's print preview draws it (the
// platform's preview, at a zoom), and the horizontal rules on a picture: a
// page header's or footer's rule is a dark row across most of the page.
#pragma once

#include <wx/bitmap.h>
#include <wx/gtk/print.h>
#include <wx/image.h>

#include <vector>

namespace previewpicture {

class PreviewPage : public wxGtkPrintPreview {
 public:
  // Takes the printout over.
  explicit PreviewPage(wxPrintout* printout) : wxGtkPrintPreview(printout) {}

  // Page `page` at `zoom` percent, the size the preview window shows it.
  wxImage Picture(int page, int zoom) {
    const double scale = zoom / 100.0;
    const int width = static_cast<int>(scale * m_pageWidth * m_previewScaleX);
    const int height = static_cast<int>(scale * m_pageHeight * m_previewScaleY);
    if (width < 1 || height < 1) return wxImage();
    wxBitmap bitmap(width, height, 24);
    if (!RenderPageIntoBitmap(bitmap, page)) return wxImage();
    return bitmap.ConvertToImage();
  }
};

// The rows of `image` in which at least `share` of the pixels are dark
// (each colour channel below 128).
inline std::vector<int> RuleRows(const wxImage& image, double share) {
  std::vector<int> rows;
  if (!image.IsOk()) return rows;
  const int width = image.GetWidth();
  for (int y = 0; y < image.GetHeight(); ++y) {
    int dark = 0;
    const unsigned char* p = image.GetData() + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x, p += 3) dark += p[0] < 128 && p[1] < 128 && p[2] < 128;
    if (dark >= share * width) rows.push_back(y);
  }
  return rows;
}

// Whether `rows` holds a row in [from, to).
inline bool AnyRowIn(const std::vector<int>& rows, int from, int to) {
  for (int y : rows) {
    if (y >= from && y < to) return true;
  }
  return false;
}

}  // namespace previewpicture
