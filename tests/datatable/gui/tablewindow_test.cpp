// The data table window in the program: File/New opens a project with its
// table; typing and Enter append a value; Copy and Paste through the
// clipboard, also with the second chords; keys reach the rows only while
// they have the focus; the Generate dialog's exchange.
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/uiaction.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/statbox.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <functional>
#include <string>
#include <vector>

#include "app/datatable/tablemodel.h"
#include "app/datatable/ui/datatablecanvas.h"
#include "app/datatable/ui/datatableview.h"
#include "app/document/ui/projectdocument.h"
#include "app/kit/ui/commandids.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/desktop/clipboard.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "tests/support/gui/guide_seen.h"
#include "tests/support/gui/program_window.h"
#include "tests/support/gui/user_input.h"

namespace {

// Answers each modal dialog with a script: it fills the dialog's fields,
// presses OK and returns the dialog's answer without showing it.
class DialogScript : public wxModalDialogHook {
 public:
  std::function<void(wxDialog&)> fill;
  int shown = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    ++shown;
    dialog->SetReturnCode(wxID_CANCEL);
    if (fill) fill(*dialog);
    return dialog->GetReturnCode();
  }
  void Exit(wxDialog*) override {}
};

void PressOk(wxDialog& dialog) {
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(&dialog);
  dialog.ProcessWindowEvent(ok);
}

void SetField(wxDialog& dialog, int id, const char* text) {
  auto* edit = wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
  ASSERT_NE(edit, nullptr) << id;
  edit->ChangeValue(text);
}

class TableWindowTest : public ProgramWindowTest {
 protected:
  // The first project of the program and its table window.
  CProjectDocument* Project(std::size_t index = 0) const {
    const wxList& docs = app->GetDocManager()->GetDocuments();
    return index < docs.size() ? dynamic_cast<CProjectDocument*>(docs[index]) : nullptr;
  }
  // The first project holding the whole numbers from 1 to 20, on which
  // every Input command is offered; null without a project.
  CProjectDocument* WholeNumbersProject() const {
    CProjectDocument* doc = Project(0);
    if (doc == nullptr) return nullptr;
    for (int i = 1; i <= 20; ++i) doc->GetTallyDoc()->Add(i);
    doc->GetTallyDoc()->ClearState(0);
    doc->Recalculate(16);
    return doc;
  }
  static CDataTableView* ViewOf(CProjectDocument* doc) {
    for (wxObject* view : doc->GetViews()) {
      if (auto* table = dynamic_cast<CDataTableView*>(view)) return table;
    }
    return nullptr;
  }
  static void Send(wxWindow* window, wxEventType type, int code) {
    wxKeyEvent key(type);
    key.m_keyCode = code;
    key.m_uniChar = static_cast<wxChar>(code);
    key.SetEventObject(window);
    window->ProcessWindowEvent(key);
  }
  static void Command(int id) { static_cast<COrvantaApp*>(wxTheApp)->GetMainFrame()->ProcessCommand(id); }
  static std::vector<double> Values(CProjectDocument* doc) {
    std::vector<double> values;
    for (int i = 0; i < doc->GetTallyDoc()->Size(); ++i) values.push_back(doc->GetTallyDoc()->InputData(i));
    return values;
  }
  // A person's click on row `visible` of the page (its value), and the wait
  // until the table has the focus with its caret there: every key sent
  // before it has been handled by then.
  static bool ClickRow(CDataTableView& view, int visible) {
    CDataTableCanvas* canvas = view.GetCanvas();
    const wxRect cell = canvas->ValueCell(visible);
    userinput::Click(*canvas, wxPoint(cell.x + 20, cell.y + cell.height / 2));
    return PumpUntil([&view, canvas, visible] {
      return wxWindow::FindFocus() == canvas && view.GetTable()->CaretRow() == view.GetTable()->TopRow() + visible;
    });
  }
};

