#include "app/kit/ui/programpicture.h"

#include <wx/bmpbndl.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/icon.h>

namespace {

struct VectorPicture {
  std::string_view name;
  const char* svg;
};

// The program's .svg pictures by file name (made at build time).
constexpr VectorPicture kPictures[] = {
#include "app/resources/pictures.inc"
};

}  // namespace

const char* FindVectorPicture(std::string_view name) {
  for (const VectorPicture& picture : kPictures) {
    if (picture.name == name) return picture.svg;
  }
  return nullptr;
}

namespace {

wxBitmap ProgramIconAt(int side) {
  return wxBitmapBundle::FromSVG(FindVectorPicture("orvanta"), wxSize(side, side)).GetBitmap(wxSize(side, side));
}

}  // namespace

wxBitmap ProgramPicture() {
  constexpr int kWidth = 400;
  constexpr int kHeight = 240;
  wxBitmap bitmap(kWidth, kHeight, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(250, 250, 245)));
  dc.Clear();
  // The icon, large, on the left; the name and what the program does beside it.
  const int side = 176;
  dc.DrawBitmap(ProgramIconAt(side), 24, (kHeight - side) / 2, true);
  dc.SetTextForeground(wxColour(0, 0, 96));
  dc.SetFont(wxFont(wxFontInfo(26).Family(wxFONTFAMILY_SWISS).Bold()));
  dc.DrawText("Orvanta", 220, 72);
  dc.SetFont(wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS)));
  dc.SetTextForeground(wxColour(85, 87, 83));
  dc.DrawText("Distributions", 222, 124);
  dc.DrawText("fitted to data", 222, 144);
  dc.SetPen(wxPen(wxColour(160, 0, 0), 3));
  dc.DrawLine(222, 114, 372, 114);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap ProgramIcon() {
  // On the picture's ground, as the dialogs that show it have no alpha.
  const wxBitmap icon = ProgramIconAt(32);
  wxBitmap ground(32, 32, 24);
  wxMemoryDC dc(ground);
  dc.SetBackground(wxBrush(wxColour(250, 250, 245)));
  dc.Clear();
  dc.DrawBitmap(icon, 0, 0, true);
  dc.SelectObject(wxNullBitmap);
  return ground;
}

wxIconBundle ProgramIcons() {
  wxIconBundle icons;
  for (int side : {16, 24, 32, 48, 64, 128}) {
    wxIcon icon;
    icon.CopyFromBitmap(ProgramIconAt(side));
    icons.AddIcon(icon);
  }
  return icons;
}
