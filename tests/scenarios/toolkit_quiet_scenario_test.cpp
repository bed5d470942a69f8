// The whole road with every window and every dialog on screen, and not one
// complaint of the toolkit: start, File/Open of a data file, every kind of
// window (the data table, the statistics, estimate and ranking windows,
// every graph, the distribution viewer, a picture, the guide and the print
// preview), every dialog the menus open shown for real and closed as Cancel
// closes it (with a message box of the platform among them), Save, Close
// and Exit. The program's standard error is read throughout: a GLib or GTK
// warning or critical line there (a dialog given a child window as its
// parent, a layout asked for a negative size, ...) fails the road. And a
// graph printed through the platform's print dialog and then previewed
// under a window manager hands the pixel library no invalid rectangle.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/propdlg.h>
#include <wx/bookctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/kit/commands.h"
#include "app/kit/ui/commandids.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/desktop/msgdialog.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/rankwise_answer.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/unexpected_dialog.h"
#include "tests/support/gui/expect_file.h"
#include "tests/support/gui/print_server.h"
#include "tests/support/gui/user_input.h"
#include "tests/support/gui/window_manager.h"

namespace {

using namespace scenario;
namespace fs = std::filesystem;

// The process's standard error, written into a file of its own from the
// start of the road to `Finish`, which gives the text back and writes it to
// the standard error it replaced (nothing is hidden from the test's log).
class StandardErrorCapture {
 public:
  StandardErrorCapture() {
    std::fflush(stderr);
    char path[] = "/tmp/orv-stderr-XXXXXX";
    m_file = ::mkstemp(path);
    if (m_file < 0) return;
    ::unlink(path);
    m_saved = ::dup(2);
    ::dup2(m_file, 2);
  }
  ~StandardErrorCapture() { Finish(); }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  bool Capturing() const { return m_saved >= 0; }

  std::string Finish() {
    if (m_saved < 0) return m_text;
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
    m_saved = -1;
    ::lseek(m_file, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = ::read(m_file, buffer, sizeof buffer)) > 0;) {
      m_text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(m_file);
    if (!m_text.empty() && ::write(2, m_text.data(), m_text.size()) < 0) {
      // The text is still given back.
    }
    return m_text;
  }

