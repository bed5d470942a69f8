// Saving and opening as a user meets them: Save As proposes the project's
// title as a project file's name, the open dialog has a title, a data file
// without a number opens nothing, and a project file another program
// changed since the project was opened or last saved is replaced only when
// the user says so (also one of the same size and modification time); Save
// of a read-only project proposes its own name in its own folder; a name
// that is not UTF-8 is saved as its bytes and shows as the desktop shows it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/aui/auibook.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <string>

#include "app/document/ui/projectdocument.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/desktop/filenames.h"
#include "platform/desktop/msgdialog.h"
#include "statistics/tallydoc.h"
#include "tests/scenarios/guard_steps.h"
#include "tests/support/gui/expect_file.h"

namespace {

// The text of the tab of the project's first window.
wxString TabOf(CProjectDocument& doc) {
  wxAuiNotebook* tabs = static_cast<COrvantaApp*>(wxTheApp)->GetMainFrame()->GetNotebook();
  wxView* view = doc.GetFirstView();
  if (tabs == nullptr || view == nullptr) return wxString();
  const int page = tabs->GetPageIndex(view->GetFrame());
  return page == wxNOT_FOUND ? wxString() : tabs->GetPageText(static_cast<std::size_t>(page));
}

// A message box of the program's own (wxMessageDialog): its text and
// caption kept, answered `answer`.
class SeeMessage : public wxExpectModalBase<wxMessageDialog, SeeMessage> {
 public:
  SeeMessage(wxString* text, wxString* caption, int answer) : m_text(text), m_caption(caption), m_answer(answer) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    *m_text = dialog->GetMessage();
    *m_caption = dialog->GetCaption();
    return m_answer;
  }

 private:
  wxString* m_text;
  wxString* m_caption;
  int m_answer;
};

TEST_F(GuardScenario, SaveAsProposesTheProjectsTitleAsAProjectFile) {
  wxWeakRef<CProjectDocument> doc = NewProject();
  ASSERT_TRUE(doc);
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
  wxWeakRef<CProjectDocument> doc = NewProject(10);
  ASSERT_TRUE(doc);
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

  // Another version of the same size with the same modification time, as
  // cp -p writes it into the file and rsync -t puts a new file in its place:
  // asked all the same.
  for (const bool inPlace : {true, false}) {
    const std::string saved = ReadBytes(path);
    struct stat was {};
    ASSERT_EQ(::stat(path.c_str(), &was), 0);
    std::string other = saved;
    other.back() = static_cast<char>(other.back() ^ 1);
    if (inPlace) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::pwrite(fd, other.data(), other.size(), 0), static_cast<ssize_t>(other.size()));
      ::close(fd);
    } else {
      const std::string beside = path + ".new";
      WriteBytes(beside, other);
      ASSERT_EQ(::rename(beside.c_str(), path.c_str()), 0);
    }
    // Its times set back to the saved file's; the change time the system
    // keeps moves on (a step of its clock may have to pass first).
    const struct timespec times[2] = {was.st_atim, was.st_mtim};
    struct stat now {};
    ASSERT_TRUE(PumpUntil([&] {
      return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 && ::stat(path.c_str(), &now) == 0 &&
             (now.st_ctim.tv_sec != was.st_ctim.tv_sec || now.st_ctim.tv_nsec != was.st_ctim.tv_nsec);
    }));
    ASSERT_EQ(now.st_size, was.st_size);
    ASSERT_EQ(now.st_mtim.tv_sec, was.st_mtim.tv_sec);
    ASSERT_EQ(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
    doc->GetTallyDoc()->Add(13);
    doc->Modify(true);
    answers = {IDNO};
    Command(wxID_SAVE);
    PumpPosted();
    boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << (inPlace ? "written in place" : "a new file in its place");
    EXPECT_EQ(boxes[0].text,
              path + "\nhas been changed since this project was opened or last saved.\nDo you want to replace it?");
    EXPECT_EQ(ReadBytes(path), other) << "No keeps the other version";
    answers = {IDYES};
    Command(wxID_SAVE);
    PumpPosted();
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_FALSE(doc->IsModified());
  }
}

