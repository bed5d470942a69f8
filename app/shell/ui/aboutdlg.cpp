#include "app/shell/ui/aboutdlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/resources/strings.h"
#include "app/shell/ui/picture.h"

namespace {

// The picture area: draws the picture centred, also when it is larger than
// the area.
class PictureArea : public wxPanel {
 public:
  PictureArea(wxWindow* parent, const wxSize& size) : wxPanel(parent, kAboutPictureId), m_picture(ProgramPicture()) {
    SetMinSize(size);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      const wxSize area = GetClientSize();
      const int x = (area.x - m_picture.GetWidth()) / 2;
      const int y = (area.y - m_picture.GetHeight()) / 2;
      dc.DrawBitmap(m_picture, x, y);
    });
  }

  // A picture takes no keys: the focus stays with OK.
  bool AcceptsFocus() const override { return false; }

 private:
  wxBitmap m_picture;
};

}  // namespace

wxIMPLEMENT_CLASS(CAboutDlg, wxDialog);

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Orvanta") {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new PictureArea(this, wxSize(400, 240)), 0, wxALL | wxALIGN_CENTER, 10);
  sizer->Add(new wxStaticText(this, kAboutVersionId, wxString::FromUTF8(ProgramString(IDS_VERSION_LINE))),
             0, wxLEFT | wxRIGHT | wxALIGN_CENTER, 10);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  sizer->Add(ok, 0, wxALL | wxALIGN_CENTER, 10);
  SetSizerAndFit(sizer);
  CentreOnParent();
  // Enter closes the box: OK is its default button and has the focus.
  ok->SetDefault();
  ok->SetFocus();
}
