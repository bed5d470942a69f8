// Printing, in-process. From the command line: "/p FILE" (or "-p FILE")
// opens the file, prints its windows as File/Print does, without the print
// dialog, to the default printer (here the platform's stand-in, which
// writes each job as a PostScript file), shows no window and ends; without
// a printer, or with one that cannot be reached, it says so and ends with a
// failure. File/Print of every window: one print dialog (its stand-in
// answers it) whose choice holds for every window, one job; while a job
// waits, Close, Exit and Print neither close nor free anything, and its
// Cancel ends it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/print.h>

#include "app/projectfile/codec.h"
#include "app/projectfile/image.h"
#include "tests/shell/gui/twelve_values_project.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "errorlog/brclog.h"
#include "platform/desktop/printing.h"
#include "platform/msgbox.h"
#include "shellwindow.h"

namespace {

using namespace shelltest;

class PrintCommandTest : public ::testing::Test {
 protected:
  // HOME and the printer's variables, set by a test, go back at its end.
  testfolders::KeptEnvironment environment;

  void SetUp() override {
    UseOwnFolders(config, state, runtime);
    jobs = runtime + "/jobs";
    fs::create_directories(jobs);
  }

  void TearDown() override {
    SetPrinterStandIn(std::string());
    SetPrintDialogStandIn(nullptr);
    SetDestinationCheck(nullptr);
    HoldPrintJobs(false);
    TakePrintJobs();
    if (started) EndProgram(*app);
    SetErrorLogFolder(nullptr);
    RemoveOwnFolders(config, state, runtime);
  }

  // Starts the program with `args` after its name; answers whether its
  // start-up let it run (false: it ends with a failure).
  bool Start(const std::vector<std::string>& args, const std::function<void()>& beforeInit = {}) {
    words = {"shell_gui_tests"};
    words.insert(words.end(), args.begin(), args.end());
    pointers.clear();
    for (std::string& w : words) pointers.push_back(w.data());
    pointers.push_back(nullptr);
    count = static_cast<int>(words.size());
    app = new COrvantaApp;
    app->UseMessageDialogs(false);
    wxApp::SetInstance(app);
    if (!wxEntryStart(count, pointers.data())) {
      ADD_FAILURE() << "wx did not start";
      return false;
    }
    started = true;
    if (beforeInit) beforeInit();
    return app->CallOnInit();
  }

  // The print settings' print type, stored before the program starts.
  void StorePrintType(int type) {
    fs::create_directories(config + "/orvanta");
    std::ofstream(config + "/orvanta/orvanta.conf") << "[printset]\nPrintType=" << type << "\n";
  }

  // A project of the values 1 to 12 that opens with its data table and
  // its descriptive statistics window, the statistics on top; or, with
  // `kinds`, with the windows of those kinds.
  std::string WriteProject(const std::vector<int>& kinds = {12, 1}) {
    return WriteTwelveValuesProject(runtime, kinds);
  }

  // The PostScript files the stand-in printer wrote, in job order.
  std::vector<std::string> Jobs() const {
    std::vector<std::string> out;
    for (int n = 1; fs::exists(jobs + "/job-" + std::to_string(n) + ".ps"); ++n) {
      std::ifstream in(jobs + "/job-" + std::to_string(n) + ".ps");
      std::ostringstream text;
      text << in.rdbuf();
      out.push_back(text.str());
    }
    return out;
  }

