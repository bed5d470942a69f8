// A project saved with all nine graph windows open, reopened from the
// recent-file list: with each graph of fits showing a distribution other
// than the one it opened with, the file saved again is the first, byte for
// byte (the graphs' colours and styles among them); with a window other than
// the last opened brought to the top and each graph of fits showing fits
// added in an order of the user's (in some without the fit it opened with),
// the same window is on top and every series wears the colour it was saved
// with. The file keeps the colours of a graph's data and first fit only:
// two fits that look for their colour at one palette place, picked against
// the list's order, come back in the colours the list's order gives them.
#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/graphwindows/ui/graphform.h"
#include "app/graphwindows/ui/graphview.h"
#include "app/kit/ui/commandids.h"
#include "app/results/ui/fitsetupsheet.h"
#include "distributions/catalogue.h"
#include "graphs/graph.h"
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
    {kCmdInputGraph, WindowKind::kInputGraph, false}, {kCmdScatterPlot, WindowKind::kScatter, false},
    {kCmdAutocorrelation, WindowKind::kCorrelation, false}, {kCmdResultDensity, WindowKind::kDensity, true},
    {kCmdQQPlot, WindowKind::kQQ, true},                     {kCmdPPPlot, WindowKind::kPP, true},
    {kCmdResultDistribution, WindowKind::kDistribution, true},     {kCmdResultDifference, WindowKind::kDifference, true},
    {kCmdBoxPlot, WindowKind::kBoxPlot, true},
};

// The series of a graph window: the colour of each, by series id (-1 the
// input data).
using SeriesColours = std::map<int, COLORREF>;

SeriesColours SeriesColoursOf(ProjectView* window) {
  SeriesColours colours;
  auto* view = dynamic_cast<CGraphView*>(window);
  Graph* graph = view != nullptr ? view->GetGraph() : nullptr;
  if (graph == nullptr || graph->datagraphList == nullptr) return colours;
  for (datagraph* d = graph->datagraphList->Next(nullptr); d != nullptr; d = graph->datagraphList->Next(d)) {
    colours[d->id] = d->color;
  }
  return colours;
}

// The fits added after the one a window opens with, in the user's order
// (not the order of the distribution indexes).
const char* const kAddedFits[] = {"Weibull", "LogLogistic", "Lognormal"};
// The graphs of fits from which the user takes away the fit they opened with.
bool DropsOpenedFit(WindowKind kind) {
  return kind == WindowKind::kQQ || kind == WindowKind::kDistribution || kind == WindowKind::kBoxPlot;
}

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

  // The road data opened, and Fit Setup choosing `families`.
  static void OpenDataFitting(std::initializer_list<const char*> families) {
    const std::string dataPath = std::string(ORV_TEST_DATA) + "/road_data.txt";
    wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_OPEN)), ExpectFile(dataPath));
    ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
    wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(WxIdOfCommand(kCmdFitSetup))),
                  FitSetupChoosing(std::vector<const char*>(families)));
  }

  // Opens graph `g` through its menu command and waits for it; a graph of
  // fits answers its form, showing the one fit it opened with (`opened`),
  // the others null. A graph that does not open as that fails the test.
  static CGraphForm* OpenGraph(const NineGraph& g, std::string& opened) {
    EXPECT_TRUE(MenuCommand(WxIdOfCommand(g.command)));
    ProjectView* window = WaitForWindow(g.kind);
    EXPECT_NE(window, nullptr);
    auto* form = dynamic_cast<CGraphForm*>(window);
    if (!g.fits) return nullptr;
    EXPECT_NE(form, nullptr);
    if (form == nullptr || form->Lists().Shown().size() != 1u) {
      ADD_FAILURE() << "the graph of fits opened without its one fit";
      return nullptr;
    }
    opened = form->Lists().Shown()[0];
    return form;
  }

  // Saves project `doc` into `path`, closes it and reopens it from the
  // recent-file list; the reopened project once its nine graphs are open
  // (null when it did not come back so).
  static CProjectDocument* SaveAndReopen(const std::string& path, wxWeakRef<CProjectDocument> doc) {
    wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_SAVE)), ExpectFile(path));
    EXPECT_TRUE(MenuCommand(wxID_CLOSE));
    if (!WaitUntil([&] { return !doc; })) return nullptr;
    EXPECT_TRUE(MenuCommand(wxID_FILE1));
    if (WaitForWindow(WindowKind::kDataTable) == nullptr || !AllGraphsOpen()) return nullptr;
    return ActiveProject();
  }

  std::string folder;
};

