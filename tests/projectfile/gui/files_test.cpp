// A project's File commands through the wx layer: Close asks and saves
// through the save dialog (scripted), a cancelled dialog keeps the project
// open, Save Input writes the values, a data file opens in a new project
// holding its values (made here: no window shows a project yet, so the
// screenshot shows the main window alone).
#include <gtest/gtest.h>

#include <stdlib.h>
#include <wx/filehistory.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/datatable/tablemodel.h"
#include "app/document/ui/projectdocument.h"
#include "app/projectfile/codec.h"
#include "app/projectfile/ui/filehosts.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "tests/support/gui/program_window.h"

namespace {

int g_answer = IDOK;
std::vector<MessageBoxRecord> g_boxes;
int Scripted(const char* text, const char* caption, unsigned type) {
  g_boxes.push_back({text, caption, type});
  return g_answer;
}

// The save dialog's answer: a path, or Cancel while empty; what it was asked.
std::string g_path;
std::vector<std::string> g_dialogs;
std::optional<std::string> ScriptedDialog(const SaveDialogRequest& request, const std::string&) {
  g_dialogs.push_back(std::string(request.name) + " " + request.filter);
  if (g_path.empty()) return std::nullopt;
  return g_path;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FilesWindowTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    if (wxWindow* splash = app->GetSplash()) {
      splash->Destroy();
      PumpUntil([splash] { return wxTopLevelWindows.Find(splash) == nullptr; });
    }
    m_previous = SetMessageBoxHook(Scripted);
    m_previousDialog = SetSaveDialog(ScriptedDialog);
    g_dialogs.clear();
    g_boxes.clear();
    // A folder of this test's own: window tests run side by side.
    std::string pattern = ::testing::TempDir() + "projectfile-gui-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    SetMessageBoxHook(m_previous);
    SetSaveDialog(m_previousDialog);
    ProgramWindowTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::unique_ptr<CProjectDocument> Project(std::initializer_list<double> values) {
    auto doc = std::make_unique<CProjectDocument>(app->Services());
    for (double v : values) doc->GetTallyDoc()->Add(v);
    doc->SetTitle("data");
    doc->Modify(true);
    return doc;
  }

  std::string folder;
  MessageBoxHook m_previous = nullptr;
  SaveDialogFunction m_previousDialog = nullptr;
};

TEST_F(FilesWindowTest, CloseAsksAndSavesThroughTheSaveDialog) {
  auto doc = Project({1, 2, 3, 4});
  g_answer = IDYES;
  bool closed = true;
  // Cancel in the save dialog: the project stays open and modified.
  g_path.clear();
  closed = doc->Close();
  EXPECT_FALSE(closed);
  EXPECT_TRUE(doc->IsModified());
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "Save Changes to data?");
  EXPECT_EQ(g_boxes[0].caption, "Close data");

  // OK with a name without extension: the project file gets ".ovp".
  const std::string chosen = folder + "/saved";
  g_path = chosen;
  closed = doc->Close();
  // The name proposed: the project's title as a project file's.
  EXPECT_EQ(g_dialogs, (std::vector<std::string>(2, "data.ovp Projects(*.ovp)|*.ovp")));
  EXPECT_TRUE(closed);
  const std::string written = Slurp(chosen + ".ovp");
  projectfile::ProjectImage image;
  ASSERT_EQ(projectfile::ReadProject(reinterpret_cast<const std::uint8_t*>(written.data()), written.size(), image)
                .status,
            projectfile::ReadStatus::kRead);
  EXPECT_EQ(image.values, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(doc->GetFilename().utf8_string(), chosen + ".ovp");
  EXPECT_EQ(doc->GetTitle(), "saved");
  g_answer = IDOK;
}

TEST_F(FilesWindowTest, SaveInputWritesTheValues) {
  auto doc = Project({1.5, 20, 3, 4, 5, 6, 7, 8, 9, 10});
  const std::string chosen = folder + "/input.txt";
  wxCommandEvent command(wxEVT_MENU, WxCommandId(kCmdSaveInput));
  g_path = chosen;
  doc->ProcessEvent(command);
  EXPECT_EQ(g_dialogs, std::vector<std::string>{"*.txt Text Files(*.txt)|*.txt|All files (*.*)|*.*"});
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(Slurp(chosen), "1.5\r\n20.\r\n3.\r\n4.\r\n5.\r\n6.\r\n7.\r\n8.\r\n9.\r\n10.\r\n");
  EXPECT_TRUE(doc->IsModified());
}

// The opening host of the program with a project of its own making: no
// window shows a project yet, so the project has none.
class WindowlessOpenHost : public WxOpenHost {
 public:
  WindowlessOpenHost(COrvantaDocManager& manager, const Profile* profile)
      : WxOpenHost(manager), m_profile(profile) {}
  COrvantaDoc* NewProject() override {
    doc = std::make_unique<CProjectDocument>(m_profile);
    return doc.get();
  }
  std::unique_ptr<CProjectDocument> doc;

 private:
  const Profile* m_profile;
};

TEST_F(FilesWindowTest, ADataFileOpensInANewProjectWithItsValues) {
  const std::string path = folder + "/data.txt";
  std::ofstream(path) << "x=1.5; y=-2e3\n7 8 9\n";
  WindowlessOpenHost host(*app->GetDocManager(), &app->GetCore()->GetProfile());
  ASSERT_NE(projectfile::OpenDataFile(path, host), nullptr);
  CProjectDocument& doc = *host.doc;
  tallyDoc& t = *doc.GetTallyDoc();
  ASSERT_EQ(t.Size(), 5);
  EXPECT_EQ(t.InputData(0), 1.5);
  EXPECT_EQ(t.InputData(1), -2000.0);
  EXPECT_EQ(t.InputData(4), 9.0);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle(), "data");
  EXPECT_TRUE(doc.GetFilename().empty());  // no path: the first Save asks
  EXPECT_EQ(app->GetDocManager()->GetFileHistory()->GetCount(), 0u);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_GT(DrawnScreenshot(*app->GetMainFrame(), "projectfile_data_file", 8), 8u);
}

// The program's own way in: `orvanta data.txt` opens the file through the
// document templates, and the project's data table shows the values.
TEST_F(FilesWindowTest, ADataFileOpensInTheDataTable) {
  const std::string path = folder + "/data.txt";
  std::ofstream(path) << "1.5 -2e3\n7\n";
  wxDocument* opened = app->OpenDocumentFile(wxString::FromUTF8(path));
  auto* project = dynamic_cast<CProjectDocument*>(opened);
  ASSERT_NE(project, nullptr);
  PumpUntil([project] { return project->GetWindow(WindowKind::kDataTable) != nullptr; });
  auto* table = dynamic_cast<DataTableModel*>(project->GetWindow(WindowKind::kDataTable));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Values(), 3);
  EXPECT_EQ(table->ValueText(0), "1.5");
  EXPECT_EQ(table->ValueText(2), "7.");
  EXPECT_GT(DrawnScreenshot(*app->GetMainFrame(), "projectfile_data_table", 8), 8u);
  project->Modify(false);
  project->DeleteAllViews();
}

}  // namespace
