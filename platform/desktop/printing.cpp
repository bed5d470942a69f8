#include "platform/desktop/printing.h"

#include <dlfcn.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/generic/printps.h>
#include <wx/gtk/print.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

int g_direct = 0;
std::string g_standIn;
int g_standInJobs = 0;
PrintDialogAnswer g_dialogAnswer = nullptr;
DestinationCheck g_destinationCheck = nullptr;
std::vector<PrintJobRecord> g_jobs;
bool g_hold = false;

// The running job: how deep, whether its Cancel was pressed, the loop a
// held stand-in job waits in, and the platform's printer while it prints.
int g_running = 0;
bool g_cancelled = false;
wxEventLoopBase* g_waitLoop = nullptr;
wxPrinter* g_printer = nullptr;

// The running job's destination went while its pages were drawn.
bool g_destinationGone = false;

// The name the stand-in answers as the default printer.
constexpr const char* kStandInName = "PostScript files";

// The print system's client library, when it is installed.
void* PrintSystemLibrary() {
  static void* const library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
  return library;
}

// The print system's default destination through the client library the
// desktop's printing uses.
std::string PrintSystemDefault() {
  void* library = PrintSystemLibrary();
  if (library == nullptr) return std::string();
  using DefaultFunction = const char* (*)();
  auto ask = reinterpret_cast<DefaultFunction>(dlsym(library, "cupsGetDefault"));
  const char* name = ask != nullptr ? ask() : nullptr;
  return name != nullptr ? std::string(name) : std::string();
}

// The client library's destination record (its layout is part of its
// stable interface).
struct CupsOption {
  char* name;
  char* value;
};
struct CupsDestination {
  char* name;
  char* instance;
  int isDefault;
  int optionCount;
  CupsOption* options;
};

// The destination's state through the client library: a destination it
// does not know (or a print system it cannot reach) is missing; printer
// state 5 is stopped.
DestinationState AskPrintSystem(const std::string& name) {
  void* library = PrintSystemLibrary();
  if (library == nullptr || name.empty()) return DestinationState::kMissing;
  using GetNamed = CupsDestination* (*)(void* http, const char* name, const char* instance);
  using GetOption = const char* (*)(const char* name, int count, CupsOption* options);
  using Free = void (*)(int count, CupsDestination* destinations);
  auto getNamed = reinterpret_cast<GetNamed>(dlsym(library, "cupsGetNamedDest"));
  auto getOption = reinterpret_cast<GetOption>(dlsym(library, "cupsGetOption"));
  auto release = reinterpret_cast<Free>(dlsym(library, "cupsFreeDests"));
  if (getNamed == nullptr || getOption == nullptr || release == nullptr) return DestinationState::kMissing;
  // "name/instance" names an instance of a destination.
  const std::size_t slash = name.find('/');
  const std::string queue = name.substr(0, slash);
  const std::string instance = slash == std::string::npos ? std::string() : name.substr(slash + 1);
  CupsDestination* destination =
      getNamed(nullptr, queue.c_str(), instance.empty() ? nullptr : instance.c_str());
  if (destination == nullptr) return DestinationState::kMissing;
  const char* state = getOption("printer-state", destination->optionCount, destination->options);
  const bool stopped = state != nullptr && std::strcmp(state, "5") == 0;
  release(1, destination);
  return stopped ? DestinationState::kStopped : DestinationState::kReady;
}

PrintOutcome Outcome(bool printed) {
  if (printed) return PrintOutcome::kPrinted;
  if (g_cancelled) return PrintOutcome::kCancelled;
  return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? PrintOutcome::kCancelled : PrintOutcome::kFailed;
}

void RefuseClose(wxCloseEvent& event) {
  if (PrintRunning() && event.CanVeto()) {
    event.Veto();
  } else {
    event.Skip();
  }
}

// `text` in lines no wider than `width` pixels as `window` draws them:
// broken at spaces, and inside a word only where the word alone is wider.
wxString InLines(const wxWindow& window, const wxString& text, int width) {
  const auto fits = [&window, width](const wxString& line) { return window.GetTextExtent(line).x <= width; };
  wxString lines, line;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    if (fits(line.empty() ? word : line + " " + word)) {
      line = line.empty() ? word : line + " " + word;
      continue;
    }
    if (!line.empty()) lines += line + "\n";
    line.clear();
    for (const wxUniChar c : word) {
      if (!line.empty() && !fits(line + c)) {
        lines += line + "\n";
        line.clear();
      }
      line += c;
    }
  }
  return lines + line;
}