TEST_F(TableWindowTest, FileNewOpensAProjectAndTypingAppends) {
  // The program starts with a new project showing its table; File/New adds one.
  ASSERT_NE(Project(0), nullptr);
  Command(wxID_NEW);
  PumpUntil([this] { return Project(1) != nullptr && ViewOf(Project(1)) != nullptr; });
  PumpPosted();
  CProjectDocument* doc = Project(1);
  ASSERT_NE(doc, nullptr);
  CDataTableView* view = ViewOf(doc);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(doc->GetWindow(WindowKind::kDataTable), view->GetTable());
  EXPECT_TRUE(view->GetFrame()->GetLabel().EndsWith(": Data Table")) << view->GetFrame()->GetLabel();

  CDataTableCanvas* canvas = view->GetCanvas();
  Send(canvas, wxEVT_CHAR, '5');
  ASSERT_TRUE(view->GetTable()->IsEditing());
  EXPECT_TRUE(canvas->GetEditor()->IsShown());
  EXPECT_EQ(canvas->GetEditor()->GetValue(), "5");
  // Menus see the editing table.
  EXPECT_FALSE(doc->CommandEnabled(32780));
  Send(canvas->GetEditor(), wxEVT_CHAR, WXK_RETURN);
  EXPECT_FALSE(view->GetTable()->IsEditing());
  EXPECT_FALSE(canvas->GetEditor()->IsShown());
  ASSERT_EQ(doc->GetTallyDoc()->Size(), 1);
  EXPECT_EQ(doc->GetTallyDoc()->InputData(0), 5.0);
  EXPECT_EQ(view->GetTable()->CaretRow(), 1);
  EXPECT_EQ(view->GetTable()->PointsText(), "1");
  EXPECT_TRUE(doc->IsModified());

  // A few more values so that the picture shows rows, a selection and the caret.
  for (const char* text : {"12.25", "-3e-5", "7"}) {
    Send(canvas, wxEVT_CHAR, text[0]);
    canvas->GetEditor()->ChangeValue(text);
    Send(canvas->GetEditor(), wxEVT_CHAR, WXK_RETURN);
  }
  Send(canvas, wxEVT_KEY_DOWN, WXK_UP);
  EXPECT_EQ(doc->GetTallyDoc()->Size(), 4);
  canvas->SetFocus();
  PumpUntil([canvas] { return wxWindow::FindFocus() == canvas; });
  CMainFrame* frame = app->GetMainFrame();
  EXPECT_GT(DrawnScreenshot(*frame, "datatable_window", 20), 20u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// The band's tooltips: the interval count's over its field, the point
// count's over its own, and none over the rows.
TEST_F(TableWindowTest, TheTooltipsNameTheFieldUnderThePointer) {
  CDataTableView* view = ViewOf(Project(0));
  ASSERT_NE(view, nullptr);
  CDataTableCanvas* canvas = view->GetCanvas();
  const wxString intervals = "The number of intervals used to build a histogram";
  const wxString points = "The total number of data points in the project";
  std::vector<wxString> tips;
  wxPoint overPoints;
  for (int x = 0; x < 400; ++x) {
    const wxPoint at(x, CDataTableCanvas::kBand / 2 - 2);
    const wxString tip = canvas->TipAt(at);
    if (!tip.empty() && (tips.empty() || tips.back() != tip)) tips.push_back(tip);
    if (tip == points) overPoints = at;
  }
  EXPECT_EQ(tips, (std::vector<wxString>{intervals, points}));
  const wxRect cell = canvas->ValueCell(3);
  const wxPoint overRows(cell.x + cell.width / 2, cell.y + cell.height / 2);
  EXPECT_TRUE(canvas->TipAt(overRows).empty());

  auto move = [canvas](const wxPoint& at) {
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(at);
    motion.SetEventObject(canvas);
    canvas->ProcessWindowEvent(motion);
  };
  move(overPoints);
  EXPECT_EQ(canvas->GetToolTipText(), points);
  move(overRows);
  EXPECT_EQ(canvas->GetToolTip(), nullptr);
}

TEST_F(TableWindowTest, CopyAndPasteThroughTheClipboard) {
  CProjectDocument* doc = Project(0);
  ASSERT_NE(doc, nullptr);
  CDataTableView* view = ViewOf(doc);
  ASSERT_NE(view, nullptr);
  DataTableModel& table = *view->GetTable();
  table.Paste("4 1.5 7 8 20 9");
  table.Click(1, false, false);
  table.Click(4, false, true);
  Command(wxID_COPY);
  EXPECT_EQ(ReadClipboardText().value_or("(none)"), "1.5\r\n20.\r\n");

  ASSERT_TRUE(WriteClipboardText("1;2;3"));
  table.Click(1, false, false);
  Command(wxID_PASTE);
  std::vector<double> values;
  for (int i = 0; i < doc->GetTallyDoc()->Size(); ++i) values.push_back(doc->GetTallyDoc()->InputData(i));
  EXPECT_EQ(values, (std::vector<double>{4, 1, 2, 3, 1.5, 7, 8, 20, 9}));

  // Cut takes the values away after they reached the clipboard.
  table.Click(0, false, false);
  Command(wxID_CUT);
  EXPECT_EQ(ReadClipboardText().value_or("(none)"), "4.\r\n");
  EXPECT_EQ(doc->GetTallyDoc()->Size(), 8);
  // Clear asks first: Cancel keeps the values, OK clears them.
  DialogScript question;
  question.Register();
  std::vector<std::string> asked;
  for (int answer : {wxID_CANCEL, wxID_OK}) {
    question.fill = [&asked, answer](wxDialog& dialog) {
      asked.push_back(dialog.GetTitle().utf8_string());
      wxCommandEvent press(wxEVT_BUTTON, answer);
      dialog.ProcessWindowEvent(press);
    };
    Command(wxID_CLEAR);
    EXPECT_EQ(doc->GetTallyDoc()->Size(), answer == wxID_OK ? 0 : 8);
  }
  question.Unregister();
  EXPECT_EQ(asked, (std::vector<std::string>{"Edit Clear", "Edit Clear"}));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// Ctrl+Ins copies, Shift+Del cuts and Shift+Ins pastes, as Ctrl+C, Ctrl+X
// and Ctrl+V do: never the insert-mode toggle or a deletion that bypasses
// the clipboard. The keys come as a person's, through the main window.
TEST_F(TableWindowTest, SecondClipboardChordsCopyCutAndPaste) {
  CProjectDocument* doc = Project(0);
  CDataTableView* view = doc != nullptr ? ViewOf(doc) : nullptr;
  ASSERT_NE(view, nullptr);
  DataTableModel& table = *view->GetTable();
  table.Paste("4 1.5 7");
  ASSERT_TRUE(WriteClipboardText("none yet"));
  ASSERT_TRUE(ClickRow(*view, 1));

  // Each chord is waited for until something changed; then what changed is checked.
  userinput::Press(WXK_INSERT, wxMOD_CONTROL);
  EXPECT_TRUE(PumpUntil([] { return ReadClipboardText().value_or("") != "none yet"; }));
  EXPECT_EQ(ReadClipboardText().value_or("(none)"), "1.5\r\n");
  EXPECT_EQ(Values(doc), (std::vector<double>{4, 1.5, 7}));
  EXPECT_FALSE(table.InsertMode());

  ASSERT_TRUE(WriteClipboardText("none yet"));
  userinput::Press(WXK_DELETE, wxMOD_SHIFT);
  EXPECT_TRUE(PumpUntil([doc] { return doc->GetTallyDoc()->Size() != 3; }));
  EXPECT_EQ(ReadClipboardText().value_or("(none)"), "1.5\r\n");
  EXPECT_EQ(Values(doc), (std::vector<double>{4, 7}));

  // Pasted before the caret row: row 1 (a click on another row than the
  // last, which would make a double-click and open the editor).
  ASSERT_TRUE(ClickRow(*view, 0));
  userinput::Press(WXK_INSERT, wxMOD_SHIFT);
  EXPECT_TRUE(PumpUntil([doc] { return doc->GetTallyDoc()->Size() != 2; }));
  EXPECT_EQ(Values(doc), (std::vector<double>{1.5, 4, 7}));
  EXPECT_FALSE(table.InsertMode());
  // The Ins key alone is still the insert-mode toggle.
  userinput::Press(WXK_INSERT);
  EXPECT_TRUE(PumpUntil([&table] { return table.InsertMode(); }));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// Keys reach the table's rows only while they have the focus: typed over
// the binned data window, or into the table's read-only interval count,
// 9 and Enter change nothing; over the rows they replace the caret's value.
TEST_F(TableWindowTest, KeysReachTheRowsOnlyWhileTheyHaveTheFocus) {
  CProjectDocument* doc = Project(0);
  CDataTableView* view = doc != nullptr ? ViewOf(doc) : nullptr;
  ASSERT_NE(view, nullptr);
  CDataTableCanvas* canvas = view->GetCanvas();
  view->GetTable()->Paste("4.8 5 6 7 8 9 10 11 12 13 14");
  const std::vector<double> before = Values(doc);
  ASSERT_TRUE(ClickRow(*view, 0));

  Command(WxIdOfCommand(kCmdBinnedData));
  ProjectView* binned = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (binned = doc->GetWindow(WindowKind::kBinned)) != nullptr; }));
  wxWindow* report = app->GetMainFrame()->GetActiveChild()->GetChildren().GetFirst()->GetData();
  ASSERT_TRUE(PumpUntil([report] { return report->IsShownOnScreen(); }));
  userinput::Click(*report, wxPoint(100, 40));
  ASSERT_TRUE(PumpUntil([report] { return wxWindow::FindFocus() == report; }));
  userinput::Type("9");
  userinput::Press(WXK_RETURN);

  // The table again, its interval count clicked.
  view->GetTable()->Raise();
  ASSERT_TRUE(PumpUntil([canvas] { return canvas->IsShownOnScreen(); }));
  const wxRect box = canvas->CountBox(CDataTableCanvas::FocusPart::kIntervals);
  userinput::Click(*canvas, wxPoint(box.x + box.width / 2, box.y + box.height / 2));
  ASSERT_TRUE(PumpUntil([canvas] {
    return wxWindow::FindFocus() == canvas && canvas->GetFocusPart() == CDataTableCanvas::FocusPart::kIntervals;
  }));
  userinput::Type("9");
  userinput::Press(WXK_RETURN);
  // Row 3 clicked: the keys before it were handled by then.
  ASSERT_TRUE(ClickRow(*view, 2));
  EXPECT_FALSE(view->GetTable()->IsEditing());
  EXPECT_EQ(Values(doc), before);

  // Over the rows the same keys replace the value of the caret row.
  ASSERT_TRUE(ClickRow(*view, 0));
  userinput::Type("9");
  userinput::Press(WXK_RETURN);
  EXPECT_TRUE(PumpUntil([doc] { return doc->GetTallyDoc()->InputData(0) == 9.0; }));
  EXPECT_EQ(doc->GetTallyDoc()->Size(), static_cast<int>(before.size()));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// Alt and a menu's letter open that menu of the main window while the
// table holds the focus, over its rows, its interval count and while a
// cell is edited, as from any other window.
TEST_F(TableWindowTest, AltAndAMenusLetterOpenTheMenuFromTheTable) {
  CProjectDocument* doc = Project(0);
  CDataTableView* view = doc != nullptr ? ViewOf(doc) : nullptr;
  ASSERT_NE(view, nullptr);
  CDataTableCanvas* canvas = view->GetCanvas();
  view->GetTable()->Paste("4.8 5 6 7 8 9 10 11 12 13 14");
  CMainFrame* frame = app->GetMainFrame();
  wxMenu* opened = nullptr;
  frame->Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
    opened = event.GetMenu();
    event.Skip();
  });
  auto menuTitled = [frame](const char* title) { return frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu(title)); };

  struct Case {
    const char* where;
    int letter;
    const char* menu;
  };
  for (const Case& c : {Case{"rows", 'F', "File"}, Case{"intervals", 'I', "Input"}, Case{"editor", 'S', "Statistics"}}) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(ClickRow(*view, 0));
    const std::string where = c.where;
    if (where == "intervals") {
      const wxRect box = canvas->CountBox(CDataTableCanvas::FocusPart::kIntervals);
      userinput::Click(*canvas, wxPoint(box.x + box.width / 2, box.y + box.height / 2));
      ASSERT_TRUE(PumpUntil([canvas] { return canvas->GetFocusPart() == CDataTableCanvas::FocusPart::kIntervals; }));
    } else if (where == "editor") {
      userinput::Type("7");
      ASSERT_TRUE(PumpUntil([canvas] {
        return wxWindow::FindFocus() == canvas->GetEditor() && canvas->GetEditor()->GetValue().Contains("7");
      }));
    }
    const wxString typed = canvas->GetEditor()->GetValue();
    opened = nullptr;
    userinput::Press(c.letter, wxMOD_ALT);
    EXPECT_TRUE(PumpUntil([&] { return opened != nullptr; })) << "no menu opened";
    EXPECT_EQ(opened, menuTitled(c.menu));
    // Escape closes the menu again; the table's own keys are untouched.
    userinput::Press(WXK_ESCAPE);
    PumpPosted();
    if (where == "editor") {
      EXPECT_EQ(canvas->GetEditor()->GetValue(), typed);
      view->GetTable()->CancelEditor();
    }
  }
  EXPECT_EQ(doc->GetTallyDoc()->Size(), 11);
}

