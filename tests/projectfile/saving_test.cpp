// Save, Save As, Save Input and Close's question: what is written, the old
// file kept byte for byte when a write fails anywhere, the project then
// still modified and open; what a save writes for distributions and graph
// windows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/projectfile/codec.h"
#include "app/projectfile/filecommands.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "graphs/brcgraph.h"
#include "graphs/holder.h"
#include "platform/msgbox.h"
#include "platform/replacefile.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "support.h"
#include "tests/support/environment.h"
#include "tests/support/failing_file.h"
#include "tests/support/odd_files.h"

namespace {

// A save host driven by its public fields: a test sets the path, the dialog's answer and the point
// of failure, then looks at how often a path was asked for and which new paths were reported. Both
// path dialogs share one answer and one counter.
class TestSaveHost : public projectfile::SaveHost {
 public:
  std::string PathName() override { return path; }
  std::string Title() override { return title; }
  // An empty answer plays the part of Cancel in the dialog.
  std::optional<std::string> AskProjectPath() override {
    ++asked;
    return answer;
  }
  std::optional<std::string> AskInputPath() override {
    ++asked;
    return answer;
  }
  // Besides recording the call it takes over the path, so that a following Save finds the project
  // already named and has no need to ask.
  void SavedAs(const std::string& p) override {
    savedAs.push_back(p);
    path = p;
  }
  projectfile::WindowHost& Windows() override { return windows; }
  // A negative limit gives the real replacing file; from zero up, a file that fails after that
  // many bytes takes its place. Zero is therefore a limit of its own, failing at once, and does
  // not mean that failures are off.
  std::unique_ptr<ReplacingFile> CreateFile(const std::string& p) override {
    if (failAfter < 0) return SaveHost::CreateFile(p);
    return std::make_unique<FailingFile>(p.c_str(), static_cast<std::size_t>(failAfter));
  }

  std::string path;
  std::string title = "data";
  std::optional<std::string> answer;
  int asked = 0;
  long long failAfter = -1;
  std::vector<std::string> savedAs;
  FakeHost windows;
};

// Binary mode keeps the carriage returns, which the tests compare. A file that cannot be opened
// yields an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Clears what an earlier run left under the name, be it a file, a link or a whole folder, and
// creates nothing. Paths share the prefix "saving-", which the search for leftover files relies
// on.
std::string Temp(const std::string& name) {
  const std::string path = ::testing::TempDir() + "saving-" + name;
  std::filesystem::remove_all(path);
  return path;
}

void Fill(COrvantaDoc& doc, std::initializer_list<double> values) {
  for (double v : values) doc.GetTallyDoc()->Add(v);
}

// The button the scripted message box returns. It is shared by all tests and SetUp does not reset
// it, so a test that changes it has to put IDOK back.
int g_answer = IDOK;
std::vector<MessageBoxRecord> g_boxes;
// Stands in for the real message box: nothing is shown and nobody has to press a button, but text,
// caption and type are kept for the checks.
int Scripted(const char* text, const char* caption, unsigned type) {
  g_boxes.push_back({text, caption, type});
  return g_answer;
}

// Replaces the message box for the length of a test. The former hook is kept and put back, so
// tests outside this fixture are not answered by the script.
class Saving : public ::testing::Test {
 protected:
  void SetUp() override {
    g_boxes.clear();
    m_previous = SetMessageBoxHook(Scripted);
  }
  void TearDown() override { SetMessageBoxHook(m_previous); }
  MessageBoxHook m_previous = nullptr;
};

TEST_F(Saving, SaveInputWritesOneLinePerValue) {
  PlainDoc doc;
  Fill(doc, {1.5, 20});
  doc.SetModifiedFlag(true);
  TestSaveHost host;
  host.answer = Temp("input.txt");
  ASSERT_TRUE(projectfile::SaveInput(doc, host));
  // Lines end in carriage return and line feed on all platforms, and a whole number keeps its
  // decimal point: 20 is written as "20.".
  EXPECT_EQ(Slurp(*host.answer), "1.5\r\n20.\r\n");
  EXPECT_TRUE(doc.IsModified());  // path, title and flag do not change
  EXPECT_TRUE(host.savedAs.empty());

  // A document without values is not an error: the save succeeds with an empty file.
  PlainDoc none;
  host.answer = Temp("none.txt");
  ASSERT_TRUE(projectfile::SaveInput(none, host));
  EXPECT_EQ(Slurp(*host.answer), "");
}

// Save Input onto a pipe: refused with the file error "invalid file", and
// the pipe stays a pipe.
TEST_F(Saving, SaveInputOntoAPipeIsRefusedAndThePipeStays) {
  PlainDoc doc;
  Fill(doc, {1.5, 20});
  TestSaveHost host;
  const std::string pipe = Temp("pipe.txt");
  // Opening a pipe for writing can wait forever for a reader, and renaming a finished file over it
  // would turn it into a regular file. The save has to refuse before either happens.
  ASSERT_TRUE(oddfiles::MakeFifo(pipe));
  host.answer = pipe;
  EXPECT_FALSE(projectfile::SaveInput(doc, host));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].caption, "FILE ERROR");
  EXPECT_EQ(g_boxes[0].text, "invalid file");
  EXPECT_EQ(oddfiles::KindAt(pipe), S_IFIFO);
  std::filesystem::remove(pipe);
}

