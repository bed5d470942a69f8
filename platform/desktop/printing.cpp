#include "platform/desktop/printing.h"

#include <dlfcn.h>

#include <wx/generic/printps.h>
#include <wx/log.h>
#include <wx/print.h>

#include <climits>
#include <cstdlib>

namespace {

int g_direct = 0;
std::string g_standIn;
int g_standInJobs = 0;

// The name the stand-in answers as the default printer.
constexpr const char* kStandInName = "PostScript files";

// The print system's default destination through the client library the
// desktop's printing uses, when it is installed.
std::string PrintSystemDefault() {
  static void* const library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return std::string();
  using DefaultFunction = const char* (*)();
  auto ask = reinterpret_cast<DefaultFunction>(dlsym(library, "cupsGetDefault"));
  const char* name = ask != nullptr ? ask() : nullptr;
  return name != nullptr ? std::string(name) : std::string();
}

PrintOutcome Outcome(bool printed) {
  if (printed) return PrintOutcome::kPrinted;
  return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? PrintOutcome::kCancelled : PrintOutcome::kFailed;
}

// A job of the stand-in: the next PostScript file of its folder.
PrintOutcome PrintToStandIn(wxWindow* parent, wxPrintout& printout) {
  wxPrintData file;
  file.SetPrintMode(wxPRINT_MODE_FILE);
  file.SetFilename(wxString::FromUTF8(g_standIn + "/job-" + std::to_string(++g_standInJobs) + ".ps"));
  wxPrintDialogData job(file);
  // Without a dialog nobody chooses the pages: all of them.
  job.SetAllPages(true);
  job.SetFromPage(1);
  job.SetToPage(INT_MAX);
  wxLogNull quiet;  // the stand-in's approximate font metrics are no news
  wxPostScriptPrinter printer(&job);
  return Outcome(printer.Print(parent, &printout, false));
}

}  // namespace

DirectPrinting::DirectPrinting() { ++g_direct; }
DirectPrinting::~DirectPrinting() { --g_direct; }
bool DirectPrinting::Active() { return g_direct > 0; }

void SetPrinterStandIn(const std::string& folder) {
  g_standIn = folder;
  g_standInJobs = 0;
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
    wxPrintDialogData dialog;
    wxPrinter printer(&dialog);
    return Outcome(printer.Print(parent, &printout, true));
  }
  const std::string name = DefaultPrinterName();
  if (name.empty()) return PrintOutcome::kNoPrinter;
  if (!g_standIn.empty()) return PrintToStandIn(parent, printout);
  wxPrintDialogData direct;
  direct.GetPrintData().SetPrinterName(wxString::FromUTF8(name));
  wxLogNull quiet;  // a refused job is the caller's to report
  wxPrinter printer(&direct);
  return Outcome(printer.Print(parent, &printout, false));
}