// The Edit menu names Ins and Del beside Insert and Delete; the keys stay
// the rows' own: in a count's box they do nothing, over the rows Del deletes
// the selected row once and Ins turns insert mode on once.
// A person points at a toolbar button (its prompt shows in the status bar),
// then walks the menus with the keys: once the menus close the status bar
// says "Ready" again, not the prompt it showed before they opened.
TEST_F(TableWindowTest, TheStatusBarSaysReadyOnceTheMenusClose) {
  CProjectDocument* doc = Project(0);
  CDataTableView* view = doc != nullptr ? ViewOf(doc) : nullptr;
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(ClickRow(*view, 0));
  CMainFrame* frame = app->GetMainFrame();
  int open = 0;
  frame->Bind(wxEVT_MENU_OPEN, [&open](wxMenuEvent& event) {
    ++open;
    event.Skip();
  });
  frame->Bind(wxEVT_MENU_CLOSE, [&open](wxMenuEvent& event) {
    --open;
    event.Skip();
  });
  auto status = [frame] { return frame->GetStatusBar()->GetStatusText(0); };
  wxAuiToolBar* bar = frame->GetToolbar(0);
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->GetToolCount(), 0u);
  wxAuiToolBarItem* tool = bar->FindToolByIndex(0);
  for (int across : {0, 1, 3}) {
    SCOPED_TRACE(across);
    wxUIActionSimulator person;
    // The pointer onto the button where it is now, and onto it again (a
    // pixel aside, so that it moves) while its prompt has not shown: on a
    // busy machine the bars may still be finding their places when it
    // first arrives, or a calculation may hold the status bar, and only
    // the pointer's moves show the prompt, as for a person who points again.
    int looks = 0;
    const auto pointAt = [&] {
      const wxRect place = bar->GetToolRect(tool->GetId());
      const int aside = (looks / 25) % 2;
      person.MouseMove(bar->ClientToScreen(
          wxPoint(place.x + place.width / 2 + aside, place.y + place.height / 2)));
    };
    pointAt();
    ASSERT_TRUE(PumpUntil([&] {
      if (status() == tool->GetLongHelp()) return true;
      if (++looks % 25 == 0) pointAt();
      return false;
    })) << "the button's prompt; the status bar says \"" << status() << "\"";
    userinput::Press('F', wxMOD_ALT);
    ASSERT_TRUE(PumpUntil([&] { return open > 0; })) << "no menu opened";
    userinput::Press(WXK_DOWN);
    // On to the menus on the right, an item of each highlighted.
    for (int k = 0; k < across; ++k) {
      userinput::Press(WXK_RIGHT);
      userinput::Press(WXK_DOWN);
    }
    PumpPosted();
    userinput::Press(WXK_ESCAPE);
    userinput::Press(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return open <= 0; })) << "the menus stayed open";
    PumpPosted();
    EXPECT_EQ(status(), "Ready");
    open = 0;
    // The pointer away and back, for the next round.
    person.MouseMove(view->GetCanvas()->GetScreenRect().GetBottomRight() - wxPoint(10, 10));
    PumpUntil([&] { return status() == "Ready"; });
  }
}

