// The graphics style sheet "Select graphics style": the pages Graph, Scale,
// Text, Fonts and Colors over a GraphicsStyleSheet that the calling window
// has loaded; "Save & Apply" hands the sheet to its owner.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/graphwindows/stylesheet.h"
#include "platform/desktop/propertysheet.h"

class FontPanel;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CGraphicsStyle;

// One group of a page's radio buttons (control ids in value order) and a
// hidden radio of the group's own, on while the value has no radio on show
// (no value yet, or one the page does not offer): the desktop always has one
// radio of a group on, and the group must never read back one nobody chose.
struct RadioChoice {
  std::vector<int> ids;
  wxRadioButton* none = nullptr;
  // Makes the hidden radio; call right after the group's last radio.
  void Close(wxWindow* page);
  void Set(const wxWindow* page, int value) const;
  // The value of the radio on, when it shows; `value` otherwise.
  int Read(const wxWindow* page, int value) const;
};

class CGraphicsStyleGraph : public PropertyPage {
 public:
  CGraphicsStyleGraph(wxWindow* book, CGraphicsStyle& sheet, GraphicsStyleSheet& model);
  bool TakeOver() override;
  void Activate() override;
  // The radio of a control id (186-204), null when there is none.
  wxRadioButton* Radio(int id) const;

 private:
  GraphicsStyleSheet& m_model;
  RadioChoice m_graphType, m_normalization, m_input, m_result;
};

class CGraphicsStyleScale : public PropertyPage {
 public:
  CGraphicsStyleScale(wxWindow* book, CGraphicsStyle& sheet, GraphicsStyleSheet& model);
  bool TakeOver() override;
  void Activate() override;
  wxTextCtrl* Limit(int index) const { return m_limits[static_cast<std::size_t>(index)]; }

 private:
  void ApplyDefaults();
  GraphicsStyleSheet& m_model;
  std::array<wxTextCtrl*, 4> m_limits{};
  RadioChoice m_frame, m_grid, m_ticks;
  bool m_refreshing = false;
};

class CGraphicsStyleText : public PropertyPage {
 public:
  CGraphicsStyleText(wxWindow* book, CGraphicsStyle& sheet, GraphicsStyleSheet& model);
  bool TakeOver() override;
  void Activate() override;

 private:
  GraphicsStyleSheet& m_model;
  bool m_refreshing = false;
};

class CGraphicsStyleFont : public PropertyPage {
 public:
  CGraphicsStyleFont(wxWindow* book, CGraphicsStyle& sheet, GraphicsStyleSheet& model);
  ~CGraphicsStyleFont() override;
  bool TakeOver() override;
  // The first showing fills the face list and opens slot 0.
  void Activate() override;
  FontPanel* Panel() const { return m_panel.get(); }
  const FontFaceList& Faces() const { return m_faces; }
  void ChooseSlot(int slot);

 private:
  GraphicsStyleSheet& m_model;
  FontFaceList m_faces;
  std::unique_ptr<FontPanel> m_panel;
};

class CGraphicsStyleColors : public PropertyPage {
 public:
  CGraphicsStyleColors(wxWindow* book, CGraphicsStyle& sheet, GraphicsStyleSheet& model);
  bool TakeOver() override;
  void Activate() override;
  // What the colour chooser's confirmation does: the row's text, swatch and
  // modified mark.
  void SetRowColor(int row, COLORREF color);
  wxWindow* Swatch(int row) const { return m_swatches[static_cast<std::size_t>(row)]; }

 private:
  void ChooseColor(int row);
  GraphicsStyleSheet& m_model;
  std::array<std::string, kColorRows> m_texts;  // the working colour texts
  std::array<wxWindow*, kColorRows> m_swatches{};
  wxCheckBox* m_barshade = nullptr;
};

class CGraphicsStyle : public PropertySheet {
 public:
  // Over `model`, loaded by the caller; pages by its graph kind.
  CGraphicsStyle(GraphicsStyleSheet& model, wxWindow* parent, int selectPage = 0);

  GraphicsStyleSheet& Model() { return m_model; }
  CGraphicsStyleGraph* GraphPage() const { return m_graph; }
  CGraphicsStyleScale* ScalePage() const { return m_scale; }
  CGraphicsStyleText* TextPage() const { return m_text; }
  CGraphicsStyleFont* FontPage() const { return m_font; }
  CGraphicsStyleColors* ColorsPage() const { return m_colors; }

 protected:
  void OnApply() override;
  void OnOkay() override;

 private:
  GraphicsStyleSheet& m_model;
  CGraphicsStyleGraph* m_graph = nullptr;
  CGraphicsStyleScale* m_scale = nullptr;
  CGraphicsStyleText* m_text = nullptr;
  CGraphicsStyleFont* m_font = nullptr;
  CGraphicsStyleColors* m_colors = nullptr;
};

// Runs the sheet modally over `parent`; true when it ended with OK (the
// caller then stores the values back).
bool RunGraphicsStyle(GraphicsStyleSheet& model, wxWindow* parent);
