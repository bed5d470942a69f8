// The save dialog's question, the way a user meets it: Save As with the
// name "p1" while p1.ovp exists asks before replacing p1.ovp (the final
// name, with the extension the dialog adds); No keeps the old file and shows
// the dialog again, Yes replaces it. A pipe or a link to a device chosen
// there is asked about too, and after Yes refused with the file error: it
// stays what it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <wx/docview.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "tests/scenarios/guard_steps.h"
#include "tests/support/gui/expect_file.h"
#include "tests/support/odd_files.h"

namespace {

TEST_F(GuardScenario, SaveAsAsksBeforeItReplacesTheFinalFileAndNoKeepsIt) {
  wxWeakRef<CProjectDocument> doc = NewProject();
  ASSERT_TRUE(doc);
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

// Save As onto a pipe and onto a link to a device node (one of the test's
// own with the null device's numbers): the user is asked whether to replace
// it, says Yes, and is told "invalid file"; the pipe is still a pipe, the
// link still leads to the device, and the project keeps its changes.
TEST_F(GuardScenario, SaveAsOntoAPipeOrADeviceIsRefusedAndTheyStay) {
  wxWeakRef<CProjectDocument> doc = NewProject(10);
  ASSERT_TRUE(doc);
  const std::string pipe = folder + "/pipe.ovp";
  const std::string device = folder + "/null";
  const std::string link = folder + "/to-null.ovp";
  ASSERT_TRUE(oddfiles::MakeFifo(pipe));
  std::vector<std::string> targets = {pipe};
  const bool withDevice = oddfiles::MakeNullDevice(device);
  if (withDevice) {
    ASSERT_EQ(::symlink(device.c_str(), link.c_str()), 0);
    targets.push_back(link);
  }
  for (const std::string& target : targets) {
    answers = {IDYES};
    wxTEST_DIALOG(Command(wxID_SAVEAS), ExpectFile(wxString::FromUTF8(target)));
    PumpPosted();
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u) << target;
    EXPECT_EQ(boxes[0].text, target + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(boxes[1].caption, "FILE ERROR") << target;
    EXPECT_EQ(boxes[1].text, "invalid file") << target;
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->IsModified()) << target;
    EXPECT_NE(doc->GetFilename().utf8_string(), target);
  }
  EXPECT_EQ(oddfiles::KindAt(pipe), S_IFIFO);
  if (withDevice) {
    EXPECT_TRUE(oddfiles::LinksTo(link, device));
    EXPECT_TRUE(oddfiles::IsNullDevice(link));
  }
  EXPECT_TRUE(oddfiles::SystemNullIsIntact());
  doc->Modify(false);
  if (!withDevice) GTEST_SKIP() << "no device node of our own: the process may not make one";
}

}  // namespace