  // Whether a job drew `text` (PostScript shows a text as "(text)").
  static bool Shows(const std::string& job, const std::string& text) {
    return job.find("(" + text + ")") != std::string::npos;
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The pages of a PostScript file.
  static int Pages(const std::string& job) {
    int n = 0;
    for (std::size_t at = job.find("%%Page:"); at != std::string::npos; at = job.find("%%Page:", at + 1)) ++n;
    return n;
  }

  // The open projects.
  std::size_t Projects() const { return app->GetDocManager()->GetDocuments().size(); }
  // The windows of the first project.
  std::size_t Windows() const {
    auto* doc = static_cast<wxDocument*>(app->GetDocManager()->GetDocuments().front());
    return doc->GetViews().size();
  }

  // Sends File/Print to the main window.
  void FilePrint() { app->GetMainFrame()->ProcessCommand(wxID_PRINT); }

  std::string config, state, runtime, jobs;
  COrvantaApp* app = nullptr;
  bool started = false;
  std::vector<std::string> words;
  std::vector<char*> pointers;
  int count = 0;
};

// Print type 1: every window of the project, in the order of its window
// list, in one job; then the program ends with exit code 0, having shown
// nothing and asked nothing.
TEST_F(PrintCommandTest, EveryWindowOfAProjectGoesToTheDefaultPrinter) {
  StorePrintType(1);
  SetPrinterStandIn(jobs);
  ASSERT_TRUE(Start({"/p", WriteProject()}));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  const std::vector<std::string> printed = Jobs();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].rfind("%!PS", 0), 0u);
  // The data table: its title line and the values; then the statistics
  // window: its title and the mean of 1 to 12.
  const std::size_t table = printed[0].find("(input data)");
  const std::size_t statistics = printed[0].find("(descriptive statistics)");
  ASSERT_NE(table, std::string::npos);
  ASSERT_NE(statistics, std::string::npos);
  EXPECT_LT(table, statistics);
  EXPECT_TRUE(Shows(printed[0], "12."));
  EXPECT_TRUE(Shows(printed[0], "6.5"));
  EXPECT_EQ(Pages(printed[0]), 2);
  const std::vector<PrintJobRecord> records = TakePrintJobs();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(records[0].dialog);
  EXPECT_EQ(records[0].pages, 2);
  ASSERT_NE(app->GetMainFrame(), nullptr);
  EXPECT_FALSE(app->GetMainFrame()->IsShown());
  EXPECT_TRUE(app->GetDocManager()->GetDocuments().empty());
  EXPECT_EQ(app->OnRun(), 0);
}

// The program ends as its entry point ends it, without handling events
// after printing: the windows whose destruction was put off (the main
// window, the tabs of the closed windows) go while the document manager
// they ask on their way out still lives.
TEST_F(PrintCommandTest, APrintingStartEndsWithoutHandlingEventsFirst) {
  StorePrintType(1);
  SetPrinterStandIn(jobs);
  ASSERT_TRUE(Start({"/p", WriteProject({12, 1, 0, 2})}));
  EXPECT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(app->OnRun(), 0);
  app->OnExit();
  started = false;
  wxEntryCleanup();
}

// Print type 0 (the default): the active window only, the one on top.
TEST_F(PrintCommandTest, TheActiveWindowAndADataFilePrint) {
  SetPrinterStandIn(jobs);
  ASSERT_TRUE(Start({"-p", WriteProject()}));
  std::vector<std::string> printed = Jobs();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(Shows(printed[0], "descriptive statistics"));
  EXPECT_FALSE(Shows(printed[0], "input data"));
  EXPECT_EQ(app->OnRun(), 0);
}

// A data file (a new project, modified) prints its table, "0x10" read as
// 0 and 10, and closes without the save question.
TEST_F(PrintCommandTest, ADataFilePrintsItsTableWithoutTheSaveQuestion) {
  const std::string data = runtime + "/values.txt";
  std::ofstream(data) << "1.5 2.5\n3.5\n0x10\n";
  SetPrinterStandIn(jobs);
  ASSERT_TRUE(Start({"/P", data}));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  const std::vector<std::string> printed = Jobs();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(Shows(printed[0], "input data"));
  for (const char* value : {"1.5", "2.5", "3.5", "0.", "10."}) EXPECT_TRUE(Shows(printed[0], value)) << value;
  EXPECT_EQ(app->OnRun(), 0);
}

// No default printer: the print system is out of reach, and neither
// $PRINTER nor $LPDEST names one. The program says so through its message
// boxes and its start-up fails (a non-zero exit code); nothing is written.
TEST_F(PrintCommandTest, WithoutAPrinterItSaysSoAndFails) {
  ::setenv("CUPS_SERVER", (runtime + "/no-print-system.sock").c_str(), 1);
  ::setenv("HOME", runtime.c_str(), 1);
  ::unsetenv("PRINTER");
  ::unsetenv("LPDEST");
  ASSERT_EQ(DefaultPrinterName(), "");
  EXPECT_FALSE(Start({"/p", WriteProject()}));
  const auto shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "No default printer is set up, so nothing was printed.");
  EXPECT_EQ(shown[0].caption, "PRINT ERROR");
  EXPECT_TRUE(Jobs().empty());
}

