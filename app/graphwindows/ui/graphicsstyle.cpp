/*
 * Builds the pages of a modal property sheet over one GraphicsStyleSheet, which the pages share
 * and which holds the values being edited. A page fills its controls from the model in Activate
 * and writes them back in TakeOver; between the two the controls hold the user's edits, and a
 * change calls SetModified. Controls are found again by their numeric ids, so the id tables and
 * the ids given at creation must agree. The Layout functions decide by graph kind, and on some
 * pages by point count, what a page offers, and values without a visible radio must survive the
 * round trip. The sheet creates the pages its graph kind calls for and passes Apply and OK on to
 * the model.
 */
#include "app/graphwindows/ui/graphicsstyle.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/graphwindows/ui/fontpanel.h"
#include "app/resources/strings.h"
#include "app/kit/settings.h"

namespace {

// The pages' size in dialog units.
constexpr int kPageWidth = 257;
// Positions and sizes given to At and Size on the pages are in the same dialog units, so a control
// has to end within 257 by 159 to be seen.
constexpr int kPageHeight = 159;

// A COLORREF holds red in its lowest byte, then green, then blue: 0x00FF8000 gives red 0, green
// 128, blue 255.
wxColour WxColor(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Showing and enabling go together here, so a control the layout leaves out can neither be seen
// nor take the focus. A null window is passed over.
void ShowEnabled(wxWindow* window, bool shown) {
  if (window == nullptr) return;
  window->Show(shown);
  window->Enable(shown);
}

// Gives null both when the page has no window of this id and when the window is of another class,
// so a caller that does not test the result relies on the id having been created as a T.
template <typename T>
T* Child(const wxWindow* page, int id) {
  return wxDynamicCast(page->FindWindow(id), T);
}

// In these tables the position of an id is the value stored in the model: 188 stands at index 2,
// so it means graph type 2. Reordering a table changes the meaning of stored values.
const std::vector<int> kGraphTypeIds = {186, 187, 188};
const std::vector<int> kNormalizationIds = {190, 191};
const std::vector<int> kInputIds = {192, 193, 194, 195, 196, 197};
const std::vector<int> kResultIds = {199, 200, 201, 202, 203, 204};
// The ids do not run in sequence here, so the value cannot be had by subtraction: 153 is frame
// value 2, the button labelled Bottom.
const std::vector<int> kFrameIds = {140, 139, 153, 138};
const std::vector<int> kGridIds = {144, 143, 142, 141};
const std::vector<int> kTicksIds = {152, 151, 150};
// Indexed by colour row, in the same order as the model's colour texts; the button and swatch ids
// are counted from the same row number.
const char* const kColorLabels[kColorRows] = {"Text", "Input", "Result", "Background",
                                              "Frame", "Grid", "Ticks", "Bar Shade"};

}  // namespace

// The radio is made without wxRB_GROUP and so joins the group just created; turning it on turns
// the visible ones off.
void RadioChoice::Close(wxWindow* page) {
  none = new wxRadioButton(page, wxID_ANY, wxEmptyString);
  none->Hide();
  none->Disable();
}

// A value outside the table, or one whose radio the layout has hidden, turns on the hidden radio
// instead. With the ids 190 and 191, value 1 selects 191, while -1 or 2 falls through to the last
// line.
void RadioChoice::Set(const wxWindow* page, int value) const {
  if (value >= 0 && value < static_cast<int>(ids.size())) {
    auto* radio = Child<wxRadioButton>(page, ids[static_cast<std::size_t>(value)]);
    if (radio != nullptr && radio->IsShown()) {
      radio->SetValue(true);
      return;
    }
  }
  if (none != nullptr) none->SetValue(true);
}

// Hidden radios are skipped, so a value that Set could not show comes back unchanged: if value 4
// has no visible radio, Set turns on the hidden one, no index matches here and the 4 passed in is
// returned.
int RadioChoice::Read(const wxWindow* page, int value) const {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto* radio = Child<wxRadioButton>(page, ids[i]);
    if (radio != nullptr && radio->IsShown() && radio->GetValue()) return static_cast<int>(i);
  }
  return value;
}