 private:
  int m_file = -1;
  int m_saved = -1;
  std::string m_text;
};

// The lines of `text` that GLib wrote as a warning or a critical message
// ("(orvanta:123): Gtk-CRITICAL **: ...", "GLib-GObject-WARNING **: ..."),
// and those of the pixel library's complaints ("*** BUG ***", "pixman_...").
std::vector<std::string> ToolkitComplaints(const std::string& text) {
  static const std::regex complaint(R"((WARNING|CRITICAL) \*\*|\*\*\* BUG \*\*\*|pixman)");
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (std::regex_search(line, complaint)) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The blocks the pixel library writes when it is handed an invalid
// rectangle ("*** BUG ***", "In pixman_region32_init_rect: Invalid
// rectangle passed", ...): their lines.
std::vector<std::string> PixelLibraryComplaints(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : ToolkitComplaints(text)) {
    if (line.find("*** BUG ***") != std::string::npos || line.find("pixman") != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

// Answers the platform's print dialog as a person does who presses its
// Print button once it can be pressed (a printer chosen), through GTK's own
// response, which ends the dialog's modal loop.
class PrintDialogAnswer : public wxTimer {
 public:
  PrintDialogAnswer() { Start(50); }
  bool answered = false;

  void Notify() override {
    struct List {
      void* data;
      List* next;
      List* prev;
    };
    using Toplevels = List* (*)();
    using Free = void (*)(List*);
    using TypeName = const char* (*)(unsigned long);
    using ForResponse = void* (*)(void*, int);
    using Flag = int (*)(void*);
    using Respond = void (*)(void*, int);
    static const auto toplevels = reinterpret_cast<Toplevels>(::dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
    static const auto release = reinterpret_cast<Free>(::dlsym(RTLD_DEFAULT, "g_list_free"));
    static const auto typeName = reinterpret_cast<TypeName>(::dlsym(RTLD_DEFAULT, "g_type_name"));
    static const auto button = reinterpret_cast<ForResponse>(::dlsym(RTLD_DEFAULT, "gtk_dialog_get_widget_for_response"));
    static const auto sensitive = reinterpret_cast<Flag>(::dlsym(RTLD_DEFAULT, "gtk_widget_is_sensitive"));
    static const auto visible = reinterpret_cast<Flag>(::dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
    static const auto respond = reinterpret_cast<Respond>(::dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
    if (!toplevels || !release || !typeName || !button || !sensitive || !visible || !respond) return;
    constexpr int kPrint = -5;  // GTK_RESPONSE_OK
    List* windows = toplevels();
    for (List* w = windows; w != nullptr && !answered; w = w->next) {
      // A GObject begins with its class, which begins with its type.
      const unsigned long type = **static_cast<unsigned long**>(w->data);
      if (std::string(typeName(type)) != "GtkPrintUnixDialog" || !visible(w->data)) continue;
      void* print = button(w->data, kPrint);
      if (print == nullptr || !sensitive(print)) continue;
      answered = true;
      Stop();
      respond(w->data, kPrint);
    }
    release(windows);
  }
};

// Closes one shown dialog as Cancel (a message box of the platform as its
// Cancel button does) once it has been on screen for a few turns of the
// event loop, long enough to be laid out and painted.
class DialogCloser : public wxTimer {
 public:
  explicit DialogCloser(wxDialog* dialog)
      : m_dialog(dialog), m_platformBox(dynamic_cast<wxMessageDialog*>(dialog) != nullptr) {
    Start(40);
  }

  void Notify() override {
    if (!m_dialog) {
      Stop();
      return;
    }
    // The platform's message box is shown by the toolkit, not by wx.
    if (!m_platformBox && !m_dialog->IsShownOnScreen()) return;
    if (++m_turns < 4) return;
    // A sheet shows each of its pages in turn, as a click on its tab does.
    if (auto* sheet = dynamic_cast<wxPropertySheetDialog*>(m_dialog.get())) {
      wxBookCtrlBase* book = sheet->GetBookCtrl();
      if (m_page + 1 < static_cast<int>(book->GetPageCount())) {
        book->SetSelection(static_cast<std::size_t>(++m_page));
        m_turns = 0;
        return;
      }
    }
    Stop();
    if (m_platformBox) {
      // GTK's own modal loop runs it: its Cancel response ends that loop.
      using Respond = void (*)(void*, int);
      if (auto respond = reinterpret_cast<Respond>(::dlsym(RTLD_DEFAULT, "gtk_dialog_response"))) {
        respond(m_dialog->m_widget, -6 /* GTK_RESPONSE_CANCEL */);
      }
      return;
    }
    m_dialog->EndModal(wxID_CANCEL);
  }

 private:
  wxWeakRef<wxDialog> m_dialog;
  bool m_platformBox;
  int m_turns = 0;
  int m_page = 0;
};

// While it lives, every modal dialog is shown for real and closed as
// Cancel closes it; `captions` lists them in order.
class ShowEachDialog : public wxModalDialogHook {
 public:
  ShowEachDialog() { Register(); }
  ~ShowEachDialog() override { Unregister(); }

  std::vector<std::string> captions;

 protected:
  int Enter(wxDialog* dialog) override {
    // The platform's file dialog comes through here twice.
    if (!m_closers.empty() && m_last == dialog) return wxID_NONE;
    m_last = dialog;
    captions.push_back(dialog->GetTitle().utf8_string());
    m_closers.push_back(std::make_unique<DialogCloser>(dialog));
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::vector<std::unique_ptr<DialogCloser>> m_closers;
  wxDialog* m_last = nullptr;
  // The dialogs show for real; this hook answers them.
  testdialogs::RealDialogsShown m_real;
};

// A menu command that shows a dialog: the dialog came up for real and was
// closed; answers its caption.
std::string ShownDialog(int wxId) {
  ShowEachDialog shown;
  EXPECT_TRUE(MenuCommand(wxId)) << wxId;
  EXPECT_EQ(shown.captions.size(), 1u) << wxId;
  return shown.captions.empty() ? std::string() : shown.captions.front();
}

int Id(unsigned command) { return WxIdOfCommand(command); }

class ToolkitQuietScenario : public ProgramWindowTest {
 protected:
  void SetUp() override {
    // The file dialogs keep their settings in memory, not in the desktop's
    // settings service, which a test machine need not run.
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    capture = std::make_unique<StandardErrorCapture>();
    ProgramWindowTest::SetUp();
    char pattern[] = "/tmp/orv-quiet-XXXXXX";
    folder = ::mkdtemp(pattern);
  }
  void TearDown() override {
    ProgramWindowTest::TearDown();
    if (capture) capture->Finish();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Opens (or raises) the window of `kind` through its menu command.
  static void Open(unsigned command, WindowKind kind) {
    ASSERT_TRUE(MenuCommand(Id(command))) << command;
    ASSERT_NE(WaitForWindow(kind), nullptr) << command;
    EXPECT_TRUE(WaitUntil([kind] { return ActiveWindowKind() == kind; })) << command;
    PumpPosted();
  }

  std::unique_ptr<StandardErrorCapture> capture;
  std::string folder;
};

TEST_F(ToolkitQuietScenario, EveryWindowAndDialogWithoutAComplaint) {
  ASSERT_TRUE(capture->Capturing());
  EXPECT_GT(FrameShot("quiet-start"), 8u);

  // File/Open: the dialog on screen and cancelled, then the data file.
  ShownDialog(wxID_OPEN);
  const std::string dataPath = std::string(ORV_TEST_DATA) + "/road_data.txt";
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_OPEN)), ExpectFile(dataPath));
  ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
  wxWeakRef<CProjectDocument> doc = ActiveProject();
  ASSERT_TRUE(doc);

  // Fit Setup with four families and the three tests; Rankwise.
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(Id(kCmdFitSetup))),
                FitSetupChoosing({"Gamma", "Lognormal", "Normal", "Weibull"}, true));
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(Id(kCmdRankwise))), RankwiseContinuousWithLowerBound());
  ASSERT_NE(WaitForWindow(WindowKind::kRankwise), nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    return doc && !doc->GetTallyDoc()->CalculationActive() && doc->GetTallyDoc()->IsState(kStateRankwise);
  }));

