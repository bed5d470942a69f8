/*
 * Builds toolbar pictures as wxBitmapBundle objects whose bitmaps are made when a pixel size is
 * asked for. ToolPicture looks the name up in the theme table first and falls back to the vector
 * picture. ThemePicture fetches a square theme icon, crops it to the button and keeps the outcome
 * for each size. GreyedPicture wraps another bundle and greys what that bundle returns, so sizes
 * and scaling stay the wrapped bundle's own.
 */
#include "app/shell/ui/picture.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <cmath>
#include <map>
#include <string_view>
#include <utility>

namespace {

// The standard commands' pictures in the desktop theme.
const std::pair<std::string_view, wxArtID> kThemeArt[] = {
    {"new", wxART_NEW},     {"open", wxART_FILE_OPEN}, {"save", wxART_FILE_SAVE}, {"cut", wxART_CUT},
    {"copy", wxART_COPY},   {"paste", wxART_PASTE},    {"print", wxART_PRINT},    {"help", wxART_HELP},
};

// A theme icon on a button of any size: the square icon as large as the
// button's longer side, centred on the button (a row or column more than the
// button has is cut off).
class ThemePicture : public wxBitmapBundleImpl {
 public:
  ThemePicture(const wxArtID& art, const wxSize& size) : m_art(art), m_size(size) {}

  wxSize GetDefaultSize() const override { return m_size; }
  wxSize GetPreferredBitmapSizeAtScale(double scale) const override {
    return wxSize(static_cast<int>(std::lround(m_size.x * scale)), static_cast<int>(std::lround(m_size.y * scale)));
  }
  // For a 24 x 22 button the icon is 24 x 24 and is placed at (0, -1), which cuts one row at the
  // top and one at the bottom.
  wxBitmap GetBitmap(const wxSize& size) override {
    const auto key = std::make_pair(size.x, size.y);
    auto found = m_made.find(key);
    if (found != m_made.end()) return found->second;
    const int side = std::max(size.x, size.y);
    const wxBitmap icon = wxArtProvider::GetBitmap(m_art, wxART_TOOLBAR, wxSize(side, side));
    wxBitmap made;
    if (icon.IsOk()) {
      wxImage image = icon.ConvertToImage();
      if (image.GetWidth() != side || image.GetHeight() != side) {
        image.Rescale(side, side, wxIMAGE_QUALITY_HIGH);
      }
      // InitAlpha may only be called on an image without alpha; it also turns a mask colour into
      // transparent pixels.
      if (!image.HasAlpha()) image.InitAlpha();
      image.Resize(size, wxPoint((size.x - side) / 2, (size.y - side) / 2));
      made = wxBitmap(image);
    }
    // A failed lookup is stored too, so a missing icon is asked for once per size.
    m_made.emplace(key, made);
    return made;
  }

 private:
  wxArtID m_art;
  wxSize m_size;
  std::map<std::pair<int, int>, wxBitmap> m_made;
};

// Another bundle's pictures greyed.
class GreyedPicture : public wxBitmapBundleImpl {
 public:
  explicit GreyedPicture(const wxBitmapBundle& picture) : m_picture(picture) {}

  wxSize GetDefaultSize() const override { return m_picture.GetDefaultSize(); }
  wxSize GetPreferredBitmapSizeAtScale(double scale) const override {
    return m_picture.GetPreferredBitmapSizeAtScale(scale);
  }
  wxBitmap GetBitmap(const wxSize& size) override {
    const wxBitmap bitmap = m_picture.GetBitmap(size);
    return bitmap.IsOk() ? bitmap.ConvertToDisabled() : bitmap;
  }

 private:
  wxBitmapBundle m_picture;
};

}  // namespace

wxBitmapBundle ToolPicture(const std::string& name, const wxSize& size) {
  for (const auto& [themeName, art] : kThemeArt) {
    if (themeName == name) {
      wxBitmapBundle theme = wxBitmapBundle::FromImpl(new ThemePicture(art, size));
      // Trying the bitmap now shows whether the theme has the icon; if not, the vector picture
      // below is used.
      if (theme.GetBitmap(size).IsOk()) return theme;
    }
  }
  const char* svg = FindVectorPicture(name);
  return svg != nullptr ? wxBitmapBundle::FromSVG(svg, size) : wxBitmapBundle();
}

wxBitmapBundle DisabledPicture(const wxBitmapBundle& picture) {
  return wxBitmapBundle::FromImpl(new GreyedPicture(picture));
}