// ---------------------------------------------------------------------------
// Graph

CGraphicsStyleGraph::CGraphicsStyleGraph(wxWindow* book, CGraphicsStyle& sheet, GraphicsStyleSheet& model)
    : PropertyPage(book, sheet), m_model(model) {
  SetMinSize(Size(kPageWidth, kPageHeight));
  // Each group's radios are made one after another: the desktop joins a
  // radio to the group of the radio made before it.
  m_graphType.ids = kGraphTypeIds;
  // The tables are copied into the groups before Activate runs, since Set looks its radio up in
  // them.
  m_normalization.ids = kNormalizationIds;
  m_input.ids = kInputIds;
  m_result.ids = kResultIds;
  new wxStaticBox(this, 185, "  Graph Type", At(7, 4), Size(118, 52));
  const char* types[] = {"Density", "Ascending Cumulative", "Descending Cumulative"};
  for (int i = 0; i < 3; ++i) {
    // The first radio opens a new group with wxRB_GROUP and the next two join it. The ids 186 to
    // 188 follow kGraphTypeIds, at heights 16, 28 and 40.
    new wxRadioButton(this, 186 + i, types[i], At(14, 16 + 12 * i), Size(104, 10), i == 0 ? wxRB_GROUP : 0);
  }
  m_graphType.Close(this);
  new wxStaticBox(this, 189, "  Normalization", At(133, 4), Size(117, 52));
  new wxRadioButton(this, 190, "Frequency", At(140, 16), Size(100, 10), wxRB_GROUP);
  new wxRadioButton(this, 191, "Relative Frequency", At(140, 28), Size(100, 10));
  m_normalization.Close(this);
  new wxStaticText(this, 212, "Input", At(112, 64), Size(30, 8));
  new wxStaticText(this, 198, "Result", At(162, 64), Size(30, 8));
  // The layout is worked out once, from the kind and point count at creation; the page does not
  // follow a later change of either.
  const GraphPageControls layout = GraphPageLayout(model.GetGraphKind(), model.GetPointCount());
  for (int i = 0; i < 6; ++i) {
    new wxStaticText(this, 205 + i, layout.rowText[static_cast<std::size_t>(i)], At(30, 76 + 12 * i), Size(70, 10));
  }
  // The six input radios are made in a loop of their own and not row by row with the result
  // radios, because creation order decides the group. Row 2 still lines up: ids 194 and 201 both
  // sit at height 100.
  for (int i = 0; i < 6; ++i) {
    new wxRadioButton(this, 192 + i, "", At(116, 76 + 12 * i), wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
  }
  m_input.Close(this);
  for (int i = 0; i < 6; ++i) {
    new wxRadioButton(this, 199 + i, "", At(168, 76 + 12 * i), wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
  }
  m_result.Close(this);
  // The frame box has three states: available shows and enables it with its radios, hidden removes
  // it all, and in the remaining state the box stays visible but grey while its radios are hidden.
  auto group = [this](int label, const std::vector<int>& ids, GroupShow show) {
    for (int id : ids) ShowEnabled(FindWindow(id), show == GroupShow::kAvailable);
    FindWindow(label)->Show(show != GroupShow::kHidden);
    FindWindow(label)->Enable(show == GroupShow::kAvailable);
  };
  group(185, kGraphTypeIds, layout.graphType);
  group(189, kNormalizationIds, layout.normalization);
  ShowEnabled(FindWindow(212), layout.inputColumn);
  ShowEnabled(FindWindow(198), layout.resultColumn);
  for (std::size_t i = 0; i < 6; ++i) {
    ShowEnabled(FindWindow(kInputIds[i]), layout.input[i]);
    ShowEnabled(FindWindow(kResultIds[i]), layout.result[i]);
    FindWindow(205 + static_cast<int>(i))->Show(layout.rowLabel[i]);
  }
  // Values are set after the layout has been applied: Set asks whether a radio is shown, and run
  // earlier it would turn on one that is about to be hidden.
  Activate();
  for (int id : kGraphTypeIds) {
    // The model hears of the new type at the click, without waiting for TakeOver; id 187 passes
    // value 1. Setting a radio from code sends no such event in wxWidgets, so Activate does not
    // come through here.
    Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
      m_model.ChooseGraphType(id - 186);
      SetModified();
    }, id);
  }
  for (int id : kNormalizationIds) {
    Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
      m_model.ChooseNormalization(id - 190);
      SetModified();
    }, id);
  }
  // Style radios just mark the sheet as changed; TakeOver reads their values later.
  for (std::size_t i = 0; i < 6; ++i) {
    for (int id : {kInputIds[i], kResultIds[i]}) {
      Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetModified(); }, id);
    }
  }
}

