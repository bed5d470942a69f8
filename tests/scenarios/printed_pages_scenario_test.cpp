// Every kind of window printed as a person prints it (File/Print of the
// window on top) through the platform's own printing, without its dialog
// (as printing from the command line does), to the default printer of a
// print server of the test's own, whose queue keeps the job as the PDF file
// it received; read back with `pdftotext`, each page carries its header
// (the project's name) and every text the window draws on paper: the same
// window printed
// through the PostScript stand-in gives the list (the title, the axis
// numbers and titles, the legend's names, the report's lines), and a few
// texts of each kind are named here too. The page of each graph is also
// kept as a picture (`pdftoppm`) in the test output. Each page is rendered
// too and every word's place looked at for ink of the text's colour (the
// PDF reader finds a text drawn in its cell's colour as readily as a
// visible one); a graph whose y-axis title is turned (Graphics Style's
// "Side Rotated") prints that title visibly.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/print.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/graphwindows/ui/graphform.h"
#include "app/graphwindows/ui/graphicsstyle.h"
#include "app/graphwindows/ui/graphview.h"
#include "app/kit/commands.h"
#include "app/kit/ui/commandids.h"
#include "app/printing/printframe.h"
#include "app/printing/reporttexts.h"
#include "app/results/fittingreports.h"
#include "graphs/records.h"
#include "platform/desktop/printing.h"
#include "platform/desktop/wxsurface.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/expect_dialog.h"
#include "tests/results/gui/rankwise_answer.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/expect_file.h"
#include "tests/support/gui/print_server.h"
#include "tests/support/gui/printed_text.h"
#include "tests/support/gui/unexpected_dialog.h"