TEST_F(ResaveScenario, AProjectWithEveryGraphOpenSavesTheSameFileAfterReopening) {
  // Fit Setup: four continuous families.
  OpenDataFitting({"Gamma", "Lognormal", "Normal", "Weibull"});
  if (HasFatalFailure()) return;
  wxWeakRef<CProjectDocument> doc = ActiveProject();
  ASSERT_TRUE(doc);

  // The nine graphs; each graph of fits shows the Weibull fit in place of
  // the fit it opened with, as a user picks it from the lists.
  for (const NineGraph& g : kNineGraphs) {
    SCOPED_TRACE(static_cast<int>(g.kind));
    std::string opened;
    CGraphForm* form = OpenGraph(g, opened);
    if (!g.fits || form == nullptr) continue;
    ASSERT_NE(opened, "Weibull");
    PickFromList(form->AvailableList(), "Weibull");
    PickFromList(form->ShownList(), opened.c_str());
    EXPECT_EQ(form->Lists().Shown(), std::vector<std::string>{"Weibull"});
  }
  ASSERT_TRUE(AllGraphsOpen());
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;

  // Reopened from the recent-file list and saved again, through Save As
  // (an unchanged project offers no Save) into a file of its own.
  const std::string path = folder + "/graphs.ovp";
  doc = SaveAndReopen(path, doc);
  ASSERT_TRUE(doc);
  const std::vector<char> saved = Bytes(path);
  ASSERT_FALSE(saved.empty());
  const std::string second = folder + "/graphs-again.ovp";
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_SAVEAS)), ExpectFile(second));
  const std::vector<char> again = Bytes(second);
  ASSERT_EQ(again.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) ASSERT_EQ(again[i], saved[i]) << "byte " << i;
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  EXPECT_TRUE(MenuCommand(wxID_CLOSE));
  EXPECT_TRUE(WaitUntil([&] { return !doc; }));
}

TEST_F(ResaveScenario, TheWindowOnTopAndEveryFitsColourComeBackAfterReopening) {
  OpenDataFitting({"Gamma", "LogLogistic", "Lognormal", "Weibull"});
  if (HasFatalFailure()) return;
  wxWeakRef<CProjectDocument> doc = ActiveProject();
  ASSERT_TRUE(doc);

  for (const NineGraph& g : kNineGraphs) {
    SCOPED_TRACE(static_cast<int>(g.kind));
    std::string opened;
    CGraphForm* form = OpenGraph(g, opened);
    if (!g.fits || form == nullptr) continue;
    for (const char* name : kAddedFits) {
      if (opened != name) PickFromList(form->AvailableList(), name);
    }
    if (DropsOpenedFit(g.kind)) PickFromList(form->ShownList(), opened.c_str());
    EXPECT_GE(form->Lists().Shown().size(), 3u);
  }
  ASSERT_TRUE(AllGraphsOpen());
  // The P-P plot, opened in the middle, brought to the top.
  ASSERT_TRUE(RaiseWindow(WindowKind::kPP));
  std::map<WindowKind, SeriesColours> before;
  for (const NineGraph& g : kNineGraphs) {
    before[g.kind] = SeriesColoursOf(doc->GetWindow(g.kind));
    EXPECT_GE(before[g.kind].size(), g.fits ? 3u : 1u) << static_cast<int>(g.kind);
  }
  // Within each graph, no two series share a colour.
  for (const auto& [kind, colours] : before) {
    std::map<COLORREF, int> worn;
    for (const auto& [id, colour] : colours) EXPECT_EQ(++worn[colour], 1) << static_cast<int>(kind) << " id " << id;
  }
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;

  doc = SaveAndReopen(folder + "/look.ovp", doc);
  ASSERT_TRUE(doc);
  EXPECT_TRUE(WaitUntil([] { return ActiveWindowKind() != WindowKind::kOther; }));
  EXPECT_EQ(ActiveWindowKind(), WindowKind::kPP) << "on top: " << static_cast<int>(ActiveWindowKind());
  ASSERT_FALSE(doc->StackingOrder().empty());
  EXPECT_EQ(doc->StackingOrder().back()->Kind(), WindowKind::kPP);
  for (const NineGraph& g : kNineGraphs) {
    EXPECT_EQ(SeriesColoursOf(doc->GetWindow(g.kind)), before[g.kind]) << "window kind " << static_cast<int>(g.kind);
  }
  EXPECT_GT(FrameShot("reopened_project_pp_on_top"), 8u);
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  EXPECT_TRUE(MenuCommand(wxID_CLOSE));
  EXPECT_TRUE(WaitUntil([&] { return !doc; }));
}

