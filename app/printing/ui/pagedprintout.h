// A printout laid out by the print frame: the page's size in millimetres
// and pixels and the printer's vertical resolution begin the job, and each
// page is drawn on the printer's device through the drawing surface. The
// windows that print say how a job begins and how one page is drawn.
#pragma once

#include <wx/print.h>

#include <memory>
#include <string>
#include <vector>

#include "app/printing/printframe.h"
#include "platform/desktop/wxsurface.h"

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
  friend class ChainedPrintout;

  int m_pages = 1;
  // The fonts of the job, made once for all its pages.
  WxFontCache m_fonts;
};

// One job of several printouts, one after the other: each keeps its own
// pages (and numbers them from 1 in its header and footer), and the job
// prints with one choice of printer or file, copies and settings.
class ChainedPrintout : public PagedPrintout {
 public:
  using PagedPrintout::PagedPrintout;

  void Add(std::unique_ptr<PagedPrintout> part);
  bool Empty() const { return m_parts.empty(); }

 protected:
  int BeginJob(Surface& printer, const PrinterPage& page, int pixelsPerInchY) override;
  bool PrintPage(Surface& printer, int page) override;

 private:
  // The part prints on this job's device.
  void Share(PagedPrintout& part);

  std::vector<std::unique_ptr<PagedPrintout>> m_parts;
  std::vector<int> m_pages;  // pages of each part
};
