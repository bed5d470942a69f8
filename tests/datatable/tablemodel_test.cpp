// The data table's scripts: typing, keys, scrolling, clicks, the editor's
// character filter, paste, copy and delete, and the window after the data
// shrink under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/datatable/tablemodel.h"
#include "app/document/orvantadoc.h"
#include "app/kit/profile.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

// Runs the data table's model against a real document, with no window, and checks rows, caret,
// selection, editor and stored values after each step. The fixture puts numbers straight into the
// document's tallyDoc and has the document announce the change; the tests then act on the table
// through keys, clicks, typed characters and paste, and read the result back from both sides. Rows
// count from 0 while their texts count from 1, and the row after the last value, the append row,
// takes new input. Message boxes are recorded in a store shared by the tests, so it has to be
// emptied before a test counts them.
const Profile g_tableNoStore(nullptr, false);

class TableTest : public ::testing::Test {
 protected:
  // Drops boxes left by an earlier test, since the record outlives the fixture.
  void SetUp() override { TakeRecordedMessageBoxes(); }

  // Puts `values` into the project and lets the table refresh.
  void Load(const std::vector<double>& values) {
    for (double x : values) stats().Add(x);
    stats().ClearState(0);
    // Add goes past the table, so this notice is what makes the table see the new values; without
    // it the row count and window would still be those of the old data.
    doc.Recalculate(kChangeData);
    // Boxes raised by the load itself must not count in the test's own checks.
    TakeRecordedMessageBoxes();
  }
  // Row r then holds the value r + 1, the same number as its row text.
  void LoadCount(int count) {
    std::vector<double> values;
    for (int i = 1; i <= count; ++i) values.push_back(i);
    Load(values);
  }
  tallyDoc& stats() { return *doc.GetTallyDoc(); }
  std::vector<double> Data() {
    std::vector<double> values;
    for (int i = 0; i < stats().Size(); ++i) values.push_back(stats().InputData(i));
    return values;
  }
  // The row numbers on the visible page.
  std::vector<std::string> VisibleRowNumbers() const {
    std::vector<std::string> numbers;
    for (int i = 0; i < DataTableModel::kPageRows; ++i) {
      // RowText counts from the start of the window, not of the table. With 150 values after End
      // the top row is 132 and the window starts at 51, so the page begins at item 81, whose text
      // is "133".
      const int item = table.TopRow() - table.WindowStart() + i;
      // A table shorter than a page gives fewer numbers instead of reading past the list.
      if (item < table.ListCount()) numbers.push_back(table.RowText(item));
    }
    return numbers;
  }
  static std::vector<std::string> Numbers(int first, int last) {
    std::vector<std::string> numbers;
    for (int i = first; i <= last; ++i) numbers.push_back(std::to_string(i));
    return numbers;
  }
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    // Runs to Values() inclusive, because the append row has that index and can be selected too.
    for (int row = 0; row <= table.Values(); ++row) {
      if (table.Selected(row)) rows.push_back(row);
    }
    return rows;
  }
  // Types `text` over the table and presses Enter.
  void Type(const std::string& text) {
    // The first character opens the editor, so `text` must start with one that can begin a number.
    // A failed ASSERT leaves this helper but not the calling test.
    ASSERT_TRUE(table.Char(text[0]));
    for (std::size_t i = 1; i < text.size(); ++i) table.EditorChar(text[i]);
    table.CommitEditor();
  }

  // Declared before the table, which is built on it and must be destroyed first.
  COrvantaDoc doc{&g_tableNoStore};
  DataTableModel table{doc};
};