wxRadioButton* CGraphicsStyleGraph::Radio(int id) const { return Child<wxRadioButton>(this, id); }

void CGraphicsStyleGraph::Activate() {
  const GraphPageValues& v = m_model.Values().graph;
  m_graphType.Set(this, v.m_nGraphType);
  m_normalization.Set(this, v.m_nNormalization);
  m_input.Set(this, v.m_nInputStyle);
  m_result.Set(this, v.m_nResultStyle);
}

// Each group gets the model's present value as its fallback, so a group that is hidden or has no
// choice keeps what was there. Nothing on this page can be refused, hence the fixed answer.
bool CGraphicsStyleGraph::TakeOver() {
  GraphPageValues& v = m_model.Values().graph;
  v.m_nGraphType = m_graphType.Read(this, v.m_nGraphType);
  v.m_nNormalization = m_normalization.Read(this, v.m_nNormalization);
  v.m_nInputStyle = m_input.Read(this, v.m_nInputStyle);
  v.m_nResultStyle = m_result.Read(this, v.m_nResultStyle);
  return true;
}

// ---------------------------------------------------------------------------
// Scale

CGraphicsStyleScale::CGraphicsStyleScale(wxWindow* book, CGraphicsStyle& sheet, GraphicsStyleSheet& model)
    : PropertyPage(book, sheet), m_model(model) {
  SetMinSize(Size(kPageWidth, kPageHeight));
  new wxStaticText(this, wxID_ANY, "Axis Scaling", At(100, 4), Size(60, 8));
  new wxStaticText(this, wxID_ANY, "Minimum", At(50, 16), Size(50, 8));
  new wxStaticText(this, wxID_ANY, "Maximum", At(110, 16), Size(50, 8));
  new wxStaticText(this, wxID_ANY, "X axis", At(7, 28), Size(40, 8));
  new wxStaticText(this, wxID_ANY, "Y axis", At(7, 46), Size(40, 8));
  // The four fields are X minimum, X maximum, Y minimum and Y maximum, the order the rest of the
  // page relies on. The remainder picks the column and the quotient the row: field 3 gets id 137
  // at (108, 44).
  for (int i = 0; i < 4; ++i) {
    m_limits[static_cast<std::size_t>(i)] =
        new wxTextCtrl(this, 134 + i, "", At(48 + 60 * (i % 2), 26 + 18 * (i / 2)), Size(56, 13));
    // m_refreshing keeps text events that come while the page fills its own fields from marking
    // the sheet as modified.
    m_limits[static_cast<std::size_t>(i)]->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (!m_refreshing) SetModified();
    });
  }
  new wxCheckBox(this, 145, "X Default Scaling", At(172, 28), Size(80, 10));
  new wxCheckBox(this, 146, "Y Default Scaling", At(172, 46), Size(80, 10));
  const char* frames[] = {"Full", "Partial", "Bottom", "None"};
  const char* grids[] = {"Full", "Horizontal", "Vertical", "None"};
  const char* ticks[] = {"Inside", "Outside", "None"};
  new wxStaticBox(this, wxID_ANY, "  Frame", At(7, 64), Size(76, 64));
  new wxStaticBox(this, wxID_ANY, "  Grid", At(90, 64), Size(76, 64));
  new wxStaticBox(this, wxID_ANY, "  Ticks", At(173, 64), Size(76, 64));
  // One group after another (see the Graph page).
  m_frame.ids = kFrameIds;
  m_grid.ids = kGridIds;
  m_ticks.ids = kTicksIds;
  for (int i = 0; i < 4; ++i) {
    new wxRadioButton(this, kFrameIds[static_cast<std::size_t>(i)], frames[i], At(14, 76 + 12 * i), Size(60, 10),
                      i == 0 ? wxRB_GROUP : 0);
  }
  m_frame.Close(this);
  for (int i = 0; i < 4; ++i) {
    new wxRadioButton(this, kGridIds[static_cast<std::size_t>(i)], grids[i], At(97, 76 + 12 * i), Size(60, 10),
                      i == 0 ? wxRB_GROUP : 0);
  }
  m_grid.Close(this);
  for (int i = 0; i < 3; ++i) {
    new wxRadioButton(this, kTicksIds[static_cast<std::size_t>(i)], ticks[i], At(180, 76 + 12 * i), Size(60, 10),
                      i == 0 ? wxRB_GROUP : 0);
  }
  m_ticks.Close(this);
  new wxCheckBox(this, 149, "Center Line", At(14, 134), Size(66, 10));
  new wxCheckBox(this, 148, "Overlay Data", At(97, 134), Size(66, 10));
  new wxCheckBox(this, 147, "Overlay Data", At(180, 134), Size(66, 10));
  // Ticking a box replaces the axis's fields with the default limits. Unticking leaves those texts
  // in place and makes the fields editable, so editing starts from the defaults.
  for (int id : {145, 146}) {
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      ApplyDefaults();
      SetModified();
    }, id);
  }
  for (int id : {147, 148, 149}) {
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SetModified(); }, id);
  }
  // The list holds pointers because an initializer list of the vectors themselves would copy them.
  for (const auto* ids : {&kFrameIds, &kGridIds, &kTicksIds}) {
    for (int id : *ids) Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetModified(); }, id);
  }
  Activate();
}