TEST_F(TableWindowTest, InsAndDelActOnTheRowsOnly) {
  CProjectDocument* doc = Project(0);
  CDataTableView* view = doc != nullptr ? ViewOf(doc) : nullptr;
  ASSERT_NE(view, nullptr);
  CDataTableCanvas* canvas = view->GetCanvas();
  DataTableModel& table = *view->GetTable();
  table.Paste("1 2 3 4 5 6 7 8 9 10 11");
  ASSERT_TRUE(ClickRow(*view, 1));
  ASSERT_EQ(table.SelectedCount(), 1);
  const std::vector<double> before = Values(doc);

  const wxRect box = canvas->CountBox(CDataTableCanvas::FocusPart::kPoints);
  userinput::Click(*canvas, wxPoint(box.x + box.width / 2, box.y + box.height / 2));
  ASSERT_TRUE(PumpUntil([canvas] { return canvas->GetFocusPart() == CDataTableCanvas::FocusPart::kPoints; }));
  userinput::Press(WXK_DELETE);
  userinput::Press(WXK_INSERT);
  // A click on the same row: the keys before it were handled by then.
  ASSERT_TRUE(ClickRow(*view, 1));
  EXPECT_EQ(Values(doc), before);
  EXPECT_FALSE(table.InsertMode());

  userinput::Press(WXK_INSERT);
  userinput::Press(WXK_DELETE);
  std::vector<double> after = before;
  after.erase(after.begin() + 1);
  EXPECT_TRUE(PumpUntil([&] { return Values(doc) == after; }));
  PumpPosted();
  EXPECT_EQ(Values(doc), after);
  EXPECT_TRUE(table.InsertMode());
}

