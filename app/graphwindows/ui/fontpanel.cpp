/*
 * Lets the user pick a font face, style and size on a property page, by list or by typing. Each
 * user action goes to the FontChooser, which holds the choice; Changed then calls Refresh to write
 * the chooser's state back into all controls, and marks the page modified. The m_refreshing flag
 * stops the handlers from treating that write-back as user input. Text crosses between wxString
 * and Windows-1252 bytes through WxText and ByteText. TakeOver finally has the chooser store the
 * choice.
 */
#include "app/graphwindows/ui/fontpanel.h"

#include <wx/dc.h>
#include <wx/fontenum.h>
#include <wx/settings.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/desktop/choicelist.h"
#include "platform/desktop/propertysheet.h"

namespace {

constexpr std::size_t kFaceLimit = 31;

// Stacks the edit field and the list inside the given size: the list starts right below the field
// and gets the height left over. Its id is the field's plus 1000, so field 113 has list 1113.
SimpleCombo MakeCombo(wxWindow* parent, int id, wxPoint at, wxSize size, int editHeight) {
  SimpleCombo combo;
  combo.edit = new wxTextCtrl(parent, id, "", at, wxSize(size.x, editHeight));
  combo.list = new wxListBox(parent, id + 1000, wxPoint(at.x, at.y + editHeight),
                             wxSize(size.x, size.y - editHeight), 0, nullptr, wxLB_SINGLE);
  // A style or size not listed (a typed size) chooses nothing: the focus must not choose one either.
  ChooseOnlyByUser(*combo.list);
  return combo;
}

}  // namespace

wxString WxText(const std::string& bytes) {
  static wxCSConv cp1252(wxFONTENCODING_CP1252);
  return wxString(bytes.data(), cp1252, bytes.size());
}

// Converts one character at a time, so a character outside the code page costs a single '?' and
// not the whole string. The euro sign, for example, becomes the one byte 0x80.
std::string ByteText(const wxString& text) {
  static wxCSConv cp1252(wxFONTENCODING_CP1252);
  std::string out;
  for (wxUniChar c : text) {
    const wchar_t wide[2] = {static_cast<wchar_t>(c.GetValue()), 0};
    char byte[4] = {};
    out += cp1252.FromWChar(byte, sizeof byte, wide, 1) == 1 ? byte[0] : '?';
  }
  return out;
}

FontFaceList DesktopFaces() {
  FontFaceList faces;
  for (const wxString& face : wxFontEnumerator::GetFacenames()) {
    // Names beginning with '@' are the vertical-writing variants Windows lists beside the normal
    // faces. The empty test comes first so that face[0] exists.
    if (!face.empty() && face[0] != '@') faces.Add(ByteText(face), kFontScalable);
  }
  faces.Sort();
  return faces;
}

// Keeps a reference to the faces, not a copy, and sets the row count once, so the list must
// outlive the control and keep its size.
CFontNameList::CFontNameList(wxWindow* parent, int id, const wxPoint& at, const wxSize& size,
                             const FontFaceList& faces)
    : wxVListBox(parent, id, at, size, wxBORDER_SUNKEN), m_faces(faces) {
  SetItemCount(faces.Size());
}

wxString CFontNameList::GetString(unsigned index) const {
  return index < m_faces.Size() ? WxText(m_faces.Entries()[index].Face()) : wxString();
}

// Four pixels over the character height, matching the text offset of two pixels from the top in
// OnDrawItem.
wxCoord CFontNameList::OnMeasureItem(size_t) const { return GetCharHeight() + 4; }

void CFontNameList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const {
  if (index >= m_faces.Size()) return;
  const FontEntry& entry = m_faces.Entries()[index];
  const bool selected = IsSelected(index);
  // The glyph of a scalable face: two overlapping letters T in a 20-pixel cell.
  if ((entry.flags & (kFontScalable | kFontDevice)) != 0) {
    // The glyph reaches 17 pixels right of the row's edge (3 + 14), which leaves a gap before the
    // name at 20. In a row 20 pixels high it starts 5 below the top and ends 12 further down.
    const int x = rect.x + 3;
    const int y = rect.y + rect.height / 2 - 5;
    // Scalable is tested first, so a face with both flags gets the grey T; blue is for device
    // faces that are not scalable.
    const wxColour back = (entry.flags & kFontScalable) != 0 ? wxColour(128, 128, 128) : wxColour(0, 0, 160);
    dc.SetPen(wxPen(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT) : back, 2));
    dc.DrawLine(x, y, x + 8, y);
    dc.DrawLine(x + 4, y, x + 4, y + 9);
    dc.SetPen(wxPen(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT) : *wxBLACK, 2));
    dc.DrawLine(x + 6, y + 3, x + 14, y + 3);
    dc.DrawLine(x + 10, y + 3, x + 10, y + 12);
  }
  dc.SetFont(GetFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                            : wxSYS_COLOUR_LISTBOXTEXT));
  dc.DrawText(WxText(entry.Face()), rect.x + 20, rect.y + 2);
}

