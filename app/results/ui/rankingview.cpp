/*
 * Turns the mouse over a ranking window into a highlighted row and a click into a request for the
 * density graph. The motion and button handlers find the row with RowAt and feed it to m_pointer,
 * which keeps the hover and press state. Rows whose look changes are repainted singly, and Overlay
 * supplies the highlighted text drawn over the plain report. The handlers call Skip first, so the
 * default handling still runs even when Active turns them away.
 */
#include "app/results/ui/rankingview.h"

#include <algorithm>

#include <wx/docview.h>
#include <wx/event.h>
#include <wx/scrolwin.h>

#include "app/document/ui/projectdocument.h"
#include "app/results/fittingreports.h"

CRankwiseView::CRankwiseView(const TextWindowKind& kind) : CTextView(kind), m_hand(wxCURSOR_HAND) {}

// Null when the report is of another type; the callers treat that like a ranking without rows.
const RankingReport* CRankwiseView::Content() const {
  const auto* report = dynamic_cast<const RankingTextReport*>(&Report());
  return report != nullptr ? &report->Content() : nullptr;
}

int CRankwiseView::GetTopDistributionIndex() const {
  const RankingReport* content = Content();
  return content != nullptr ? TopDistributionIndex(*content) : -1;
}

// MakeFrame calls this once the canvas exists and before the frame is shown.
void CRankwiseView::CanvasMade() {
  wxScrolledWindow* canvas = GetCanvas();
  canvas->Bind(wxEVT_MOTION, &CRankwiseView::OnMouseMove, this);
  canvas->Bind(wxEVT_LEFT_DOWN, &CRankwiseView::OnLeftDown, this);
  canvas->Bind(wxEVT_LEFT_UP, &CRankwiseView::OnLeftUp, this);
  canvas->Bind(wxEVT_LEAVE_WINDOW, &CRankwiseView::OnLeave, this);
  canvas->Bind(wxEVT_KILL_FOCUS, &CRankwiseView::OnKillFocus, this);
}

bool CRankwiseView::Active() const {
  return !Busy() && !Closing() && GetCanvas() != nullptr && Project() != nullptr &&
         Project()->GetTallyDoc() != nullptr;
}

bool CRankwiseView::Focused() const {
  const wxWindow* focus = wxWindow::FindFocus();
  if (focus != nullptr && (focus == GetCanvas() || focus == GetFrame())) return true;
  const wxDocManager* manager = GetDocumentManager();
  return manager != nullptr && manager->GetCurrentView() == this;
}

// Points outside the client area are turned away before the scroll offset is added, or they could
// hit a row that is out of sight. Scrolled down by 80 pixels, a client y of 20 becomes 100 in the
// report.
int CRankwiseView::RowAt(const wxPoint& client) const {
  const RankingReport* content = Content();
  if (content == nullptr || GetCanvas() == nullptr) return -1;
  const wxSize size = GetCanvas()->GetClientSize();
  if (client.x < 0 || client.y < 0 || client.x >= size.x || client.y >= size.y) return -1;
  const wxPoint at = GetCanvas()->CalcUnscrolledPosition(client);
  const FontMetrics& screen = Report().Screen();
  return RankingRowAt(*content, screen.Unit(), screen.lineHeight, at.x, at.y);
}

void CRankwiseView::OnMouseMove(wxMouseEvent& event) {
  event.Skip();
  if (!Active()) return;
  const int row = RowAt(event.GetPosition());
  // wxNullCursor gives the window its default cursor back.
  GetCanvas()->SetCursor(row >= 0 ? m_hand : wxNullCursor);
  Repaint(m_pointer.Move(row, Focused()));
}

void CRankwiseView::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (!Active()) return;
  m_pointer.Press(RowAt(event.GetPosition()));
}

void CRankwiseView::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (!Active()) return;
  const int row = m_pointer.Release(RowAt(event.GetPosition()));
  const RankingReport* content = Content();
  if (row < 0 || content == nullptr || static_cast<std::size_t>(row) >= content->rows.size()) return;
  // The graph gets the row's distribution index, not its place in the ranking.
  Project()->ShowInDensityGraph(content->rows[static_cast<std::size_t>(row)].index);
}

void CRankwiseView::OnLeave(wxMouseEvent& event) {
  event.Skip();
  if (!Active()) return;
  Repaint(m_pointer.Leave());
}

void CRankwiseView::OnKillFocus(wxFocusEvent& event) {
  event.Skip();
  // For this event GetWindow is the window receiving the focus. If that is the canvas itself, the
  // highlight stays.
  if (!Active() || event.GetWindow() == GetCanvas()) return;
  Repaint(m_pointer.Leave());
}

// The pointer state holds row numbers, which may mean other distributions in a new report, so it
// is dropped first.
void CRankwiseView::Rebuild(COrvantaDoc& doc, unsigned change) {
  m_pointer.Reset();
  CTextView::Rebuild(doc, change);
}

ReportTexts CRankwiseView::Overlay() const {
  const auto* report = dynamic_cast<const RankingTextReport*>(&Report());
  if (report == nullptr || m_pointer.Hovered() < 0) return {};
  return report->HighlightedRow(m_pointer.Hovered());
}

// One row loses the highlight and the other gains it; RefreshRow ignores a negative number.
void CRankwiseView::Repaint(const RankingPointer::Repaint& repaint) {
  RefreshRow(repaint.plain);
  RefreshRow(repaint.lit);
}

void CRankwiseView::RefreshRow(int row) {
  if (row < 0 || GetCanvas() == nullptr) return;
  const int h = std::max(Report().Screen().lineHeight, 1);
  // Five lines stand above row 0. With lines of 16 pixels, row 2 starts at (5 + 2) * 16 = 112,
  // from which the scroll offset is then taken.
  const wxPoint top = GetCanvas()->CalcScrolledPosition(wxPoint(0, (5 + row) * h));
  GetCanvas()->RefreshRect(wxRect(0, top.y, GetCanvas()->GetClientSize().x, h));
}