// Works from the tick boxes as they stand, not from the model, so that it serves both a click and
// Activate. Each axis is handled on its own.
void CGraphicsStyleScale::ApplyDefaults() {
  m_refreshing = true;
  const bool x = Child<wxCheckBox>(this, 145)->GetValue();
  const bool y = Child<wxCheckBox>(this, 146)->GetValue();
  if (x) {
    const auto [lo, hi] = m_model.DefaultXLimits();
    m_limits[0]->ChangeValue(lo);
    m_limits[1]->ChangeValue(hi);
  }
  if (y) {
    const auto [lo, hi] = m_model.DefaultYLimits();
    m_limits[2]->ChangeValue(lo);
    m_limits[3]->ChangeValue(hi);
  }
  // A field in default scaling is read-only rather than disabled, so its limit can still be read
  // and selected.
  m_limits[0]->SetEditable(!x);
  m_limits[1]->SetEditable(!x);
  m_limits[2]->SetEditable(!y);
  m_limits[3]->SetEditable(!y);
  m_refreshing = false;
}

// Loads the user's own limits first; ApplyDefaults then covers those of an axis in default
// scaling. The model itself is not changed.
void CGraphicsStyleScale::Activate() {
  const ScalePageValues& v = m_model.Values().scale;
  m_refreshing = true;
  m_limits[0]->ChangeValue(v.m_strXMinimum);
  m_limits[1]->ChangeValue(v.m_strXMaximum);
  m_limits[2]->ChangeValue(v.m_strYMinimum);
  m_limits[3]->ChangeValue(v.m_strYMaximum);
  Child<wxCheckBox>(this, 145)->SetValue(v.m_bXDefaultScaling);
  Child<wxCheckBox>(this, 146)->SetValue(v.m_bYDefaultScaling);
  Child<wxCheckBox>(this, 149)->SetValue(v.m_bCenterLine);
  Child<wxCheckBox>(this, 148)->SetValue(v.m_bGridOverlay);
  Child<wxCheckBox>(this, 147)->SetValue(v.m_bTicksOverlay);
  m_frame.Set(this, v.m_nFrame);
  m_grid.Set(this, v.m_nGrid);
  m_ticks.Set(this, v.m_nTicks);
  // Has to come last: it reads the two scaling boxes set above, and it clears m_refreshing for
  // this method as well.
  ApplyDefaults();
}