// A default printer that the print system does not know (or cannot reach):
// the destination is asked before the job is handed over, the print error
// is shown and written to the error log at once, and the start fails.
DestinationState NoSuchDestination(const std::string& name) {
  return name == "nosuch" ? DestinationState::kMissing : DestinationState::kReady;
}

DestinationState StoppedDestination(const std::string&) { return DestinationState::kStopped; }

TEST_F(PrintCommandTest, AnUnreachablePrinterFailsAtOnceWithThePrintError) {
  ::setenv("CUPS_SERVER", (runtime + "/no-print-system.sock").c_str(), 1);
  ::setenv("HOME", runtime.c_str(), 1);
  ::setenv("PRINTER", "nosuch", 1);
  ::unsetenv("LPDEST");
  ASSERT_EQ(DefaultPrinterName(), "nosuch");
  // The print system's own answer, out of its reach: no such printer.
  EXPECT_EQ(CheckDestination("nosuch"), DestinationState::kMissing);
  SetErrorLogFolder(runtime.c_str());
  const std::string text =
      "The default printer does not exist, cannot be reached or is stopped, so nothing was printed.";
  for (DestinationCheck check : {&NoSuchDestination, &StoppedDestination}) {
    SetDestinationCheck(check);
    StorePrintType(1);
    EXPECT_FALSE(Start({"/p", WriteProject()}));
    const auto shown = TakeRecordedMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].caption, "PRINT ERROR");
    EXPECT_TRUE(TakePrintJobs().empty());
    EndProgram(*app);
    started = false;
  }
  const std::string log = ReadFile(runtime + "/brclog.txt");
  EXPECT_NE(log.find("PRINT ERROR: " + text), std::string::npos) << log;
  EXPECT_NE(log.find("Nothing printed from the command line"), std::string::npos) << log;
  ::unsetenv("PRINTER");
}

// A destination check that keeps waiting (a print server out of reach):
// the job's "Printing" window shows meanwhile and its Cancel ends the
// printing start at once, with nothing printed and nothing more to say.
std::atomic<bool> g_checkAnswers{false};

DestinationState SlowDestination(const std::string&) {
  while (!g_checkAnswers) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return DestinationState::kReady;
}

TEST_F(PrintCommandTest, ADestinationCheckThatWaitsCanBeCancelledInItsWindow) {
  ::setenv("PRINTER", "far-away", 1);
  ::unsetenv("LPDEST");
  ::setenv("CUPS_SERVER", (runtime + "/no-print-system.sock").c_str(), 1);
  SetDestinationCheck(&SlowDestination);
  SetErrorLogFolder(runtime.c_str());
  g_checkAnswers = false;
  bool clicked = false;
  EXPECT_FALSE(Start({"/p", WriteProject()}, [&clicked] {
    wxTheApp->CallAfter([&clicked] {
      for (wxWindow* w : wxTopLevelWindows) {
        if (w->GetLabel() != "Printing") continue;
        wxWindow* cancel = w->FindWindow(wxID_CANCEL);
        if (cancel == nullptr) continue;
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(cancel);
        cancel->GetEventHandler()->ProcessEvent(click);
        clicked = true;
      }
    });
  }));
  g_checkAnswers = true;  // the check's thread ends
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(PrintRunning());
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_TRUE(TakePrintJobs().empty());
  EXPECT_NE(ReadFile(runtime + "/brclog.txt").find("Nothing printed from the command line"), std::string::npos);
  ::unsetenv("PRINTER");
}

// A file that cannot be opened prints nothing: its file error is shown and
// the start fails.
TEST_F(PrintCommandTest, NothingToPrintFails) {
  SetPrinterStandIn(jobs);
  EXPECT_FALSE(Start({"/p", runtime + "/missing.ovp"}));
  const auto shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "file not found");
  EXPECT_TRUE(Jobs().empty());
}

// ---------------------------------------------------------------------------
// File/Print of every window, from the program's window.

