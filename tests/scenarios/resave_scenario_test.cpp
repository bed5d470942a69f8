// A project saved with all nine graph windows open, each graph of fits
// showing a distribution other than the one it opened with, reopened from
// the recent-file list and saved again: the second file is the first, byte
// for byte (the graphs' colours and styles among them).
#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/graphwindows/ui/graphform.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/expect_file.h"

namespace {

using namespace scenario;
namespace fs = std::filesystem;

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

struct NineGraph {
  unsigned command;
  WindowKind kind;
  bool fits;  // a graph of fits, with its two lists
};
const NineGraph kNineGraphs[] = {
    {kDocCmdInputGraph, WindowKind::kInputGraph, false}, {kDocCmdScatterPlot, WindowKind::kScatter, false},
    {kDocCmdAutocorrelation, WindowKind::kCorrelation, false}, {kDocCmdDensity, WindowKind::kDensity, true},
    {kDocCmdQQPlot, WindowKind::kQQ, true},                     {kDocCmdPPPlot, WindowKind::kPP, true},
    {kDocCmdDistribution, WindowKind::kDistribution, true},     {kDocCmdDifference, WindowKind::kDifference, true},
    {kDocCmdBoxPlot, WindowKind::kBoxPlot, true},
};

class ResaveScenario : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    char pattern[] = "/tmp/orv-resave-XXXXXX";
    folder = ::mkdtemp(pattern);
  }
  void TearDown() override {
    ProgramWindowTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Every graph window of the active project is open and nothing calculates.
  static bool AllGraphsOpen() {
    return WaitUntil([] {
      CProjectDocument* doc = ActiveProject();
      if (doc == nullptr || doc->GetTallyDoc()->CalculationActive()) return false;
      for (const NineGraph& g : kNineGraphs) {
        if (doc->GetWindow(g.kind) == nullptr) return false;
      }
      return true;
    });
  }

  std::string folder;
};

TEST_F(ResaveScenario, AProjectWithEveryGraphOpenSavesTheSameFileAfterReopening) {
  const std::string dataPath = std::string(ORV_TEST_DATA) + "/road_data.txt";
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_OPEN)), ExpectFile(dataPath));
  ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
  wxWeakRef<CProjectDocument> doc = ActiveProject();
  ASSERT_TRUE(doc);

  // Fit Setup: four continuous families.
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(WxIdOfDocumentCommand(kDocCmdFitSetup))),
                FitSetupChoosing({"Gamma", "Lognormal", "Normal", "Weibull"}));

  // The nine graphs; each graph of fits shows the Weibull fit in place of
  // the fit it opened with, as a user picks it from the lists.
  for (const NineGraph& g : kNineGraphs) {
    SCOPED_TRACE(static_cast<int>(g.kind));
    EXPECT_TRUE(MenuCommand(WxIdOfDocumentCommand(g.command)));
    ProjectView* window = WaitForWindow(g.kind);
    ASSERT_NE(window, nullptr);
    if (!g.fits) continue;
    auto* form = dynamic_cast<CGraphForm*>(window);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Lists().Shown().size(), 1u);
    const std::string opened = form->Lists().Shown()[0];
    ASSERT_NE(opened, "Weibull");
    PickFromList(form->AvailableList(), "Weibull");
    PickFromList(form->ShownList(), opened.c_str());
    EXPECT_EQ(form->Lists().Shown(), std::vector<std::string>{"Weibull"});
  }
  ASSERT_TRUE(AllGraphsOpen());
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;

  const std::string path = folder + "/graphs.ovp";
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_SAVE)), ExpectFile(path));
  const std::vector<char> saved = Bytes(path);
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(MenuCommand(wxID_CLOSE));
  ASSERT_TRUE(WaitUntil([&] { return !doc; }));

  // Reopened from the recent-file list and saved again, through Save As
  // (an unchanged project offers no Save) into a file of its own.
  EXPECT_TRUE(MenuCommand(wxID_FILE1));
  ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
  ASSERT_TRUE(AllGraphsOpen());
  doc = ActiveProject();
  ASSERT_TRUE(doc);
  const std::string second = folder + "/graphs-again.ovp";
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_SAVEAS)), ExpectFile(second));
  const std::vector<char> again = Bytes(second);
  ASSERT_EQ(again.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) ASSERT_EQ(again[i], saved[i]) << "byte " << i;
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  EXPECT_TRUE(MenuCommand(wxID_CLOSE));
  EXPECT_TRUE(WaitUntil([&] { return !doc; }));
}

}  // namespace
