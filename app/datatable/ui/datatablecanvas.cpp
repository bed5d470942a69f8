/*
 * Paints the data table and turns keys, mouse and scroll bar events into calls on the table model,
 * which holds the rows, the caret and the selection. The handlers leave the scroll bar and the
 * editor control alone; Sync brings both in line with the model and asks for a repaint, so it has
 * to run after the model changes. The canvas itself remembers just two things: which part holds
 * the keys and whether the editor control is open. Painting and hit testing share the same
 * rectangle functions, so a click lands on what was drawn.
 */
#include "app/datatable/ui/datatablecanvas.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/datatable/tablemodel.h"
#include "app/datatable/ui/datatableview.h"
#include "app/resources/strings.h"
#include "app/kit/ui/commandids.h"

namespace {

const wxColour kValueColour(0, 0, 127);
constexpr int kMargin = 8;
constexpr int kValueWidth = 180;
// The band's two fields: their labels, and the second's place after the first.
const char* const kIntervalsLabel = "Intervals:";
const char* const kPointsLabel = "Points:";
// The least distance from the first field to the second; FieldRect widens it when the first field
// needs more room.
constexpr int kPointsOffset = 150;
constexpr int kBoxWidth = 60;  // a count's box

}  // namespace

// wxWANTS_CHARS lets the window receive keys that would otherwise serve dialog navigation, such as
// the arrows and Enter. The scroll bar and the editor are child windows, so wxWidgets destroys
// them together with the canvas.
CDataTableCanvas::CDataTableCanvas(wxWindow* parent, DataTableModel& table, CDataTableView& view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_table(table),
      m_view(view) {
  // Needed by the buffered paint DC in OnPaint, which draws the whole background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_scroll = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  // Without wxTE_PROCESS_ENTER the Enter key may go to the parent's default handling and not reach
  // OnEditorChar.
  m_editor = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  m_editor->Hide();
  m_editor->Bind(wxEVT_CHAR, &CDataTableCanvas::OnEditorChar, this);
  Bind(wxEVT_PAINT, &CDataTableCanvas::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    PlaceScrollBar();
    event.Skip();
  });
  Bind(wxEVT_KEY_DOWN, &CDataTableCanvas::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CDataTableCanvas::OnChar, this);
  Bind(wxEVT_LEFT_DOWN, &CDataTableCanvas::OnMouse, this);
  Bind(wxEVT_LEFT_DCLICK, &CDataTableCanvas::OnMouse, this);
  Bind(wxEVT_CONTEXT_MENU, &CDataTableCanvas::OnContextMenu, this);
  // Gaining or losing the focus repaints, because OnPaint draws the focus rectangles only while
  // the window has it.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    Refresh();
    event.Skip();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    Refresh();
    event.Skip();
  });
  m_scroll->Bind(wxEVT_SCROLL_LINEUP, &CDataTableCanvas::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_LINEDOWN, &CDataTableCanvas::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_PAGEUP, &CDataTableCanvas::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_PAGEDOWN, &CDataTableCanvas::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_THUMBTRACK, &CDataTableCanvas::OnScroll, this);
  m_scroll->Bind(wxEVT_SCROLL_THUMBRELEASE, &CDataTableCanvas::OnScroll, this);
  Bind(wxEVT_MOTION, &CDataTableCanvas::OnMotion, this);
}

wxRect CDataTableCanvas::BandInner() const { return wxRect(0, 0, GetClientSize().x, kBand - 4).Deflate(6); }

// Centres one line of text in the inner rectangle. That is 34 pixels high (50 - 4 - 2 * 6) and
// starts at 6, so a character height of 16 gives 6 + (34 - 16) / 2 = 15.
int CDataTableCanvas::BandTextY() const {
  const wxRect inner = BandInner();
  return inner.y + (inner.height - GetCharHeight()) / 2;
}

int CDataTableCanvas::BoxWidth() const {
  // Room for the largest count a table holds, ten digits.
  return std::max(kBoxWidth, GetTextExtent("0000000000").x + 10);
}

