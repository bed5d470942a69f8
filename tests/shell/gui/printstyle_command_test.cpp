// File/Print Style: the application's command opens the Print Style sheet
// over the print settings, and OK stores the sheet's values back.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

#include "app/kit/commands.h"
#include "app/kit/settings.h"
#include "app/shell/ui/printstylesheet.h"
#include "shellwindow.h"

namespace {

using namespace shelltest;

// Selects radio button 1104 and presses OK while the sheet's modal call is intercepted, so the
// test can see the stored print type go from 0 to 1.
class ExpectPrintStyle : public wxExpectModalBase<CPrintStyle, ExpectPrintStyle> {
 public:
  explicit ExpectPrintStyle(bool* shown) : m_shown(shown) {}

 protected:
  int OnInvoked(CPrintStyle* sheet) const override {
    *m_shown = true;
    EXPECT_EQ(sheet->GetTitle(), "Print Style");
    auto* document = wxDynamicCast(sheet->TypePage()->FindWindow(1104), wxRadioButton);
    EXPECT_NE(document, nullptr);
    // A failed EXPECT_NE does not leave the function, so null needs its own check.
    if (document != nullptr) document->SetValue(true);
    // No modal loop runs here: returning wxID_OK only sets the call's result, so the button event
    // is what runs the sheet's OK handling.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    sheet->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    return wxID_OK;
  }

 private:
  bool* m_shown;
};

TEST_F(ShellWindowTest, PrintStyleCommandOpensTheSheetAndOkStoresIt) {
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  PrintSet* settings = app->GetCore()->m_pPrintSet.get();
  ASSERT_NE(settings, nullptr);
  // Starts away from the expected 1, so a leftover value cannot pass.
  settings->m_nPrintType = 0;
  bool shown = false;
  wxTEST_DIALOG(frame->ProcessCommand(WxCommandId(kCmdPrintStyle)), ExpectPrintStyle(&shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(settings->m_nPrintType, 1);
}

}  // namespace
