/*
 * Connects the wx print framework to jobs that count and draw their own pages. OnPreparePrinting
 * measures the page and takes the page count from BeginJob, GetPageInfo and HasPage report that
 * count, and OnPrintPage hands PrintPage a surface on the current device. ChainedPrintout runs
 * several such jobs as one: it copies its device to a part before calling it and turns job pages
 * into the part's own.
 */
#include "app/printing/ui/pagedprintout.h"

#include <wx/docview.h>
#include <wx/strconv.h>

#include <algorithm>

#include "platform/desktop/printing.h"

void PagedPrintout::OnPreparePrinting() {
  // One page stands until the count is known, and stays when there is no device context to lay out
  // on.
  m_pages = 1;
  // The job begins: its window with Cancel shows (a preview is no job).
  if (!IsPreview()) ShowPrintingWindow();
  if (GetDC() == nullptr) return;
  int wPx = 0, hPx = 0, wMm = 0, hMm = 0;
  GetPageSizePixels(&wPx, &hPx);
  GetPageSizeMM(&wMm, &hMm);
  const PrinterPage page{static_cast<double>(wMm), static_cast<double>(hMm), static_cast<double>(wPx),
                         static_cast<double>(hPx)};
  int ppiX = 0, ppiY = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  // Scales the device so that one drawing unit is one printer pixel, in a preview too; a size of 0
  // is raised to 1 because the scale divides by it.
  FitThisSizeToPaper(wxSize(std::max(wPx, 1), std::max(hPx, 1)));
  WxSurface surface(*GetDC(), true, nullptr, &m_fonts);
  m_pages = BeginJob(surface, page, ppiY);
}

void PagedPrintout::GetPageInfo(int* minPage, int* maxPage, int* from, int* to) {
  *minPage = 1;
  *maxPage = m_pages;
  *from = 1;
  *to = m_pages;
}

bool PagedPrintout::HasPage(int page) { return page >= 1 && page <= m_pages; }

bool PagedPrintout::OnPrintPage(int page) {
  // A cancelled job draws no further page.
  if (GetDC() == nullptr || PrintCancelRequested()) return false;
  int wPx = 0, hPx = 0;
  GetPageSizePixels(&wPx, &hPx);
  FitThisSizeToPaper(wxSize(std::max(wPx, 1), std::max(hPx, 1)));
  WxSurface surface(*GetDC(), true, nullptr, &m_fonts);
  return PrintPage(surface, page);
}

std::string PagedPrintout::HeaderTitle(wxDocument* document) {
  const wxString title = document != nullptr ? document->GetUserReadableName() : wxString();
  return std::string(title.mb_str(wxCSConv(wxFONTENCODING_CP1252)));
}

void ChainedPrintout::Add(std::unique_ptr<PagedPrintout> part) {
  if (part) m_parts.push_back(std::move(part));
}

// The framework sets device, sizes and resolutions on the chained printout alone, so they are
// copied before a part counts or draws.
void ChainedPrintout::Share(PagedPrintout& part) {
  part.SetDC(GetDC());
  part.SetPreview(GetPreview());
  int w = 0, h = 0;
  GetPageSizePixels(&w, &h);
  part.SetPageSizePixels(w, h);
  GetPageSizeMM(&w, &h);
  part.SetPageSizeMM(w, h);
  GetPPIPrinter(&w, &h);
  part.SetPPIPrinter(w, h);
  GetPPIScreen(&w, &h);
  part.SetPPIScreen(w, h);
  part.SetPaperRectPixels(GetPaperRectPixels());
}

int ChainedPrintout::BeginJob(Surface& printer, const PrinterPage& page, int pixelsPerInchY) {
  m_pages.clear();
  int total = 0;
  for (const std::unique_ptr<PagedPrintout>& part : m_parts) {
    Share(*part);
    const int pages = std::max(part->BeginJob(printer, page, pixelsPerInchY), 1);
    // The part's own OnPreparePrinting does not run in a chained job, so its count is stored here.
    part->m_pages = pages;
    m_pages.push_back(pages);
    total += pages;
  }
  return std::max(total, 1);
}

bool ChainedPrintout::PrintPage(Surface& printer, int page) {
  int first = 1;
  for (std::size_t i = 0; i < m_parts.size() && i < m_pages.size(); ++i) {
    // With parts of 3 and 2 pages, job page 4 fails 4 < 1 + 3, first becomes 4, and 4 < 4 + 2
    // gives the second part its page 1.
    if (page < first + m_pages[i]) {
      Share(*m_parts[i]);
      // A part whose window has gone prints a blank page; the job goes on.
      m_parts[i]->PrintPage(printer, page - first + 1);
      return true;
    }
    first += m_pages[i];
  }
  return false;
}