// The second field moves right when large fonts widen the first. With a 60 pixel label and an 80
// pixel box the first takes 60 + 4 + 80 = 144, so the offset is max(150, 144 + 16) = 160.
wxRect CDataTableCanvas::FieldRect(FocusPart part) const {
  const bool intervals = part == FocusPart::kIntervals;
  const int intervalsWidth = GetTextExtent(kIntervalsLabel).x + 4 + BoxWidth();
  const int x = BandInner().x + 6 + (intervals ? 0 : std::max(kPointsOffset, intervalsWidth + 16));
  const int width = GetTextExtent(intervals ? kIntervalsLabel : kPointsLabel).x + 4 + BoxWidth();
  return wxRect(x, BandTextY() - 2, width, GetCharHeight() + 4);
}

// The box is the right-hand end of the field. GetRight is the last pixel inside a rectangle, hence
// the + 1: a field at 12 that is 134 wide ends at 145, and an 80 pixel box starts at 66.
wxRect CDataTableCanvas::CountBox(FocusPart part) const {
  const wxRect field = FieldRect(part);
  return wxRect(field.GetRight() + 1 - BoxWidth(), field.y, BoxWidth(), field.height);
}

wxString CDataTableCanvas::TipAt(const wxPoint& at) const {
  if (FieldRect(FocusPart::kIntervals).Contains(at)) return wxString::FromUTF8(ProgramString(IDS_INTERVALS_TIP));
  if (FieldRect(FocusPart::kPoints).Contains(at)) return wxString::FromUTF8(ProgramString(IDS_POINTS_TIP));
  return wxString();
}

// Touches the tooltip only when its text changes, so moving about within one field does not set it
// again on each mouse event.
void CDataTableCanvas::OnMotion(wxMouseEvent& event) {
  const wxString tip = TipAt(event.GetPosition());
  if (tip.empty()) {
    if (GetToolTip() != nullptr) UnsetToolTip();
  } else if (GetToolTipText() != tip) {
    SetToolTip(tip);
  }
  event.Skip();
}

int CDataTableCanvas::RowHeight() const { return GetCharHeight() + 4; }

// Room for eight digits; the extra 8 pixels are the 4 on either side that OnPaint takes off when
// it draws the number.
int CDataTableCanvas::NumberWidth() const { return GetTextExtent("10000000").x + 8; }

// With rows 20 pixels high, visible row 3 starts at y = 50 + 3 * 20 = 110. The painting, the
// clicks, the editor and the scroll bar all take their place from this rectangle.
wxRect CDataTableCanvas::ValueCell(int visible) const {
  return wxRect(kMargin + NumberWidth(), kBand + visible * RowHeight(), kValueWidth, RowHeight());
}

void CDataTableCanvas::PlaceScrollBar() {
  const wxSize size = GetClientSize();
  const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) > 0
                        ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this)
                        : 16;
  const wxRect last = ValueCell(0);
  // The frame around the rows lies one pixel outside them, so + 2 puts the bar directly beside it.
  // Its height is that of the 19 rows, whatever the window's height.
  m_scroll->SetSize(last.GetRight() + 2, kBand, width, DataTableModel::kPageRows * RowHeight());
  (void)size;
}

// Compares the model's editing state with m_editorShown and acts on the editor only when the two
// differ. Calling it again during an edit therefore neither replaces the text typed so far nor
// moves the insertion point.
void CDataTableCanvas::Sync() {
  const int rows = m_table.Rows();
  if (!m_table.AllRowsFit()) {
    // Position, thumb size, range and page size are all counted in rows. With 120 rows the thumb
    // covers 19 and the position runs from 0 to 101.
    m_scroll->SetScrollbar(m_table.ScrollPosition(), DataTableModel::kPageRows, rows, DataTableModel::kPageRows);
  }
  // Off during an edit as well, so that the bar cannot move the rows under the open editor.
  m_scroll->Enable(!m_table.AllRowsFit() && !m_table.IsEditing());

  if (m_table.IsEditing() && !m_editorShown) {
    // The editor opens over the caret row's value.
    const int visible = std::clamp(m_table.CaretRow() - m_table.TopRow(), 0, DataTableModel::kPageRows - 1);
    // A caret on row 45 with row 30 on top puts the editor on visible row 15. A caret outside the
    // visible rows is clamped to the first or last of them.
    m_editor->SetSize(ValueCell(visible));
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_editor->ChangeValue(wxString::FromUTF8(m_table.EditorText()));
    m_editorShown = true;
    m_editor->Show();
    m_editor->SetFocus();
    // With everything selected the next character replaces the value; otherwise the editor was
    // opened by a typed character and the next one has to follow it.
    if (m_table.EditorTextSelected()) {
      m_editor->SelectAll();
    } else {
      m_editor->SetInsertionPointEnd();
    }
  } else if (!m_table.IsEditing() && m_editorShown) {
    // The rows have the focus again.
    m_editorShown = false;
    m_editor->Hide();
    m_focusPart = FocusPart::kRows;
    SetFocus();
  }
  // A hidden box cannot keep the keys, or typing would reach neither it nor the rows.
  if (m_focusPart == FocusPart::kIntervals && !m_table.IntervalsShown()) m_focusPart = FocusPart::kRows;
  Refresh();
}