TEST_F(TableWindowTest, GenerateDialogRefusesAFractionForAnIntegerParameter) {
  CProjectDocument* doc = Project(0);
  ASSERT_NE(doc, nullptr);
  DialogScript script;
  script.Register();
  script.fill = [&](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle(), "Generate");
    auto* names = wxDynamicCast(dialog.FindWindow(1019), wxChoice);
    ASSERT_NE(names, nullptr);
    names->SetStringSelection("Binomial");
    wxCommandEvent chosen(wxEVT_CHOICE, 1019);
    chosen.SetEventObject(names);
    names->ProcessWindowEvent(chosen);
    SetField(dialog, 1021, "2.5");
    PressOk(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL) << "the dialog stays open";
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please enter an integer.");
    // "Default" keeps stream 0 in its field, so OK passes.
    SetField(dialog, 1021, "10");
    SetField(dialog, 1031, "30");
    PressOk(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
  };
  Command(WxCommandId(32777));
  script.Unregister();
  EXPECT_EQ(script.shown, 1);
  EXPECT_EQ(doc->GetTallyDoc()->Size(), 30);
  for (int i = 0; i < 30; ++i) {
    const double x = doc->GetTallyDoc()->InputData(i);
    EXPECT_TRUE(x >= 0 && x <= 10 && x == static_cast<int>(x)) << x;
  }
}

