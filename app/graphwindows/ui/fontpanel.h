// The font choosing controls both Fonts pages share: the face list (an edit
// field above an always-visible list of the desktop's faces), the style and
// size lists, the preview and the note on the face's type, over a
// FontChooser.
#pragma once

#include <wx/string.h>
#include <wx/vlbox.h>

#include <string>

#include "app/graphwindows/fontlist.h"

class PropertyPage;
class wxListBox;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// Windows-1252 bytes as the desktop's text, and back ('?' for a character
// outside the code page).
wxString WxText(const std::string& bytes);
std::string ByteText(const wxString& text);

// The faces the desktop lists, sorted, each scalable.
FontFaceList DesktopFaces();

// An edit field above a list that always shows.
struct SimpleCombo {
  wxTextCtrl* edit = nullptr;
  wxListBox* list = nullptr;
};

// The list of faces, each drawn with the glyph of its type (every face the
// desktop lists is scalable) beside its name.
class CFontNameList : public wxVListBox {
 public:
  CFontNameList(wxWindow* parent, int id, const wxPoint& at, const wxSize& size,
                const FontFaceList& faces);
  unsigned GetCount() const { return static_cast<unsigned>(GetItemCount()); }
  wxString GetString(unsigned index) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const override;
  wxCoord OnMeasureItem(size_t index) const override;

 private:
  const FontFaceList& m_faces;
};

// The face field above its list.
struct FaceCombo {
  wxTextCtrl* edit = nullptr;
  CFontNameList* list = nullptr;
};

class FontPanel {
 public:
  // Makes the controls on `page` at (x, y) dialog units; `chooser` and
  // `faces` outlive the page.
  FontPanel(PropertyPage& page, FontChooser& chooser, const FontFaceList& faces, int x, int y);

  // The controls from the chooser, with the preview.
  void Refresh();
  // The values on show into the chooser's slot.
  bool TakeOver();

  const FaceCombo& Face() const { return m_face; }
  const SimpleCombo& Style() const { return m_style; }
  const SimpleCombo& Size() const { return m_size; }
  wxStaticText* PreviewText() const { return m_preview; }
  wxStaticText* Note() const { return m_note; }

 private:
  void Changed();
  void UpdatePreview();

  PropertyPage& m_page;
  FontChooser& m_chooser;
  const FontFaceList& m_faces;
  FaceCombo m_face;
  SimpleCombo m_style, m_size;
  wxStaticText* m_preview = nullptr;
  wxStaticText* m_note = nullptr;
  bool m_refreshing = false;
};
