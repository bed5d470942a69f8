// The main window's menus as a user meets them: File/Open runs the open
// dialog and opens the chosen file by its kind, and the Input, Statistics
// and Fit menus hold the project's commands, off without a project and
// answered by the active one.
#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/testing.h>

#include <fstream>
#include <string>

#include "app/datatable/tablemodel.h"
#include "app/document/ui/projectdocument.h"
#include "app/shell/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "shared/barray.h"
#include "shellwindow.h"
#include "tests/support/gui/expect_file.h"
#include "statistics/tallydoc.h"

namespace {

using namespace shelltest;

// The open dialog's offer.
void LooksLikeTheOpenDialog(wxFileDialog* dialog) {
  // The whole string is compared, so adding, dropping or reordering a file kind fails here, not
  // just a changed pattern.
  EXPECT_EQ(dialog->GetWildcard(),
            "Projects(*.ovp)|*.ovp|Data Files(*.txt)|*.txt|Data Files(*.dat)|*.dat|Bitmap Files(*.bmp)|*.bmp|"
            "All Files(*.*)|*.*");
  EXPECT_EQ(dialog->GetFilename(), "*.ovp");
  EXPECT_EQ(dialog->GetWindowStyle() & wxFD_SAVE, 0);
}

// Each test starts with no project, no splash window and no recorded message boxes, and reaches
// the commands through the frame's real menu bar.
class MenuTest : public ShellWindowTest {
 protected:
  void SetUp() override {
    ShellWindowTest::SetUp();
    if (wxWindow* splash = app->GetSplash()) splash->Destroy();
    app->GetDocManager()->CloseDocuments(true);
    // Handling events for a moment lets the closing of the windows above finish before a test
    // looks at the menus.
    Pump(50);
    // Boxes recorded during the start are dropped here, so that a test's own check for none counts
    // only what it caused.
    TakeRecordedMessageBoxes();
  }

  // The menu item of `command`, its enabling brought up to date.
  wxMenuItem* Item(unsigned command) {
    CMainFrame* frame = app->GetMainFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    // The toolkit refreshes enabling through update events, which otherwise come when a menu opens
    // or the program is idle. Without this pass IsEnabled() could still tell the state before the
    // last command.
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) bar->GetMenu(i)->UpdateUI(frame);
    // The answer is null when no menu holds the command, so callers check it before use.
    return frame->FindItemInMenuBar(WxIdOfDocumentCommand(command));
  }

  // Null when there is no current document or when it is of another kind, such as a picture, since
  // the cast then fails.
  static CProjectDocument* Active() {
    return dynamic_cast<CProjectDocument*>(wxTheApp != nullptr ? static_cast<COrvantaApp*>(wxTheApp)
                                                                     ->GetDocManager()
                                                                     ->GetCurrentDocument()
                                                               : nullptr);
  }
};

TEST_F(MenuTest, FileOpenOpensTheChosenDataFileInANewProject) {
  const std::string path = runtime + "/values.txt";
  // The temporary stream closes at the end of this statement, so the values are on the disk before
  // the dialog's answer makes the program read them.
  std::ofstream(path) << "1.5 2.5\n3.5\n";
  CMainFrame* frame = app->GetMainFrame();
  bool sent = false;
  // The command does not return until the dialog is answered, so the expected answer has to be in
  // place before it runs; the macro does both.
  wxTEST_DIALOG(sent = frame->ProcessCommand(wxID_OPEN), ExpectFile(path, LooksLikeTheOpenDialog));
  EXPECT_TRUE(sent);
  Pump(100);
  CProjectDocument* doc = Active();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "values");
  // The three numbers stand on two lines and are counted as one series, so index 2, from zero, is
  // the 3.5 of the second line.
  ASSERT_EQ(doc->GetTallyDoc()->Size(), 3);
  EXPECT_EQ(doc->GetTallyDoc()->InputData(2), 3.5);
  auto* table = dynamic_cast<DataTableModel*>(doc->GetWindow(WindowKind::kDataTable));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Values(), 3);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  // Cancel opens nothing.
  const std::size_t documents = app->GetDocManager()->GetDocuments().size();
  wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFile(path, {}, wxID_CANCEL));
  EXPECT_EQ(app->GetDocManager()->GetDocuments().size(), documents);
  // A document still marked as changed would ask about saving when it is closed.
  doc->Modify(false);
}

