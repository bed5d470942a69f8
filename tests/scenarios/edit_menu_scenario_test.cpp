// The Edit menu as the menu bar shows it, with each kind of window on top:
// a command is enabled only where the window on top does something with it
// (the data table all six, a result text window Copy only, a graph, a
// picture, the viewer and no window at all none), and its items show their
// keys.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/datatable/tablemodel.h"
#include "app/document/ui/projectdocument.h"
#include "app/kit/commands.h"
#include "app/kit/ui/commandids.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/desktop/clipboard.h"
#include "statistics/tallydoc.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/expect_file.h"

namespace {

using namespace scenario;
namespace fs = std::filesystem;

const int kEditIds[] = {wxID_CUT, wxID_COPY, wxID_PASTE, kIdEditInsert, wxID_DELETE, wxID_CLEAR};

// The Edit items' enabling after the menus were updated, as the bar shows
// them: 'X' for enabled, '-' for greyed, in the menu's order Cut, Copy,
// Paste, Insert, Delete, Clear.
std::string EditEnabling() {
  CMainFrame& frame = MainFrame();
  wxMenuBar* bar = frame.GetMenuBar();
  for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) bar->GetMenu(i)->UpdateUI(&frame);
  std::string shown;
  for (int id : kEditIds) {
    wxMenuItem* item = frame.FindItemInMenuBar(id);
    shown += item != nullptr && item->IsEnabled() ? 'X' : '-';
  }
  return shown;
}

class EditMenuScenario : public ProgramWindowTest {};

TEST_F(EditMenuScenario, EditCommandsAreEnabledOnlyWhereTheyAct) {
  CProjectDocument* doc = ActiveProject();
  ASSERT_NE(doc, nullptr);
  for (int i = 1; i <= 20; ++i) doc->GetTallyDoc()->Add(i);
  doc->GetTallyDoc()->ClearState(0);
  doc->Recalculate(16);
  ASSERT_TRUE(WriteClipboardText("1 2 3"));

  char pattern[] = "/tmp/orv-edit-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  const std::string picture = folder + "/tile.bmp";
  wxImage tile(16, 12);
  tile.SetRGB(wxRect(0, 0, 16, 12), 40, 120, 200);
  ASSERT_TRUE(tile.SaveFile(picture, wxBITMAP_TYPE_BMP));

  // The data table on top, a row selected: every command acts.
  ASSERT_TRUE(RaiseWindow(WindowKind::kDataTable));
  auto* table = dynamic_cast<DataTableModel*>(doc->GetWindow(WindowKind::kDataTable));
  ASSERT_NE(table, nullptr);
  table->SelectRow(0, true);
  EXPECT_EQ(EditEnabling(), "XXXXXX") << "data table";

  // A result text window: Copy only.
  ASSERT_TRUE(MenuCommand(WxIdOfCommand(kCmdDescriptive)));
  ASSERT_TRUE(WaitUntil([] { return ActiveWindowKind() == WindowKind::kStats; }));
  EXPECT_EQ(EditEnabling(), "-X----") << "descriptive statistics";

  // A graph: none (its own Copy is in the Graphics menu).
  ASSERT_TRUE(MenuCommand(WxIdOfCommand(kCmdInputGraph)));
  ASSERT_TRUE(WaitUntil([] { return ActiveWindowKind() == WindowKind::kInputGraph; }));
  EXPECT_EQ(EditEnabling(), "------") << "input graph";

  // A picture: none.
  wxTEST_DIALOG(EXPECT_TRUE(MenuCommand(wxID_OPEN)), ExpectFile(picture));
  ASSERT_TRUE(WaitUntil([] { return static_cast<COrvantaApp*>(wxTheApp)->GetActiveBmpDoc() != nullptr; }));
  EXPECT_EQ(EditEnabling(), "------") << "picture";

  // The distribution viewer: none of the main window's.
  ASSERT_TRUE(MenuCommand(WxIdOfCommand(kCmdDistributionViewer)));
  PumpPosted();
  EXPECT_EQ(EditEnabling(), "------") << "viewer";

  // No window at all: none.
  for (wxObject* open : app->GetDocManager()->GetDocuments()) static_cast<wxDocument*>(open)->Modify(false);
  ASSERT_TRUE(app->GetDocManager()->CloseDocuments(true));
  ASSERT_TRUE(WaitUntil([this] { return app->GetDocManager()->GetDocuments().empty(); }));
  PumpPosted();
  EXPECT_EQ(EditEnabling(), "------") << "no window";

  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// Insert and Delete show their keys beside their texts, as the other Edit
// items do.
TEST_F(EditMenuScenario, EditItemsShowTheirKeys) {
  const std::map<int, std::string> lines = {
      {wxID_CUT, "Cu&t\tCtrl+X"}, {wxID_COPY, "&Copy\tCtrl+C"},  {wxID_PASTE, "&Paste\tCtrl+V"},
      {kIdEditInsert, "Insert\tIns"}, {wxID_DELETE, "Delete\tDel"}, {wxID_CLEAR, "C&lear"},
  };
  for (const auto& [id, line] : lines) {
    wxMenuItem* item = MainFrame().FindItemInMenuBar(id);
    ASSERT_NE(item, nullptr) << line;
    EXPECT_EQ(item->GetItemLabel().utf8_string(), line);
  }
}

}  // namespace