  // Every window kind of a project.
  const std::pair<unsigned, WindowKind> windows[] = {
      {kCmdDescriptive, WindowKind::kStats},       {kCmdBinnedData, WindowKind::kBinned},
      {kCmdScatterPlot, WindowKind::kScatter},     {kCmdAutocorrelation, WindowKind::kCorrelation},
      {kCmdRunsTest, WindowKind::kRuns},           {kCmdMomentEstimates, WindowKind::kMoments},
      {kCmdMaximumLikelihood, WindowKind::kMle},   {kCmdGoodnessOfFit, WindowKind::kGof},
      {kCmdInputGraph, WindowKind::kInputGraph},   {kCmdResultDensity, WindowKind::kDensity},
      {kCmdResultDistribution, WindowKind::kDistribution}, {kCmdResultDifference, WindowKind::kDifference},
      {kCmdQQPlot, WindowKind::kQQ},               {kCmdPPPlot, WindowKind::kPP},
      {kCmdBoxPlot, WindowKind::kBoxPlot},         {kCmdInputData, WindowKind::kDataTable},
  };
  for (const auto& [command, kind] : windows) {
    SCOPED_TRACE(command);
    Open(command, kind);
  }
  EXPECT_GT(FrameShot("quiet-windows"), 8u);

  // Every dialog of the project's menus, on screen and cancelled.
  for (unsigned command : {kCmdInputOptions, kCmdInputGenerate, kCmdInputFilter, kCmdInputOperate,
                           kCmdInputTransform, kCmdFitSetup, kCmdRankwise, kCmdExportFit,
                           kCmdExportEmpirical, kCmdSaveInput}) {
    SCOPED_TRACE(command);
    ShownDialog(Id(command));
  }
  ShownDialog(wxID_SAVEAS);
  EXPECT_EQ(ShownDialog(wxID_CLEAR), "Edit Clear");
  // The graph windows' style sheets.
  for (const auto& [command, kind] : windows) {
    if (kind < WindowKind::kScatter || kind > WindowKind::kBoxPlot) continue;
    SCOPED_TRACE(command);
    ASSERT_TRUE(RaiseWindow(kind));
    EXPECT_NE(ShownDialog(WxIdOfCommand(kCmdGraphicsStyle)), "");
    ShownDialog(WxIdOfCommand(kCmdGraphicsSaveAs));
  }
  // A message box of the platform: Generate's warning over a project with data.
  {
    const MessageBoxHook recording = SetMessageBoxHook(WxMessageBox);
    ShowEachDialog shown;
    EXPECT_TRUE(MenuCommand(Id(kCmdInputGenerate)));
    SetMessageBoxHook(recording);
    EXPECT_EQ(shown.captions, std::vector<std::string>{"GENERATE WARNING"});
  }
  // Repopulate, on whole numbers.
  ASSERT_TRUE(MenuCommand(wxID_NEW));
  ASSERT_TRUE(WaitUntil([&] { return ActiveProject() != nullptr && ActiveProject() != doc; }));
  wxWeakRef<CProjectDocument> whole = ActiveProject();
  for (int i = 1; i <= 20; ++i) whole->GetTallyDoc()->Add(i);
  whole->GetTallyDoc()->ClearState(0);
  whole->Recalculate(16);
  EXPECT_EQ(ShownDialog(Id(kCmdInputRepopulate)), "Repopulate");