// Each Input dialog, opened from the Input menu on a small project, as the
// screen shows it: the picture is the dialog named, once it has painted.
TEST_F(TableWindowTest, EachInputDialogOpensFromTheInputMenu) {
  CProjectDocument* doc = WholeNumbersProject();
  ASSERT_NE(doc, nullptr);
  CMainFrame* frame = static_cast<COrvantaApp*>(wxTheApp)->GetMainFrame();
  wxMenuBar* bar = frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  const int where = bar->FindMenu("Input");
  ASSERT_NE(where, wxNOT_FOUND);
  wxMenu* input = bar->GetMenu(static_cast<std::size_t>(where));
  struct InputDialogCase {
    int id;
    const char* caption;
    const char* shot;
  };
  const InputDialogCase cases[] = {
      {WxCommandId(32777), "Generate", "datatable_input_generate"},
      {WxCommandId(32776), "Repopulate", "datatable_input_repopulate"},
      {WxCommandId(32775), "Filter", "datatable_input_filter"},
      {WxCommandId(32773), "Operate", "datatable_input_operate"},
      {WxCommandId(32774), "Transform", "datatable_input_transform"},
      {WxCommandId(32771), "Options", "datatable_input_options"},
  };
  DialogScript script;
  script.Register();
  for (const InputDialogCase& c : cases) {
    SCOPED_TRACE(c.caption);
    wxMenuItem* item = input->FindChildItem(c.id);
    ASSERT_NE(item, nullptr) << "on the Input menu";
    frame->DoMenuUpdates(input);
    EXPECT_TRUE(item->IsEnabled());
    std::size_t colours = 0;
    script.fill = [&](wxDialog& dialog) {
      dialog.Show();
      colours = DrawnScreenshot(dialog, c.shot, 8, c.caption);
      dialog.Hide();
    };
    const int before = doc->GetTallyDoc()->Size();
    Command(c.id);
    EXPECT_GT(colours, 8u) << "the dialog is drawn";
    // Left with Cancel: the data are as they were.
    EXPECT_EQ(doc->GetTallyDoc()->Size(), before);
  }
  script.Unregister();
  EXPECT_EQ(script.shown, 6);
  TakeRecordedMessageBoxes();  // Generate's warning that values are added
}

