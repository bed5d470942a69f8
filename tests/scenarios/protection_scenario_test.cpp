// The user's protection, the way a user meets it: a save that fails half
// way keeps the old project file byte for byte and the project open with
// its windows; closing a modified project asks, and Cancel keeps it; a
// value typed in the data table is never left behind by Save or Close, and
// closing the table closes only its window; a damaged project file is
// refused as "invalid file", opens nothing and stays off the recent-file
// list.
#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/datatable/inputcommands.h"
#include "app/datatable/tablemodel.h"
#include "app/datatable/ui/datatablecanvas.h"
#include "app/datatable/ui/datatableview.h"
#include "app/document/ui/projectdocument.h"
#include "app/kit/ui/commandids.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/expect_dialog.h"
#include "tests/scenarios/guard_steps.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/gui/user_input.h"

namespace {

namespace fs = std::filesystem;

constexpr int kValues = 200;

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class ProtectionScenario : public GuardScenario {
 protected:
  // A data file of `kValues` values opened with File/Open, its descriptive
  // statistics shown, and saved with Save As as <folder>/kept.ovp.
  void OpenSavedProject() {
    const std::string data = folder + "/kept.txt";
    {
      std::ofstream out(data);
      for (int i = 1; i <= kValues; ++i) out << 0.5 * i + (i % 7) << "\n";
    }
    doc = Open(data);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->GetTallyDoc()->Size(), kValues);
    Command(WxIdOfCommand(kCmdDescriptive));
    ASSERT_TRUE(PumpUntil([this] { return doc->GetWindow(WindowKind::kStats) != nullptr; }));
    project = folder + "/kept.ovp";
    SaveAs(project);
    ASSERT_TRUE(TakeBoxes().empty());
    ASSERT_EQ(doc->GetFilename().utf8_string(), project);
    ASSERT_FALSE(doc->IsModified());
    saved = ReadBytes(project);
    ASSERT_GT(saved.size(), 1000u);
  }

  // Input/Operate: adds `value` to every value.
  void AddToEveryValue(const char* value) {
    wxTEST_DIALOG(Command(WxIdOfCommand(kCmdInputOperate)), ExpectDialog([value](wxDialog* dialog) {
                    EXPECT_EQ(dialog->GetTitle(), "Operate");
                    for (wxWindow* child : dialog->GetChildren()) {
                      if (auto* operations = dynamic_cast<wxRadioBox*>(child)) operations->SetSelection(0);
                    }
                    auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(kFieldOperateValue));
                    EXPECT_NE(edit, nullptr);
                    if (edit == nullptr) return static_cast<int>(wxID_CANCEL);
                    edit->ChangeValue(value);
                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                    ok.SetEventObject(dialog);
                    dialog->ProcessWindowEvent(ok);
                    return dialog->GetReturnCode();
                  }));
    PumpPosted();
  }

  // The project's window of `kind` (null: none open).
  wxView* ViewOf(WindowKind kind) const {
    for (wxObject* object : doc->GetViews()) {
      if (auto* table = dynamic_cast<CDataTableView*>(object)) {
        if (kind == WindowKind::kDataTable) return table;
      } else if (auto* view = dynamic_cast<ProjectView*>(object); view != nullptr && view->Kind() == kind) {
        return dynamic_cast<wxView*>(object);
      }
    }
    return nullptr;
  }
  CDataTableView* Table() const { return dynamic_cast<CDataTableView*>(ViewOf(WindowKind::kDataTable)); }

  // A person types `text` over the value of row 1 of the data table: a
  // click on it and the keys, until the cell's editor holds the text.
  void TypeOverFirstRow(const char* text) {
    ASSERT_TRUE(scenario::RaiseWindow(WindowKind::kDataTable));
    CDataTableCanvas* canvas = Table()->GetCanvas();
    ASSERT_TRUE(PumpUntil([canvas] { return canvas->IsShownOnScreen(); }));
    const wxRect cell = canvas->ValueCell(0);
    userinput::Click(*canvas, wxPoint(cell.x + 20, cell.y + cell.height / 2));
    ASSERT_TRUE(PumpUntil([canvas] { return wxWindow::FindFocus() == canvas; }));
    userinput::Type(text);
    ASSERT_TRUE(PumpUntil([canvas, text] { return canvas->GetEditor()->GetValue() == text; }));
  }

  // Closes the project's window of `kind` as the close button on its tab does.
  void CloseTab(WindowKind kind) {
    wxView* view = ViewOf(kind);
    ASSERT_NE(view, nullptr);
    wxAuiMDIClientWindow* tabs = scenario::MainFrame().GetClientWindow();
    const int page = tabs->GetPageIndex(view->GetFrame());
    ASSERT_NE(page, wxNOT_FOUND);
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, tabs->GetId());
    close.SetSelection(page);
    close.SetEventObject(tabs);
    tabs->GetEventHandler()->ProcessEvent(close);
    PumpPosted();
  }

  // The project is open with its data table and statistics windows.
  void ExpectStillOpen() {
    ASSERT_TRUE(doc) << "the project closed";
    EXPECT_EQ(doc->GetTallyDoc()->Size(), kValues);
    EXPECT_NE(doc->GetWindow(WindowKind::kDataTable), nullptr);
    EXPECT_NE(doc->GetWindow(WindowKind::kStats), nullptr);
  }

  wxWeakRef<CProjectDocument> doc;
  std::string project;
  std::string saved;  // the bytes of the project file as first saved
};

