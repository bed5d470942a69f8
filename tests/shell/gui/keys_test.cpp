// The keys the guide lists that the desktop gives the File menu's stock
// items: Ctrl+W closes the active project, Ctrl+Q ends the program, typed
// as a person types them.
#include <gtest/gtest.h>

#include "shellwindow.h"
#include "tests/support/gui/display_state.h"
#include "tests/support/gui/user_input.h"

namespace {

using namespace shelltest;

TEST_F(ShellWindowTest, CtrlWClosesTheProjectAndCtrlQExits) {
  if (wxWindow* splash = app->GetSplash()) splash->Close(true);
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_TRUE(PumpUntil([this] { return app->GetSplash() == nullptr; }));
  frame->Raise();
  frame->SetFocus();
  // The keys go to the window with the focus: the main window's, once the
  // screen has given it.
  ASSERT_TRUE(PumpUntil([frame] {
    wxWindow* focus = wxWindow::FindFocus();
    return frame->IsShownOnScreen() && focus != nullptr && wxGetTopLevelParent(focus) == frame && KeysGoTo(*frame);
  })) << "the main window never got the focus";
  ASSERT_EQ(app->GetDocManager()->GetDocumentsVector().size(), 1u) << "the project the program starts with";
  userinput::Press('W', wxMOD_CONTROL);
  PumpUntil([this] { return app->GetDocManager()->GetDocumentsVector().empty(); });
  EXPECT_TRUE(app->GetDocManager()->GetDocumentsVector().empty());
  EXPECT_TRUE(frame->IsShown()) << "Ctrl+W closes the project, not the program";
  userinput::Press('Q', wxMOD_CONTROL);
  PumpUntil([] { return wxTopLevelWindows.empty(); });
  EXPECT_TRUE(wxTopLevelWindows.empty());
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

}  // namespace
