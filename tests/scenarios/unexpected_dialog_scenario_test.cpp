// A modal dialog that the scenario does not expect fails it at once, naming
// the dialog, instead of waiting on the dialog until the test's time limit;
// the dialogs a wxTEST_DIALOG expects are answered as before.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/testing.h>

#include "tests/results/gui/expect_dialog.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/program_window.h"

namespace {

using UnexpectedDialogScenario = ProgramWindowTest;

TEST_F(UnexpectedDialogScenario, AnUnexpectedDialogFailsAtOnceNamingItAndAnExpectedOneIsAnswered) {
  // Help/About without an expectation: the failure names the dialog, and
  // the command comes back without the dialog ever waiting for a click.
  EXPECT_NONFATAL_FAILURE(scenario::MenuCommand(wxID_ABOUT),
                          "An unexpected modal dialog appeared: CAboutDlg \"About Orvanta\"");
  // Expected, it is answered through wxTEST_DIALOG as before.
  bool seen = false;
  wxTEST_DIALOG(EXPECT_TRUE(scenario::MenuCommand(wxID_ABOUT)), ExpectDialog([&seen](wxDialog* dialog) {
                  seen = dialog->GetTitle() == "About Orvanta";
                  return wxID_OK;
                }));
  EXPECT_TRUE(seen);
}

}  // namespace
