/*
 * Runs the Print Style sheet over one PrintStyleValues that belongs to CPrintStyle. The sheet
 * loads the values from the settings, then builds both pages, which show them. On OK each page
 * takes its controls over into the values, and only then are the values stored in the settings.
 */
#include "app/shell/ui/printstylesheet.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>

#include "app/graphwindows/ui/fontpanel.h"
#include "app/resources/strings.h"
#include "app/kit/settings.h"

namespace {

constexpr int kPageWidth = 257;
constexpr int kPageHeight = 159;

// The boxes of the header (1095) and footer (1096) groups.
const int kHeaderBoxes[] = {1097, 1098, 1099};
const int kFooterBoxes[] = {1100, 1101, 1102};

}  // namespace

// Builds the controls from the values; the page keeps a reference to them for TakeOver. The lambda
// `group` lays out one column per call: x = 14 puts the frame at 10 to 120, x = 136 at 132 to 242,
// and the three boxes stand at y = 72, 85 and 98.
CPrintStyleType::CPrintStyleType(wxWindow* book, CPrintStyle& sheet, PrintStyleValues& values)
    : PropertyPage(book, sheet), m_values(values) {
  SetMinSize(Size(kPageWidth, kPageHeight));
  new wxStaticBox(this, wxID_ANY, "Print", At(7, 4), Size(243, 40));
  // wxRB_GROUP starts a new radio group, which the next button joins, so choosing one clears the
  // other.
  auto* window = new wxRadioButton(this, 1103, "Print Active Window", At(14, 16), Size(110, 10), wxRB_GROUP);
  auto* document = new wxRadioButton(this, 1104, "Print Active Document", At(14, 28), Size(110, 10));
  window->SetValue(values.m_bPrintActiveWindow != 0);
  document->SetValue(values.m_bPrintActiveWindow == 0);
  const char* names[] = {"Title", "Date", "Page #s"};
  auto group = [this, names](int box, const char* label, const int* ids, int x, int on,
                             const int* flags) {
    auto* check = new wxCheckBox(this, box, label, At(x, 52), Size(60, 10));
    check->SetValue(on != 0);
    new wxStaticBox(this, wxID_ANY, "", At(x - 4, 62), Size(110, 52));
    for (int i = 0; i < 3; ++i) {
      auto* item = new wxCheckBox(this, ids[i], names[i], At(x + 6, 72 + 13 * i), Size(80, 10));
      item->SetValue(flags[i] != 0);
      item->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SetModified(); });
    }
    check->Bind(wxEVT_CHECKBOX, [this, box](wxCommandEvent&) {
      EnableGroup(box);
      SetModified();
    });
    // Must follow the loop, since EnableGroup finds the three boxes by id. With the group off it
    // also clears boxes whose stored flags were set.
    EnableGroup(box);
  };
  const int header[] = {values.m_bHeaderTitle, values.m_bHeaderDate, values.m_bHeaderPage};
  const int footer[] = {values.m_bFooterTitle, values.m_bFooterDate, values.m_bFooterPage};
  group(1095, "Header", kHeaderBoxes, 14, values.m_bHeader, header);
  group(1096, "Footer", kFooterBoxes, 136, values.m_bFooter, footer);
  for (auto* radio : {window, document}) {
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetModified(); });
  }
}

// Null when no check box has this id. The callers here use the result unchecked, so they may pass
// only ids the constructor has created.
wxCheckBox* CPrintStyleType::Check(int id) const { return wxDynamicCast(FindWindow(id), wxCheckBox); }

void CPrintStyleType::EnableGroup(int box) {
  const bool on = Check(box)->GetValue();
  // Both arrays must keep the same length: otherwise the conditional yields a pointer, which a
  // range for can't walk. A box other than 1095 means the footer.
  for (int id : box == 1095 ? kHeaderBoxes : kFooterBoxes) {
    Check(id)->Enable(on);
    if (!on) Check(id)->SetValue(false);
  }
}

bool CPrintStyleType::TakeOver() {
  m_values.m_bPrintActiveWindow = wxDynamicCast(FindWindow(1103), wxRadioButton)->GetValue() ? 1 : 0;
  // Derived from the other flag, so exactly one of the two is set.
  m_values.m_bPrintActiveDocument = m_values.m_bPrintActiveWindow != 0 ? 0 : 1;
  m_values.m_bHeader = Check(1095)->GetValue() ? 1 : 0;
  m_values.m_bFooter = Check(1096)->GetValue() ? 1 : 0;
  m_values.m_bHeaderTitle = Check(1097)->GetValue() ? 1 : 0;
  m_values.m_bHeaderDate = Check(1098)->GetValue() ? 1 : 0;
  m_values.m_bHeaderPage = Check(1099)->GetValue() ? 1 : 0;
  m_values.m_bFooterTitle = Check(1100)->GetValue() ? 1 : 0;
  m_values.m_bFooterDate = Check(1101)->GetValue() ? 1 : 0;
  m_values.m_bFooterPage = Check(1102)->GetValue() ? 1 : 0;
  return true;
}

CPrintStyleFont::CPrintStyleFont(wxWindow* book, CPrintStyle& sheet, PrintStyleValues& values)
    : PropertyPage(book, sheet), m_chooser(&values.font, 1), m_faces(DesktopFaces()) {
  SetMinSize(Size(kPageWidth, kPageHeight));
  m_panel = std::make_unique<FontPanel>(*this, m_chooser, m_faces, 7, 4);
  m_chooser.Open(&m_faces);
  m_panel->Refresh();
}

// Defined here, where FontPanel is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
CPrintStyleFont::~CPrintStyleFont() = default;

bool CPrintStyleFont::TakeOver() { return m_panel->TakeOver(); }

CPrintStyle::CPrintStyle(PrintSet& settings, wxWindow* parent, int firstPage)
    : PropertySheet(parent, WxText(ProgramString(IDS_PRINT_STYLE_CAPTION)),
                    WxText(ProgramString(IDS_SAVE_DEFAULT))),
      m_settings(settings) {
  // Must come before the pages are made, because their constructors read the values.
  LoadPrintStyle(m_values, settings);
  m_type = new CPrintStyleType(GetBookCtrl(), *this, m_values);
  m_font = new CPrintStyleFont(GetBookCtrl(), *this, m_values);
  AddPage(m_type, "Print Type", firstPage == 0);
  AddPage(m_font, "Fonts", firstPage == 1);
  Finish();
}

void CPrintStyle::OnApply() { SavePrintDefault(m_values, m_settings); }

void CPrintStyle::OnOkay() {
  // Both pages write into m_values before it is stored; the other order would store the values
  // without the last edits.
  m_type->TakeOver();
  m_font->TakeOver();
  StorePrintStyle(m_values, m_settings);
}
