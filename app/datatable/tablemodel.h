// The input data table of a project without a display: the rows it shows
// (a window of at most 100 rows that moves over the data), the caret, the
// selection, the in-place editor and its character filter, the keys, the
// mouse and the scroll bar, and the Edit commands (delete, paste, copy,
// clear, insert mode). Every change goes to the project's statistics
// document and then through the project's recalculation with change code
// 16, whose closing hint refreshes the table. A window paints what
// ValueText/RowText/Selected give for the rows from TopRow on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/document/projectview.h"

class COrvantaDoc;
class tallyDoc;

// The keys the table answers.
enum class TableKey { kUp, kDown, kPageUp, kPageDown, kHome, kEnd, kSpace, kInsert, kDelete };

// The scroll bar's requests.
enum class TableScroll { kLineUp, kLineDown, kPageUp, kPageDown, kThumb };

class DataTableModel : public ProjectView {
 public:
  static constexpr int kWindowRows = 100;                // rows the lists hold at most
  static constexpr int kPageRows = 19;                   // rows shown at a time
  static constexpr int kPageStep = kPageRows / 2 + 1;    // rows one page step moves
  static constexpr int kEditorCapacity = 23;             // characters the editor reads

  // Registers itself as the project's data table.
  explicit DataTableModel(COrvantaDoc& doc);
  ~DataTableModel() override;
  DataTableModel(const DataTableModel&) = delete;
  DataTableModel& operator=(const DataTableModel&) = delete;

  WindowKind Kind() const override { return WindowKind::kDataTable; }
  void OnHint(COrvantaDoc& doc, unsigned hint, NeedFlags& needs) override;
  bool IsEditing() const override { return m_editing; }
  // Enter: the editor's text (as a window's edit control holds it) is stored.
  void CommitEdit() override { CommitEditor(); }

  // ---- what a window shows ----
  int Values() const;            // n, the number of data values
  int Rows() const { return Values() + 1; }  // with the append row
  int WindowStart() const { return m_windowStart; }
  int TopRow() const { return m_topRow; }
  int CaretRow() const { return m_windowStart + m_caretIndex; }
  int CaretIndex() const { return m_caretIndex; }
  int AnchorRow() const { return m_anchorRow; }
  bool Windowed() const { return m_windowed; }
  bool AllRowsFit() const { return m_allRowsFit; }
  bool InsertMode() const { return m_insertMode; }
  // The list items: the rows from WindowStart on (at most 100).
  int ListCount() const { return static_cast<int>(m_valueTexts.size()); }
  const std::string& ValueText(int item) const { return m_valueTexts[item]; }
  const std::string& RowText(int item) const { return m_rowTexts[item]; }
  bool Selected(int row) const;
  int SelectedCount() const { return m_selectedCount; }
  // The fields above the table.
  const std::string& PointsText() const { return m_pointsText; }
  const std::string& IntervalsText() const { return m_intervalsText; }
  bool IntervalsShown() const { return m_intervalsShown; }
  // The scroll bar: its position; its range 0 .. Rows() - 1 and page 19
  // apply while !AllRowsFit().
  int ScrollPosition() const { return m_scrollPosition; }
  // How many row texts the lists have been filled with so far.
  long long TextsMade() const { return m_textsMade; }

  // ---- the user ----
  void Key(TableKey key, bool shift = false, bool ctrl = false);
  void Scroll(TableScroll request, int position = 0);
  // A typed character: '+', '-', '.' and digits open the editor with it.
  // False when the table does not take it (it passes on).
  bool Char(char c);
  // A button-down on the visible row `visible` (0 to 18 from the top row)
  // with the Shift and Ctrl keys as given; a row without an item is ignored.
  void Click(int visible, bool shift, bool ctrl);
  // A double-click: the editor opens on the caret row.
  void DoubleClick();

  // ---- the in-place editor ----
  const std::string& EditorText() const { return m_editorText; }
  // The editor's whole text is selected (a double-click on a value).
  bool EditorTextSelected() const { return m_editorSelectAll; }
  // Sets the editor's text as the window's edit control holds it.
  void SetEditorText(const std::string& text) {
    m_editorText = text;
    m_editorSelectAll = false;
  }
  // Types one character in the editor at its end; false when the filter refuses it.
  bool EditorChar(char c);
  // Whether the editor accepts `c` after `text` (judged on the whole text).
  static bool AcceptsEditorChar(const std::string& text, char c);
  void CommitEditor();   // Enter
  void CancelEditor();   // Esc

  // ---- Edit commands ----
  void ToggleInsertMode();
  void DeleteSelected();
  // Inserts the numbers of `text` before the caret row.
  void Paste(const std::string& text);
  // The clipboard text of the selected values ("" with none).
  std::string CopyText() const;
  // Cut (`cut`) or Copy: the selected values' text goes to `write` (the
  // clipboard). A write that fails is reported (caption "EDIT/CUT" or
  // "EDIT/COPY") and nothing is cut; no selected value does nothing.
  void CopySelection(bool cut, const std::function<bool(const std::string&)>& write);
  // Empties the data (the caller has asked for confirmation).
  void ClearData();
  void ClearSelection();
  void SelectRow(int row, bool on);

  // Whether an Edit command is enabled: Insert (132), Cut, Copy, Paste
  // (with `clipboardText`), Delete (106), Clear.
  enum class EditCommand { kInsert, kCut, kCopy, kPaste, kDelete, kClear };
  bool EditEnabled(EditCommand command, bool clipboardText) const;

  // The whole table is shown again (after a refill or a move).
  virtual void Changed() {}

 protected:
  tallyDoc* Statistics() const;
  COrvantaDoc& Document() const { return m_doc; }
  // Brings the idle pass that updates menus and tool bars (editing began).
  virtual void EditingChanged() {}
  void PostClose() override {}

 private:
  bool Busy() const;  // editing or calculating, or no statistics document
  void RefreshTable();
  void FillLists(int first, int top);
  void RecenterWindow(int top);
  // `start` limited to 0 .. Rows() - 100, with the flags of where it lies.
  int WindowStartNear(int start);
  void MoveCaretTo(int index);
  void SetSelected(int row, bool on);
  void SelectOnly(int from, int to);
  void OpenEditor();
  void CloseEditor();
  void PageDown();
  void PageUp();

  COrvantaDoc& m_doc;
  int m_windowStart = 0;
  int m_topRow = 0;
  int m_caretIndex = 0;
  int m_anchorRow = -1;
  bool m_windowed = false;
  bool m_atStart = true;
  bool m_atEnd = true;
  bool m_allRowsFit = true;
  bool m_editing = false;
  bool m_insertMode = false;
  std::vector<bool> m_selection;  // grows with the data
  int m_selectedCount = 0;
  std::string m_editorText;
  bool m_editorSelectAll = false;
  std::string m_pointsText = "0";
  std::string m_intervalsText = "0";
  bool m_intervalsShown = true;
  std::vector<std::string> m_valueTexts;
  std::vector<std::string> m_rowTexts;
  int m_scrollPosition = 0;
  long long m_textsMade = 0;
};