namespace {

using namespace scenario;
namespace fs = std::filesystem;

// The day every page is dated: 14 March 2026, noon.
std::time_t PrintDay() {
  std::tm day{};
  day.tm_year = 126;
  day.tm_mon = 2;
  day.tm_mday = 14;
  day.tm_hour = 12;
  day.tm_isdst = -1;
  return std::mktime(&day);
}

// The PostScript file the print dialog's stand-in chooses.
std::string g_postScript;

bool PrintToPostScript(wxPrintDialogData& choice) {
  choice.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
  choice.GetPrintData().SetFilename(wxString::FromUTF8(g_postScript));
  choice.SetPrintToFile(true);
  return true;
}

struct PrintedKind {
  unsigned command;
  WindowKind kind;
  const char* name;                  // of the picture of its page
  std::vector<const char*> texts;    // among what it prints
};

// Every window kind of a project, with texts of its own that its printed
// page must show.
const std::vector<PrintedKind>& PrintedKinds() {
  static const std::vector<PrintedKind> kinds = {
      {kCmdInputData, WindowKind::kDataTable, "", {"input data"}},
      {kCmdDescriptive, WindowKind::kStats, "", {"descriptive statistics"}},
      {kCmdBinnedData, WindowKind::kBinned, "", {"binned data"}},
      {kCmdRunsTest, WindowKind::kRuns, "", {"runs test on input"}},
      {kCmdMomentEstimates, WindowKind::kMoments, "", {"Gamma"}},
      {kCmdMaximumLikelihood, WindowKind::kMle, "", {"Weibull"}},
      {kCmdGoodnessOfFit, WindowKind::kGof, "", {"Lognormal"}},
      {kCmdRankwise, WindowKind::kRankwise, "", {"Rankwise of Distributions", "Gamma"}},
      {kCmdInputGraph, WindowKind::kInputGraph, "input-graph", {"Input Density"}},
      {kCmdScatterPlot, WindowKind::kScatter, "scatter", {"Scatter of Input Data"}},
      {kCmdAutocorrelation, WindowKind::kCorrelation, "autocorrelation", {}},
      {kCmdResultDensity, WindowKind::kDensity, "density", {"Fitted Density", "Input Values", "Lognormal"}},
      {kCmdResultDistribution, WindowKind::kDistribution, "distribution", {}},
      {kCmdResultDifference, WindowKind::kDifference, "difference", {}},
      {kCmdQQPlot, WindowKind::kQQ, "qq-plot", {}},
      {kCmdPPPlot, WindowKind::kPP, "pp-plot", {}},
      {kCmdBoxPlot, WindowKind::kBoxPlot, "box-plot", {}},
  };
  return kinds;
}

// A colour as a rendered page shows it: 0xRRGGBB.
std::uint32_t Rgb(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// The colours the windows print their texts in: black (the reports' words
// and the graphs' texts by default), the reports' values, the fits that
// pass and fail a test, and the ranking's highlighted row.
std::vector<std::uint32_t> TextColours() {
  return {Rgb(RGB(0, 0, 0)), Rgb(kValueColor), Rgb(kAcceptedColor), Rgb(kRejectedColor), Rgb(kHighlightText)};
}

class PrintedPagesScenario : public ProgramWindowTest {
 protected:
  void SetUp() override {
    // The print server first: the program's printing finds it from the start.
    printserver::UseInThisProcess(server);
    ProgramWindowTest::SetUp();
    char pattern[] = "/tmp/orv-printed-XXXXXX";
    folder = ::mkdtemp(pattern);
    SetPrintClock(&PrintDay);
  }
  void TearDown() override {
    SetPrintDialogStandIn(nullptr);
    SetPrintClock(nullptr);
    ProgramWindowTest::TearDown();
    ::unsetenv("CUPS_SERVER");
    std::error_code ignored;
    if (std::getenv("ORV_KEEP_PRINTED") == nullptr) fs::remove_all(folder, ignored);
  }

  // The road data, four fits, the three tests and the ranking.
  static void OpenFittedProject() {
    const std::string dataPath = std::string(ORV_TEST_DATA) + "/road_data.txt";
    wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_OPEN)), ExpectFile(dataPath));
    ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
    wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(WxIdOfCommand(kCmdFitSetup))),
                  FitSetupChoosing({"Gamma", "Lognormal", "Normal", "Weibull"}, true));
    wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(WxIdOfCommand(kCmdRankwise))),
                  RankwiseContinuousWithLowerBound());
    ASSERT_NE(WaitForWindow(WindowKind::kRankwise), nullptr);
    ASSERT_TRUE(WaitUntil([] {
      CProjectDocument* doc = ActiveProject();
      return doc != nullptr && !doc->GetTallyDoc()->CalculationActive() &&
             doc->GetTallyDoc()->IsState(kStateRankwise);
    }));
  }

  // File/Print of the window on top through the PostScript stand-in: the
  // texts it draws on paper.
  std::vector<std::string> PrintedThroughStandIn(const std::string& name) {
    g_postScript = folder + "/" + name + ".ps";
    SetPrintDialogStandIn(&PrintToPostScript);
    EXPECT_TRUE(MenuCommand(wxID_PRINT));
    SetPrintDialogStandIn(nullptr);
    TakePrintJobs();
    return printedtext::PostScriptTexts(printedtext::ReadWhole(g_postScript));
  }

  // File/Print of the window on top through the platform's printing to the
  // default printer, without the dialog: the job as the queue received it,
  // once whole (empty: none came).
  std::string PrintedThroughPrintServer() {
    const std::size_t before = server.Jobs().size();
    {
      DirectPrinting direct;
      // The platform's print dialog is asked, and prints without showing.
      testdialogs::RealDialogsShown notShown;
      EXPECT_TRUE(MenuCommand(wxID_PRINT));
    }
    if (!WaitUntil([&] { return server.Jobs().size() > before && server.QueueEmpty(); })) return std::string();
    return server.Jobs().back();
  }

  printserver::PrivatePrintServer server;
  std::string folder;
};