TEST_F(TableTest, TypingIntoAnEmptyTable) {
  // With no values the append row alone is left, numbered 1 and blank.
  ASSERT_EQ(table.ListCount(), 1);
  EXPECT_EQ(table.RowText(0), "1");
  EXPECT_EQ(table.ValueText(0), "");
  EXPECT_TRUE(table.Char('5'));
  EXPECT_TRUE(table.IsEditing());
  EXPECT_EQ(table.EditorText(), "5");
  table.CommitEditor();
  EXPECT_FALSE(table.IsEditing());
  EXPECT_EQ(Data(), std::vector<double>{5.0});
  // Storing on the append row moves the caret to the new append row, so values can be typed one
  // after another.
  EXPECT_EQ(table.CaretRow(), 1);
  ASSERT_EQ(table.ListCount(), 2);
  EXPECT_EQ(table.RowText(1), "2");
  // A whole number is shown with its decimal point.
  EXPECT_EQ(table.ValueText(0), "5.");
  EXPECT_EQ(table.PointsText(), "1");
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
  EXPECT_TRUE(doc.IsModified());
  // Characters that start no number pass on.
  EXPECT_FALSE(table.Char('x'));
  EXPECT_FALSE(table.IsEditing());
}

TEST_F(TableTest, AppendingOnAFullPageScrollsOneRow) {
  LoadCount(25);
  table.Key(TableKey::kEnd);
  // 25 values and the append row make 26 rows; with 19 on a page the last page starts at row 7.
  EXPECT_EQ(table.TopRow(), 26 - 19);
  Type("7");
  EXPECT_EQ(table.TopRow(), 27 - 19);
  // The new value took row 25, so the caret goes to 26 and the page moves down by exactly one row.
  EXPECT_EQ(table.CaretRow(), 26);
  EXPECT_EQ(stats().InputData(25), 7.0);
}

TEST_F(TableTest, EndHomeAndPageDownOverOneHundredFiftyValues) {
  LoadCount(150);
  EXPECT_TRUE(table.Windowed());
  table.Key(TableKey::kEnd);
  EXPECT_EQ(VisibleRowNumbers(), Numbers(133, 151));
  // Of the 151 rows the window holds the last 100, indexes 51 to 150, which read "52" to "151".
  EXPECT_EQ(table.RowText(0), "52");
  EXPECT_EQ(table.RowText(table.ListCount() - 1), "151");
  EXPECT_EQ(table.ValueText(table.ListCount() - 1), "");
  EXPECT_EQ(table.CaretRow(), 150);
  // The scroll position is the top row: 151 - 19 = 132.
  EXPECT_EQ(table.ScrollPosition(), 132);
  table.Key(TableKey::kHome);
  EXPECT_EQ(VisibleRowNumbers(), Numbers(1, 19));
  EXPECT_EQ(table.ScrollPosition(), 0);

  table.Key(TableKey::kDown);
  table.Key(TableKey::kDown);  // caret two rows below the top
  table.Key(TableKey::kPageDown);
  // Page Down moves by 10 rows, not by the 19 visible ones, and takes the caret along: top 0 to
  // 10, caret 2 to 12.
  EXPECT_EQ(table.TopRow(), 10);
  EXPECT_EQ(table.CaretRow(), 12);
  EXPECT_EQ(VisibleRowNumbers(), Numbers(11, 29));
  // Down the whole table: the window follows and never holds more than 100 rows.
  for (int i = 0; i < 200; ++i) table.Key(TableKey::kDown);
  EXPECT_EQ(table.CaretRow(), 150);
  EXPECT_EQ(VisibleRowNumbers(), Numbers(133, 151));
  EXPECT_LE(table.ListCount(), 100);
  for (int i = 0; i < 20; ++i) table.Key(TableKey::kPageUp);
  EXPECT_EQ(table.TopRow(), 0);
  EXPECT_EQ(VisibleRowNumbers(), Numbers(1, 19));
}

TEST_F(TableTest, ShortTablesDoNotScroll) {
  // 18 values and the append row fill the page of 19 exactly, the largest table that still fits.
  LoadCount(18);
  EXPECT_TRUE(table.AllRowsFit());
  table.Key(TableKey::kPageDown);
  table.Scroll(TableScroll::kThumb, 5);
  EXPECT_EQ(table.TopRow(), 0);
  EXPECT_EQ(table.CaretRow(), 0);
}