// What the print dialog's stand-in answers: print to `g_chosenFile` (a
// printer when empty) with `g_chosenCopies` copies; Cancel when
// `g_cancelDialog` is set.
std::string g_chosenFile;
int g_chosenCopies = 1;
bool g_cancelDialog = false;

bool AnswerPrintDialog(wxPrintDialogData& choice) {
  if (g_cancelDialog) return false;
  if (!g_chosenFile.empty()) {
    choice.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
    choice.GetPrintData().SetFilename(wxString::FromUTF8(g_chosenFile));
    choice.SetPrintToFile(true);
  } else {
    choice.GetPrintData().SetPrinterName("office");
  }
  choice.SetNoCopies(g_chosenCopies);
  choice.GetPrintData().SetNoCopies(g_chosenCopies);
  return true;
}

class EveryWindowPrintTest : public PrintCommandTest {
 protected:
  void SetUp() override {
    PrintCommandTest::SetUp();
    g_chosenFile.clear();
    g_chosenCopies = 1;
    g_cancelDialog = false;
    StorePrintType(1);
    SetPrinterStandIn(jobs);
    SetPrintDialogStandIn(&AnswerPrintDialog);
    // Data table, statistics, input graph, scatter plot, runs tests,
    // binned data.
    ASSERT_TRUE(Start({WriteProject({12, 1, 0, 2, 4, 13})}));
    ASSERT_TRUE(PumpUntil([this] { return Projects() == 1 && Windows() == 6; }));
    Pump(100);
  }

  // The "Printing" window of the running job, if any.
  static wxWindow* PrintingWindow() {
    for (wxWindow* w : wxTopLevelWindows) {
      if (w->IsShown() && w->GetLabel() == "Printing") return w;
    }
    return nullptr;
  }
};

// The dialog is asked once; its choice (a file, two copies) holds for
// every window, and the file gets every page of every window, in the
// order of the window list.
TEST_F(EveryWindowPrintTest, OneDialogsChoiceHoldsForEveryWindowAndTheFileGetsEveryPage) {
  g_chosenFile = runtime + "/everything.ps";
  g_chosenCopies = 2;
  FilePrint();
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  const std::vector<PrintJobRecord> records = TakePrintJobs();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].dialog);
  EXPECT_EQ(records[0].file, g_chosenFile);
  EXPECT_EQ(records[0].copies, 2);
  EXPECT_TRUE(records[0].allPages);
  EXPECT_EQ(records[0].pages, 6);
  // Nothing went to the default printer.
  EXPECT_TRUE(Jobs().empty());
  const std::string file = ReadFile(g_chosenFile);
  EXPECT_EQ(Pages(file), records[0].pages);
  std::size_t last = 0;
  for (const char* title : {"input data", "descriptive statistics", "Input Density", "Scatter of Input Data",
                            "runs test on input", "binned data"}) {
    const std::size_t at = file.find("(" + std::string(title) + ")", last);
    EXPECT_NE(at, std::string::npos) << title;
    if (at != std::string::npos) last = at;
  }
}

