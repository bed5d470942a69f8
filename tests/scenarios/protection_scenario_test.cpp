// The user's protection, the way a user meets it: a save that fails half
// way keeps the old project file byte for byte and the project open with
// its windows; closing a modified project asks, and Cancel keeps it; a
// damaged project file is refused as "invalid file", opens nothing and
// stays off the recent-file list.
#include <gtest/gtest.h>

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
#include "app/document/ui/projectdocument.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/expect_dialog.h"
#include "tests/scenarios/guard_steps.h"
#include "tests/support/file_size_limit.h"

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
    Command(WxIdOfDocumentCommand(kDocCmdDescriptive));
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
    wxTEST_DIALOG(Command(WxIdOfDocumentCommand(kDocCmdInputOperate)), ExpectDialog([value](wxDialog* dialog) {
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