  // The application's dialogs and windows.
  for (unsigned command : {kCmdPrintStyle, kCmdDefaultDirectory, kCmdAbout, kCmdDistributionPercentiles,
                           kCmdReplications, kCmdGenerateVariates}) {
    SCOPED_TRACE(command);
    ShownDialog(WxIdOfCommand(command));
  }
  ASSERT_TRUE(MenuCommand(WxIdOfCommand(kCmdDistributionViewer)));
  PumpPosted();
  EXPECT_NE(ShownDialog(WxIdOfCommand(kCmdExportFit)), "");
  EXPECT_NE(ShownDialog(WxIdOfCommand(kCmdGraphicsStyle)), "");
  ASSERT_TRUE(MenuCommand(wxID_HELP_CONTENTS));
  PumpPosted();
  EXPECT_GT(FrameShot("quiet-viewer-and-guide"), 8u);

  // A picture: the density graph saved as a BMP file and opened.
  ASSERT_TRUE(doc);
  doc->GetWindow(WindowKind::kDensity)->Raise();
  ASSERT_TRUE(WaitUntil([] { return ActiveWindowKind() == WindowKind::kDensity; }));
  const std::string picture = folder + "/density.bmp";
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(WxIdOfCommand(kCmdGraphicsSaveAs))), ExpectFile(picture));
  ASSERT_TRUE(fs::exists(picture));
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_OPEN)), ExpectFile(picture));
  ASSERT_TRUE(WaitUntil([] { return ActiveProject() == nullptr; }));
  PumpPosted();

  // The print preview of every window, the graphs among them.
  for (const auto& [command, kind] : windows) {
    SCOPED_TRACE(command);
    doc->GetWindow(kind)->Raise();
    ASSERT_TRUE(WaitUntil([kind = kind] { return ActiveWindowKind() == kind; }));
    ASSERT_TRUE(MenuCommand(wxID_PREVIEW));
    PumpPosted();
    wxWeakRef<wxPreviewFrame> preview;
    for (wxWindow* window : wxTopLevelWindows) {
      if (window->IsKindOf(wxCLASSINFO(wxPreviewFrame))) preview = static_cast<wxPreviewFrame*>(window);
    }
    ASSERT_TRUE(preview);
    // Its page drawn at the zooms a person picks, then closed.
    EXPECT_TRUE(PaintedAgain(*preview));
    for (int zoom : {10, 35, 200}) {
      if (!preview) break;
      preview->GetControlBar()->GetPrintPreview()->SetZoom(zoom);
      EXPECT_TRUE(PaintedAgain(*preview)) << zoom;
    }
    if (preview) preview->Close(true);
    PumpPosted();
  }

  // Save, Close, Exit.
  const std::string projectPath = folder + "/quiet.ovp";
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_SAVE)), ExpectFile(projectPath));
  EXPECT_TRUE(MenuCommand(wxID_CLOSE));
  EXPECT_TRUE(WaitUntil([&] { return !doc; }));
  whole->Modify(false);
  EXPECT_TRUE(MenuCommand(wxID_EXIT));
  EXPECT_TRUE(WaitUntil([] { return wxTopLevelWindows.empty(); }));
  Pump(100);

  const std::vector<std::string> complaints = ToolkitComplaints(capture->Finish());
  EXPECT_TRUE(complaints.empty()) << complaints.size() << " complaints, the first: " << complaints.front();
}

// The program started on a data file under a window manager, as a person
// starts it, then Escape, F6, F6, Shift+F6, F1 and Escape typed: not one
// complaint of the toolkit.
class ToolkitQuietStart : public ProgramWindowTest {
 protected:
  void BeforeStart() override {
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    capture = std::make_unique<StandardErrorCapture>();
    manager = std::make_unique<OwnWindowManager>();
    commandLineFile = std::string(ORV_TEST_DATA) + "/road_data.txt";
  }
  void TearDown() override {
    ProgramWindowTest::TearDown();
    manager.reset();
    if (capture) capture->Finish();
  }
  std::unique_ptr<StandardErrorCapture> capture;
  std::unique_ptr<OwnWindowManager> manager;
};