TEST_F(TableTest, ShiftAndCtrlKeysAndClicks) {
  LoadCount(30);
  // The two flags are Shift, then Ctrl, for Click as well as for Key.
  table.Click(2, false, false);
  EXPECT_EQ(SelectedRows(), std::vector<int>{2});
  table.Click(5, false, true);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 5}));
  EXPECT_EQ(table.AnchorRow(), 5);
  table.Click(2, false, true);  // toggles one row, leaves the others
  EXPECT_EQ(SelectedRows(), std::vector<int>{5});
  // The anchor is still 5 although row 2 was clicked since, so the range runs from 5 to 8.
  table.Click(8, true, false);  // adds anchor to row
  EXPECT_EQ(SelectedRows(), (std::vector<int>{5, 6, 7, 8}));
  table.Click(1, true, false);  // adds to the existing selection
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  table.Click(3, false, false);  // a plain click starts again
  EXPECT_EQ(SelectedRows(), std::vector<int>{3});
  table.Key(TableKey::kDown, true);
  table.Key(TableKey::kDown, true);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4, 5}));
  // Going back towards the anchor takes row 5 out again, so a Shift range shrinks as well as
  // grows.
  table.Key(TableKey::kUp, true);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4}));
  table.Key(TableKey::kDown, false, true);  // Ctrl: the caret only
  EXPECT_EQ(table.CaretRow(), 5);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4}));
  // Space adds the caret row to the selection, which is how rows reached with Ctrl get selected.
  table.Key(TableKey::kSpace);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4, 5}));

  // Shift+Down on the last value does nothing; plain Down reaches the append row.
  table.Key(TableKey::kEnd);
  table.Key(TableKey::kUp);
  EXPECT_EQ(table.CaretRow(), 29);
  // Extending stops before the append row, which holds no value.
  table.Key(TableKey::kDown, true);
  EXPECT_EQ(table.CaretRow(), 29);
  table.Key(TableKey::kDown);
  EXPECT_EQ(table.CaretRow(), 30);
  EXPECT_EQ(SelectedRows(), std::vector<int>{30});
}

TEST_F(TableTest, ClicksBelowTheLastRowAreIgnored) {
  LoadCount(3);
  table.Click(1, false, false);
  // Three values give rows 0 to 3; a click on row 10 must move neither the caret nor the
  // selection.
  table.Click(10, false, false);
  EXPECT_EQ(table.CaretRow(), 1);
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
}

TEST_F(TableTest, TypingAfterTheDataShrankUnderAScrolledTable) {
  LoadCount(150);
  table.Key(TableKey::kEnd);
  ASSERT_EQ(table.CaretRow(), 150);
  // Filter "Maximum" with maximum 50 deletes the last 100 values.
  BArray marks(stats().Size());
  ASSERT_EQ(stats().Filter(1, 0.0, 50.0, 3.0, false, &marks), 1);
  stats().ClearState(0);
  doc.Recalculate(kChangeData);
  ASSERT_EQ(stats().Size(), 50);
  // The caret stood on row 150, far past the new end. It is pulled back to the new append row, 50,
  // and the page to 51 - 19 = 32; a stale caret would make the next typed value go to a row that
  // no longer exists.
  EXPECT_EQ(table.CaretRow(), 50);
  EXPECT_EQ(table.TopRow(), 51 - 19);
  EXPECT_EQ(VisibleRowNumbers(), Numbers(33, 51));
  Type("7");
  ASSERT_EQ(stats().Size(), 51);
  EXPECT_EQ(stats().InputData(50), 7.0);
  EXPECT_EQ(table.CaretRow(), 51);
}

