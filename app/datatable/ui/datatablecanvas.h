// The window that paints the data table: a band with the interval and
// point counts and the insert-mode indicator, 19 rows of row numbers and
// values drawn from the table's list items (never a control per row), the
// scroll bar, and the in-place editor over the caret row.
#pragma once

#include <wx/window.h>

class CDataTableView;
class DataTableModel;
class wxScrollBar;
class wxTextCtrl;

class CDataTableCanvas : public wxWindow {
 public:
  CDataTableCanvas(wxWindow* parent, DataTableModel& table, CDataTableView& view);

  // Shows the table as it is now: the rows, the scroll bar and the editor.
  void Sync();

  wxTextCtrl* GetEditor() const { return m_editor; }
  wxScrollBar* GetScrollBar() const { return m_scroll; }
  // The rectangle of visible row `visible` (0 to 18) in the value column.
  wxRect ValueCell(int visible) const;
  static constexpr int kBand = 50;  // the band above the rows, in pixels
  // The tooltip at `at` (client coordinates): the interval count's over its
  // field, the point count's over its own, none elsewhere.
  wxString TipAt(const wxPoint& at) const;
  // What holds the keys while the window has the focus: the rows (the
  // table's keys and typing), or one of the two read-only count boxes
  // (nothing reaches the table). A click chooses.
  enum class FocusPart { kRows, kIntervals, kPoints };
  FocusPart GetFocusPart() const { return m_focusPart; }
  // The box of the interval count or of the point count (client coordinates).
  wxRect CountBox(FocusPart part) const;

 private:
  int RowHeight() const;
  int NumberWidth() const;
  void PlaceScrollBar();
  // The band's inner rectangle, the y of its texts, and the rectangle of
  // a count's field (its label and its box).
  wxRect BandInner() const;
  int BandTextY() const;
  wxRect FieldRect(FocusPart part) const;
  // The width of a count's box.
  int BoxWidth() const;
  void OnMotion(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnScroll(wxScrollEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnEditorChar(wxKeyEvent& event);

  DataTableModel& m_table;
  CDataTableView& m_view;
  wxScrollBar* m_scroll = nullptr;
  wxTextCtrl* m_editor = nullptr;
  bool m_editorShown = false;
  FocusPart m_focusPart = FocusPart::kRows;
};