TEST_F(ProtectionScenario, ASaveThatFailsKeepsTheOldFileAndTheProject) {
  OpenSavedProject();
  AddToEveryValue("10");
  ASSERT_EQ(doc->GetTallyDoc()->InputData(0), 0.5 + 1 + 10);
  ASSERT_TRUE(doc->IsModified());

  // File/Save with room for only a part of the file.
  {
    FileSizeLimit limit(saved.size() / 4);
    ASSERT_TRUE(limit.applied);
    Command(wxID_SAVE);
  }
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "disk full");
  EXPECT_EQ(boxes[0].caption, "FILE ERROR");
  EXPECT_TRUE(ReadBytes(project) == saved) << "the old project file changed";
  EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"kept.txt", "kept.ovp"})) << "a temporary file was left";
  ExpectStillOpen();
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetFilename().utf8_string(), project);
  EXPECT_GT(ShootMainWindow("protect-save-failed"), 8u);

  // With room again the same command saves the changed values.
  Command(wxID_SAVE);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_NE(ReadBytes(project), saved);
  EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"kept.txt", "kept.ovp"}));
}

TEST_F(ProtectionScenario, ClosingAModifiedProjectAsksAndCancelKeepsIt) {
  OpenSavedProject();
  AddToEveryValue("10");
  ASSERT_TRUE(doc->IsModified());

  // File/Close asks; Cancel keeps the project open and modified.
  answers = {IDCANCEL};
  Command(wxID_CLOSE);
  PumpPosted();
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Save Changes to kept?");
  EXPECT_EQ(boxes[0].caption, "Close kept");
  EXPECT_EQ(boxes[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
  ExpectStillOpen();
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetTallyDoc()->InputData(0), 0.5 + 1 + 10);
  EXPECT_GT(ShootMainWindow("protect-close-asked"), 8u);

  // Asked again, No closes it without writing.
  answers = {IDNO};
  Command(wxID_CLOSE);
  EXPECT_TRUE(PumpUntil([this] { return !doc; }));
  boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Save Changes to kept?");
  EXPECT_TRUE(ReadBytes(project) == saved);
}

// A value typed in a cell waits there until its edit ends: meanwhile Save,
// Save As and Close are disabled and Ctrl+S writes nothing; once Enter has
// stored it, Save writes it into the file.
TEST_F(ProtectionScenario, SaveAndCloseWaitForTheTypedValue) {
  OpenSavedProject();
  AddToEveryValue("10");
  ASSERT_TRUE(doc->IsModified());
  const double second = doc->GetTallyDoc()->InputData(1);
  TypeOverFirstRow("99");
  for (int id : {wxID_SAVE, wxID_SAVEAS, wxID_CLOSE}) EXPECT_FALSE(scenario::MenuCommand(id)) << id;
  userinput::Press('s', wxMOD_CONTROL);
  userinput::Press(WXK_RETURN);
  ASSERT_TRUE(PumpUntil([this] { return !Table()->GetTable()->IsEditing(); }));
  PumpPosted();
  EXPECT_TRUE(ReadBytes(project) == saved) << "written while the value waited in the editor";
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetTallyDoc()->InputData(0), 99.0);

  Command(wxID_SAVE);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_FALSE(doc->IsModified());
  CProjectDocument* reopened = Open(project);
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->GetTallyDoc()->Size(), kValues);
  EXPECT_EQ(reopened->GetTallyDoc()->InputData(0), 99.0);
  EXPECT_EQ(reopened->GetTallyDoc()->InputData(1), second);
  EXPECT_TRUE(TakeBoxes().empty());
}

