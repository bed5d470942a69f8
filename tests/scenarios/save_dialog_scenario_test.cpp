// The save dialog's question, the way a user meets it: Save As with the
// name "p1" while p1.ovp exists asks before replacing p1.ovp (the final
// name, with the extension the dialog adds); No keeps the old file and shows
// the dialog again, Yes replaces it.
#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <string>

#include "app/document/ui/projectdocument.h"
#include "tests/scenarios/guard_steps.h"
#include "tests/support/gui/expect_file.h"

namespace {

TEST_F(GuardScenario, SaveAsAsksBeforeItReplacesTheFinalFileAndNoKeepsIt) {
  const std::size_t before = Projects().size();
  Command(wxID_NEW);
  ASSERT_TRUE(PumpUntil([&] { return Projects().size() == before + 1; }));
  wxWeakRef<CProjectDocument> doc = Projects().back();
  const std::string chosen = folder + "/p1";
  const std::string kept = chosen + ".ovp";
  const std::string old = "a project of the user's, kept";
  WriteBytes(kept, old);

  // "p1" in the dialog: asked about p1.ovp; No shows the dialog again on
  // that name, where the user cancels.
  answers = {IDNO};
  wxString shownAgain;
  wxTEST_DIALOG(Command(wxID_SAVEAS), ExpectFile(wxString::FromUTF8(chosen)),
                ExpectFile(wxString::FromUTF8(chosen), [&](wxFileDialog* dialog) { shownAgain = dialog->GetFilename(); },
                           wxID_CANCEL));
  PumpPosted();
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kept + " already exists.\nDo you want to replace it?");
  EXPECT_EQ(boxes[0].caption, "Save As");
  EXPECT_EQ(shownAgain, "p1.ovp");
  EXPECT_EQ(ReadBytes(kept), old);
  ASSERT_TRUE(doc);
  EXPECT_NE(doc->GetFilename().utf8_string(), kept);

  // Asked again, Yes: the project replaces the file and takes its name.
  answers = {IDYES};
  wxTEST_DIALOG(Command(wxID_SAVEAS), ExpectFile(wxString::FromUTF8(chosen)));
  PumpPosted();
  boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Save As");
  EXPECT_NE(ReadBytes(kept), old);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetFilename().utf8_string(), kept);
  EXPECT_EQ(doc->GetTitle(), "p1");
}

}  // namespace
