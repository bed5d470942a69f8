// The export commands' delivery: clipboard, appended and replaced text
// files, the link, and the failures the user is told of.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/export/exchange.h"
#include "app/export/exportcommands.h"
#include "app/export/exportfit.h"
#include "platform/appendfile.h"
#include "platform/msgbox.h"
#include "platform/replacefile.h"
#include "tests/support/failing_file.h"
#include "tests/support/odd_files.h"

namespace {

// Records what the export commands hand to their host and lets a test choose the outcome: a
// clipboard that refuses, a file choice that is cancelled, or a writer that runs out of room. The
// commands run unchanged against it.
class FakeHost : public ExportHost {
 public:
  bool WriteClipboard(const std::string& text) override {
    // The text is kept even when the call then reports failure.
    clipboard = text;
    return clipboardWorks;
  }
  std::optional<std::string> ChooseFile(bool replace) override {
    // The flag tells which kind of file was asked for: false for Export Fit, which appends, and
    // true for Export Empirical, which replaces. An empty file means the user cancelled.
    replacing = replace;
    return file;
  }
  void Post(const std::string& text, int topic, const std::string& item) override {
    // Topic, item and text are joined with spaces into one string, so a post of "x" on topic 1 for
    // Arena reads "1 Arena x".
    posts.push_back(std::to_string(topic) + " " + item + " " + text);
  }
  std::unique_ptr<ReplacingFile> Replace(const std::string& path) override {
    // A negative failAfter uses the real writer of the base class. Zero or more is the number of
    // bytes the failing writer takes before it gives up, so 0 fails with nothing written.
    if (failAfter < 0) return ExportHost::Replace(path);
    return std::make_unique<FailingFile>(path.c_str(), static_cast<std::size_t>(failAfter));
  }
  std::unique_ptr<AppendingFile> Append(const std::string& path) override {
    if (failAfter < 0) return ExportHost::Append(path);
    return std::make_unique<FailingAppend>(path.c_str(), static_cast<std::size_t>(failAfter));
  }

  bool clipboardWorks = true;
  std::string clipboard;
  std::optional<std::string> file;
  bool replacing = false;
  // Real files are the default; a test that sets this must set it back to -1 before it expects a
  // write to succeed.
  long failAfter = -1;
  std::vector<std::string> posts;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ExportDelivery : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvanta-export-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    // Taking the recorded boxes also empties the record, so a box left by an earlier test cannot
    // be counted in this one.
    TakeRecordedMessageBoxes();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // A text longer than any line or buffer of the program's past: 600 bytes.
  static std::string LongText() {
    // Sixty times ten digits and the line end make 602 bytes in all.
    std::string text;
    for (int i = 0; i < 60; ++i) text += "0123456789";
    return text + "\r\n";
  }

  std::string folder;
  FakeHost host;
};

TEST_F(ExportDelivery, TheClipboardGetsTheWholeTextOrTheUserIsTold) {
  DeliverFitExport({kExportClipboard, LongText(), "Arena"}, host);
  EXPECT_EQ(host.clipboard, LongText());
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  // From here the host refuses the text, and the user must get exactly one box about it.
  host.clipboardWorks = false;
  DeliverEmpiricalExport({kExportClipboard, "1. 0.\r\n", "Arena"}, host);
  const std::vector<MessageBoxRecord> boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "EXPORT ERROR");
  EXPECT_EQ(boxes[0].text, "The text could not be put on the clipboard");
}