// Ten million values: the point count fits its box on the screen, clear of
// its label.
TEST_F(TableWindowTest, TheCountOfTenMillionPointsFitsItsBox) {
  CProjectDocument* doc = Project(0);
  ASSERT_NE(doc, nullptr);
  for (int i = 0; i < 10000000; ++i) doc->GetTallyDoc()->Add(i % 1000);
  doc->Recalculate(16);
  CDataTableView* view = ViewOf(doc);
  ASSERT_NE(view, nullptr);
  CDataTableCanvas* canvas = view->GetCanvas();
  PumpPosted();
  ASSERT_EQ(view->GetTable()->PointsText(), "10000000");
  const wxRect box = canvas->CountBox(CDataTableCanvas::FocusPart::kPoints);
  const int text = canvas->GetTextExtent(wxString::FromUTF8(view->GetTable()->PointsText())).x;
  EXPECT_LE(text + 8, box.width) << "the count " << text << " px wide in a box of " << box.width;
  const wxRect intervals = canvas->CountBox(CDataTableCanvas::FocusPart::kIntervals);
  EXPECT_LT(intervals.GetRight() + canvas->GetTextExtent("Points:").x, box.x) << "the label clear of the box before";
  EXPECT_GT(DrawnScreenshot(*canvas, "datatable_ten_million_points", 4), 4u);
}

// Repopulate's two bounds stand in their captioned group.
TEST_F(TableWindowTest, RepopulateGroupsTheKnownBounds) {
  ASSERT_NE(WholeNumbersProject(), nullptr);
  DialogScript script;
  script.Register();
  wxString caption;
  std::vector<wxString> inside;
  script.fill = [&](wxDialog& dialog) {
    dialog.Show();
    PumpUntil([&dialog] { return dialog.IsShownOnScreen(); });
    dialog.Layout();
    for (wxWindow* child : dialog.GetChildren()) {
      auto* box = dynamic_cast<wxStaticBox*>(child);
      if (box == nullptr) continue;
      caption = box->GetLabel();
      const wxRect area = box->GetScreenRect();
      std::function<void(wxWindow*)> visit = [&](wxWindow* window) {
        for (wxWindow* w : window->GetChildren()) {
          if (auto* check = dynamic_cast<wxCheckBox*>(w); check != nullptr && area.Contains(check->GetScreenRect())) {
            inside.push_back(check->GetLabel());
          }
          visit(w);
        }
      };
      visit(&dialog);
    }
    dialog.Hide();
  };
  Command(WxCommandId(32776));
  script.Unregister();
  ASSERT_EQ(script.shown, 1);
  EXPECT_EQ(caption, "Known Bounds Of Data");
  EXPECT_EQ(inside, (std::vector<wxString>{"Lower Bound", "Upper Bound"}));
}

