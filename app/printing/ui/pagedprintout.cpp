#include "app/printing/ui/pagedprintout.h"

#include <wx/docview.h>
#include <wx/strconv.h>

#include <algorithm>

#include "platform/desktop/wxsurface.h"

void PagedPrintout::OnPreparePrinting() {
  m_pages = 1;
  if (GetDC() == nullptr) return;
  int wPx = 0, hPx = 0, wMm = 0, hMm = 0;
  GetPageSizePixels(&wPx, &hPx);
  GetPageSizeMM(&wMm, &hMm);
  const PrinterPage page{static_cast<double>(wMm), static_cast<double>(hMm), static_cast<double>(wPx),
                         static_cast<double>(hPx)};
  int ppiX = 0, ppiY = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  FitThisSizeToPaper(wxSize(std::max(wPx, 1), std::max(hPx, 1)));
  WxSurface surface(*GetDC(), true);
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
  if (GetDC() == nullptr) return false;
  int wPx = 0, hPx = 0;
  GetPageSizePixels(&wPx, &hPx);
  FitThisSizeToPaper(wxSize(std::max(wPx, 1), std::max(hPx, 1)));
  WxSurface surface(*GetDC(), true);
  return PrintPage(surface, page);
}

std::string PagedPrintout::HeaderTitle(wxDocument* document) {
  const wxString title = document != nullptr ? document->GetUserReadableName() : wxString();
  return std::string(title.mb_str(wxCSConv(wxFONTENCODING_CP1252)));
}