TEST_F(TableTest, EditorCharacterFilter) {
  struct Case {
    const char* text;
    char c;
    bool accepted;
  };
  // Each case asks whether the character may follow the text. A sign may stand at the start or
  // right after the exponent letter, that letter needs a digit before it and may come once, and a
  // point may come once and not in the exponent. Backspace passes.
  const Case cases[] = {
      {"", '-', true},     {"", '+', true},     {"5", '-', false},    {"1.5", '-', false},
      {"1.5e", '-', true}, {"1.5E", '+', true}, {"1e5", '-', false},  {"", 'e', false},
      {"-", 'e', false},   {".", 'e', false},   {"+", 'E', false},    {"5", 'e', true},
      {"-.", 'e', false},  {"-5", 'e', true},   {"5.", 'e', true},    {"1.5", 'e', true},
      {"1e", 'E', false},  {"", '.', true},     {"1.5", '.', false},  {"1e5", '.', false},
      {"12", '7', true},   {"1e", '\b', true},  {"", 'x', false},     {"1", ',', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataTableModel::AcceptsEditorChar(c.text, c.c), c.accepted)
        << '"' << c.text << "\" + '" << c.c << "'";
  }
}

TEST_F(TableTest, CommittingTexts) {
  Load({10.0, 20.0});
  // An empty editor, as Esc: nothing changes.
  table.DoubleClick();  // on row 0: the whole text, selected
  EXPECT_EQ(table.EditorText(), "10.");
  EXPECT_TRUE(table.EditorTextSelected());
  table.SetEditorText("");
  // Cleared after the load, so the later checks show what the commits alone did.
  doc.SetModifiedFlag(false);
  table.CommitEditor();
  EXPECT_EQ(Data(), (std::vector<double>{10.0, 20.0}));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  // Texts without a number and overflowing ones store nothing.
  for (const char* text : {"-", ".", "1e999"}) {
    // The failed commit closes the editor, so each text starts from a fresh one on row 0.
    table.DoubleClick();
    table.SetEditorText(text);
    table.CommitEditor();
    EXPECT_EQ(Data(), (std::vector<double>{10.0, 20.0})) << text;
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << text;
    EXPECT_EQ(boxes[0].text, "number out of allowed range ");
    EXPECT_EQ(boxes[0].caption, "INPUT ERROR");
  }
  EXPECT_FALSE(doc.IsModified());
  // "1e" stores 1, replacing the caret row's value.
  table.DoubleClick();
  // The exponent has no digits, so the number ends before the "e".
  table.SetEditorText("1e");
  table.CommitEditor();
  EXPECT_EQ(Data(), (std::vector<double>{1.0, 20.0}));
  // Replacing a value leaves the caret in place, unlike storing on the append row.
  EXPECT_EQ(table.CaretRow(), 0);

  // Insert mode: the double-click opens an empty editor and Enter inserts before the row.
  table.Key(TableKey::kInsert);
  EXPECT_TRUE(table.InsertMode());
  table.Key(TableKey::kDown);
  table.DoubleClick();
  EXPECT_EQ(table.EditorText(), "");
  table.SetEditorText("3");
  table.CommitEditor();
  EXPECT_EQ(Data(), (std::vector<double>{1.0, 3.0, 20.0}));
  // The 3 now occupies row 1 and pushed 20 down to row 2; the caret stays with the inserted value.
  EXPECT_EQ(table.CaretRow(), 1);
  EXPECT_EQ(SelectedRows(), std::vector<int>{1});
}