// The two scaling flags are taken first because they decide whether the limit texts are taken at
// all. With X in default scaling and Y not, just the two Y texts are written.
bool CGraphicsStyleScale::TakeOver() {
  ScalePageValues& v = m_model.Values().scale;
  v.m_bXDefaultScaling = Child<wxCheckBox>(this, 145)->GetValue();
  v.m_bYDefaultScaling = Child<wxCheckBox>(this, 146)->GetValue();
  // An axis in default scaling shows the default limits, read-only: the
  // user's own limits stay as they were beneath them.
  if (!v.m_bXDefaultScaling) {
    v.m_strXMinimum = ByteText(m_limits[0]->GetValue());
    v.m_strXMaximum = ByteText(m_limits[1]->GetValue());
  }
  if (!v.m_bYDefaultScaling) {
    v.m_strYMinimum = ByteText(m_limits[2]->GetValue());
    v.m_strYMaximum = ByteText(m_limits[3]->GetValue());
  }
  v.m_bCenterLine = Child<wxCheckBox>(this, 149)->GetValue();
  v.m_bGridOverlay = Child<wxCheckBox>(this, 148)->GetValue();
  v.m_bTicksOverlay = Child<wxCheckBox>(this, 147)->GetValue();
  // As on the Graph page, a stored value with no radio of its own passes through Read unchanged.
  v.m_nFrame = m_frame.Read(this, v.m_nFrame);
  v.m_nGrid = m_grid.Read(this, v.m_nGrid);
  v.m_nTicks = m_ticks.Read(this, v.m_nTicks);
  return true;
}

// ---------------------------------------------------------------------------
// Text

CGraphicsStyleText::CGraphicsStyleText(wxWindow* book, CGraphicsStyle& sheet, GraphicsStyleSheet& model)
    : PropertyPage(book, sheet), m_model(model) {
  SetMinSize(Size(kPageWidth, kPageHeight));
  new wxStaticText(this, wxID_ANY, "Graph Text", At(104, 4), Size(60, 8));
  const char* labels[] = {"Main Title", "Y Axis Title", "X Axis Title", "Input Legend"};
  // The two labels the layout may hide need ids to be found again; the others are not looked up
  // later.
  const int labelIds[] = {wxID_ANY, 1119, wxID_ANY, 1118};
  for (int i = 0; i < 4; ++i) {
    new wxStaticText(this, labelIds[i], labels[i], At(7, 20 + 16 * i), Size(50, 8));
    // Ids 154 to 157 follow the labels, so the Y title (155) comes before the X title (156). The
    // legend field is narrower, 120 instead of 190.
    auto* edit = new wxTextCtrl(this, 154 + i, "", At(60, 18 + 16 * i), Size(i == 3 ? 120 : 190, 13));
    // This limits what can be typed; TakeOver applies the same limit again to the converted text.
    edit->SetMaxLength(kStyleTextLimit);
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (!m_refreshing) SetModified();
    });
  }
  new wxStaticBox(this, wxID_ANY, "", At(7, 84), Size(110, 66));
  const char* checks[] = {"Legend", "Scale Factors", "Horizontal Numbers", "Vertical Numbers"};
  for (int i = 0; i < 4; ++i) new wxCheckBox(this, 159 + i, checks[i], At(14, 94 + 13 * i), Size(96, 10));
  new wxStaticBox(this, 1120, "Y Axis Text Position", At(126, 84), Size(124, 44));
  // This group has no hidden radio. Its three buttons stand for three separate flags in the model
  // and not for one number.
  new wxRadioButton(this, 163, "Top", At(134, 96), Size(44, 10), wxRB_GROUP);
  new wxRadioButton(this, 164, "Side", At(186, 96), Size(44, 10));
  new wxRadioButton(this, 165, "Side Rotated", At(134, 110), Size(80, 10));
  const TextPageControls layout = TextPageLayout(model.GetGraphKind());
  // Each field is hidden together with its label, and the three position radios with the box
  // around them.
  ShowEnabled(FindWindow(157), layout.inputLegend);
  FindWindow(1118)->Show(layout.inputLegend);
  ShowEnabled(FindWindow(160), layout.scaleFactors);
  ShowEnabled(FindWindow(155), layout.yAxisTitle);
  FindWindow(1119)->Show(layout.yAxisTitle);
  ShowEnabled(FindWindow(162), layout.verticalNumbers);
  FindWindow(1120)->Show(layout.yTitlePosition);
  for (int id : {163, 164, 165}) ShowEnabled(FindWindow(id), layout.yTitlePosition);
  for (int id : {159, 160, 161, 162}) Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SetModified(); }, id);
  for (int id : {163, 164, 165}) Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetModified(); }, id);
  Activate();
}