// The small window of a running job: its title and Cancel. A long title
// (a file's name) goes on as many lines as it needs, each no wider than
// about sixty characters and the work area of the display.
class PrintingWindow : public wxDialog {
 public:
  PrintingWindow(wxWindow* parent, const wxString& title)
      : wxDialog(parent, wxID_ANY, "Printing", wxDefaultPosition, wxDefaultSize, wxCAPTION) {
    const int display = wxDisplay::GetFromWindow(parent != nullptr ? parent : this);
    const wxRect area = wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0u).GetClientArea();
    const int width = std::max(std::min(ConvertDialogToPixels(wxSize(240, 0)).x, area.width - 48), 48);
    auto* text = new wxStaticText(this, wxID_ANY, wxString());
    text->SetLabelText(InLines(*text, title.empty() ? wxString("Printing...") : "Printing " + title, width));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, 0, wxALL, 12);
    sizer->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(sizer);
    // The window manager draws the title beside the buttons of its title
    // bar, and cuts a title without room to "P..." or less.
    SetMinSize(wxSize(std::min(std::max(GetSize().x, TitleRoom()), area.width), GetSize().y));
    SetSize(GetMinSize());
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) { CancelRunningPrint(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) { CancelRunningPrint(); });
    CentreOnParent();
  }

 private:
  // The width a title bar needs to show the title whole: the title in a
  // bold face of the window's font (as title bars commonly draw it) and
  // the room of five squares two lines high (a window icon, minimise,
  // maximise and close buttons, and the bar's margins).
  int TitleRoom() const {
    const wxFont bold = GetFont().Bold();
    wxCoord w = 0, h = 0;
    GetTextExtent(GetTitle(), &w, &h, nullptr, nullptr, &bold);
    return w + 5 * 2 * h;
  }
};

// Holds a job as running from construction to destruction: the other
// windows disabled (with the window, when shown, as the one left), the
// main window refusing to close.
class RunningJob {
 public:
  // `window`: the window shows at once (else once ShowWindow is called,
  // after the print dialog).
  RunningJob(wxWindow* parent, const wxString& title, bool window)
      : m_parent(parent), m_title(title), m_outer(s_current) {
    if (g_running++ == 0) g_cancelled = false;
    s_current = this;
    if (wxTheApp != nullptr) {
      m_top = wxTheApp->GetTopWindow();
      if (m_top) m_top->Bind(wxEVT_CLOSE_WINDOW, &RefuseClose);
    }
    if (window) ShowWindow();
  }
  ~RunningJob() {
    m_disabler.reset();
    if (m_window) m_window->Destroy();
    if (m_top) m_top->Unbind(wxEVT_CLOSE_WINDOW, &RefuseClose);
    s_current = m_outer;
    --g_running;
  }
  RunningJob(const RunningJob&) = delete;
  RunningJob& operator=(const RunningJob&) = delete;

  void ShowWindow() {
    if (m_window || m_shown || wxTheApp == nullptr) return;
    m_shown = true;
    wxWindow* owner = m_parent ? wxGetTopLevelParent(m_parent.get()) : wxTheApp->GetTopWindow();
    m_window = new PrintingWindow(owner, m_title);
    m_disabler = std::make_unique<wxWindowDisabler>(m_window.get());
    m_window->Show();
    m_window->Update();
  }

  static RunningJob* Current() { return s_current; }

 private:
  static inline RunningJob* s_current = nullptr;

  wxWeakRef<wxWindow> m_parent;
  wxString m_title;
  RunningJob* m_outer;
  bool m_shown = false;
  wxWeakRef<wxWindow> m_top;
  wxWeakRef<wxDialog> m_window;
  std::unique_ptr<wxWindowDisabler> m_disabler;
};

// Asks whether `name` takes jobs while the running job's window shows: the
// answer comes on a thread of its own (a print server out of reach can keep
// it for long), so the window's Cancel works meanwhile. Empty when
// cancelled first.
std::optional<DestinationState> CheckWhileWaiting(const std::string& name) {
  struct Answer {
    std::atomic<bool> done{false};
    DestinationState state = DestinationState::kMissing;
  };
  auto answer = std::make_shared<Answer>();
  std::thread([answer, name, check = g_destinationCheck] {
    answer->state = check != nullptr ? check(name) : AskPrintSystem(name);
    answer->done = true;
  }).detach();
  while (!answer->done && !g_cancelled) {
    wxEventLoop loop;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&loop, answer](wxTimerEvent&) {
      if (answer->done) loop.Exit();
    });
    g_waitLoop = &loop;
    poll.Start(20);
    loop.Run();
    poll.Stop();
    g_waitLoop = nullptr;
  }
  if (!answer->done) return std::nullopt;  // the thread finishes on its own
  return answer->state;
}

