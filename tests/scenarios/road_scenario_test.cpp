// The road of one user through the whole program, driven through its menu
// commands: start, File/Open a data file (200 gamma values, made by
// data/make_road_data.py), the Statistics windows, Fit Setup, Goodness of
// Fit and Rankwise, every result graph, Export Fit to a file and Export
// Empirical to the clipboard, Save through the save dialog, Close, reopen
// from the recent-file list with the same windows, shown distributions and
// results, and Exit. Each step leaves a screenshot of the main window
// (road-*.png in the test output).
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/export/empirical.h"
#include "app/export/ui/exportempiricaldialog.h"
#include "app/export/ui/exportfitdialog.h"
#include "app/graphwindows/ui/graphform.h"
#include "app/kit/ui/commandids.h"
#include "app/results/ui/fitsetupsheet.h"
#include "app/kit/settings.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "platform/desktop/clipboard.h"
#include "platform/msgbox.h"
#include "platform/numscan.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/rankwise_answer.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/expect_file.h"

namespace {

using namespace scenario;
namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The numbers of a text, in order (a number starts at a digit, a sign or a
// point).
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> numbers;
  const char* p = text.c_str();
  while (*p != '\0') {
    double v = 0.0;
    const char* end = p;
    if ((std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '.') && ScanReal(p, &v, &end)) {
      numbers.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  return numbers;
}

// The values of the data file, in file order.
std::vector<double> DataValues() { return Numbers(Slurp(std::string(ORV_TEST_DATA) + "/road_data.txt")); }

// The windows of the road: the command that opens or raises each, and its
// screenshot.
struct RoadWindow {
  unsigned command;
  WindowKind kind;
  const char* shot;
};

const RoadWindow kStatistics[] = {
    {kCmdDescriptive, WindowKind::kStats, "road-descriptive"},
    {kCmdBinnedData, WindowKind::kBinned, "road-binned"},
    {kCmdScatterPlot, WindowKind::kScatter, "road-scatter"},
    {kCmdAutocorrelation, WindowKind::kCorrelation, "road-autocorrelation"},
    {kCmdRunsTest, WindowKind::kRuns, "road-runs"},
};

const RoadWindow kGraphs[] = {
    {kCmdInputGraph, WindowKind::kInputGraph, "road-graph-input"},
    {kCmdResultDensity, WindowKind::kDensity, "road-graph-comparison"},
    {kCmdQQPlot, WindowKind::kQQ, "road-graph-qq"},
    {kCmdPPPlot, WindowKind::kPP, "road-graph-pp"},
    {kCmdResultDistribution, WindowKind::kDistribution, "road-graph-distribution"},
    {kCmdResultDifference, WindowKind::kDifference, "road-graph-difference"},
    {kCmdBoxPlot, WindowKind::kBoxPlot, "road-graph-boxplot"},
};

// The four families chosen in Fit Setup.
const char* const kChosen[] = {"Gamma", "Lognormal", "Normal", "Weibull"};

// What the user sees of a project: its open windows, the distributions each
// graph window shows, and the texts of the goodness-of-fit and ranking
// windows.
struct Seen {
  std::set<int> windows;
  std::map<int, std::set<int>> shown;
  std::string gof, ranking;
};

class RoadScenario : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    folder = MakeFolder();
  }
  void TearDown() override {
    ProgramWindowTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  static std::string MakeFolder() {
    char pattern[] = "/tmp/orv-road-XXXXXX";
    return ::mkdtemp(pattern);
  }

  // No message box was shown since the last look.
  static void NoMessages(const char* step) {
    for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << step << ": " << box.caption << ": " << box.text;
  }

  // Waits until no calculation runs and the active project has the result
  // of `state`.
  static bool Calculated(int state) {
    return WaitUntil([state] {
      CProjectDocument* doc = ActiveProject();
      return doc != nullptr && !doc->GetTallyDoc()->CalculationActive() && doc->GetTallyDoc()->IsState(state);
    });
  }

  // Opens (or raises) a window through its menu command and waits for it
  // to be the active one.
  static ProjectView* Open(unsigned command, WindowKind kind) {
    EXPECT_TRUE(MenuCommand(WxIdOfCommand(command))) << command;
    ProjectView* window = WaitForWindow(kind);
    EXPECT_NE(window, nullptr) << command;
    EXPECT_TRUE(WaitUntil([kind] { return ActiveWindowKind() == kind; })) << command;
    return window;
  }

  // The text of a window as Edit/Copy puts it on the clipboard, the window
  // brought to the top first.
  static std::string CopiedText(WindowKind kind) {
    EXPECT_TRUE(RaiseWindow(kind));
    return CopyActiveWindow();
  }

  static Seen Look(CProjectDocument& doc) {
    Seen seen;
    for (int k = 0; k < kWindowKinds; ++k) {
      ProjectView* window = doc.GetWindow(static_cast<WindowKind>(k));
      if (window == nullptr) continue;
      seen.windows.insert(k);
      for (int index = 0; index < MaxDistributionNumber(); ++index) {
        if (window->IsDistributionShown(index)) seen.shown[k].insert(index);
      }
    }
    seen.gof = CopiedText(WindowKind::kGof);
    seen.ranking = CopiedText(WindowKind::kRankwise);
    return seen;
  }

  std::string folder;
};

TEST_F(RoadScenario, FromDataToAnExportedFitAndBackFromTheSavedProject) {
  // 1. The program as it starts.
  EXPECT_GT(FrameShot("road-start"), 8u);
  NoMessages("start");

  // 2. File/Open the data file: a new project named after it, its values
  // in the data table.
  const std::string dataPath = std::string(ORV_TEST_DATA) + "/road_data.txt";
  const std::vector<double> data = DataValues();
  ASSERT_EQ(data.size(), 200u);
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_OPEN)), ExpectFile(dataPath));
  ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
  wxWeakRef<CProjectDocument> doc = ActiveProject();
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetTitle(), "road_data");
  tallyDoc& t = *doc->GetTallyDoc();
  ASSERT_EQ(t.Size(), 200);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(t.InputData(i), data[static_cast<std::size_t>(i)]) << i;
  EXPECT_GT(FrameShot("road-data"), 8u);
  NoMessages("open");

  // 3. The Statistics menu's windows.
  for (const RoadWindow& w : kStatistics) {
    SCOPED_TRACE(w.shot);
    ASSERT_NE(Open(w.command, w.kind), nullptr);
    EXPECT_EQ(ActiveWindowKind(), w.kind) << "the picture names this window";
    EXPECT_GT(FrameShot(w.shot), 8u);
    NoMessages(w.shot);
  }
  // The descriptive statistics of the values, against their own sums.
  double sum = 0.0;
  for (double v : data) sum += v;
  const double mean = sum / 200.0;
  const std::vector<std::string> stats = Lines(CopiedText(WindowKind::kStats));
  std::map<std::string, double> statistic;
  for (const std::string& line : stats) {
    const std::vector<double> numbers = Numbers(line);
    const std::size_t name = line.find_first_not_of(' ');
    if (numbers.size() != 1 || name == std::string::npos) continue;
    statistic[line.substr(name, line.find("  ", name) - name)] = numbers[0];
  }
  EXPECT_EQ(statistic["data points"], 200.0);
  EXPECT_EQ(statistic["minimum"], *std::min_element(data.begin(), data.end()));
  EXPECT_EQ(statistic["maximum"], *std::max_element(data.begin(), data.end()));
  EXPECT_NEAR(statistic["mean"], mean, 1e-5 * mean);

  // 4. Fit Setup: four continuous families and the three tests, the sheet
  // shown over the main window.
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(WxIdOfCommand(kCmdFitSetup))), ExpectDialog([](wxDialog* dialog) {
                  auto* sheet = dynamic_cast<CFitSetup*>(dialog);
                  EXPECT_NE(sheet, nullptr);
                  if (sheet == nullptr) return static_cast<int>(wxID_CANCEL);
                  wxListBox* list = sheet->GetDistributionsPage()->GetList();
                  for (const char* name : kChosen) PickFromList(list, name);
                  CFitSetupCalc& calc = *sheet->GetCalculationsPage();
                  for (int id : {kIdChiSquared, kIdKsTest, kIdAdTest}) Tick(calc.GetCheck(id), true);
                  EXPECT_GT(FrameShot("road-fit-setup", sheet), 8u);
                  sheet->Hide();
                  return sheet->TakeOverPages() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
                }));
  ASSERT_TRUE(doc);
  for (const char* name : kChosen) EXPECT_TRUE(doc->GetFitSet()->m_pSelection->Test(DistributionIndex(name))) << name;
  NoMessages("fit setup");

  // Goodness of Fit: a row for each chosen family.
  ASSERT_NE(Open(kCmdGoodnessOfFit, WindowKind::kGof), nullptr);
  ASSERT_TRUE(Calculated(kStateGof));
  EXPECT_GT(FrameShot("road-goodness-of-fit"), 8u);
  const std::string gof = CopiedText(WindowKind::kGof);
  for (const char* name : kChosen) EXPECT_NE(gof.find(name), std::string::npos) << name << " in\n" << gof;
  NoMessages("goodness of fit");

  // Rankwise: continuous values above a lower bound. The data's own family
  // is not rejected.
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(WxIdOfCommand(kCmdRankwise))), RankwiseContinuousWithLowerBound());
  ASSERT_NE(WaitForWindow(WindowKind::kRankwise), nullptr);
  ASSERT_TRUE(Calculated(kStateRankwise));
  EXPECT_GT(FrameShot("road-rankwise"), 8u);
  const std::string ranking = CopiedText(WindowKind::kRankwise);
  bool gammaAccepted = false;
  for (const std::string& line : Lines(ranking)) {
    if (line.find("Gamma") != std::string::npos && line.find("do not reject") != std::string::npos) gammaAccepted = true;
  }
  EXPECT_TRUE(gammaAccepted) << ranking;
  NoMessages("rankwise");

  // 5. Every result graph, and the input graph. The comparison opens with
  // the best-ranked distribution, and the user adds the Lognormal from its
  // list of fits.
  const int best = doc->GetSelectedDistribution();
  ASSERT_GE(best, 0);
  for (const RoadWindow& w : kGraphs) {
    SCOPED_TRACE(w.shot);
    ProjectView* window = Open(w.command, w.kind);
    ASSERT_NE(window, nullptr);
    if (w.kind == WindowKind::kDensity) {
      EXPECT_TRUE(window->IsDistributionShown(best));
      auto* form = dynamic_cast<CGraphForm*>(window);
      ASSERT_NE(form, nullptr);
      PickFromList(form->AvailableList(), "Lognormal");
      EXPECT_TRUE(window->IsDistributionShown(kDistLognormal));
    }
    EXPECT_EQ(ActiveWindowKind(), w.kind) << "the picture names this window";
    EXPECT_GT(FrameShot(w.shot), 8u);
    NoMessages(w.shot);
  }

  // 6. Export Fit of the best-ranked distribution to a text file, in the
  // program's own notation at 15 digits: its parameters, as fitted.
  const std::string fitPath = folder + "/fit.txt";
  std::string exported;
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(WxIdOfCommand(kCmdExportFit))),
                ExpectDialog([&](wxDialog* dialog) {
                  auto* fit = dynamic_cast<CExportFit*>(dialog);
                  EXPECT_NE(fit, nullptr);
                  if (fit == nullptr) return static_cast<int>(wxID_CANCEL);
                  fit->ChooseApplication(0);
                  fit->ChooseDistribution(best);
                  fit->PrecisionField()->SetValue("15");
                  fit->Radio(kIdFitFile)->SetValue(true);
                  exported = fit->Text();
                  EXPECT_GT(FrameShot("road-export-fit", fit), 8u);
                  fit->Hide();
                  return fit->TakeOver() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
                }),
                ExpectFile(fitPath));
  EXPECT_EQ(Slurp(fitPath), exported + "\r\n");
  {
    Distribution* fitted = (t.MleEstimatesUsed() ? t.mleList : t.momentList)->GetDistribution(best);
    ASSERT_NE(fitted, nullptr);
    char name[64] = "";
    fitted->Name(name, sizeof name);
    EXPECT_EQ(exported.rfind(std::string(name) + "(", 0), 0u) << exported;
    const std::vector<double> numbers = Numbers(exported.substr(exported.find('(')));
    const double parameters[] = {fitted->P1(), fitted->P2(), fitted->P3(), fitted->P4(), fitted->P5(), fitted->P6()};
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(fitted->ParameterNumber())) << exported;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      EXPECT_NEAR(numbers[k], parameters[k], 1e-13 * std::max(1.0, std::fabs(parameters[k]))) << exported;
    }
  }
  NoMessages("export fit");

  // Export Empirical to the clipboard: the classes of the values' range
  // and the share of the values in each, read back from the clipboard.
  EmpiricalTable table;
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(WxIdOfCommand(kCmdExportEmpirical))),
                ExpectDialog([&](wxDialog* dialog) {
                  auto* empirical = dynamic_cast<CExportEmpirical*>(dialog);
                  EXPECT_NE(empirical, nullptr);
                  if (empirical == nullptr) return static_cast<int>(wxID_CANCEL);
                  EXPECT_TRUE(empirical->Radio(kIdEmpContinuous)->GetValue());
                  empirical->Radio(kIdEmpClipboard)->SetValue(true);
                  table = empirical->Table();
                  EXPECT_GT(FrameShot("road-export-empirical", empirical), 8u);
                  empirical->Hide();
                  return empirical->TakeOver() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
                }));
  {
    const std::vector<std::string> rows = Lines(ReadClipboardText().value_or(""));
    ASSERT_GE(rows.size(), 3u);
    ASSERT_EQ(rows.size(), table.Rows());
    const std::size_t classes = rows.size() - 1;
    const double low = *std::min_element(data.begin(), data.end());
    const double high = *std::max_element(data.begin(), data.end());
    const double width = (high - low) / static_cast<double>(classes);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::vector<double> row = Numbers(rows[i]);
      ASSERT_EQ(row.size(), 2u) << rows[i];
      // Shown with the project's three significant digits.
      const double bound = low + width * static_cast<double>(i);
      EXPECT_NEAR(row[0], bound, 5e-3 * bound) << rows[i];
      // Class i holds the values from the bound before it up to its own,
      // the last one closed.
      int inside = 0;
      for (double v : data) {
        if (i > 0 && v >= bound - width && (v < bound || (i == classes && v <= high))) ++inside;
      }
      EXPECT_NEAR(row[1], inside / 200.0, 1e-6) << rows[i];
    }
  }
  NoMessages("export empirical");

  // 7. Save: the save dialog names the project file.
  const Seen before = Look(*doc);
  // The data table, five statistics windows, goodness of fit, the ranking
  // and seven graphs, the six fitted ones each showing a distribution.
  EXPECT_EQ(before.windows.size(), 15u);
  EXPECT_EQ(before.shown.size(), 6u);
  EXPECT_EQ(before.shown.at(static_cast<int>(WindowKind::kDensity)), (std::set<int>{best, kDistLognormal}));
  EXPECT_NE(before.gof.find("Gamma"), std::string::npos) << before.gof;
  EXPECT_NE(before.ranking.find("Gamma"), std::string::npos) << before.ranking;
  const std::string projectPath = folder + "/road.ovp";
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_SAVE)), ExpectFile(projectPath));
  ASSERT_TRUE(doc);
  EXPECT_TRUE(fs::exists(projectPath));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetTitle(), "road");
  wxFileHistory& history = *app->GetDocManager()->GetFileHistory();
  ASSERT_GE(history.GetCount(), 1u);
  EXPECT_EQ(history.GetHistoryFile(0), projectPath);
  NoMessages("save");

  // Close: the saved project goes without a question.
  EXPECT_TRUE(MenuCommand(wxID_CLOSE));
  EXPECT_TRUE(WaitUntil([&] { return !doc; }));
  NoMessages("close");

  // Reopened from the recent-file list: the same windows, distributions
  // and results.
  EXPECT_TRUE(MenuCommand(wxID_FILE1));
  ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
  doc = ActiveProject();
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetTitle(), "road");
  EXPECT_TRUE(WaitUntil([&] {
    if (!doc || doc->GetTallyDoc()->CalculationActive()) return false;
    for (int k : before.windows) {
      if (doc->GetWindow(static_cast<WindowKind>(k)) == nullptr) return false;
    }
    return doc->GetTallyDoc()->IsState(kStateRankwise);
  }));
  const Seen after = Look(*doc);
  EXPECT_EQ(after.windows, before.windows);
  EXPECT_EQ(after.shown, before.shown);
  EXPECT_EQ(after.gof, before.gof);
  EXPECT_EQ(after.ranking, before.ranking);
  EXPECT_TRUE(RaiseWindow(WindowKind::kDensity));
  EXPECT_GT(FrameShot("road-reopened"), 8u);
  NoMessages("reopen");

  // 8. Exit: the program closes its projects and its main window.
  EXPECT_TRUE(MenuCommand(wxID_EXIT));
  EXPECT_TRUE(WaitUntil([] { return wxTopLevelWindows.empty(); }));
  EXPECT_TRUE(app->GetDocManager()->GetDocuments().empty());
  NoMessages("exit");
}

}  // namespace
