// A printout laid out by the print frame: the page's size in millimetres
// and pixels and the printer's vertical resolution begin the job, and each
// page is drawn on the printer's device through the drawing surface. The
// windows that print say how a job begins and how one page is drawn.
#pragma once

#include <wx/print.h>

#include <string>

#include "app/printing/printframe.h"

class Surface;
class wxDocument;

class PagedPrintout : public wxPrintout {
 public:
  using wxPrintout::wxPrintout;

  void OnPreparePrinting() override;
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;

 protected:
  // Begins the job on the printer's surface; answers its page count.
  virtual int BeginJob(Surface& printer, const PrinterPage& page, int pixelsPerInchY) = 0;
  // Draws page `page` (from 1); false when there is nothing left to print.
  virtual bool PrintPage(Surface& printer, int page) = 0;

  // The document's name as the page header shows it (Windows-1252).
  static std::string HeaderTitle(wxDocument* document);

 private:
  int m_pages = 1;
};
