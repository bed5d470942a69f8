// The ranking window of automatic fitting: the result text window of the
// ranking with the pointer over its rows. With the focus, the row under the
// mouse is highlighted and the hand cursor shows over the rows; a click on
// a row hands its distribution to the density comparison graph through the
// project (COrvantaDoc::ShowInDensityGraph). The first click into a window
// that does not track the pointer yet chooses nothing.
#pragma once

#include <wx/cursor.h>

#include "app/results/rankingreport.h"
#include "app/results/ui/textview.h"

class wxMouseEvent;
class wxFocusEvent;

class CRankwiseView : public CTextView {
 public:
  explicit CRankwiseView(const TextWindowKind& kind);

  // The distribution index of the best-ranked row; -1 without rows.
  int GetTopDistributionIndex() const override;

  // The row under a point of the window's client area (-1: none).
  int RowAt(const wxPoint& client) const;
  const RankingPointer& Pointer() const { return m_pointer; }
  // Whether the hand cursor shows at a point of the client area.
  bool HandAt(const wxPoint& client) const { return RowAt(client) >= 0; }

  // The mouse and focus handlers of the client area.
  void OnMouseMove(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnKillFocus(wxFocusEvent& event);

 protected:
  void CanvasMade() override;
  void Rebuild(COrvantaDoc& doc, unsigned change) override;
  ReportTexts Overlay() const override;

 private:
  const RankingReport* Content() const;
  // The window reacts to the mouse: not busy, not closing, with rows.
  bool Active() const;
  // The view has the keyboard focus: its client area or its frame is
  // focused, or it is the document manager's current view.
  bool Focused() const;
  void Repaint(const RankingPointer::Repaint& repaint);
  void RefreshRow(int row);

  RankingPointer m_pointer;
  wxCursor m_hand;
};