// Fills the hidden controls too, so that TakeOver can read them back without changing their
// values.
void CGraphicsStyleText::Activate() {
  const TextPageValues& v = m_model.Values().text;
  m_refreshing = true;
  Child<wxTextCtrl>(this, 154)->ChangeValue(WxText(v.m_strMainTitle));
  Child<wxTextCtrl>(this, 155)->ChangeValue(WxText(v.m_strYAxisTitle));
  Child<wxTextCtrl>(this, 156)->ChangeValue(WxText(v.m_strXAxisTitle));
  Child<wxTextCtrl>(this, 157)->ChangeValue(WxText(v.m_strInputLegend));
  Child<wxCheckBox>(this, 159)->SetValue(v.m_bLegend);
  Child<wxCheckBox>(this, 160)->SetValue(v.m_bScaleFactors);
  Child<wxCheckBox>(this, 161)->SetValue(v.m_bHorizontalNumbers);
  Child<wxCheckBox>(this, 162)->SetValue(v.m_bVerticalNumbers);
  // Just the flag that is set turns its radio on, and the desktop turns the others off. With no
  // flag set, the group is left as it is.
  if (v.m_bTop) Child<wxRadioButton>(this, 163)->SetValue(true);
  if (v.m_bSide) Child<wxRadioButton>(this, 164)->SetValue(true);
  if (v.m_bSideRotated) Child<wxRadioButton>(this, 165)->SetValue(true);
  m_refreshing = false;
}

bool CGraphicsStyleText::TakeOver() {
  TextPageValues& v = m_model.Values().text;
  v.m_strMainTitle = LimitedText(ByteText(Child<wxTextCtrl>(this, 154)->GetValue()), kStyleTextLimit);
  v.m_strYAxisTitle = LimitedText(ByteText(Child<wxTextCtrl>(this, 155)->GetValue()), kStyleTextLimit);
  v.m_strXAxisTitle = LimitedText(ByteText(Child<wxTextCtrl>(this, 156)->GetValue()), kStyleTextLimit);
  v.m_strInputLegend = LimitedText(ByteText(Child<wxTextCtrl>(this, 157)->GetValue()), kStyleTextLimit);
  v.m_bLegend = Child<wxCheckBox>(this, 159)->GetValue();
  v.m_bScaleFactors = Child<wxCheckBox>(this, 160)->GetValue();
  v.m_bHorizontalNumbers = Child<wxCheckBox>(this, 161)->GetValue();
  v.m_bVerticalNumbers = Child<wxCheckBox>(this, 162)->GetValue();
  // The position is taken from visible radios. A hidden group may still have a radio on, and
  // reading it would overwrite the stored flags with a choice the page did not offer.
  if (FindWindow(163)->IsShown()) {
    v.m_bTop = Child<wxRadioButton>(this, 163)->GetValue();
    v.m_bSide = Child<wxRadioButton>(this, 164)->GetValue();
    v.m_bSideRotated = Child<wxRadioButton>(this, 165)->GetValue();
  }
  return true;
}