void CDataTableCanvas::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  dc.SetFont(GetFont());

  // The band: a raised edge, a sunken one inside it, the two counts and the
  // insert-mode indicator.
  wxRendererNative& renderer = wxRendererNative::Get();
  wxRect band(0, 0, size.x, kBand - 4);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
  dc.DrawLine(band.GetLeftTop(), band.GetRightTop());
  dc.DrawLine(band.GetLeftTop(), band.GetLeftBottom());
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.DrawLine(band.GetLeftBottom(), band.GetRightBottom());
  dc.DrawLine(band.GetRightTop(), band.GetRightBottom());
  const wxRect inner = BandInner();
  dc.DrawLine(inner.GetLeftTop(), inner.GetRightTop());
  dc.DrawLine(inner.GetLeftTop(), inner.GetLeftBottom());
  const int textY = BandTextY();
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  const bool focused = HasFocus();
  // Draws one count. When the box is not shown only the label remains, grey if disabled. The value
  // is aligned right, ending about 4 pixels inside the box.
  auto field = [&](FocusPart part, const wxString& label, const std::string& value, bool enabled, bool shown) {
    const wxRect box = CountBox(part);
    dc.SetTextForeground(enabled ? text : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    dc.DrawText(label, FieldRect(part).x, textY);
    if (!shown) return;
    dc.SetPen(*wxGREY_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(box);
    dc.SetTextForeground(text);
    dc.DrawText(wxString::FromUTF8(value), box.GetRight() - 4 - dc.GetTextExtent(wxString::FromUTF8(value)).x,
                textY);
    if (focused && m_focusPart == part) renderer.DrawFocusRect(this, dc, wxRect(box).Deflate(2));
  };
  field(FocusPart::kIntervals, kIntervalsLabel, m_table.IntervalsText(), m_table.IntervalsShown(),
        m_table.IntervalsShown());
  field(FocusPart::kPoints, kPointsLabel, m_table.PointsText(), true, true);
  if (m_table.InsertMode()) {
    const wxRect ins(inner.GetRight() - 40, textY - 2, 34, GetCharHeight() + 4);
    renderer.DrawPushButton(this, dc, ins, wxCONTROL_PRESSED);
    dc.SetTextForeground(text);
    dc.DrawLabel("Ins", ins, wxALIGN_CENTRE);
  }

  // The rows from the top row on.
  const int height = RowHeight();
  const wxRect list(kMargin, kBand, NumberWidth() + kValueWidth, DataTableModel::kPageRows * height);
  dc.SetPen(*wxGREY_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(wxRect(list).Inflate(1));
  for (int visible = 0; visible < DataTableModel::kPageRows; ++visible) {
    // Three indexes meet here: `visible` counts from the top row, `item` from the start of the
    // model's list, `row` from the start of the data. With the list starting at row 200 and row
    // 230 on top, visible row 5 is item 35 and row 235.
    const int item = m_table.TopRow() - m_table.WindowStart() + visible;
    if (item < 0 || item >= m_table.ListCount()) break;
    const int row = m_table.WindowStart() + item;
    const wxRect number(kMargin, kBand + visible * height, NumberWidth(), height);
    const wxRect value = ValueCell(visible);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(number);
    dc.SetTextForeground(text);
    dc.DrawLabel(wxString::FromUTF8(m_table.RowText(item)), number.Deflate(4, 0), wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL);
    const bool selected = m_table.Selected(row);
    if (selected) {
      dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
      dc.DrawRectangle(value);
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    } else {
      dc.SetTextForeground(kValueColour);
    }
    dc.DrawLabel(wxString::FromUTF8(m_table.ValueText(item)), value.Deflate(4, 0), wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
    // CaretIndex counts list items, so it is compared with `item`, while Selected above takes the
    // row.
    if (item == m_table.CaretIndex() && focused && m_focusPart == FocusPart::kRows) {
      renderer.DrawFocusRect(this, dc, value);
    }
  }
}

void CDataTableCanvas::OnKeyDown(wxKeyEvent& event) {
  // Keys reach the rows only while they hold the focus, not a count's box.
  // There Ins and Del do nothing: the Edit items that name them are the
  // rows' commands.
  if (m_focusPart != FocusPart::kRows) {
    const int code = event.GetKeyCode();
    if ((code == WXK_INSERT || code == WXK_DELETE) && event.GetModifiers() == wxMOD_NONE) return;
    // Skipping lets the key go on to become a character event; OnChar tests the focus part again
    // before it offers anything to the table.
    event.Skip();
    return;
  }
  const bool shift = event.ShiftDown();
  const bool ctrl = event.ControlDown();
  const int code = event.GetKeyCode();
  // Shift+Del, Ctrl+Ins and Shift+Ins are the clipboard's chords (Edit
  // menu), not the table's Delete and Insert keys.
  const int modifiers = event.GetModifiers();
  if ((code == WXK_DELETE && modifiers == wxMOD_SHIFT) ||
      (code == WXK_INSERT && (modifiers == wxMOD_SHIFT || modifiers == wxMOD_CONTROL))) {
    event.Skip();
    return;
  }
  TableKey key;
  // A key found here is used up: without Skip no character event follows, so a space does not
  // arrive in OnChar as well. Digits and signs take the default branch and get there.
  switch (code) {
    case WXK_UP: key = TableKey::kUp; break;
    case WXK_DOWN: key = TableKey::kDown; break;
    case WXK_PAGEUP: key = TableKey::kPageUp; break;
    case WXK_PAGEDOWN: key = TableKey::kPageDown; break;
    case WXK_HOME: key = TableKey::kHome; break;
    case WXK_END: key = TableKey::kEnd; break;
    case WXK_SPACE: key = TableKey::kSpace; break;
    case WXK_INSERT: key = TableKey::kInsert; break;
    case WXK_DELETE: key = TableKey::kDelete; break;
    default: event.Skip(); return;
  }
  m_table.Key(key, shift, ctrl);
}

void CDataTableCanvas::OnChar(wxKeyEvent& event) {
  // Alt and a letter open a menu of the main window.
  if (event.AltDown()) {
    event.Skip();
    return;
  }
  const int c = event.GetUnicodeKey();
  // Keys without a character give 0 and are ruled out, and the limit of 128 keeps the cast to char
  // exact. A character the table refuses, such as 'x', ends here, while the control code of
  // Ctrl+C, 3, is passed on.
  if (m_focusPart == FocusPart::kRows && c > 0 && c < 128 && m_table.Char(static_cast<char>(c))) return;
  // Control characters pass on (accelerators); other characters are ignored.
  if (c <= 26 || c > 127) event.Skip();
}

void CDataTableCanvas::OnMouse(wxMouseEvent& event) {
  const wxPoint at = event.GetPosition();
  // A count's box takes the focus as a read-only field does: the keys
  // typed there never reach the rows.
  for (FocusPart part : {FocusPart::kIntervals, FocusPart::kPoints}) {
    // Tested before the editing check, so a count's box can be clicked during an edit too.
    if (CountBox(part).Contains(at) && (part != FocusPart::kIntervals || m_table.IntervalsShown())) {
      m_focusPart = part;
      SetFocus();
      Refresh();
      return;
    }
  }
  // While a cell is edited the rows are off: the editor keeps the keys.
  if (m_table.IsEditing()) {
    m_editor->SetFocus();
    return;
  }
  SetFocus();
  // With rows 20 pixels high, y = 115 gives (115 - 50) / 20 = 3. Points in the band need the
  // separate -1, because the division rounds toward zero and would turn y = 40 into row 0.
  const int visible = at.y >= kBand ? (at.y - kBand) / RowHeight() : -1;
  const wxRect cell = ValueCell(std::max(visible, 0));
  // Clicks on the row numbers and outside the rows do nothing.
  if (visible < 0 || visible >= DataTableModel::kPageRows || at.x < cell.x || at.x >= cell.GetRight()) return;
  m_focusPart = FocusPart::kRows;
  // The button-down that begins a double-click has already been through Click; DoubleClick takes
  // no row and opens the editor at the caret.
  if (event.LeftDClick()) {
    m_table.DoubleClick();
  } else {
    m_table.Click(visible, event.ShiftDown(), event.ControlDown());
  }
}

void CDataTableCanvas::OnScroll(wxScrollEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLL_LINEUP) {
    m_table.Scroll(TableScroll::kLineUp);
  } else if (type == wxEVT_SCROLL_LINEDOWN) {
    m_table.Scroll(TableScroll::kLineDown);
  } else if (type == wxEVT_SCROLL_PAGEUP) {
    m_table.Scroll(TableScroll::kPageUp);
  } else if (type == wxEVT_SCROLL_PAGEDOWN) {
    m_table.Scroll(TableScroll::kPageDown);
  } else {
    // Dragging and releasing the thumb both end up here. The position is in rows, on the scale
    // Sync gave the bar.
    m_table.Scroll(TableScroll::kThumb, event.GetPosition());
  }
}

void CDataTableCanvas::OnContextMenu(wxContextMenuEvent& event) {
  // The menu can live on the stack, since PopupMenu returns only after it has closed.
  wxMenu menu;
  menu.Append(wxID_CUT, "Cu&t\tCtrl+X");
  menu.Append(wxID_COPY, "&Copy\tCtrl+C");
  menu.Append(wxID_PASTE, "&Paste\tCtrl+V");
  menu.AppendSeparator();
  menu.Append(kIdEditInsert, "Insert\tIns");
  menu.Append(wxID_DELETE, "Delete\tDel");
  menu.AppendSeparator();
  menu.Append(wxID_CLEAR, "C&lear");
  // The commands go through the main window to this view.
  menu.Bind(wxEVT_MENU, [this](wxCommandEvent& command) { m_view.ProcessEvent(command); });
  // Lets the view decide which items are enabled, just as it receives the commands themselves.
  menu.Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& update) { m_view.ProcessEvent(update); });
  wxPoint at = event.GetPosition();
  // A menu opened from the keyboard has no position and appears at the left edge below the band; a
  // mouse position comes in screen coordinates.
  at = at == wxDefaultPosition ? wxPoint(0, kBand) : ScreenToClient(at);
  PopupMenu(&menu, at);
}

// The text control receives a key only if the event is skipped. Returning without Skip is how
// Enter, Esc and refused characters are kept out of it.
void CDataTableCanvas::OnEditorChar(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
    // CommitEdit is virtual and CommitEditor is not, so a class derived from the table can act
    // before the text is stored.
    m_table.CommitEdit();
    return;
  }
  if (code == WXK_ESCAPE) {
    m_table.CancelEditor();
    return;
  }
  const int c = event.GetUnicodeKey();
  // Backspace is the one control character that does not leave here; it goes through the filter
  // below.
  if (c == WXK_NONE || (c < 32 && c != '\b') || event.AltDown()) {
    event.Skip();  // moves, deletes, accelerators and menus
    return;
  }
  // Judged against the editor's whole text.
  if (c < 128 && DataTableModel::AcceptsEditorChar(m_editor->GetValue().utf8_string(), static_cast<char>(c))) {
    // Lets the control insert the accepted character itself. Others are dropped, including
    // everything from 128 up, such as an accented letter.
    event.Skip();
  }
}