TEST_F(PrintedPagesScenario, EveryWindowPrintsEveryTextItDrawsThroughThePlatformsPrinting) {
  if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
  if (!printedtext::HavePdfReader()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  OpenFittedProject();
  if (HasFatalFailure()) return;
  for (const PrintedKind& printed : PrintedKinds()) {
    SCOPED_TRACE(printed.command);
    if (ActiveProject()->GetWindow(printed.kind) == nullptr) {
      ASSERT_TRUE(MenuCommand(WxIdOfCommand(printed.command)));
      ASSERT_NE(WaitForWindow(printed.kind), nullptr);
    }
    // The density graph shows a second fit, and with it its legend.
    if (auto* form = dynamic_cast<CGraphForm*>(ActiveProject()->GetWindow(WindowKind::kDensity));
        printed.kind == WindowKind::kDensity && form != nullptr && form->Lists().Shown().size() == 1u) {
      PickFromList(form->AvailableList(), form->Lists().Shown()[0] == "Lognormal" ? "Gamma" : "Lognormal");
      ASSERT_EQ(form->Lists().Shown().size(), 2u);
    }
    ASSERT_TRUE(RaiseWindow(printed.kind));
    PumpPosted();
    const std::string name = "printed-" + std::to_string(static_cast<int>(printed.kind));
    const std::vector<std::string> expected = PrintedThroughStandIn(name);
    EXPECT_FALSE(expected.empty());
    const std::string pdf = PrintedThroughPrintServer();
    ASSERT_FALSE(pdf.empty()) << "no job reached the print server";
    ASSERT_TRUE(printedtext::WholePdf(pdf)) << pdf << " is no whole PDF file";
    const std::vector<std::string> pages = printedtext::PdfPages(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(static_cast<int>(pages.size()), printedtext::PdfPageCount(pdf));
    std::string all;
    for (const std::string& page : pages) {
      EXPECT_TRUE(printedtext::Holds(page, "road_data")) << page;
      all += page;
    }
    for (const std::string& text : expected) EXPECT_TRUE(printedtext::Holds(all, text)) << '"' << text << '"';
    for (const char* text : printed.texts) EXPECT_TRUE(printedtext::Holds(all, text)) << text;
    // Every text shows in its colour.
    EXPECT_EQ(printedtext::WordsWithoutInk(pdf, TextColours()), std::vector<std::string>());
    if (*printed.name != '\0') {
      fs::create_directories(ORV_TEST_OUTPUT);
      const std::string picture = std::string(ORV_TEST_OUTPUT) + "/printed-page-" + printed.name;
      bool converted = false;
      printedtext::CommandOutput("pdftoppm -png -r 60 -singlefile '" + pdf + "' '" + picture + "' 2>&1",
                                 &converted);
      EXPECT_TRUE(converted && fs::exists(picture + ".png")) << picture;
    }
  }
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A y-axis title turned on its side (Graphics Style, "Side Rotated") shows
// on paper: its words, where the PDF reader places them, hold ink of the
// text's colour, as every other text of the page does.
TEST_F(PrintedPagesScenario, ATurnedYAxisTitlePrintsInTheTextsColour) {
  if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
  if (!printedtext::HavePdfReader()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  OpenFittedProject();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(MenuCommand(WxIdOfCommand(kCmdQQPlot)));
  auto* view = dynamic_cast<CGraphView*>(WaitForWindow(WindowKind::kQQ));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(RaiseWindow(WindowKind::kQQ));
  // Graphics Style: a y-axis title typed on the Text page and "Side
  // Rotated" chosen, then OK.
  int sheets = 0;
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(WxIdOfCommand(kCmdGraphicsStyle))), ExpectDialog([&sheets](wxDialog* dialog) {
                  ++sheets;
                  auto* sheet = dynamic_cast<CGraphicsStyle*>(dialog);
                  if (sheet == nullptr) return static_cast<int>(wxID_CANCEL);
                  sheet->Show();
                  sheet->GetBookCtrl()->SetSelection(static_cast<std::size_t>(sheet->GetBookCtrl()->FindPage(sheet->TextPage())));
                  auto* title = wxDynamicCast(sheet->TextPage()->FindWindow(155), wxTextCtrl);
                  auto* turned = wxDynamicCast(sheet->TextPage()->FindWindow(165), wxRadioButton);
                  if (title == nullptr || turned == nullptr || !turned->IsEnabled()) {
                    return static_cast<int>(wxID_CANCEL);
                  }
                  title->SetValue("Fitted Quantiles");
                  turned->SetValue(true);
                  wxCommandEvent chosen(wxEVT_RADIOBUTTON, turned->GetId());
                  chosen.SetEventObject(turned);
                  chosen.SetInt(1);
                  turned->ProcessWindowEvent(chosen);
                  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                  ok.SetEventObject(sheet->FindWindow(wxID_OK));
                  sheet->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
                  return sheet->GetReturnCode();
                }));
  ASSERT_EQ(sheets, 1);
  const wingraph& settings = *view->GetWingraph();
  ASSERT_EQ(settings.yAxisTitleFormat, 2) << "the title is not turned";
  const std::string title = settings.yAxisTitle;
  ASSERT_EQ(title, "Fitted Quantiles");
  PumpPosted();
  const std::string pdf = PrintedThroughPrintServer();
  ASSERT_FALSE(pdf.empty()) << "no job reached the print server";
  ASSERT_TRUE(printedtext::WholePdf(pdf)) << pdf << " is no whole PDF file";
  ASSERT_EQ(printedtext::PdfPageCount(pdf), 1);
  fs::create_directories(ORV_TEST_OUTPUT);
  printedtext::CommandOutput("pdftoppm -png -r 60 -singlefile '" + pdf + "' '" + ORV_TEST_OUTPUT +
                             "/printed-page-turned-title' 2>&1");
  const std::vector<std::uint32_t> colour = {Rgb(settings.textColor)};
  const printedtext::PagePicture page = printedtext::RenderPdfPage(pdf, 1, 100);
  ASSERT_FALSE(page.rgb.empty());
  // The title's words are on the page, each with ink of its colour.
  std::string found;
  for (const printedtext::PdfWord& word : printedtext::PdfWords(pdf, 1)) {
    if (!printedtext::Holds(title, word.text)) continue;
    found += word.text;
    EXPECT_GT(printedtext::InkOf(page, word, colour), 0) << '"' << word.text << "\" shows no ink";
  }
  EXPECT_TRUE(printedtext::Holds(found, title)) << found;
  EXPECT_EQ(printedtext::WordsWithoutInk(pdf, colour), std::vector<std::string>());
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A data table printed through the platform's printing makes each font it
// prints with once, however many pages it has: tables of 3000 and 9000
// values (three times the pages) make the same few fonts, counted where
// the drawing surface makes them.
TEST_F(PrintedPagesScenario, ATablesPagesMakeEachFontOnce) {
  if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
  if (!printedtext::HavePdfReader()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  std::vector<long> made;
  std::vector<int> pages;
  for (const int values : {3000, 9000}) {
    SCOPED_TRACE(values);
    const std::string data = folder + "/values-" + std::to_string(values) + ".txt";
    {
      std::ofstream out(data);
      for (int i = 0; i < values; ++i) out << 0.25 * i + 1.0 / (i + 3) << "\n";
    }
    wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_OPEN)), ExpectFile(data));
    ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
    ASSERT_EQ(ActiveProject()->GetTallyDoc()->Size(), values);
    PumpPosted();
    const long before = WxSurface::FontsMade();
    const std::string pdf = PrintedThroughPrintServer();
    made.push_back(WxSurface::FontsMade() - before);
    ASSERT_FALSE(pdf.empty()) << "no job reached the print server";
    ASSERT_TRUE(printedtext::WholePdf(pdf)) << pdf << " is no whole PDF file";
    pages.push_back(printedtext::PdfPageCount(pdf));
  }
  EXPECT_GE(pages[1], 2 * pages[0]);
  EXPECT_EQ(made[1], made[0]) << "fonts made for " << pages[0] << " and " << pages[1] << " pages";
  EXPECT_GE(made[0], 1);
  EXPECT_LE(made[0], 3);
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