TEST_F(Saving, SaveOfAProjectWithoutAPathAsksAndTakesTheChosenPath) {
  PlainDoc doc;
  Fill(doc, {1, 2, 3});
  doc.SetModifiedFlag(true);
  TestSaveHost host;
  EXPECT_FALSE(projectfile::Save(doc, host));  // Cancel: nothing happens
  EXPECT_EQ(host.asked, 1);
  EXPECT_TRUE(doc.IsModified());

  host.answer = Temp("new.ovp");
  ASSERT_TRUE(projectfile::Save(doc, host));
  // The host is told of the new path once; the cancelled attempt before must not have reported
  // anything.
  EXPECT_EQ(host.savedAs, std::vector<std::string>{*host.answer});
  EXPECT_FALSE(doc.IsModified());
  const std::string bytes = Slurp(*host.answer);
  projectfile::ProjectImage image;
  ASSERT_EQ(projectfile::ReadProject(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image)
                .status,
            projectfile::ReadStatus::kRead);
  EXPECT_EQ(image.values, (std::vector<double>{1, 2, 3}));

  // Save again: the path stays, nothing is asked.
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(projectfile::Save(doc, host));
  // Two questions so far: the cancelled one and the one that was answered. The second save must
  // not add a third.
  EXPECT_EQ(host.asked, 2);
  EXPECT_EQ(host.savedAs.size(), 1u);

  // A file made read-only outside the program: Save asks for a new name.
  chmod(host.path.c_str(), 0444);
  // Without an answer the new question counts as cancelled, so the save fails and the counter goes
  // to 3.
  host.answer.reset();
  EXPECT_FALSE(projectfile::Save(doc, host));
  EXPECT_EQ(host.asked, 3);
}

TEST_F(Saving, AFailedWriteKeepsTheOldFileAndTheProjectModified) {
  const std::string old = "the old project file";
  // `failAfter` is handed to the host unchanged, so -1 in the folder case means the real file:
  // there the writing succeeds and the last step, putting the file in place, has to fail.
  struct Target {
    const char* name;
    long long failAfter;
    bool folder;
  };
  const Target targets[] = {
      {"failing at once", 0, false},
      {"failing after 10 bytes", 10, false},
      {"failing after 150 bytes", 150, false},
      {"a folder as target (the rename fails)", -1, true},
  };
  for (const Target& t : targets) {
    PlainDoc doc;
    Fill(doc, {1, 2, 3, 4});
    doc.SetModifiedFlag(true);
    TestSaveHost host;
    host.failAfter = t.failAfter;
    const std::string path = Temp("failing.ovp");
    if (t.folder) {
      // The inner folder makes the target non-empty, so it cannot be replaced by a rename, and its
      // survival shows that nothing was cleared away to make room.
      std::filesystem::create_directories(path + "/inside");
    } else {
      std::ofstream(path, std::ios::binary) << old;
    }
    host.path = path;
    host.answer = path;
    g_boxes.clear();
    EXPECT_FALSE(projectfile::SaveAs(doc, host)) << t.name;
    EXPECT_TRUE(doc.IsModified()) << t.name;
    EXPECT_TRUE(host.savedAs.empty()) << t.name;
    ASSERT_EQ(g_boxes.size(), 1u) << t.name;
    EXPECT_EQ(g_boxes[0].caption, "FILE ERROR") << t.name;
    if (t.folder) {
      EXPECT_TRUE(std::filesystem::is_directory(path + "/inside")) << t.name;
    } else {
      // The old text must be intact even when new bytes were already written, which rules out
      // writing straight into the target.
      EXPECT_EQ(Slurp(path), old) << t.name;
      EXPECT_EQ(g_boxes[0].text, "disk full") << t.name;
    }
    // Nothing is left beside the target.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(::testing::TempDir())) {
      // rfind with position 0 tests for a prefix. The dot at its end excludes the target
      // "saving-failing.ovp" itself and matches names made by adding a suffix to it.
      entries += e.path().filename().string().rfind("saving-failing.ovp.", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(entries, 0) << t.name;
  }
  // Save Input through a failing writer: the same.
  PlainDoc doc;
  Fill(doc, {1.5, 20});
  TestSaveHost host;
  // The full text "1.5\r\n20.\r\n" has 10 bytes, so a limit of 4 breaks off inside the first line.
  host.failAfter = 4;
  host.answer = Temp("input-failing.txt");
  std::ofstream(*host.answer, std::ios::binary) << old;
  g_boxes.clear();
  EXPECT_FALSE(projectfile::SaveInput(doc, host));
  EXPECT_EQ(Slurp(*host.answer), old);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].caption, "FILE ERROR");
  // A path under a regular file.
  host.failAfter = -1;
  // The file just checked now serves as a folder in the path. The real writer is back in use, so
  // this error comes from the file system and not from the script.
  host.answer = *host.answer + "/below.txt";
  g_boxes.clear();
  EXPECT_FALSE(projectfile::SaveInput(doc, host));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "bad path");
}