// Closing the data table's tab closes that window only: no question, and
// the project stays modified. A value still typed in the table is stored
// first, also when the main window closes. The project's last window asks,
// and Cancel keeps the project with its change.
TEST_F(ProtectionScenario, ClosingTheTableClosesOnlyItsWindow) {
  OpenSavedProject();
  TypeOverFirstRow("99");

  // The main window's close stores the typed value, then asks; Cancel keeps everything open.
  answers = {IDCANCEL};
  scenario::MainFrame().Close();
  PumpPosted();
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Save Changes to kept?");
  ExpectStillOpen();
  EXPECT_FALSE(Table()->GetTable()->IsEditing());
  EXPECT_EQ(doc->GetTallyDoc()->InputData(0), 99.0);
  EXPECT_TRUE(doc->IsModified());

  CloseTab(WindowKind::kDataTable);
  ASSERT_TRUE(doc) << "the project closed with its table";
  EXPECT_TRUE(PumpUntil([this] { return doc->GetWindow(WindowKind::kDataTable) == nullptr; }));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_NE(doc->GetWindow(WindowKind::kStats), nullptr);

  // The last window asks for the whole project; Cancel keeps it with its change.
  answers = {IDCANCEL};
  CloseTab(WindowKind::kStats);
  boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Save Changes to kept?");
  ASSERT_TRUE(doc) << "Cancel closed the project";
  EXPECT_NE(doc->GetWindow(WindowKind::kStats), nullptr);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetTallyDoc()->InputData(0), 99.0);
  EXPECT_GT(ShootMainWindow("protect-table-closed"), 8u);

  // Asked again, No ends the project and leaves its file as it was.
  answers = {IDNO};
  CloseTab(WindowKind::kStats);
  EXPECT_TRUE(PumpUntil([this] { return !doc; }));
  boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(ReadBytes(project) == saved);
}

TEST_F(ProtectionScenario, ADamagedProjectFileIsRefusedAndOpensNothing) {
  OpenSavedProject();
  wxFileHistory& history = *app->GetDocManager()->GetFileHistory();
  ASSERT_EQ(history.GetCount(), 1u);
  const std::size_t projects = Projects().size();

  // A copy cut short, and one whose count of fitting choices (after the
  // 16-byte header) was overwritten.
  const std::string cut = folder + "/cut.ovp";
  WriteBytes(cut, saved.substr(0, saved.size() / 2));
  std::string overwritten = saved;
  overwritten.replace(16, 4, "\xff\xff\xff\x7f");
  const std::string changed = folder + "/changed.ovp";
  WriteBytes(changed, overwritten);
  for (const std::string& path : {cut, changed}) {
    EXPECT_EQ(Open(path), nullptr) << path;
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << path;
    EXPECT_EQ(boxes[0].text, "invalid file");
    EXPECT_EQ(boxes[0].caption, "FILE ERROR");
    EXPECT_EQ(Projects().size(), projects) << path;
    ASSERT_EQ(history.GetCount(), 1u) << path << " joined the recent-file list";
    EXPECT_EQ(history.GetHistoryFile(0).utf8_string(), project);
  }
  ExpectStillOpen();
  EXPECT_GT(ShootMainWindow("protect-damaged"), 8u);

  // The saved project itself damaged meanwhile: its recent-file entry is
  // refused the same way and leaves the list.
  WriteBytes(project, saved.substr(0, saved.size() - 1));
  Command(wxID_FILE1);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "invalid file");
  EXPECT_EQ(Projects().size(), projects);
  EXPECT_EQ(history.GetCount(), 0u);
}

}  // namespace
