// Saving and opening as a user meets them: Save As proposes the project's
// title as a project file's name, the open dialog has a title, a data file
// without a number opens nothing, and a project file another program
// changed since the project was opened or last saved is replaced only when
// the user says so.
#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <string>

#include "app/document/ui/projectdocument.h"
#include "statistics/tallydoc.h"
#include "tests/scenarios/guard_steps.h"
#include "tests/support/gui/expect_file.h"

namespace {

TEST_F(GuardScenario, SaveAsProposesTheProjectsTitleAsAProjectFile) {
  const std::size_t before = Projects().size();
  Command(wxID_NEW);
  ASSERT_TRUE(PumpUntil([&] { return Projects().size() == before + 1; }));
  wxWeakRef<CProjectDocument> doc = Projects().back();
  const wxString title = doc->GetUserReadableName();
  wxString proposed;
  wxTEST_DIALOG(Command(wxID_SAVEAS), ExpectFile(wxString::FromUTF8(folder + "/unused"),
                                                 [&](wxFileDialog* dialog) { proposed = dialog->GetFilename(); },
                                                 wxID_CANCEL));
  PumpPosted();
  EXPECT_EQ(proposed, title + ".ovp");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(GuardScenario, TheOpenDialogHasATitle) {
  // A file the chooser can select, then Cancel.
  const std::string there = folder + "/there.txt";
  WriteBytes(there, "1\n");
  wxString caption;
  wxTEST_DIALOG(Command(wxID_OPEN), ExpectFile(wxString::FromUTF8(there),
                                               [&](wxFileDialog* dialog) { caption = dialog->GetMessage(); },
                                               wxID_CANCEL));
  PumpPosted();
  EXPECT_EQ(caption, "Open");
}

TEST_F(GuardScenario, ADataFileWithoutANumberOpensNothing) {
  const std::string words = folder + "/words.txt";
  WriteBytes(words, "no numbers here\n");
  const std::size_t before = Projects().size();
  EXPECT_EQ(Open(words), nullptr);
  PumpPosted();
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The file holds no numbers.");
  EXPECT_EQ(Projects().size(), before) << "no empty project stays open";
}

// The project is saved; another program then writes the file. The next
// Save asks: No keeps the other program's file and the project's changes,
// Yes replaces the file. A save of a file nobody changed asks nothing.
TEST_F(GuardScenario, AFileChangedSinceItWasSavedIsReplacedOnlyWhenTheUserSaysSo) {
  const std::size_t before = Projects().size();
  Command(wxID_NEW);
  ASSERT_TRUE(PumpUntil([&] { return Projects().size() == before + 1; }));
  wxWeakRef<CProjectDocument> doc = Projects().back();
  for (int i = 1; i <= 10; ++i) doc->GetTallyDoc()->Add(i);
  doc->Modify(true);
  const std::string path = folder + "/shared.ovp";
  SaveAs(path);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->GetFilename().utf8_string(), path);
  TakeBoxes();

  // Saved again, the file as this project left it: no question.
  doc->GetTallyDoc()->Add(11);
  doc->Modify(true);
  Command(wxID_SAVE);
  PumpPosted();
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_FALSE(doc->IsModified());

  // Another program's save: other bytes, another length.
  const std::string theirs = ReadBytes(path) + "another program's tail";
  WriteBytes(path, theirs);
  doc->GetTallyDoc()->Add(12);
  doc->Modify(true);
  answers = {IDNO};
  Command(wxID_SAVE);
  PumpPosted();
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            path + "\nhas been changed since this project was opened or last saved.\nDo you want to replace it?");
  EXPECT_EQ(boxes[0].type & 0xFu, static_cast<unsigned>(MB_YESNO));
  EXPECT_EQ(ReadBytes(path), theirs) << "No keeps the other program's file";
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->IsModified());

  answers = {IDYES};
  Command(wxID_SAVE);
  PumpPosted();
  boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(ReadBytes(path), theirs) << "Yes replaces it";
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