TEST_F(ExportDelivery, ExportFitAppendsToTheTextFile) {
  host.file = folder + "/fits.txt";
  DeliverFitExport({kExportFile, LongText(), "Arena"}, host);
  // The second export must land after the first, so the file ends up holding the text twice and no
  // box is shown.
  DeliverFitExport({kExportFile, LongText(), "Arena"}, host);
  EXPECT_FALSE(host.replacing);
  EXPECT_EQ(Read(*host.file), LongText() + LongText());
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(ExportDelivery, AFailedAppendLeavesTheFileAsItWasAndTheNextExportAppendsAWholeLine) {
  host.file = folder + "/fits.txt";
  const std::string before = "Beta(0.5, 2.)\r\n";
  std::ofstream(*host.file, std::ios::binary) << before;
  // Nothing written, a few bytes, all but the line's end.
  for (const long room : {0L, 6L, static_cast<long>(LongText().size()) - 1}) {
    // The last room is 601 of the 602 bytes, so only the final line feed is missing; even then the
    // file must go back to its earlier length.
    host.failAfter = room;
    DeliverFitExport({kExportFile, LongText(), "Arena"}, host);
    EXPECT_TRUE(Read(*host.file) == before) << "a part of the line stayed after " << room << " bytes";
    // Taking the boxes in each round empties the record, so every round has to add one of its own.
    const std::vector<MessageBoxRecord> boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << room;
    EXPECT_EQ(boxes[0].caption, "FILE ERROR");
    EXPECT_EQ(boxes[0].text, "disk full");
  }
  // With the real writer back, the new line must follow the old one directly, which shows that the
  // failed rounds left nothing between them.
  host.failAfter = -1;
  DeliverFitExport({kExportFile, "Beta(1., 3.)\r\n", "Arena"}, host);
  EXPECT_EQ(Read(*host.file), before + "Beta(1., 3.)\r\n");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  // A file that a failed export made is not left behind.
  host.file = folder + "/new.txt";
  // Here no file existed before, so putting things back means removing the new file, not cutting
  // it to an empty one.
  host.failAfter = 6;
  DeliverFitExport({kExportFile, LongText(), "Arena"}, host);
  EXPECT_FALSE(std::filesystem::exists(*host.file));
  EXPECT_EQ(TakeRecordedMessageBoxes().size(), 1u);
}

TEST_F(ExportDelivery, ExportEmpiricalReplacesTheTextFileWhole) {
  host.file = folder + "/table.txt";
  // The old content is 27 bytes and the new table 15, so writing over it without cutting the file
  // would leave 12 old bytes at the end.
  std::ofstream(*host.file) << "an older and longer table\r\n";
  DeliverEmpiricalExport({kExportFile, "1. 0.\r\n10. 1.\r\n", "Arena"}, host);
  EXPECT_TRUE(host.replacing);
  EXPECT_EQ(Read(*host.file), "1. 0.\r\n10. 1.\r\n");
}

TEST_F(ExportDelivery, ExportEmpiricalThroughASymbolicLinkReplacesTheFileItLeadsTo) {
  const std::string elsewhere = folder + "/elsewhere";
  std::filesystem::create_directory(elsewhere);
  const std::string table = elsewhere + "/table.txt";
  std::ofstream(table) << "old table\r\n";
  host.file = folder + "/link.txt";
  // Replacing the link's own name would turn the link into a plain file and leave the real table
  // old, so the test checks the link, its target and the target's content.
  std::filesystem::create_symlink(table, *host.file);
  DeliverEmpiricalExport({kExportFile, "1. 0.\r\n10. 1.\r\n", "Arena"}, host);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_TRUE(std::filesystem::is_symlink(*host.file));
  EXPECT_EQ(std::filesystem::read_symlink(*host.file), table);
  EXPECT_EQ(Read(table), "1. 0.\r\n10. 1.\r\n");
  // The folder of the real table is counted, not the link's, as a leftover temporary file would
  // lie there.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(elsewhere)) ++files;
  EXPECT_EQ(files, 1) << "no temporary file left beside the table";
}

TEST_F(ExportDelivery, AFailedReplacementLeavesTheOldFileAndIsReported) {
  host.file = folder + "/table.txt";
  std::ofstream(*host.file) << "old table\r\n";
  // The writer gives up after five bytes of the new table. The old file must still be whole, so
  // the new content may not take its place until it is complete.
  host.failAfter = 5;
  DeliverEmpiricalExport({kExportFile, LongText(), "Arena"}, host);
  EXPECT_EQ(Read(*host.file), "old table\r\n");
  const std::vector<MessageBoxRecord> boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "FILE ERROR");
  EXPECT_EQ(boxes[0].text, "disk full");
  // Only the old file is left in the folder.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(ExportDelivery, FilesThatCannotBeWrittenAreReportedByCause) {
  const std::string plain = folder + "/plain";
  std::ofstream(plain) << "x";
  // The three paths fail for different reasons: a folder that does not exist, a regular file used
  // as a folder, and a folder given as the file itself.
  const struct {
    std::string path;
    const char* text;
  } cases[] = {{folder + "/missing/fits.txt", "file not found"}, {plain + "/fits.txt", "bad path"},
               {folder, "invalid file"}};
  for (const auto& c : cases) {
    host.file = c.path;
    DeliverFitExport({kExportFile, "x\r\n", "Arena"}, host);
    DeliverEmpiricalExport({kExportFile, "x\r\n", "Arena"}, host);
    const std::vector<MessageBoxRecord> boxes = TakeRecordedMessageBoxes();
    // Both commands run on the same path, so the first box is Export Fit's and the second Export
    // Empirical's.
    ASSERT_EQ(boxes.size(), 2u) << c.path;
    EXPECT_EQ(boxes[0].text, c.text) << c.path;
    EXPECT_EQ(boxes[1].caption, "FILE ERROR");
  }
}