// The project file keeps the colour of the data and of the first fit of
// each graph, not those of the other fits: they come back in the colours
// the same fits take when picked in the order of the distribution list.
// Inverse Gaussian and Rayleigh look for their colour at one palette place:
// picked in the list's order in the Q-Q plot and the other way round in the
// P-P plot (after Erlang, the fit each graph opens with), they wear each
// other's colours in the two before saving, and the Q-Q plot's in both
// after reopening.
TEST_F(ResaveScenario, FitsPickedAgainstTheListsOrderComeBackInTheListsColours) {
  OpenDataFitting({"Erlang", "Inverse Gaussian", "Lognormal", "Rayleigh"});
  if (HasFatalFailure()) return;
  wxWeakRef<CProjectDocument> doc = ActiveProject();
  ASSERT_TRUE(doc);
  const std::vector<const char*> listOrder = {"Erlang", "Inverse Gaussian", "Lognormal", "Rayleigh"};
  for (const NineGraph& g : kNineGraphs) {
    SCOPED_TRACE(static_cast<int>(g.kind));
    std::string opened;
    CGraphForm* form = OpenGraph(g, opened);
    if (form == nullptr || (g.kind != WindowKind::kQQ && g.kind != WindowKind::kPP)) continue;
    std::vector<const char*> picks = listOrder;
    if (g.kind == WindowKind::kPP) std::reverse(picks.begin(), picks.end());
    for (const char* name : picks) {
      if (opened != name) PickFromList(form->AvailableList(), name);
    }
    EXPECT_EQ(form->Lists().Shown().size(), listOrder.size());
  }
  ASSERT_TRUE(AllGraphsOpen());
  const SeriesColours listed = SeriesColoursOf(doc->GetWindow(WindowKind::kQQ));
  const SeriesColours reversed = SeriesColoursOf(doc->GetWindow(WindowKind::kPP));
  ASSERT_EQ(listed.size(), listOrder.size());
  ASSERT_NE(listed.at(kDistInverseGaussian), listed.at(kDistRayleigh));
  ASSERT_EQ(listed.at(kDistInverseGaussian), reversed.at(kDistRayleigh)) << "the two fits did not trade colours";
  ASSERT_EQ(listed.at(kDistRayleigh), reversed.at(kDistInverseGaussian));
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;

  doc = SaveAndReopen(folder + "/picked.ovp", doc);
  ASSERT_TRUE(doc);
  EXPECT_EQ(SeriesColoursOf(doc->GetWindow(WindowKind::kQQ)), listed);
  EXPECT_EQ(SeriesColoursOf(doc->GetWindow(WindowKind::kPP)), listed);
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  EXPECT_TRUE(MenuCommand(wxID_CLOSE));
  EXPECT_TRUE(WaitUntil([&] { return !doc; }));
}

}  // namespace