// The destination of a job without the dialog, watched while the pages are
// drawn: a thread of its own asks the print system again and again, one
// question at a time with a short pause between, until the job ends or the
// destination is missing. The job looks at the answer between its pages
// (PrintCancelRequested), so a destination taken away ends the job however
// many pages it has left, and no page waits for the print system.
class DestinationWatch {
 public:
  explicit DestinationWatch(const std::string& name) : m_state(std::make_shared<State>()) {
    // The thread keeps the state alive; a question the print system is
    // slow to answer keeps it past the job, and the job does not wait.
    std::thread([state = m_state, name, check = g_destinationCheck] {
      std::unique_lock<std::mutex> lock(state->mutex);
      while (!state->stop) {
        lock.unlock();
        const bool missing = (check != nullptr ? check(name) : AskPrintSystem(name)) == DestinationState::kMissing;
        lock.lock();
        if (missing) {
          state->gone = true;
          return;
        }
        state->wake.wait_for(lock, std::chrono::milliseconds(250), [&state] { return state->stop; });
      }
    }).detach();
  }
  ~DestinationWatch() {
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->stop = true;
    m_state->wake.notify_all();
  }
  DestinationWatch(const DestinationWatch&) = delete;
  DestinationWatch& operator=(const DestinationWatch&) = delete;

  // Whether the print system has answered that the destination is missing.
  bool Gone() const {
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->gone;
  }

  static inline DestinationWatch* s_current = nullptr;

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    bool gone = false;
  };
  std::shared_ptr<State> m_state;
};

// A held stand-in job waits here until released or cancelled.
void WaitWhileHeld() {
  while (g_hold && !g_cancelled) {
    wxEventLoop loop;
    g_waitLoop = &loop;
    loop.Run();
    g_waitLoop = nullptr;
  }
}

// A job of the stand-ins: the chosen file, else the printer stand-in's next
// PostScript file (nowhere without one).
PrintOutcome PrintToStandIn(wxWindow* parent, wxPrintout& printout, wxPrintDialogData choice, bool dialog) {
  const wxPrintData data = choice.GetPrintData();
  PrintJobRecord record;
  record.dialog = dialog;
  const bool toFile = data.GetPrintMode() == wxPRINT_MODE_FILE && !data.GetFilename().empty();
  std::string target;
  if (toFile) {
    record.file = data.GetFilename().utf8_string();
    target = record.file;
  } else {
    record.printer = data.GetPrinterName().empty() ? std::string(kStandInName) : data.GetPrinterName().utf8_string();
  }
  record.copies = std::max(choice.GetNoCopies(), 1);
  record.allPages = choice.GetAllPages();
  if (!record.allPages) {
    record.fromPage = choice.GetFromPage();
    record.toPage = choice.GetToPage();
  }
  RunningJob running(parent, printout.GetTitle(), true);
  WaitWhileHeld();
  if (g_cancelled) {
    g_jobs.push_back(record);
    return PrintOutcome::kCancelled;
  }
  if (!toFile) {
    target = g_standIn.empty() ? std::string("/dev/null")
                               : g_standIn + "/job-" + std::to_string(++g_standInJobs) + ".ps";
  }
  wxPrintData file(data);
  file.SetPrintMode(wxPRINT_MODE_FILE);
  file.SetFilename(wxString::FromUTF8(target));
  file.SetNoCopies(record.copies);
  wxPrintDialogData job(choice);
  job.SetPrintData(file);
  job.SetNoCopies(record.copies);
  if (record.allPages) {
    // Without a range nobody chooses the pages: all of them.
    job.SetAllPages(true);
    job.SetFromPage(1);
    job.SetToPage(INT_MAX);
  }
  wxLogNull quiet;  // the stand-in's approximate font metrics are no news
  wxPostScriptPrinter printer(&job);
  const PrintOutcome outcome = Outcome(printer.Print(parent, &printout, false));
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  record.pages = maxPage;
  g_jobs.push_back(record);
  return outcome;
}

// The platform's printer for one job; its Cancel reaches the print system's
// running operation.
PrintOutcome PrintWithPlatform(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data, bool prompt) {
  wxPrinter printer(&data);
  g_printer = &printer;
  const bool printed = printer.Print(parent, &printout, prompt);
  g_printer = nullptr;
  return Outcome(printed);
}

}  // namespace

DirectPrinting::DirectPrinting() { ++g_direct; }
DirectPrinting::~DirectPrinting() { --g_direct; }
bool DirectPrinting::Active() { return g_direct > 0; }

void SetPrinterStandIn(const std::string& folder) {
  g_standIn = folder;
  g_standInJobs = 0;
}

void SetPrintDialogStandIn(PrintDialogAnswer answer) { g_dialogAnswer = answer; }

