// Printing through the platform: wx's printing (the desktop's print system)
// with its print dialog, or without the dialog straight to the default
// printer, the print system's default destination.
#pragma once

#include <string>

class wxPrintout;
class wxWindow;

enum class PrintOutcome {
  kPrinted,
  kCancelled,  // the user cancelled the print dialog
  kNoPrinter,  // a job without the dialog, and no default printer
  kFailed,     // the print system refused the job or broke it off
};

// Prints `printout` from `parent`: through the print dialog when `prompt`
// is set and no DirectPrinting lives, else to the default printer.
PrintOutcome PrintThroughPlatform(wxWindow* parent, wxPrintout& printout, bool prompt);

// The default printer's name: the print system's default destination
// (which follows $LPDEST and $PRINTER), empty when there is none. Asked
// before a job without the dialog, which would otherwise wait on the
// print system for a printer that never comes.
std::string DefaultPrinterName();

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

// A stand-in for the default printer, for tests: every job without the
// dialog is written through wx's PostScript printing as a file "job-1.ps",
// "job-2.ps", ... in `folder`, numbered from 1 again at every call; an
// empty folder gives the print system's default printer back.
void SetPrinterStandIn(const std::string& folder);