struct MenuCase {
  unsigned command;
  const char* label;
  WindowKind window;  // kOther: a dialog
};

// Labels are written as GetItemLabelText() gives them, without mnemonics or shortcut keys.
const MenuCase kMenuCases[] = {
    {kDocCmdInputGraph, "Input Graph", WindowKind::kInputGraph},
    {kDocCmdDescriptive, "Descriptive", WindowKind::kStats},
    {kDocCmdBinnedData, "Binned Data", WindowKind::kBinned},
    {kDocCmdScatterPlot, "Scatter Plot", WindowKind::kScatter},
    {kDocCmdAutocorrelation, "Autocorrelation", WindowKind::kCorrelation},
    {kDocCmdRunsTest, "Runs Test", WindowKind::kRuns},
    {kDocCmdFitSetup, "Setup...", WindowKind::kOther},
    {kDocCmdMomentEstimates, "Moment Estimates", WindowKind::kMoments},
    {kDocCmdMaximumLikelihood, "Maximum Likelihood", WindowKind::kMle},
    {kDocCmdGoodnessOfFit, "Goodness of Fit", WindowKind::kGof},
    {kDocCmdRankwise, "Rankwise...", WindowKind::kOther},
    {kDocCmdDensity, "Density", WindowKind::kDensity},
    {kDocCmdDistribution, "Distribution", WindowKind::kDistribution},
    {kDocCmdDifference, "Difference", WindowKind::kDifference},
    {kDocCmdQQPlot, "QQ Plot", WindowKind::kQQ},
    {kDocCmdPPPlot, "PP Plot", WindowKind::kPP},
    {kDocCmdBoxPlot, "Box Plot", WindowKind::kBoxPlot},
};

TEST_F(MenuTest, TheProjectsCommandsAreInTheMenusAndOffWithoutAProject) {
  for (const MenuCase& c : kMenuCases) {
    wxMenuItem* item = Item(c.command);
    ASSERT_NE(item, nullptr) << c.label;
    EXPECT_EQ(item->GetItemLabelText(), c.label);
    EXPECT_FALSE(item->IsEnabled()) << c.label;
  }

  // A project of 20 values with the Normal chosen: the menus open its windows.
  app->GetMainFrame()->ProcessCommand(wxID_NEW);
  Pump(100);
  CProjectDocument* doc = Active();
  ASSERT_NE(doc, nullptr);
  tallyDoc& t = *doc->GetTallyDoc();
  // The values are all different and run from 1.0 to 8.3: i = 0 gives 1.0, i = 7 gives 1.7 and i =
  // 13 gives 8.3.
  for (int i = 0; i < 20; ++i) t.Add(1.0 + i % 7 + 0.1 * i);
  doc->GetFitSet()->m_pSelection->Set(kDistNormal, true);
  for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(kDistNormal));
  // The values and the Normal were put straight into the project's objects, so the recalculation
  // is asked for here, before any window opens on them.
  doc->Recalculate(kChangeData);
  Pump(100);
  for (const MenuCase& c : kMenuCases) {
    // Dialog entries have no window kind to look up afterwards; only their presence, label and
    // disabled state are checked, in the first loop.
    if (c.window == WindowKind::kOther) continue;
    SCOPED_TRACE(c.label);
    wxMenuItem* item = Item(c.command);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsEnabled());
    EXPECT_TRUE(app->GetMainFrame()->ProcessCommand(item));
    Pump(100);
    EXPECT_NE(doc->GetWindow(c.window), nullptr);
    // Emptying the record on each turn ties a box to the command that showed it, which the trace
    // names.
    for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  }
  doc->Modify(false);
}

}  // namespace