TEST_F(Saving, SavingThroughASymbolicLinkReplacesTheFileItLeadsToAndKeepsTheLink) {
  namespace fs = std::filesystem;
  // Link and target lie in separate folders, so a temporary file left beside either of them
  // changes that folder's entry count.
  const std::string here = Temp("linking");
  const std::string elsewhere = Temp("linked");
  fs::create_directories(here);
  fs::create_directories(elsewhere);
  const std::string real = elsewhere + "/real.ovp";
  std::ofstream(real) << "the old project file";
  const std::string link = here + "/link.ovp";
  fs::create_symlink(real, link);
  PlainDoc doc;
  Fill(doc, {1, 2, 3});
  TestSaveHost host;
  host.answer = link;
  ASSERT_TRUE(projectfile::SaveAs(doc, host));
  // The same document is saved a second time under a plain name. That copy is the reference for
  // what must have arrived at the end of the link.
  host.answer = here + "/plain.ovp";
  ASSERT_TRUE(projectfile::SaveAs(doc, host));
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), real);
  EXPECT_EQ(Slurp(real), Slurp(here + "/plain.ovp")) << "the project went to the file the link leads to";
  // The one entry is real.ovp.
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);

  // Links that cannot be followed: the file error, and nothing changes.
  const struct {
    const char* what;
    std::string leadsTo;
    const char* text;
  } broken[] = {
      {"a link to a missing file", elsewhere + "/missing.ovp", "file not found"},
      {"a link to itself", here + "/broken.ovp", "bad path"},
  };
  for (const auto& b : broken) {
    const std::string path = here + "/broken.ovp";
    // Removes the link itself and not what it leads to, so the next case can create its own under
    // the same name.
    fs::remove(path);
    fs::create_symlink(b.leadsTo, path);
    host.answer = path;
    g_boxes.clear();
    EXPECT_FALSE(projectfile::SaveAs(doc, host)) << b.what;
    ASSERT_EQ(g_boxes.size(), 1u) << b.what;
    EXPECT_EQ(g_boxes[0].caption, "FILE ERROR") << b.what;
    EXPECT_EQ(g_boxes[0].text, b.text) << b.what;
    // The link must still lead where it did: it was neither replaced by a regular file nor
    // redirected.
    EXPECT_EQ(fs::read_symlink(path), b.leadsTo) << b.what;
  }
  // The three entries are link.ovp, plain.ovp and broken.ovp.
  EXPECT_EQ(std::distance(fs::directory_iterator(here), fs::directory_iterator()), 3) << "no temporary file left";
  EXPECT_FALSE(fs::exists(elsewhere + "/missing.ovp"));
}