// Positions are dialog units, converted by the page, so the layout follows the page's font. The
// page is the parent of every control and destroys them with itself.
FontPanel::FontPanel(PropertyPage& page, FontChooser& chooser, const FontFaceList& faces, int x, int y)
    : m_page(page), m_chooser(chooser), m_faces(faces) {
  auto at = [&page](int px, int py) { return page.ConvertDialogToPixels(wxPoint(px, py)); };
  auto size = [&page](int w, int h) { return page.ConvertDialogToPixels(wxSize(w, h)); };
  const int editHeight = size(0, 13).y;
  // Each label is created just before its field, because on Windows a label's mnemonic moves the
  // focus to the next control in creation order.
  new wxStaticText(&page, wxID_ANY, "&Font:", at(x, y), size(60, 8));
  new wxStaticText(&page, wxID_ANY, "Font St&yle:", at(x + 116, y), size(60, 8));
  new wxStaticText(&page, wxID_ANY, "&Size:", at(x + 186, y), size(30, 8));
  m_face.edit = new wxTextCtrl(&page, 112, "", at(x, y + 10), wxSize(size(110, 0).x, editHeight));
  m_face.list = new CFontNameList(&page, 1112, wxPoint(at(x, y + 10).x, at(x, y + 10).y + editHeight),
                                  wxSize(size(110, 0).x, size(0, 70).y - editHeight), faces);
  m_style = MakeCombo(&page, 113, at(x + 116, y + 10), size(64, 70), editHeight);
  m_size = MakeCombo(&page, 114, at(x + 186, y + 10), size(36, 70), editHeight);
  m_face.edit->SetMaxLength(kFaceLimit);
  m_style.edit->SetMaxLength(kFaceLimit);
  m_size.edit->SetMaxLength(3);
  new wxStaticBox(&page, 120, "Preview:", at(x + 100, y + 84), size(122, 42));
  // Without wxST_NO_AUTORESIZE the label would change size with each new font and leave its place
  // in the preview box.
  m_preview = new wxStaticText(&page, 121, "AbBbYyZz", at(x + 106, y + 96), size(110, 26),
                               wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  m_note = new wxStaticText(&page, 122, "", at(x, y + 132), size(222, 8), wxALIGN_CENTRE_HORIZONTAL);

  wxArrayString styles;
  for (const FontStyleItem& item : StandardStyles()) styles.Add(WxText(item.text));
  m_style.list->Set(styles);
  wxArrayString sizes;
  for (int s : StandardSizes()) sizes.Add(wxString::Format("%d", s));
  m_size.list->Set(sizes);

  // The lists pass a position to the chooser while the edit fields pass text; both then go through
  // Changed, so field, list and preview stay in step.
  m_face.list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
    if (m_refreshing) return;
    m_chooser.ChooseFace(e.GetSelection());
    Changed();
  });
  m_style.list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
    if (m_refreshing) return;
    m_chooser.ChooseStyle(e.GetSelection());
    Changed();
  });
  m_size.list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
    if (m_refreshing) return;
    m_chooser.ChooseSize(e.GetSelection());
    Changed();
  });
  // Runs at each keystroke, so the chooser also sees half-typed names.
  m_face.edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (m_refreshing) return;
    m_chooser.TypeFace(ByteText(m_face.edit->GetValue()));
    Changed();
  });
  m_style.edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (m_refreshing) return;
    m_chooser.TypeStyle(ByteText(m_style.edit->GetValue()));
    Changed();
  });
  m_size.edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (m_refreshing) return;
    m_chooser.TypeSize(ByteText(m_size.edit->GetValue()));
    Changed();
  });
}

// Called from user actions only; a plain Refresh does not mark the page modified.
void FontPanel::Changed() {
  Refresh();
  m_page.SetModified();
}

void FontPanel::Refresh() {
  m_refreshing = true;
  const FontChoice& current = m_chooser.Current();
  // The field is written only when its text differs, because rewriting it while the user types
  // would move the caret. ChangeValue, unlike SetValue, sends no text event.
  auto show = [](const SimpleCombo& combo, const std::string& text, int index) {
    if (ByteText(combo.edit->GetValue()) != text) combo.edit->ChangeValue(WxText(text));
    if (index >= 0) {
      combo.list->SetSelection(index);
    } else if (combo.list->GetSelection() != wxNOT_FOUND) {
      // Typed text that matches no entry gets index -1, and the old selection must not stay beside
      // it.
      combo.list->DeselectAll();
    }
  };
  if (ByteText(m_face.edit->GetValue()) != current.face) m_face.edit->ChangeValue(WxText(current.face));
  m_face.list->SetSelection(m_chooser.FaceIndex() >= 0 ? m_chooser.FaceIndex() : wxNOT_FOUND);
  show(m_style, current.style, m_chooser.StyleIndex());
  show(m_size, current.size, m_chooser.SizeIndex());
  if (m_chooser.FaceIndex() >= 0) {
    // The chooser's face index is used directly on m_faces, so both must number the faces alike.
    // With no matching face the note keeps its last text.
    const FontEntry& entry = m_faces.Entries()[static_cast<std::size_t>(m_chooser.FaceIndex())];
    m_note->SetLabel(WxText(FontTypeNote(entry.flags)));
  }
  UpdatePreview();
  m_refreshing = false;
}

void FontPanel::UpdatePreview() {
  std::string face;
  int points = 0, weight = 0;
  bool italic = false;
  // With no usable choice, as the chooser reports it, the preview keeps its last font.
  if (!m_chooser.Preview(&face, &points, &weight, &italic)) return;
  // Only bold or not bold is shown: a weight of 700 gives bold, 400 does not.
  wxFont font(wxFontInfo(points).FaceName(WxText(face)).Bold(weight > 400).Italic(italic));
  m_preview->SetFont(font);
  m_preview->Refresh();
}

bool FontPanel::TakeOver() {
  // The face and style fields hold at most 31 characters, one byte each.
  m_chooser.StoreCurrentFont();
  return true;
}
