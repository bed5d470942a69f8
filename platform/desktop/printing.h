// Printing through the platform: wx's printing (the desktop's print system)
// with its print dialog, or without the dialog straight to the default
// printer, the print system's default destination. A job shows a small
// "Printing" window whose Cancel ends it (once its dialog, if any, has
// closed); while any job runs
// the program's other windows are disabled and the main window refuses to
// close, so nothing a job prints from is destroyed under it.
#pragma once

#include <string>
#include <vector>

class wxPrintDialogData;
class wxPrintout;
class wxWindow;

enum class PrintOutcome {
  kPrinted,
  kCancelled,    // the user cancelled the print dialog or the running job
  kNoPrinter,    // a job without the dialog, and no default printer
  kUnreachable,  // a job without the dialog, and the default printer does not
                 // exist, cannot be reached or is stopped
  kFailed,       // the print system refused the job or broke it off
};

// Prints `printout` from `parent`: through the print dialog when `prompt`
// is set and no DirectPrinting lives, else to the default printer once it
// is known to take jobs. The dialog's choices (printer or file, copies,
// pages, settings) hold for the whole job.
PrintOutcome PrintThroughPlatform(wxWindow* parent, wxPrintout& printout, bool prompt);

// The default printer's name: the print system's default destination
// (which follows $LPDEST and $PRINTER), empty when there is none.
std::string DefaultPrinterName();

// Whether a named destination takes jobs. A job handed to the print system
// for a destination that does not exist or cannot be reached waits without
// end, so every job without the dialog asks first.
enum class DestinationState {
  kReady,
  kMissing,      // no such destination, or the print system is out of reach
  kStopped,      // the destination exists but is stopped
};
// Asks the print system (CUPS through its client library); without the
// library nothing can be reached.
DestinationState CheckDestination(const std::string& name);

// A job runs (nested: the first one counts).
bool PrintRunning();
// The running job's "Printing" window shows, if it does not yet: a job
// begins drawing its pages once the print dialog has closed.
void ShowPrintingWindow();
// Ends the running job as its window's Cancel does; nothing without one.
void CancelRunningPrint();
// The running job was cancelled: printouts stop drawing pages. Asked
// between pages, it also ends a job without the dialog whose destination
// the print system has meanwhile answered missing (the job ends as
// kUnreachable).
bool PrintCancelRequested();

// While one lives, every job goes to the default printer without the print
// dialog: printing from the command line.
class DirectPrinting {
 public:
  DirectPrinting();
  ~DirectPrinting();
  DirectPrinting(const DirectPrinting&) = delete;
  DirectPrinting& operator=(const DirectPrinting&) = delete;

  static bool Active();
};

// ---------------------------------------------------------------------------
// Stand-ins for tests. None of them needs a print server.

// A stand-in for the default printer: every job without the dialog is
// written through wx's PostScript printing as a file "job-1.ps",
// "job-2.ps", ... in `folder`, numbered from 1 again at every call; an
// empty folder gives the print system's default printer back.
void SetPrinterStandIn(const std::string& folder);

// A stand-in for the print dialog: `answer` fills in the user's choices
// (printer name, or print to file with a file name, copies, pages) and
// answers false for Cancel. The job then goes to the chosen file, else to
// the printer stand-in's next file. Null gives the platform's dialog back.
using PrintDialogAnswer = bool (*)(wxPrintDialogData& choice);
void SetPrintDialogStandIn(PrintDialogAnswer answer);

// What a job of the stand-ins was handed.
struct PrintJobRecord {
  bool dialog = false;    // the print dialog was asked
  std::string printer;    // the printer chosen (empty for a file)
  std::string file;       // the file chosen (empty for a printer)
  int copies = 1;
  bool allPages = true;   // no page range chosen
  int fromPage = 0;       // the range chosen, when one was
  int toPage = 0;
  int pages = 0;          // the pages the printout had
};
// The jobs the stand-ins ran since the last call, oldest first.
std::vector<PrintJobRecord> TakePrintJobs();

// While held, a job of the stand-ins waits in its "Printing" window (the
// program's events go on) until ReleasePrintJobs or its Cancel.
void HoldPrintJobs(bool hold);
void ReleasePrintJobs();
// A job of the stand-ins is waiting.
bool PrintJobWaiting();

// The destination check, replaced (null: the print system's). A job asks
// it on a thread of its own while its window shows.
using DestinationCheck = DestinationState (*)(const std::string& name);
void SetDestinationCheck(DestinationCheck check);