// A printer chosen in the dialog gets the whole job too; a cancelled dialog
// prints nothing and says nothing.
TEST_F(EveryWindowPrintTest, APrinterChosenGetsTheJobAndACancelledDialogPrintsNothing) {
  FilePrint();
  std::vector<PrintJobRecord> records = TakePrintJobs();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].printer, "office");
  EXPECT_TRUE(records[0].file.empty());
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Pages(Jobs()[0]), records[0].pages);
  g_cancelDialog = true;
  FilePrint();
  records = TakePrintJobs();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].pages, 0);
  EXPECT_EQ(Jobs().size(), 1u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// While the job waits (its "Printing" window shown, every other window
// disabled), File/Close, Exit, closing a window and File/Print change
// nothing; once released the job prints every window and Close works again.
TEST_F(EveryWindowPrintTest, CloseExitAndPrintWaitWhileAJobWaits) {
  HoldPrintJobs(true);
  bool checked = false;
  wxTheApp->CallAfter([&] {
    EXPECT_TRUE(PrintJobWaiting());
    EXPECT_TRUE(PrintRunning());
    EXPECT_NE(PrintingWindow(), nullptr);
    EXPECT_FALSE(app->GetMainFrame()->IsEnabled());
    CMainFrame* frame = app->GetMainFrame();
    frame->ProcessCommand(wxID_CLOSE);
    frame->ProcessCommand(wxID_PRINT);
    frame->ProcessCommand(wxID_EXIT);
    EXPECT_FALSE(frame->Close());
    auto* doc = static_cast<wxDocument*>(app->GetDocManager()->GetDocuments().front());
    std::vector<wxWindow*> frames;
    for (wxObject* view : doc->GetViews()) frames.push_back(static_cast<wxView*>(view)->GetFrame());
    for (wxWindow* window : frames) {
      if (window != nullptr) window->Close();
    }
    EXPECT_FALSE(doc->Close());
    Pump(100);
    EXPECT_EQ(Projects(), 1u);
    EXPECT_EQ(Windows(), 6u);
    EXPECT_TRUE(PrintJobWaiting());
    checked = true;
    ReleasePrintJobs();
  });
  FilePrint();
  EXPECT_TRUE(checked);
  EXPECT_FALSE(PrintRunning());
  const std::vector<PrintJobRecord> records = TakePrintJobs();
  ASSERT_EQ(records.size(), 1u);  // the Print sent meanwhile started nothing
  EXPECT_GE(records[0].pages, 6);
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(Pages(Jobs()[0]), records[0].pages);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  Pump(100);
  EXPECT_EQ(Projects(), 1u);
  EXPECT_EQ(Windows(), 6u);
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
  EXPECT_EQ(PrintingWindow(), nullptr);
  app->GetMainFrame()->ProcessCommand(wxID_CLOSE);
  EXPECT_TRUE(PumpUntil([this] { return Projects() == 0; }));
}

// The Print button of a print preview prints as File/Print does: through
// the dialog, with its choice, as a job the program holds.
TEST_F(EveryWindowPrintTest, ThePreviewsPrintButtonPrintsWithTheDialogsChoice) {
  app->GetMainFrame()->ProcessCommand(wxID_PREVIEW);
  wxPreviewFrame* preview = nullptr;
  ASSERT_TRUE(PumpUntil([&preview] {
    for (wxWindow* w : wxTopLevelWindows) {
      if (auto* p = dynamic_cast<wxPreviewFrame*>(w); p != nullptr && p->IsShown()) preview = p;
    }
    return preview != nullptr;
  }));
  wxWindow* print = preview->FindWindow(wxID_PREVIEW_PRINT);
  ASSERT_NE(print, nullptr);
  bool held = false;
  HoldPrintJobs(true);
  wxTheApp->CallAfter([&held] {
    held = PrintJobWaiting() && PrintRunning();
    ReleasePrintJobs();
  });
  wxCommandEvent click(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
  click.SetEventObject(print);
  print->GetEventHandler()->ProcessEvent(click);
  EXPECT_TRUE(held);
  const std::vector<PrintJobRecord> records = TakePrintJobs();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].dialog);
  EXPECT_EQ(records[0].printer, "office");
  EXPECT_EQ(Jobs().size(), 1u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  preview->Close(true);
  PumpUntil([preview] { return wxTopLevelWindows.Find(preview) == nullptr; });
}

// The Cancel of a waiting job's window ends it: nothing is printed, no
// message says so, and the windows take input again.
TEST_F(EveryWindowPrintTest, CancelEndsAWaitingJob) {
  HoldPrintJobs(true);
  bool clicked = false;
  wxTheApp->CallAfter([&] {
    wxWindow* window = PrintingWindow();
    ASSERT_NE(window, nullptr);
    auto* cancel = wxDynamicCast(window->FindWindow(wxID_CANCEL), wxButton);
    ASSERT_NE(cancel, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);
    clicked = true;
  });
  FilePrint();
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(PrintRunning());
  EXPECT_FALSE(PrintJobWaiting());
  EXPECT_TRUE(Jobs().empty());
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_EQ(TakePrintJobs().size(), 1u);
  Pump(100);
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
  EXPECT_EQ(Windows(), 6u);
  // Held or not, the next print runs.
  HoldPrintJobs(false);
  FilePrint();
  EXPECT_EQ(Jobs().size(), 1u);
}

}  // namespace