// ---------------------------------------------------------------------------
// Fonts

CGraphicsStyleFont::CGraphicsStyleFont(wxWindow* book, CGraphicsStyle& sheet, GraphicsStyleSheet& model)
    : PropertyPage(book, sheet), m_model(model) {
  // The controls wait for the first Activate, so a sheet closed without visiting this page does
  // not collect the desktop's faces.
  SetMinSize(Size(kPageWidth, kPageHeight));
}

// Defined here, where FontPanel is a complete type; the header just declares it, and unique_ptr
// needs the whole type to delete it.
CGraphicsStyleFont::~CGraphicsStyleFont() = default;

// Later showings return at once, which keeps the controls from being made twice and the user's
// font choices from being reset.
void CGraphicsStyleFont::Activate() {
  if (m_panel != nullptr) return;
  // The face list is filled before the panel and the font model receive it. Both get the member
  // itself, so it has to stay in place as long as they use it.
  m_faces = DesktopFaces();
  m_panel = std::make_unique<FontPanel>(*this, m_model.Fonts(), m_faces, 7, 4);
  const char* slots[] = {"Main Title", "Axes Titles", "Axes Numbers"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new wxRadioButton(this, 1109 + i, slots[i], At(14, 94 + 12 * i), Size(80, 10),
                                    i == 0 ? wxRB_GROUP : 0);
    radio->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { ChooseSlot(i); });
  }
  // Opening the font model comes before Refresh, which then shows the slot just opened.
  m_model.Fonts().Open(&m_faces);
  m_panel->Refresh();
}

// Needs the panel, so it may be called after the first Activate and not before. The radio is set
// as well because a caller other than the radio's own click leaves it unset; the panel is
// refreshed last to show the new slot.
void CGraphicsStyleFont::ChooseSlot(int slot) {
  m_model.Fonts().SwitchSlot(slot);
  if (auto* radio = Child<wxRadioButton>(this, 1109 + slot)) radio->SetValue(true);
  m_panel->Refresh();
}

// A page that was never shown has no panel and nothing to store, which counts as success.
// Otherwise the panel decides, and it can refuse.
bool CGraphicsStyleFont::TakeOver() { return m_panel == nullptr || m_panel->TakeOver(); }

// ---------------------------------------------------------------------------
// Colors

CGraphicsStyleColors::CGraphicsStyleColors(wxWindow* book, CGraphicsStyle& sheet, GraphicsStyleSheet& model)
    : PropertyPage(book, sheet), m_model(model) {
  SetMinSize(Size(kPageWidth, kPageHeight));
  new wxStaticText(this, wxID_ANY, "Graph Colors", At(100, 6), Size(60, 8));
  const auto shown = ColorRowsShown(model.GetGraphKind(), model.GetPointCount());
  for (int row = 0; row < kColorRows; ++row) {
    // Two columns of four rows: row 5 lands at x 146, y 50, with button 173 and swatch 182. The
    // buttons end at 175 and the swatches start at 177, leaving 176 for the shading box.
    const int x = row < 4 ? 30 : 146;
    const int y = 26 + 24 * (row % 4);
    auto* button = new wxButton(this, 168 + row, kColorLabels[row], At(x, y), Size(50, 14));
    auto* swatch = new wxPanel(this, 177 + row, At(x + 56, y + 1), Size(23, 12), wxBORDER_SIMPLE);
    m_swatches[static_cast<std::size_t>(row)] = swatch;
    ShowEnabled(button, shown[static_cast<std::size_t>(row)]);
    swatch->Show(shown[static_cast<std::size_t>(row)]);
    button->Bind(wxEVT_BUTTON, [this, row](wxCommandEvent&) { ChooseColor(row); });
  }
  m_barshade = new wxCheckBox(this, 176, "Bar Shading", At(100, 126), Size(60, 10));
  ShowEnabled(m_barshade, BarShadingShown(model.GetGraphKind(), model.GetPointCount()));
  m_barshade->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SetModified(); });
  Activate();
}