// The Help button of each Input dialog and of Edit Clear's question opens
// the user guide at the dialog's own part of the Input page, over the
// dialog, which waits for it.
TEST_F(TableWindowTest, EachInputDialogsHelpOpensTheGuideAtItsPage) {
  CProjectDocument* doc = WholeNumbersProject();
  ASSERT_NE(doc, nullptr);
  struct HelpCase {
    int id;
    const char* caption;
    const char* anchor;
    const char* heading;
  };
  const HelpCase cases[] = {
      {WxCommandId(32777), "Generate", "generate", "Input, Generate..."},
      {WxCommandId(32776), "Repopulate", "repopulate", "Input, Repopulate..."},
      {WxCommandId(32775), "Filter", "filter", "Input, Filter..."},
      {WxCommandId(32773), "Operate", "operate", "Input, Operate..."},
      {WxCommandId(32774), "Transform", "transform", "Input, Transform..."},
      {WxCommandId(32771), "Options", "options", "Input, Options..."},
      {wxID_CLEAR, "Edit Clear", "clear", "Edit, Clear"},
  };
  DialogScript script;
  script.Register();
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.caption);
    std::vector<std::string> shown;
    GuideSeen guide;
    script.fill = [&](wxDialog& dialog) {
      shown.push_back(dialog.GetTitle().utf8_string());
      if (guide.Read(&dialog)) {
        EXPECT_EQ(guide.overCaption, c.caption) << "over the dialog";
        return;
      }
      auto* help = wxDynamicCast(dialog.FindWindow(wxID_HELP), wxButton);
      ASSERT_NE(help, nullptr);
      EXPECT_TRUE(help->IsEnabled());
      wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
      click.SetEventObject(help);
      help->ProcessWindowEvent(click);
    };
    const int before = doc->GetTallyDoc()->Size();
    Command(c.id);
    EXPECT_EQ(shown, (std::vector<std::string>{c.caption, "Orvanta Help"}));
    EXPECT_EQ(guide.File(), "input.html") << guide.page;
    EXPECT_EQ(guide.anchor, c.anchor);
    EXPECT_TRUE(guide.text.Contains(c.heading)) << guide.text;
    // The dialog was left with Cancel: the data are as they were.
    EXPECT_EQ(doc->GetTallyDoc()->Size(), before);
  }
  script.Unregister();
  TakeRecordedMessageBoxes();  // Generate's warning that values are added
}

}  // namespace

namespace {

TEST_F(TableWindowTest, PrintPreviewShowsTheTable) {
  CProjectDocument* doc = Project(0);
  ASSERT_NE(doc, nullptr);
  CDataTableView* view = ViewOf(doc);
  ASSERT_NE(view, nullptr);
  for (int i = 1; i <= 250; ++i) doc->GetTallyDoc()->Add(i * 0.5);
  doc->GetTallyDoc()->ClearState(0);
  doc->Recalculate(16);
  // File/Print Preview of the project on its table window.
  doc->COrvantaDoc::PrintPreview(doc->GetWindow(WindowKind::kDataTable));
  wxFrame* preview = nullptr;
  PumpUntil([&preview] {
    for (wxWindow* w : wxTopLevelWindows) {
      if (w->IsKindOf(wxCLASSINFO(wxPreviewFrame))) preview = static_cast<wxFrame*>(w);
    }
    return preview != nullptr;
  });
  ASSERT_NE(preview, nullptr);
  // The picture is the preview's, its page drawn on its canvas.
  wxWindow* canvas = nullptr;
  for (wxWindow* child : preview->GetChildren()) {
    if (dynamic_cast<wxPreviewCanvas*>(child) != nullptr) canvas = child;
  }
  ASSERT_NE(canvas, nullptr);
  // Titled after the table's window.
  const wxString title = view->GetFrame()->GetLabel();
  EXPECT_FALSE(title.empty());
  EXPECT_GT(DrawnScreenshot(*preview, "datatable_print_preview", 10, title, canvas), 10u);
  preview->Close(true);
  PumpUntil([preview] { return wxTopLevelWindows.Find(preview) == nullptr; });
}

}  // namespace