std::vector<PrintJobRecord> TakePrintJobs() {
  std::vector<PrintJobRecord> jobs;
  jobs.swap(g_jobs);
  return jobs;
}

void HoldPrintJobs(bool hold) {
  g_hold = hold;
  if (!hold && g_waitLoop != nullptr) g_waitLoop->Exit();
}

void ReleasePrintJobs() { HoldPrintJobs(false); }

bool PrintJobWaiting() { return g_waitLoop != nullptr; }

void SetDestinationCheck(DestinationCheck check) { g_destinationCheck = check; }

DestinationState CheckDestination(const std::string& name) {
  return g_destinationCheck != nullptr ? g_destinationCheck(name) : AskPrintSystem(name);
}

bool PrintRunning() { return g_running > 0; }

void ShowPrintingWindow() {
  if (RunningJob* job = RunningJob::Current()) job->ShowWindow();
}

bool PrintCancelRequested() {
  // Between pages: a watched destination that went ends the job.
  if (g_running > 0 && !g_cancelled && DestinationWatch::s_current != nullptr &&
      DestinationWatch::s_current->Gone()) {
    g_destinationGone = true;
    CancelRunningPrint();
  }
  return g_running > 0 && g_cancelled;
}

void CancelRunningPrint() {
  if (g_running == 0) return;
  g_cancelled = true;
  if (g_waitLoop != nullptr) g_waitLoop->Exit();
  if (g_printer != nullptr) {
#if wxUSE_GTKPRINT
    // The print system's running operation, reached through the job's
    // settings (they share the platform's native data).
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(g_printer->GetPrintDialogData().GetPrintData().GetNativeData());
    using Cancel = void (*)(GtkPrintOperation*);
    static const auto cancel = reinterpret_cast<Cancel>(dlsym(RTLD_DEFAULT, "gtk_print_operation_cancel"));
    if (native != nullptr && native->GetPrintJob() != nullptr && cancel != nullptr) cancel(native->GetPrintJob());
#endif
  }
}

std::string DefaultPrinterName() {
  if (!g_standIn.empty()) return kStandInName;
  std::string name = PrintSystemDefault();
  if (name.empty()) {
    for (const char* variable : {"LPDEST", "PRINTER"}) {
      const char* value = std::getenv(variable);
      if (value != nullptr && *value != '\0') return value;
    }
  }
  return name;
}

PrintOutcome PrintThroughPlatform(wxWindow* parent, wxPrintout& printout, bool prompt) {
  if (prompt && !DirectPrinting::Active()) {
    if (g_dialogAnswer != nullptr) {
      wxPrintDialogData choice;
      choice.SetAllPages(true);
      if (!g_dialogAnswer(choice)) {
        g_jobs.push_back(PrintJobRecord{true, {}, {}, 0, true, 0, 0, 0});
        return PrintOutcome::kCancelled;
      }
      return PrintToStandIn(parent, printout, choice, true);
    }
    // The print system's dialog is modal; the job's window shows once the
    // job begins after it (the printout asks for it).
    RunningJob running(parent, printout.GetTitle(), false);
    wxPrintDialogData dialog;
    return PrintWithPlatform(parent, printout, dialog, true);
  }
  const std::string name = DefaultPrinterName();
  if (name.empty()) return PrintOutcome::kNoPrinter;
  if (!g_standIn.empty()) {
    wxPrintDialogData choice;
    choice.SetAllPages(true);
    return PrintToStandIn(parent, printout, choice, false);
  }
  RunningJob running(parent, printout.GetTitle(), true);
  // A destination the print system cannot take the job for would keep the
  // job waiting without end: asked first.
  const std::optional<DestinationState> state = CheckWhileWaiting(name);
  if (!state) return PrintOutcome::kCancelled;
  if (*state != DestinationState::kReady) return PrintOutcome::kUnreachable;
  wxPrintDialogData direct;
  direct.GetPrintData().SetPrinterName(wxString::FromUTF8(name));
  PrintOutcome outcome = PrintOutcome::kFailed;
  g_destinationGone = false;
  {
    wxLogNull quiet;  // a refused job is the caller's to report
    DestinationWatch watch(name);
    DestinationWatch* const outer = std::exchange(DestinationWatch::s_current, &watch);
    outcome = PrintWithPlatform(parent, printout, direct, false);
    DestinationWatch::s_current = outer;
  }
  if (g_destinationGone) return PrintOutcome::kUnreachable;
  // A destination that went while the pages were drawn refuses the job,
  // and the toolkit does not pass that on: a destination gone holds no job.
  if (outcome == PrintOutcome::kPrinted && CheckWhileWaiting(name) == DestinationState::kMissing) {
    return PrintOutcome::kUnreachable;
  }
  return outcome;
}