// Takes a fresh working copy of the colour texts, so a colour picked but not yet taken over is
// dropped if this runs again.
void CGraphicsStyleColors::Activate() {
  m_texts = m_model.Values().colors.m_strColors;
  for (int row = 0; row < kColorRows; ++row) {
    wxWindow* swatch = m_swatches[static_cast<std::size_t>(row)];
    swatch->SetBackgroundColour(WxColor(ParseColor(m_texts[static_cast<std::size_t>(row)])));
    swatch->Refresh();
  }
  m_barshade->SetValue(m_model.Values().colors.m_bBarshade);
}

// The chooser opens on the row's working colour, not the stored one. Cancelling leaves text,
// swatch and modified mark alone.
void CGraphicsStyleColors::ChooseColor(int row) {
  wxColourData data;
  data.SetColour(WxColor(ParseColor(m_texts[static_cast<std::size_t>(row)])));
  wxColourDialog dialog(nullptr, &data);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxColour chosen = dialog.GetColourData().GetColour();
  SetRowColor(row, RGB(chosen.Red(), chosen.Green(), chosen.Blue()));
}

void CGraphicsStyleColors::SetRowColor(int row, COLORREF color) {
  m_texts[static_cast<std::size_t>(row)] = ColorText(color);
  wxWindow* swatch = m_swatches[static_cast<std::size_t>(row)];
  swatch->SetBackgroundColour(WxColor(color));
  swatch->Refresh();
  // Refresh merely queues the repaint; Update carries it out now, so the new colour shows at once.
  swatch->Update();
  SetModified();
}

// The whole array goes back, including rows the page hides; those still hold the texts Activate
// read unless SetRowColor was called for them.
bool CGraphicsStyleColors::TakeOver() {
  m_model.Values().colors.m_strColors = m_texts;
  m_model.Values().colors.m_bBarshade = m_barshade->GetValue();
  return true;
}

// ---------------------------------------------------------------------------
// The sheet

CGraphicsStyle::CGraphicsStyle(GraphicsStyleSheet& model, wxWindow* parent, int selectPage)
    : PropertySheet(parent, WxText(ProgramString(IDS_GRAPHICS_STYLE_CAPTION)),
                    WxText(ProgramString(IDS_SAVE_AND_APPLY))),
      m_model(model) {
  wxWindow* book = GetBookCtrl();
  int index = 0;
  for (StylePage page : StylePages(model.GetGraphKind())) {
    // selectPage counts positions among the pages this kind has, not StylePage values: if a kind
    // had just Scale and Text, 1 would open Text. The pointers of pages not made stay null.
    const bool select = index++ == selectPage;
    switch (page) {
      case kPageGraph: AddPage(m_graph = new CGraphicsStyleGraph(book, *this, model), "Graph", select); break;
      case kPageScale: AddPage(m_scale = new CGraphicsStyleScale(book, *this, model), "Scale", select); break;
      case kPageText: AddPage(m_text = new CGraphicsStyleText(book, *this, model), "Text", select); break;
      case kPageFonts: AddPage(m_font = new CGraphicsStyleFont(book, *this, model), "Fonts", select); break;
      case kPageColors:
        AddPage(m_colors = new CGraphicsStyleColors(book, *this, model), "Colors", select);
        break;
    }
  }
  Finish();
  // The page in front is activated explicitly, since the Fonts page, if opened first, has no
  // controls until then.
  if (PropertyPage* page = GetActivePage()) page->Activate();
}

void CGraphicsStyle::OnApply() { m_model.Apply(); }

// The view's GraphicsStyle calls Finish on the same model once more after an OK, so Finish can run
// twice.
void CGraphicsStyle::OnOkay() { m_model.Finish(); }

// The sheet lives for this call alone, while the model belongs to the caller and keeps the edited
// values afterwards.
bool RunGraphicsStyle(GraphicsStyleSheet& model, wxWindow* parent) {
  CGraphicsStyle sheet(model, parent);
  return sheet.ShowModal() == wxID_OK;
}