// Save of a project whose file is read-only asks for a name, and proposes
// the file's own name in its own folder (not the default directory).
TEST_F(GuardScenario, SaveOfAReadOnlyProjectProposesItsOwnNameInItsOwnFolder) {
  wxWeakRef<CProjectDocument> doc = NewProject(10);
  ASSERT_TRUE(doc);
  const std::string own = folder + "/kept";
  ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
  const std::string path = own + "/Mine.OVP";
  SaveAs(path);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->GetFilename().utf8_string(), path);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  doc->GetTallyDoc()->Add(11);
  doc->Modify(true);
  wxString name, directory;
  wxTEST_DIALOG(Command(wxID_SAVE), ExpectFile(wxString::FromUTF8(folder + "/unused.ovp"),
                                               [&](wxFileDialog* dialog) {
                                                 name = dialog->GetFilename();
                                                 directory = dialog->GetDirectory();
                                               },
                                               wxID_CANCEL));
  PumpPosted();
  EXPECT_EQ(name, "Mine.OVP");
  if (directory.EndsWith("/")) directory.RemoveLast();
  EXPECT_EQ(directory, wxString::FromUTF8(own));
  EXPECT_TRUE(TakeBoxes().empty());
  ASSERT_TRUE(doc);
  doc->Modify(false);
}

// A project saved under a name that is not UTF-8 (Latin-1 and a stray
// byte) in the save dialog: the file takes those very bytes, and its tab,
// the question before it closes, its entry in the recent-file list and its
// tab when it is opened again from there show the name as the desktop shows it, each such byte
// as U+FFFD.
TEST_F(GuardScenario, ANameThatIsNotUtf8ShowsAsTheDesktopShowsIt) {
  wxWeakRef<CProjectDocument> doc = NewProject(10);
  ASSERT_TRUE(doc);
  const std::string latin1 = folder + "/caf\xe9 \xff.ovp";
  SaveAs(latin1);
  EXPECT_TRUE(TakeBoxes().empty());
  ASSERT_TRUE(doc);
  EXPECT_EQ(FileNameBytes(doc->GetFilename()), latin1);
  struct stat st {};
  EXPECT_EQ(::stat(latin1.c_str(), &st), 0) << "the file has the name's own bytes";
  const wxString shown = wxString::FromUTF8("caf\xEF\xBF\xBD \xEF\xBF\xBD");
  EXPECT_EQ(doc->GetTitle(), shown);
  EXPECT_TRUE(TabOf(*doc).StartsWith(shown)) << TabOf(*doc);

  // Modified and closed: the question, in the program's own message box.
  doc->GetTallyDoc()->Add(11);
  doc->Modify(true);
  wxString question, caption;
  const MessageBoxHook scripted = SetMessageBoxHook(WxMessageBox);
  wxTEST_DIALOG(Command(wxID_CLOSE), SeeMessage(&question, &caption, wxID_CANCEL));
  SetMessageBoxHook(scripted);
  PumpPosted();
  EXPECT_EQ(question, "Save Changes to " + shown + "?");
  EXPECT_EQ(caption, "Close " + shown);
  ASSERT_TRUE(doc);
  doc->Modify(false);
  Command(wxID_CLOSE);
  ASSERT_TRUE(PumpUntil([&] { return !doc; }));

  // Its entry in the File menu's recent-file list, shown the same way.
  wxMenuBar* menus = static_cast<COrvantaApp*>(wxTheApp)->GetMainFrame()->GetMenuBar();
  ASSERT_NE(menus, nullptr);
  wxMenuItem* entry = menus->FindItem(wxID_FILE1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetItemLabel(), "&1 " + wxString::FromUTF8(folder) + "/" + shown + ".ovp");

  // Opened again from the recent-file list.
  const std::size_t before = Projects().size();
  Command(wxID_FILE1);
  ASSERT_TRUE(PumpUntil([&] { return Projects().size() == before + 1; }));
  CProjectDocument* again = Projects().back();
  EXPECT_EQ(FileNameBytes(again->GetFilename()), latin1);
  EXPECT_TRUE(TabOf(*again).StartsWith(shown)) << TabOf(*again);
  EXPECT_TRUE(TakeBoxes().empty());
}

}  // namespace
