/*
 * Holds the state of a table that lists a statistics document's values, followed by one empty row
 * for appending. At most kWindowRows rows are kept as text at a time: m_windowStart and m_topRow
 * are absolute row numbers, while m_caretIndex counts from the window's start, so the caret row is
 * their sum and the index must change whenever the window moves. Keys, clicks and scrolling shift
 * these positions and refill the texts where needed. Edits change the document, clear its state
 * and call Recalculate; a kChangeData hint reaching OnHint rebuilds the table.
 */
#include "app/datatable/tablemodel.h"

#include <algorithm>
#include <cstring>

#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "platform/msgbox.h"
#include "platform/numscan.h"
#include "platform/realtext.h"
#include "statistics/tallydoc.h"

namespace {

constexpr char kOutOfRange[] = "number out of allowed range ";

// Tests a first character only: "-" or "." pass although no number may follow, and the scanners
// decide that later.
bool StartsNumber(char c) { return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'); }

}  // namespace

// Registering as the window lets commands such as InputFilter find the table through the document.
// The document must outlive the model, because the destructor calls back into it.
DataTableModel::DataTableModel(COrvantaDoc& doc) : m_doc(doc) {
  m_doc.AddView(this);
  m_doc.SetWindow(WindowKind::kDataTable, this);
  RefreshTable();
}

DataTableModel::~DataTableModel() { m_doc.RemoveView(this); }

tallyDoc* DataTableModel::Statistics() const { return m_doc.GetTallyDoc(); }

int DataTableModel::Values() const {
  tallyDoc* doc = Statistics();
  return doc != nullptr ? doc->Size() : 0;
}

// A missing document counts as busy, so methods that return on Busy() may use Statistics()
// afterwards without a null test.
bool DataTableModel::Busy() const {
  tallyDoc* doc = Statistics();
  return doc == nullptr || m_editing || doc->CalculationActive();
}

bool DataTableModel::Selected(int row) const {
  return row >= 0 && row < static_cast<int>(m_selection.size()) && m_selection[row];
}

// Sets one row's flag and keeps m_selectedCount exact by counting only real changes. Rows past the
// end of the vector count as unselected, so switching one off needs no growth. Switching one on at
// least doubles the vector: with 8 flags, row 8 makes it 16 and row 40 makes it 41.
void DataTableModel::SetSelected(int row, bool on) {
  if (row < 0) return;
  if (row >= static_cast<int>(m_selection.size())) {
    if (!on) return;
    m_selection.resize(std::max<std::size_t>(row + 1, m_selection.size() * 2), false);
  }
  if (m_selection[row] != on) {
    m_selection[row] = on;
    m_selectedCount += on ? 1 : -1;
  }
}

void DataTableModel::ClearSelection() {
  std::fill(m_selection.begin(), m_selection.end(), false);
  m_selectedCount = 0;
  m_anchorRow = -1;
  Changed();
}

// The ends may come in either order: 5 and 2 select rows 2 to 5. The anchor is left alone, so that
// repeated Shift moves keep their fixed end, and the caller has to call Changed().
void DataTableModel::SelectOnly(int from, int to) {
  std::fill(m_selection.begin(), m_selection.end(), false);
  m_selectedCount = 0;
  for (int row = std::min(from, to); row <= std::max(from, to); ++row) SetSelected(row, true);
}

// Selecting a row makes it the anchor for later Shift ranges. Deselecting one moves the anchor to
// the first data row still selected, or to -1 when there is none.
void DataTableModel::SelectRow(int row, bool on) {
  SetSelected(row, on);
  if (on) {
    m_anchorRow = row;
  } else {
    m_anchorRow = -1;
    const int n = Values();
    for (int i = 0; i < n && i < static_cast<int>(m_selection.size()); ++i) {
      if (m_selection[i]) {
        m_anchorRow = i;
        break;
      }
    }
  }
  Changed();
}

// ---------------------------------------------------------------------------
// Hints, refresh and the lists

void DataTableModel::OnHint(COrvantaDoc&, unsigned hint, NeedFlags& needs) {
  tallyDoc* doc = Statistics();
  // A query is answered with the calculation this table needs and changes nothing in it. Intervals
  // go first: when both steps are set, only kQueryIntervals is answered.
  if (IsQueryHint(hint)) {
    if ((hint & kStepIntervals) != 0) {
      needs.Answer(kQueryIntervals);
    } else if ((hint & kStepDescriptive) != 0) {
      needs.Answer(kQueryDescriptive);
    }
    return;
  }
  if (doc == nullptr) return;
  switch (hint) {
    case kChangeData: RefreshTable(); break;
    case kChangeIntervals: m_intervalsText = std::to_string(doc->Intervals()); break;
    // The texts are stored already formatted, so a new precision means making them again.
    case kChangePrecision: FillLists(m_windowStart, m_topRow); break;
    case kChangeDistributionType: m_intervalsShown = doc->DistributionType() != 2; break;
    default: return;
  }
  Changed();
}

void DataTableModel::RefreshTable() {
  tallyDoc* doc = Statistics();
  if (doc == nullptr) return;
  const int n = doc->Size();
  const int rows = n + 1;
  m_pointsText = std::to_string(n);
  m_intervalsText = std::to_string(doc->Intervals());
  m_intervalsShown = doc->DistributionType() != 2;

  // With all three positions at zero nothing can lie out of range, and setting the two edge flags
  // is enough.
  const bool fresh = m_windowStart == 0 && m_topRow == 0 && m_caretIndex == 0;
  m_windowed = rows > kWindowRows;
  if (fresh) {
    m_atStart = true;
    m_atEnd = !m_windowed;
  } else {
    if (m_windowStart < 0) m_windowStart = 0;
    if (m_topRow < m_windowStart) m_topRow = m_windowStart;
    if (m_caretIndex < 0 || m_caretIndex >= kWindowRows) m_caretIndex = 0;
    // The data may have shrunk under a table scrolled down: the window, the
    // top row and the caret come back inside the rows there are, so that
    // the caret never stays on a row that no longer exists.
    const int caretRow = std::min(m_windowStart + m_caretIndex, rows - 1);
    m_topRow = std::min(m_topRow, std::max(0, rows - kPageRows));
    if (m_windowed) {
      m_windowStart = std::min(m_windowStart, rows - kWindowRows);
      // The painted rows come from the window's texts, so the page may not begin above the window.
      m_topRow = std::max(m_topRow, m_windowStart);
      m_atStart = m_windowStart == 0;
      m_atEnd = m_windowStart >= rows - kWindowRows;
    } else {
      m_windowStart = 0;
      m_atStart = m_atEnd = true;
    }
    m_caretIndex = caretRow - m_windowStart;
  }
  if (rows > kPageRows) {
    m_scrollPosition = m_topRow;
    m_allRowsFit = false;
  } else {
    m_allRowsFit = true;
  }
  FillLists(m_windowStart, m_topRow);
}

// Formats the rows from first on, up to kWindowRows of them. A table without values, or without a
// document, still gets one blank row numbered 1, so the lists are never left empty.
void DataTableModel::FillLists(int first, int top) {
  m_valueTexts.clear();
  m_rowTexts.clear();
  tallyDoc* doc = Statistics();
  const int n = Values();
  if (n == 0 || doc == nullptr) {
    m_valueTexts.emplace_back();
    m_rowTexts.emplace_back("1");
    m_textsMade += 1;
    return;
  }
  const int precision = doc->Precision();
  int i = first;
  for (; i < first + kWindowRows && i < n; ++i) {
    m_valueTexts.push_back(RealText(doc->InputData(i), precision));
    m_rowTexts.push_back(std::to_string(i + 1));
  }
  // The append row is added only when the window reaches the end of the data and has room left: 3
  // values from row 0 give three texts and a blank one numbered 4.
  if (i == n && n - first < kWindowRows) {
    m_valueTexts.emplace_back();
    m_rowTexts.push_back(std::to_string(n + 1));
  }
  m_textsMade += static_cast<long long>(m_valueTexts.size());
  (void)top;  // the painter starts at TopRow
}

// Limits a wanted window start to the table and sets both edge flags to match. Its callers make
// sure the table is windowed, as rows - kWindowRows could otherwise fall below zero.
int DataTableModel::WindowStartNear(int start) {
  const int rows = Rows();
  if (start <= 0) {
    m_atStart = true;
    m_atEnd = false;
    return 0;
  }
  if (start >= rows - kWindowRows) {
    m_atStart = false;
    m_atEnd = true;
    return rows - kWindowRows;
  }
  m_atStart = m_atEnd = false;
  return start;
}

void DataTableModel::RecenterWindow(int top) {
  const int rows = Rows();
  constexpr int kLowEdge = kWindowRows - kPageRows - kPageStep;  // 71
  if (m_atStart && top < kLowEdge) return;
  if (m_atEnd && top > rows - (kWindowRows - kPageStep)) return;
  // While the page is well inside the window nothing is refilled, which saves formatting the texts
  // on every scrolled line.
  if (top >= m_windowStart + kPageRows && top <= m_windowStart + kLowEdge) return;
  const int start = WindowStartNear(top - (kWindowRows / 2 - kPageRows / 2));
  // The index gives back what the window moved, so the caret keeps its absolute row: when the
  // start goes from 100 to 130, index 50 becomes 20 and both mean row 150.
  m_caretIndex -= start - m_windowStart;
  m_windowStart = start;
  FillLists(m_windowStart, m_topRow);
}

// ---------------------------------------------------------------------------
// Moving

void DataTableModel::MoveCaretTo(int index) {
  m_caretIndex = index;
  const int caret = CaretRow();
  if (caret < m_topRow) {
    m_topRow = caret;
  } else if (caret >= m_topRow + kPageRows) {
    m_topRow = caret - kPageRows + 1;
  } else {
    return;
  }
  m_scrollPosition = m_topRow;
  if (m_windowed) RecenterWindow(m_topRow);
}

void DataTableModel::PageDown() {
  const int rows = Rows();
  if (m_allRowsFit || (m_atEnd && m_topRow + kPageRows >= rows)) return;
  // The caret's line on the page is noted before the page moves and restored at the end, limited
  // to the page in case the caret lies outside it.
  const int offset = std::clamp(CaretRow() - m_topRow, 0, kPageRows - 1);
  if (m_topRow + kPageRows + kPageStep >= rows) {
    m_topRow = rows - kPageRows;
    if (!m_atEnd) {
      m_windowStart = rows - kWindowRows;
      m_atEnd = true;
      m_atStart = m_windowStart == 0;
      FillLists(m_windowStart, m_topRow);
    }
  } else {
    m_topRow += kPageStep;
    // The window moves only when the page would run past its last text.
    if (m_topRow + kPageRows > m_windowStart + kWindowRows) {
      m_windowStart += kPageStep;
      m_atStart = false;
      m_atEnd = m_windowStart >= rows - kWindowRows;
      FillLists(m_windowStart, m_topRow);
    }
  }
  m_caretIndex = m_topRow + offset - m_windowStart;
  m_scrollPosition = m_topRow;
}

void DataTableModel::PageUp() {
  const int rows = Rows();
  if (m_allRowsFit || (m_atStart && m_topRow == 0)) return;
  int caret = CaretRow();
  if (m_topRow < kPageStep) {
    // The caret goes up by as many rows as the page does, so this must come before m_topRow is set
    // to 0. In the first window, a top row of 3 and a caret on row 8 give row 5.
    caret = std::max(caret - m_topRow, m_windowStart);
    m_topRow = 0;
    if (m_windowStart != 0) {
      m_windowStart = 0;
      FillLists(0, 0);
    }
    m_atStart = true;
    m_atEnd = !m_windowed;
  } else {
    m_topRow -= kPageStep;
    caret = std::max(caret - kPageStep, m_windowStart);
    if (m_topRow < m_windowStart) {
      m_windowStart = std::max(0, m_windowStart - kPageStep);
      m_atStart = m_windowStart == 0;
      if (m_windowStart + kWindowRows < rows) m_atEnd = false;
      FillLists(m_windowStart, m_topRow);
    }
  }
  m_caretIndex = std::clamp(caret - m_windowStart, 0, ListCount() - 1);
  m_scrollPosition = m_topRow;
}

void DataTableModel::Key(TableKey key, bool shift, bool ctrl) {
  tallyDoc* doc = Statistics();
  if (doc == nullptr) return;
  // Keys reach the list only while it is enabled.
  if (m_editing || doc->CalculationActive()) return;
  const int n = Values();
  const int rows = n + 1;
  switch (key) {
    case TableKey::kDown: {
      if (CaretRow() >= rows - 1 || m_caretIndex >= kWindowRows - 1) return;
      const int next = CaretRow() + 1;
      if (ctrl) {
        MoveCaretTo(m_caretIndex + 1);
      } else if (shift) {
        // A Shift range stops before the append row, which holds no value.
        if (next == n) return;
        const int from = m_anchorRow >= 0 ? m_anchorRow : 0;
        MoveCaretTo(m_caretIndex + 1);
        // The anchor stays where it is, so the range grows and shrinks from one fixed end: with
        // anchor 4, moving down to 6 selects 4 to 6, and moving up again leaves 4 to 5. Without an
        // anchor the range starts at row 0.
        SelectOnly(from, CaretRow());
      } else {
        MoveCaretTo(m_caretIndex + 1);
        SelectOnly(CaretRow(), CaretRow());
        m_anchorRow = CaretRow();
      }
      break;
    }
    case TableKey::kUp: {
      if (m_caretIndex == 0) return;
      if (ctrl) {
        MoveCaretTo(m_caretIndex - 1);
      } else if (shift) {
        const int from = m_anchorRow >= 0 ? m_anchorRow : 0;
        MoveCaretTo(m_caretIndex - 1);
        SelectOnly(from, CaretRow());
      } else {
        MoveCaretTo(m_caretIndex - 1);
        SelectOnly(CaretRow(), CaretRow());
        m_anchorRow = CaretRow();
      }
      break;
    }
    case TableKey::kPageDown: PageDown(); break;
    case TableKey::kPageUp: PageUp(); break;
    case TableKey::kHome:
      m_windowStart = m_topRow = m_caretIndex = 0;
      m_atStart = true;
      m_atEnd = !m_windowed;
      FillLists(0, 0);
      m_scrollPosition = 0;
      break;
    case TableKey::kEnd:
      if (!m_atEnd) {
        m_windowStart = n < kWindowRows ? 0 : rows - kWindowRows;
        m_atEnd = true;
        m_atStart = m_windowStart == 0;
      }
      m_topRow = rows < kPageRows ? 0 : rows - kPageRows;
      FillLists(m_windowStart, m_topRow);
      // End puts the caret on the empty append row, not on the last value.
      m_caretIndex = rows - 1 - m_windowStart;
      m_scrollPosition = m_topRow;
      break;
    case TableKey::kSpace: SetSelected(CaretRow(), !Selected(CaretRow())); break;
    case TableKey::kInsert: ToggleInsertMode(); break;
    case TableKey::kDelete: DeleteSelected(); break;
  }
  Changed();
}

void DataTableModel::Scroll(TableScroll request, int position) {
  tallyDoc* doc = Statistics();
  if (doc == nullptr || m_allRowsFit) return;
  const int rows = Rows();
  switch (request) {
    case TableScroll::kLineUp:
      if (m_topRow > 0) {
        --m_topRow;
        // Caret and page move together, so the caret keeps its line on the page. Once the page can
        // go no further, the caret moves alone.
        if (m_caretIndex > 0) --m_caretIndex;
      } else if (m_caretIndex > 0) {
        --m_caretIndex;
      }
      m_scrollPosition = m_topRow;
      if (!m_atStart && m_windowed) RecenterWindow(m_topRow);
      break;
    case TableScroll::kLineDown:
      if (m_topRow < rows - kPageRows) {
        ++m_topRow;
        if (m_caretIndex < ListCount() - 1) ++m_caretIndex;
      } else if (CaretRow() < rows - 1) {
        ++m_caretIndex;
      }
      m_scrollPosition = m_topRow;
      if (!m_atEnd && m_windowed) RecenterWindow(m_topRow);
      break;
    case TableScroll::kPageUp: PageUp(); break;
    case TableScroll::kPageDown: PageDown(); break;
    case TableScroll::kThumb: {
      const int p = std::clamp(position, 0, rows - kPageRows);
      // The offset is taken before the top row changes: with top row 10 and the caret on 13, a
      // thumb at 50 puts the caret on 53.
      const int offset = CaretRow() - m_topRow;
      m_topRow = p;
      if (m_windowed) {
        m_windowStart = WindowStartNear(p - kWindowRows / 2);
        FillLists(m_windowStart, m_topRow);
      }
      m_caretIndex = std::clamp(p + offset - m_windowStart, 0, ListCount() - 1);
      m_scrollPosition = p;
      break;
    }
  }
  Changed();
}

void DataTableModel::Click(int visible, bool shift, bool ctrl) {
  if (Busy() || visible < 0 || visible >= kPageRows) return;
  const int item = m_topRow - m_windowStart + visible;
  if (item < 0 || item >= ListCount()) return;
  m_caretIndex = item;
  const bool extend = shift && m_anchorRow >= 0;
  const bool toggle = !shift && ctrl;
  // ClearSelection also drops the anchor, which is why extend is worked out before it. Shift and
  // Ctrl clicks keep the rows selected so far; Shift without an anchor selects the clicked row and
  // makes it the anchor.
  if (!shift && !ctrl) ClearSelection();
  const int caret = CaretRow();
  if (extend) {
    for (int row = std::min(m_anchorRow, caret); row <= std::max(m_anchorRow, caret); ++row) {
      SetSelected(row, true);
    }
  } else if (toggle) {
    SetSelected(caret, !Selected(caret));
    if (Selected(caret)) m_anchorRow = caret;
  } else {
    SetSelected(caret, true);
    m_anchorRow = caret;
  }
  Changed();
}

// ---------------------------------------------------------------------------
// The editor

bool DataTableModel::AcceptsEditorChar(const std::string& text, char c) {
  if ((c >= '0' && c <= '9') || c == '\b') return true;
  const bool hasExponent = text.find_first_of("eE") != std::string::npos;
  switch (c) {
    case '.': return text.find('.') == std::string::npos && !hasExponent;
    case '+':
    case '-': {
      if (text.empty()) return true;
      const std::size_t lower = text.find('e');
      const std::size_t upper = text.find('E');
      const std::size_t last = text.size() - 1;
      return lower == last || upper == last;
    }
    case 'e':
    case 'E': {
      if (text.empty() || hasExponent) return false;
      if (text.size() > 2) return true;
      // Short texts are examined to see that a digit precedes the exponent: "5", "-5" and ".5" may
      // be followed by one, "-", "." and "-." may not.
      const bool sign = text.find_first_of("+-") != std::string::npos;
      const bool point = text.find('.') != std::string::npos;
      if (text.size() == 1) return !sign && !point;
      return !(point && sign);
    }
    default: return false;
  }
}

bool DataTableModel::EditorChar(char c) {
  if (!m_editing || !AcceptsEditorChar(m_editorText, c)) return false;
  // While the old text is selected as a whole, the first accepted character replaces it, and a
  // backspace just empties it.
  if (m_editorSelectAll) m_editorText.clear();
  m_editorSelectAll = false;
  if (c == '\b') {
    if (!m_editorText.empty()) m_editorText.pop_back();
  } else {
    m_editorText += c;
  }
  return true;
}

bool DataTableModel::Char(char c) {
  if (Busy() || !StartsNumber(c)) return false;
  // The editor opens on the caret row, which becomes the one selected row.
  ClearSelection();
  SetSelected(CaretRow(), true);
  m_anchorRow = CaretRow();
  m_editorText.assign(1, c);
  m_editorSelectAll = false;
  OpenEditor();
  return true;
}

void DataTableModel::DoubleClick() {
  if (Busy()) return;
  m_editorText.clear();
  m_editorSelectAll = false;
  // A value is offered for replacement only in overwrite mode. In insert mode, and on the blank
  // append row, the editor opens empty.
  if (!m_insertMode && m_caretIndex < ListCount() && !m_valueTexts[m_caretIndex].empty()) {
    m_editorText = m_valueTexts[m_caretIndex];
    m_editorSelectAll = true;
  }
  OpenEditor();
}

void DataTableModel::OpenEditor() {
  m_editing = true;
  Changed();
  EditingChanged();
}

void DataTableModel::CloseEditor() {
  m_editing = false;
  Changed();
  EditingChanged();
}

void DataTableModel::CancelEditor() {
  if (m_editing) CloseEditor();
}

void DataTableModel::CommitEditor() {
  if (!m_editing) return;
  // Lowered before anything else, so a second commit arriving while the message box is open
  // returns at once.
  m_editing = false;
  tallyDoc* doc = Statistics();
  const std::string text = m_editorText.substr(0, kEditorCapacity);
  const bool blank = text.find_first_not_of(" \t") == std::string::npos;
  double x = 0.0;
  const ScanResult read = blank ? ScanResult::kNoNumber : ScanRealSpan(text.c_str(), &x, nullptr);
  if (doc == nullptr || blank) {
    // An empty editor changes nothing, as Esc does.
    CloseEditor();
    return;
  }
  if (read != ScanResult::kNumber) {
    // Overflow, or a text with no number ("-", "."): nothing is stored.
    ShowMessageBox(kOutOfRange, "INPUT ERROR", MB_OK);
    CloseEditor();
    return;
  }
  doc->ClearState(0);
  const int row = CaretRow();
  const bool onAppend = row == doc->Size();
  if (onAppend || m_insertMode) {
    if (m_insertMode && !onAppend) {
      doc->Insert(row, x);
    } else {
      doc->Add(x);
    }
    const int rows = doc->Size() + 1;
    m_windowed = rows > kWindowRows;
    // In this branch the caret moves down only after an append. A value inserted in the middle
    // keeps the caret on its own row, so the next one typed goes in before it.
    const bool moveDown = !m_insertMode || onAppend;
    if (rows > kPageRows) {
      SetSelected(CaretRow(), false);
      if (moveDown) {
        m_topRow += 1;
        if (m_caretIndex < kWindowRows - 1) {
          ++m_caretIndex;
        } else {
          // The index is already at the window's last text, so the window moves by one instead;
          // either way the caret row grows by one.
          ++m_windowStart;
        }
      }
    } else if (moveDown) {
      SetSelected(CaretRow(), false);
      ++m_caretIndex;
    }
    m_anchorRow = CaretRow();
    SetSelected(CaretRow(), true);
  } else {
    doc->Delete(row);
    doc->Insert(row, x);
    if (m_caretIndex < ListCount()) m_valueTexts[m_caretIndex] = RealText(x, doc->Precision());
  }
  m_doc.Recalculate(kChangeData);
  CloseEditor();
}

// ---------------------------------------------------------------------------
// Edit commands

void DataTableModel::ToggleInsertMode() {
  if (Busy()) return;
  m_insertMode = !m_insertMode;
  Changed();
}

void DataTableModel::DeleteSelected() {
  tallyDoc* doc = Statistics();
  if (Busy()) return;
  const int caret = CaretRow();
  const int offset = caret - m_topRow;
  int before = 0;
  // Going backward keeps the numbers of the rows still to be visited valid, since a deletion
  // shifts only the rows after it.
  for (int row = doc->Size() - 1; row >= 0; --row) {
    if (!Selected(row)) continue;
    doc->Delete(row);
    if (row < caret) ++before;
  }
  std::fill(m_selection.begin(), m_selection.end(), false);
  m_selectedCount = 0;
  m_anchorRow = -1;
  m_windowed = doc->Size() + 1 > kWindowRows;
  // The caret moves up by the number of rows deleted above it. With rows 2, 5 and 10 deleted and
  // the caret on 10, before is 2 and c is 8, which is where old row 11 now stands.
  const int c = caret - before;
  m_windowStart = c - kWindowRows / 2;
  if (m_windowStart <= 0) {
    m_windowStart = 0;
    m_caretIndex = c;
  } else {
    m_caretIndex = kWindowRows / 2;
  }
  // Keeps the caret on its line of the page. The result may lie outside the table, even below
  // zero; RefreshTable brings the window, the top row and the caret back into range.
  m_topRow = c - offset;
  m_scrollPosition = m_topRow;
  doc->ClearState(0);
  m_doc.Recalculate(kChangeData);
  Changed();
}

// Puts every number found in the text into the data from the caret row on, whether insert mode is
// on or not; no existing value is overwritten. Characters that can't start a number act as
// separators, so "12; 7.5" gives two values.
void DataTableModel::Paste(const std::string& text) {
  tallyDoc* doc = Statistics();
  if (Busy()) return;
  int p = std::min(CaretRow(), doc->Size());
  const char* s = text.c_str();
  const char* const end = s + text.size();
  while (s < end && *s != '\0') {
    if (!StartsNumber(*s)) {
      ++s;
      continue;
    }
    double x = 0.0;
    const char* stop = s;
    switch (ScanRealInText(s, &x, &stop)) {
      case ScanResult::kNoNumber: ++s; break;
      case ScanResult::kOverflow:
        // Skipped whole: "1e400" never becomes 400.
        ShowMessageBox(kOutOfRange, "EDIT/PASTE", MB_OK);
        s = stop;
        break;
      case ScanResult::kNumber:
        if (p == doc->Size()) {
          doc->Add(x);
        } else {
          doc->Insert(p, x);
        }
        // Advancing the row keeps the pasted order: "5 6" pasted at row 2 puts 5 in row 2 and 6 in
        // row 3.
        ++p;
        s = stop;
        break;
    }
  }
  // The rows have shifted, so the old selection flags would point at other values.
  std::fill(m_selection.begin(), m_selection.end(), false);
  m_selectedCount = 0;
  m_anchorRow = -1;
  m_windowed = doc->Size() + 1 > kWindowRows;
  doc->ClearState(0);
  m_doc.Recalculate(kChangeData);
  Changed();
}

std::string DataTableModel::CopyText() const {
  tallyDoc* doc = Statistics();
  std::string text;
  if (doc == nullptr) return text;
  // The flags may outnumber the values, because the vector grows by doubling and the append row
  // can be flagged too.
  const int n = std::min(doc->Size(), static_cast<int>(m_selection.size()));
  const int precision = doc->Precision();
  for (int row = 0; row < n; ++row) {
    if (!m_selection[row]) continue;
    text += RealText(doc->InputData(row), precision);
    text += "\r\n";
  }
  return text;
}

void DataTableModel::CopySelection(bool cut, const std::function<bool(const std::string&)>& write) {
  const std::string text = CopyText();
  if (text.empty()) return;
  // Cut deletes the rows only after the text was written, so a failed write loses no data.
  if (!write(text)) {
    const std::string message = ProgramString(IDS_CLIPBOARD_FAILED);
    ShowMessageBox(message.c_str(), cut ? "EDIT/CUT" : "EDIT/COPY", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (cut) DeleteSelected();
}

void DataTableModel::ClearData() {
  tallyDoc* doc = Statistics();
  if (Busy()) return;
  doc->Clear();
  // With all three positions at zero, RefreshTable takes its short path for a fresh table.
  m_windowStart = m_topRow = m_caretIndex = 0;
  m_atStart = m_atEnd = true;
  std::fill(m_selection.begin(), m_selection.end(), false);
  m_selectedCount = 0;
  m_anchorRow = -1;
  m_doc.Recalculate(kChangeData);
  Changed();
}

bool DataTableModel::EditEnabled(EditCommand command, bool clipboardText) const {
  tallyDoc* doc = Statistics();
  if (doc == nullptr || m_editing || doc->CalculationActive()) return false;
  switch (command) {
    case EditCommand::kInsert: return true;
    case EditCommand::kCut:
    case EditCommand::kCopy:
    // These commands depend on the count alone, which is why code that clears the flags directly
    // must also reset m_selectedCount.
    case EditCommand::kDelete: return m_selectedCount > 0;
    case EditCommand::kPaste: return clipboardText;
    case EditCommand::kClear: return !doc->Empty();
  }
  return false;
}