TEST_F(TableTest, PasteInsertsBeforeTheCaretRow) {
  table.Paste("1;2;3");
  EXPECT_EQ(Data(), (std::vector<double>{1.0, 2.0, 3.0}));
  stats().Clear();
  Load({10.0, 20.0, 30.0});
  // Puts the caret on the 20, so the pasted values land between 10 and 20 in their own order.
  table.Click(1, false, false);
  table.Paste("1;2;3");
  EXPECT_EQ(Data(), (std::vector<double>{10.0, 1.0, 2.0, 3.0, 20.0, 30.0}));
  EXPECT_EQ(table.SelectedCount(), 0);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(TableTest, PasteSkipsAnOverflowingNumberWhole) {
  // 1e400 is beyond the range of a double. The whole number is passed over, so no part of it, such
  // as the 400, is stored as a value of its own.
  table.Paste("1e400;5");
  EXPECT_EQ(Data(), std::vector<double>{5.0});
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "number out of allowed range ");
  EXPECT_EQ(boxes[0].caption, "EDIT/PASTE");
  // Signs and points without digits are skipped one character at a time;
  // a sign right after a number starts the next one. The caret stayed on
  // row 0, so they come before the 5.
  table.Paste("- . abc 2-3+.5e1");
  EXPECT_EQ(Data(), (std::vector<double>{2.0, -3.0, 5.0, 5.0}));
  // A hexadecimal prefix is no part of a number: "0x10" pastes 0 and 10.
  stats().Clear();
  // The C library's strtod would take this as hexadecimal 16, so the prefix needs its own
  // handling.
  table.Paste("0x10");
  EXPECT_EQ(Data(), (std::vector<double>{0.0, 10.0}));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(TableTest, CopyAndDelete) {
  Load({4.0, 1.5, 7.0, 8.0, 20.0, 9.0});
  table.Click(1, false, false);
  table.Click(4, false, true);
  // Each value ends with a carriage return and line feed, the last one too.
  EXPECT_EQ(table.CopyText(), "1.5\r\n20.\r\n");
  // The caret below deleted rows stays on its value.
  table.Click(5, false, true);
  table.Click(1, false, true);  // row 1 off again; caret on row 1
  table.Click(5, false, true);  // row 5 (9.0) off: caret there, rows 4 left
  EXPECT_EQ(SelectedRows(), std::vector<int>{4});
  table.Click(0, false, true);
  // Ctrl+Down carries the caret from row 0 to row 5 and leaves rows 0 and 4 selected.
  table.Key(TableKey::kDown, false, true);
  table.Key(TableKey::kDown, false, true);
  table.Key(TableKey::kDown, false, true);
  table.Key(TableKey::kDown, false, true);
  table.Key(TableKey::kDown, false, true);
  ASSERT_EQ(table.CaretRow(), 5);
  table.Key(TableKey::kDelete);
  EXPECT_EQ(Data(), (std::vector<double>{1.5, 7.0, 8.0, 9.0}));
  // Two deleted rows lay above the caret, so 5 becomes 3 and it still stands on the 9.
  EXPECT_EQ(table.CaretRow(), 3);
  EXPECT_EQ(table.ValueText(table.CaretIndex()), "9.");
  EXPECT_EQ(table.SelectedCount(), 0);
  // Cut of every row: an empty table.
  for (int i = 0; i < 4; ++i) table.SelectRow(i, true);
  table.DeleteSelected();
  EXPECT_EQ(stats().Size(), 0);
  ASSERT_EQ(table.ListCount(), 1);
  EXPECT_EQ(table.RowText(0), "1");
  EXPECT_EQ(table.CaretRow(), 0);
}

TEST_F(TableTest, CutThatCannotReachTheClipboardIsReportedAndCutsNothing) {
  Load({1.0, 2.0, 3.0});
  table.Click(1, false, false);
  std::string written;
  for (bool cut : {false, true}) {
    // A writer that returns false stands for a clipboard that refuses the text. Cut has to write
    // before it deletes, or the values would be lost here.
    table.CopySelection(cut, [](const std::string&) { return false; });
    EXPECT_EQ(Data(), (std::vector<double>{1.0, 2.0, 3.0}));
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, cut ? "EDIT/CUT" : "EDIT/COPY");
    EXPECT_EQ(boxes[0].text, "The text could not be put on the clipboard");
  }
  table.CopySelection(true, [&written](const std::string& text) {
    written = text;
    return true;
  });
  EXPECT_EQ(written, "2.\r\n");
  // Once the writer succeeds, the same cut removes row 1.
  EXPECT_EQ(Data(), (std::vector<double>{1.0, 3.0}));
  // Only the append row selected: nothing to copy, nothing written.
  table.Key(TableKey::kEnd);
  table.Key(TableKey::kSpace);
  // Emptied so that text from the cut above cannot be taken for a new write.
  written.clear();
  table.CopySelection(false, [&written](const std::string& text) {
    written = text;
    return true;
  });
  EXPECT_TRUE(written.empty());
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(TableTest, SelectionOperationsOfTheFilter) {
  LoadCount(12);
  table.SelectRow(3, true);
  table.SelectRow(7, true);
  EXPECT_EQ(table.AnchorRow(), 7);
  table.SelectRow(7, false);
  // The anchor was on the row just deselected, so it falls back to row 3, which is still selected.
  EXPECT_EQ(table.AnchorRow(), 3);
  table.ClearSelection();
  EXPECT_EQ(table.SelectedCount(), 0);
  // -1 means that there is no anchor.
  EXPECT_EQ(table.AnchorRow(), -1);
}

TEST_F(TableTest, EditingDisablesTheEditCommands) {
  LoadCount(12);
  table.Click(0, false, false);
  EXPECT_TRUE(table.EditEnabled(DataTableModel::EditCommand::kCopy, false));
  // Paste depends on the second argument, while Copy above is enabled without it.
  EXPECT_FALSE(table.EditEnabled(DataTableModel::EditCommand::kPaste, false));
  EXPECT_TRUE(table.EditEnabled(DataTableModel::EditCommand::kPaste, true));
  table.Char('1');
  // The document sees the open editor through its window, and turns its own commands off as well.
  EXPECT_TRUE(doc.GetWindow(WindowKind::kDataTable)->IsEditing());
  EXPECT_FALSE(doc.CommandEnabled(kCmdDescriptive));
  for (auto command : {DataTableModel::EditCommand::kInsert, DataTableModel::EditCommand::kCopy,
                       DataTableModel::EditCommand::kClear}) {
    // True is passed so that the open editor is the one reason left for the refusal.
    EXPECT_FALSE(table.EditEnabled(command, true));
  }
  table.CancelEditor();
  EXPECT_EQ(stats().InputData(0), 1.0);
  EXPECT_TRUE(doc.CommandEnabled(kCmdDescriptive));
  table.ClearData();
  EXPECT_EQ(stats().Size(), 0);
  // With no values left there is nothing to clear.
  EXPECT_FALSE(table.EditEnabled(DataTableModel::EditCommand::kClear, false));
}

// What saves or closes the project first stores the value still typed in
// a cell, as Enter does; meanwhile Save, Save As and Close are off.
TEST_F(TableTest, SavingOrClosingStoresTheTypedValueFirst) {
  LoadCount(12);
  doc.SetModifiedFlag(false);
  // Row 2 holds 3, the value that the typed 99 replaces.
  table.Click(2, false, false);
  ASSERT_TRUE(table.Char('9'));
  table.EditorChar('9');
  for (unsigned command : {kCmdFileClose, kCmdFileSave, kCmdFileSaveAs}) {
    EXPECT_FALSE(doc.CommandEnabled(command)) << command;
  }
  // Goes through the document, as its callers do not hold the table; the result must match
  // CommitEditor.
  doc.CommitTableEdit();
  EXPECT_FALSE(table.IsEditing());
  EXPECT_EQ(Data(), (std::vector<double>{1, 2, 99, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.CommandEnabled(kCmdFileSave));
  // Nothing typed: nothing to store.
  doc.CommitTableEdit();
  EXPECT_EQ(stats().Size(), 12);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST(LargeTable, AMillionValuesMakeAboutOneHundredRowTexts) {
  COrvantaDoc doc{&g_tableNoStore};
  for (int i = 0; i < 1000000; ++i) doc.GetTallyDoc()->Add(i);
  // Built after the values are in, so it needs no change notice to see them.
  DataTableModel table(doc);
  // Texts are made for the window's rows only, at most 100, however many values there are.
  EXPECT_LE(table.TextsMade(), 100);
  table.Scroll(TableScroll::kThumb, 500000);
  // The thumb position is taken as the new top row, whose text is one higher.
  EXPECT_EQ(table.TopRow(), 500000);
  EXPECT_EQ(table.RowText(table.TopRow() - table.WindowStart()), "500001");
  table.Key(TableKey::kEnd);
  EXPECT_EQ(table.RowText(table.ListCount() - 1), "1000001");
  // The count adds up over the table's life: at most 100 texts each for building it, for the
  // scroll and for End.
  EXPECT_LE(table.TextsMade(), 300);
}

}  // namespace