// A pipe chosen as the file (a reader at its other end, so that nothing
// could wait): Export Fit and Export Empirical refuse it with "invalid
// file", nothing goes down it, and it stays a pipe.
TEST_F(ExportDelivery, APipeIsRefusedByBothExportsAndStays) {
  const std::string pipe = folder + "/pipe.txt";
  ASSERT_TRUE(oddfiles::MakeFifo(pipe));
  // Opening the reading end without blocking succeeds with no writer present. With a reader there,
  // a refusal cannot come from the pipe lacking one.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  host.file = pipe;
  DeliverFitExport({kExportFile, "x\r\n", "Arena"}, host);
  DeliverEmpiricalExport({kExportFile, "x\r\n", "Arena"}, host);
  const std::vector<MessageBoxRecord> boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const MessageBoxRecord& box : boxes) {
    EXPECT_EQ(box.caption, "FILE ERROR");
    EXPECT_EQ(box.text, "invalid file");
  }
  char got[8];
  // read gives 0 when no writer holds the pipe and -1 when one does but has sent nothing; either
  // way no byte arrived.
  EXPECT_LE(::read(reader, got, sizeof got), 0) << "nothing went down the pipe";
  ::close(reader);
  EXPECT_EQ(oddfiles::KindAt(pipe), S_IFIFO);
}

TEST_F(ExportDelivery, ACancelledFileChoiceWritesNothing) {
  // An empty choice is a cancel, not an error: no box is shown and no file is made.
  host.file.reset();
  DeliverFitExport({kExportFile, "x\r\n", "Arena"}, host);
  DeliverEmpiricalExport({kExportFile, "x\r\n", "Arena"}, host);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ExportDelivery, TheLinkGetsTheTextOnTheDialogsTopicUnderTheApplicationsName) {
  DeliverFitExport({kExportDirect, LongText(), "Simio"}, host);
  DeliverEmpiricalExport({kExportDirect, "1. 0.\r\n", "Arena"}, host);
  // Export Fit posts on topic 1 and Export Empirical on topic 2, with the application's name as
  // the item and the line ends kept in the text.
  EXPECT_EQ(host.posts, (std::vector<std::string>{"1 Simio " + LongText(), "2 Arena 1. 0.\r\n"}));
}

}  // namespace