TEST_F(Saving, CloseAsksOnlyForAModifiedProjectAndStaysOpenUnlessSaved) {
  PlainDoc doc;
  Fill(doc, {1, 2});
  TestSaveHost host;
  EXPECT_TRUE(projectfile::MayClose(doc, host));  // not modified: no question
  EXPECT_TRUE(g_boxes.empty());

  doc.SetModifiedFlag(true);
  g_answer = IDCANCEL;
  EXPECT_FALSE(projectfile::MayClose(doc, host));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "Save Changes to data?");
  EXPECT_EQ(g_boxes[0].caption, "Close data");
  EXPECT_EQ(g_boxes[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);

  g_answer = IDNO;
  // No lets the project close without saving. The document stays modified, which the following
  // steps rely on to be asked again.
  EXPECT_TRUE(projectfile::MayClose(doc, host));

  // Yes, then Cancel in the save dialog: the project stays open.
  g_answer = IDYES;
  // The project has no path yet and the host has no answer, so the save asks for a name and is
  // cancelled.
  EXPECT_FALSE(projectfile::MayClose(doc, host));
  EXPECT_TRUE(doc.IsModified());
  // Yes, then a save that fails: the project stays open and modified.
  host.answer = Temp("close.ovp");
  host.failAfter = 20;
  g_boxes.clear();
  EXPECT_FALSE(projectfile::MayClose(doc, host));
  EXPECT_TRUE(doc.IsModified());
  // The first box is the question, the second the file error.
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[1].caption, "FILE ERROR");
  // Yes and a save that succeeds.
  host.failAfter = -1;
  // The failed save left the project without a path, so this one asks again and gets the same
  // name.
  EXPECT_TRUE(projectfile::MayClose(doc, host));
  EXPECT_FALSE(doc.IsModified());
  // Puts back the shared answer for the tests that follow.
  g_answer = IDOK;
}

TEST_F(Saving, AChosenDistributionWithoutItsEntriesIsWrittenAsNotChosen) {
  PlainDoc doc;
  FitSet& f = *doc.GetFitSet();
  tallyDoc& t = *doc.GetTallyDoc();
  // All 48 flags are cleared first, so that none set by default in a new document adds to the two
  // under test.
  for (int i = 0; i < 48; ++i) f.m_pSelection->Set(i, false);
  f.m_pSelection->Set(3, true);
  f.m_pSelection->Set(7, true);
  // The three lists each get an object of their own; a distribution counts as complete only with
  // an entry in all of them.
  for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(3));
  t.momentList->Add(CreateDistribution(7));  // 7 lacks its other two entries
  FakeHost host;
  const auto bytes = projectfile::WriteProject(projectfile::MakeImage(doc, host));
  // Section 2: the count at 16, the flags from 20.
  EXPECT_EQ(bytes[20 + 3], 1);
  // One byte per flag: distribution 3 is at byte 23 and distribution 7 at byte 27.
  EXPECT_EQ(bytes[20 + 7], 0);
  projectfile::ProjectImage image;
  ASSERT_EQ(projectfile::ReadProject(bytes.data(), bytes.size(), image).status, projectfile::ReadStatus::kRead);
  // The flags and the groups must agree: a flag without its group, or a group without its flag,
  // would leave a file that contradicts itself.
  ASSERT_EQ(image.groups.size(), 1u);
  EXPECT_EQ(image.groups[0].index, 3);
  bool logged = false;
  // Dropping the choice changes what the user had selected, so it must leave a trace in the log.
  // Any line that names the distribution will do.
  for (const std::string& line : LogMessages()) {
    logged = logged || line.find("distribution 7") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

// A host whose density comparison window is open, with or without its graph.
class GraphHost : public FakeHost {
 public:
  bool withGraph = false;
  // False means that the window has no look to give, and the saved snapshot is used in its place.
  bool WindowStyle(COrvantaDoc&, WindowKind kind, GraphHolder& into) override {
    if (!withGraph || kind != WindowKind::kDensity) return false;
    std::snprintf(into.title, sizeof into.title, "%s", "present look");
    return true;
  }
};

TEST_F(Saving, AnOpenGraphWindowWritesItsLookOrElseTheSnapshot) {
  for (bool withGraph : {false, true}) {
    PlainDoc doc;
    GraphHolder* snapshot = CreateGraphHolder();
    std::snprintf(snapshot->title, sizeof snapshot->title, "%s", "snapshot");
    doc.SetSnapshot(SnapshotKind::kDensity, snapshot);
    GraphHost host;
    host.withGraph = withGraph;
    // Entered straight into the map, so the window counts as open without an opening call or a
    // place in the window order.
    host.windows[WindowKind::kDensity] = {};
    const projectfile::ProjectImage image = projectfile::MakeImage(doc, host);
    ASSERT_TRUE(image.styles[5].has_value());  // the density comparison section
    EXPECT_STREQ(image.styles[5]->settings.title, withGraph ? "present look" : "snapshot");
    // The other eight sections must stay empty: an open density window brings out no style but its
    // own.
    for (int k = 0; k < 9; ++k) {
      if (k != 5) {
        EXPECT_FALSE(image.styles[static_cast<std::size_t>(k)].has_value()) << k;
      }
    }
  }
}

}  // namespace