TEST_F(ToolkitQuietStart, AStartOnADataFileUnderAWindowManagerWithoutAComplaint) {
  ASSERT_TRUE(capture->Capturing());
  ASSERT_TRUE(manager->Running()) << "openbox";
  ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
  ASSERT_TRUE(PaintedAgain(*app->GetMainFrame()));
  for (const auto& [key, modifiers] : std::vector<std::pair<int, int>>{{WXK_ESCAPE, wxMOD_NONE},
                                                                       {WXK_F6, wxMOD_NONE},
                                                                       {WXK_F6, wxMOD_NONE},
                                                                       {WXK_F6, wxMOD_SHIFT},
                                                                       {WXK_F1, wxMOD_NONE},
                                                                       {WXK_ESCAPE, wxMOD_NONE}}) {
    userinput::Press(key, modifiers);
    PumpPosted();
  }
  EXPECT_GT(FrameShot("quiet-start-window-manager"), 8u);
  for (wxObject* open : app->GetDocManager()->GetDocuments()) static_cast<wxDocument*>(open)->Modify(false);
  EXPECT_TRUE(MenuCommand(wxID_EXIT));
  EXPECT_TRUE(WaitUntil([] { return wxTopLevelWindows.empty(); }));
  Pump(100);
  const std::vector<std::string> complaints = ToolkitComplaints(capture->Finish());
  EXPECT_TRUE(complaints.empty()) << complaints.size() << " complaints, the first: " << complaints.front();
}

// File/Print of a graph through the platform's print dialog (its Print
// pressed, the job to a print server of the test's own), then its Print
// Preview, under a window manager, six times over: the pixel library is
// never handed an invalid rectangle. (The preview's status bar repainted
// its page number before the toolkit had given it its size, in about half
// of such rounds, as the window manager's answer and the program's idle
// time fell.)
class PrintAndPreviewScenario : public ProgramWindowTest {
 protected:
  void BeforeStart() override {
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    printserver::UseInThisProcess(server);
    capture = std::make_unique<StandardErrorCapture>();
    manager = std::make_unique<OwnWindowManager>();
  }
  void TearDown() override {
    ProgramWindowTest::TearDown();
    manager.reset();
    if (capture) capture->Finish();
    ::unsetenv("CUPS_SERVER");
  }
  printserver::PrivatePrintServer server;
  std::unique_ptr<StandardErrorCapture> capture;
  std::unique_ptr<OwnWindowManager> manager;
};

TEST_F(PrintAndPreviewScenario, AGraphsPreviewAfterAPrintHandsThePixelLibraryNoInvalidRectangle) {
  if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
  ASSERT_TRUE(capture->Capturing());
  ASSERT_TRUE(manager->Running()) << "openbox";
  const std::string dataPath = std::string(ORV_TEST_DATA) + "/road_data.txt";
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_OPEN)), ExpectFile(dataPath));
  ASSERT_NE(WaitForWindow(WindowKind::kDataTable), nullptr);
  ASSERT_TRUE(MenuCommand(Id(kCmdInputGraph)));
  ASSERT_NE(WaitForWindow(WindowKind::kInputGraph), nullptr);
  for (int round = 1; round <= 6; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(WaitUntil([] { return ActiveWindowKind() == WindowKind::kInputGraph; }));
    PumpPosted();
    const std::size_t before = server.Jobs().size();
    {
      testdialogs::RealDialogsShown shown;
      PrintDialogAnswer answer;
      EXPECT_TRUE(MenuCommand(wxID_PRINT));
      ASSERT_TRUE(answer.answered) << "no print dialog to answer";
    }
    EXPECT_TRUE(WaitUntil([&] { return server.Jobs().size() > before && server.QueueEmpty(); }));
    ASSERT_TRUE(MenuCommand(wxID_PREVIEW));
    wxWeakRef<wxPreviewFrame> preview;
    for (wxWindow* window : wxTopLevelWindows) {
      if (window->IsKindOf(wxCLASSINFO(wxPreviewFrame))) preview = static_cast<wxPreviewFrame*>(window);
    }
    ASSERT_TRUE(preview);
    EXPECT_TRUE(PaintedAgain(*preview));
    for (int zoom : {35, 100}) {
      if (!preview) break;
      preview->GetControlBar()->GetPrintPreview()->SetZoom(zoom);
      EXPECT_TRUE(PaintedAgain(*preview)) << zoom;
    }
    if (round == 1) EXPECT_GT(DrawnScreenshot(*preview, "preview-after-print", 8), 8u);
    if (preview) preview->Close(true);
    PumpPosted();
  }
  for (wxObject* open : app->GetDocManager()->GetDocuments()) static_cast<wxDocument*>(open)->Modify(false);
  const std::vector<std::string> complaints = PixelLibraryComplaints(capture->Finish());
  EXPECT_TRUE(complaints.empty()) << complaints.size() << " lines, the first: " << complaints.front();
}

}  // namespace
