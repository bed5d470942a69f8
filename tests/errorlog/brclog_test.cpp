/*
 * Drives the error log through its three free functions and judges it by the bytes left on disk. A
 * fixture makes a fresh folder for each test, points the log there and opens it with the right
 * identifier; a test then calls ErrorLog, reads the file back, splits it at the line ends and
 * checks stamp and message apart. The chosen folder and the open flag outlast a single call, so
 * teardown puts both back for the next test. Size, age, locking, unusable folders and an exhausted
 * heap are each set up from outside, on the file or the process.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "errorlog/brclog.h"
#include "tests/support/failing_heap.h"

namespace fs = std::filesystem;

namespace {

// Ten characters of date, three spaces, eight of time and three spaces: 10 + 3 + 8 + 3 = 24. The
// tests cut lines at this offset to reach the message.
constexpr std::size_t kStampLength = 24;
// With the stamp and the line end the longest line is 24 + 484 + 2 = 510 bytes.
constexpr std::size_t kLongestMessage = 484;

// A file that cannot be opened reads as an empty string, so a missing log shows up as a wrong line
// count or a failed comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The time stamp of a moment, made with the C library's own formatter.
std::string Stamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  std::strftime(text, sizeof(text), "%m/%d/%Y   %H:%M:%S   ", &local);
  return text;
}

// Splits a log into its lines; each must end with "\r\n".
std::vector<std::string> Lines(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "unterminated line at " << start;
    // An unclosed tail is reported and dropped. Going on would set start to npos + 2, which wraps
    // to 1, and the scan would begin again near the front.
    if (end == std::string::npos) break;
    lines.push_back(log.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// "MM/DD/YYYY   hh:mm:ss   " in shape.
bool LooksLikeStamp(const std::string& line) {
  if (line.size() < kStampLength) return false;
  // A 'd' stands for any digit and every other character must match itself. Only the shape is
  // checked, so a month of 99 would pass; the exact time is compared in the first test alone.
  const std::string shape = "dd/dd/dddd   dd:dd:dd   ";
  for (std::size_t i = 0; i < kStampLength; ++i) {
    bool digit = line[i] >= '0' && line[i] <= '9';
    if (shape[i] == 'd' ? !digit : line[i] != shape[i]) return false;
  }
  return true;
}

class ErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brclog-test-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so it needs a writable string, and the
    // path is taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    log_ = folder_ / "brclog.txt";
    SetErrorLogFolder(folder_.c_str());
    ASSERT_EQ(OpenBrclogInterface(kBrclogInterfaceId), 1);
  }
  void TearDown() override {
    // A test may end with the flag cleared by a wrong identifier or with another folder set, so
    // both are put back here whatever the test did.
    OpenBrclogInterface(kBrclogInterfaceId);
    SetErrorLogFolder(nullptr);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Sets the log's last write to `seconds` before now.
  void Age(long long seconds) {
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    // utimensat takes the access time first and the modification time second; both get the same
    // moment.
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, log_.c_str(), times, 0), 0);
  }

  fs::path folder_;
  fs::path log_;
};

TEST_F(ErrorLogTest, FirstCallCreatesTheFileWithOneLocalTimeLine) {
  // A zone far from UTC shows that the stamp is local time.
  std::string savedZone = std::getenv("TZ") != nullptr ? std::getenv("TZ") : "";
  // An unset TZ and an empty one both save as an empty string, so this flag decides at the end
  // whether to set the variable again or remove it. The value itself is copied because setenv may
  // invalidate what getenv returned.
  bool hadZone = std::getenv("TZ") != nullptr;
  // POSIX zone strings count westward, so the minus sign puts this zone five and a half hours
  // ahead of UTC.
  setenv("TZ", "XYZ-05:30", 1);
  tzset();

  ASSERT_FALSE(fs::exists(log_));
  std::time_t before = std::time(nullptr);
  ASSERT_TRUE(ErrorLog("function domain error"));
  std::time_t after = std::time(nullptr);
  ASSERT_TRUE(ErrorLog("second"));

  std::string log = ReadFile(log_);
  std::vector<std::string> lines = Lines(log);
  ASSERT_EQ(lines.size(), 2u);
  bool matched = false;
  // The clock may tick between the two readings, so the line may carry any second from before to
  // after.
  for (std::time_t t = before; t <= after; ++t)
    matched = matched || lines[0] == Stamp(t) + "function domain error";
  EXPECT_TRUE(matched) << lines[0] << " against " << Stamp(before);
  EXPECT_TRUE(LooksLikeStamp(lines[1]));
  EXPECT_EQ(lines[1].substr(kStampLength), "second");

  if (hadZone)
    setenv("TZ", savedZone.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// A message keeps its first 484 characters and every line is closed, so the
// line after a long message is intact.
TEST_F(ErrorLogTest, LongMessagesAreCutAndTheNextLineStaysIntact) {
  // The values sit on both sides of the limit: 484 is kept whole, 485 loses its last character,
  // and 0 still gives a line with a stamp.
  const std::size_t lengths[] = {0, 1, 483, kLongestMessage, kLongestMessage + 1, 600, 5000};
  for (std::size_t length : lengths) {
    SCOPED_TRACE(length);
    std::error_code ignored;
    fs::remove(log_, ignored);
    std::string message;
    for (std::size_t i = 0; i < length; ++i) message += static_cast<char>('a' + i % 26);

    ASSERT_TRUE(ErrorLog(message.c_str()));
    ASSERT_TRUE(ErrorLog("next"));
    std::string log = ReadFile(log_);
    std::vector<std::string> lines = Lines(log);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(LooksLikeStamp(lines[0]));
    EXPECT_EQ(lines[0].substr(kStampLength), message.substr(0, kLongestMessage));
    EXPECT_LE(lines[0].size() + 2, 510u);
    EXPECT_TRUE(LooksLikeStamp(lines[1]));
    EXPECT_EQ(lines[1].substr(kStampLength), "next");
  }
}

TEST_F(ErrorLogTest, ALogAbove500000BytesIsStartedAfresh) {
  struct Case {
    std::size_t size;
    bool restarted;
  };
  // The limit itself is still kept: a log of 500000 bytes is appended to, and one byte more starts
  // it afresh.
  const Case cases[] = {{499999, false}, {500000, false}, {500001, true}, {800000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Two bytes are left for the line end, so the file has exactly the size of the case.
    std::string old(c.size - 2, 'o');
    old += "\r\n";
    WriteFile(log_, old);
    ASSERT_EQ(fs::file_size(log_), c.size);

    ASSERT_TRUE(ErrorLog("after"));
    std::string log = ReadFile(log_);
    std::string expectedTail = "after\r\n";
    if (c.restarted) {
      EXPECT_EQ(log.size(), kStampLength + expectedTail.size());
      EXPECT_TRUE(LooksLikeStamp(log));
    } else {
      ASSERT_EQ(log.size(), c.size + kStampLength + expectedTail.size());
      EXPECT_EQ(log.compare(0, c.size, old), 0);
      EXPECT_TRUE(LooksLikeStamp(log.substr(c.size)));
    }
    EXPECT_EQ(log.substr(log.size() - expectedTail.size()), expectedTail);
  }
}

TEST_F(ErrorLogTest, ALogLastWrittenMoreThan30DaysAgoIsStartedAfresh) {
  const long long day = 24 * 60 * 60;
  struct Case {
    long long age;
    bool restarted;
  };
  // The cases nearest the limit stay a minute away from it, as time passes between setting the age
  // and writing the line.
  const Case cases[] = {{day, false}, {29 * day, false}, {30 * day - 60, false}, {30 * day + 60, true}, {31 * day, true},
                        {3650 * day, true}};
  const std::string old = "01/02/2003   04:05:06   old line\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    // The file must be written before it is aged, since writing sets its modification time to now.
    WriteFile(log_, old);
    Age(c.age);
    ASSERT_TRUE(ErrorLog("new"));
    std::vector<std::string> lines = Lines(ReadFile(log_));
    ASSERT_EQ(lines.size(), c.restarted ? 1u : 2u);
    EXPECT_EQ(lines.back().substr(kStampLength), "new");
    if (!c.restarted) {
      EXPECT_EQ(lines[0] + "\r\n", old);
    }
  }
}

TEST_F(ErrorLogTest, AWrongIdentifierClearsTheFlagAndNothingIsWritten) {
  GUID wrong = kBrclogInterfaceId;
  // One bit of the last byte differs, so a comparison that stopped short of the full identifier
  // would accept it.
  wrong.Data4[7] ^= 1;
  const GUID zero{};
  for (const GUID& id : {wrong, zero}) {
    EXPECT_EQ(OpenBrclogInterface(id), 0);
    EXPECT_FALSE(ErrorLog("hidden"));
    EXPECT_FALSE(fs::exists(log_));
  }

  EXPECT_EQ(OpenBrclogInterface(kBrclogInterfaceId), 1);
  ASSERT_TRUE(ErrorLog("visible"));
  std::string log = ReadFile(log_);
  // Closing again with a log already there shows that the flag also stops appending, not just
  // creating the file.
  EXPECT_EQ(OpenBrclogInterface(zero), 0);
  EXPECT_FALSE(ErrorLog("hidden"));
  EXPECT_EQ(ReadFile(log_), log);
  EXPECT_EQ(Lines(log).size(), 1u);
}

TEST_F(ErrorLogTest, AFolderThatCannotHoldTheFileGivesFalse) {
  WriteFile(folder_ / "plain", "a regular file\r\n");
  // The first path runs through a regular file and the second does not exist; neither may be
  // created by the attempt.
  const fs::path unusable[] = {folder_ / "plain" / "sub", folder_ / "missing"};
  for (const fs::path& place : unusable) {
    SCOPED_TRACE(place.string());
    SetErrorLogFolder(place.c_str());
    EXPECT_FALSE(ErrorLog("lost"));
    EXPECT_FALSE(fs::exists(place));
  }
  SetErrorLogFolder(folder_.c_str());
  // The folder is usable again here, so the refusal comes from the null message, and it must not
  // leave an empty log behind.
  EXPECT_FALSE(ErrorLog(nullptr));
  EXPECT_FALSE(fs::exists(log_));
}

// While another writer holds the file, the line is lost and the file is left
// as it was; once released, writing works again.
TEST_F(ErrorLogTest, AHeldFileLosesTheLine) {
  ASSERT_TRUE(ErrorLog("first"));
  std::string before = ReadFile(log_);
  // A flock lock belongs to the open file description, so this separate open conflicts with the
  // log's own even within one process.
  int holder = open(log_.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  EXPECT_FALSE(ErrorLog("blocked"));
  EXPECT_EQ(ReadFile(log_), before);
  close(holder);
  EXPECT_TRUE(ErrorLog("third"));
  std::vector<std::string> lines = Lines(ReadFile(log_));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].substr(kStampLength), "third");
}

// Without a chosen folder the log lies beside the running program.
TEST_F(ErrorLogTest, TheDefaultLogLiesBesideTheProgram) {
  SetErrorLogFolder(nullptr);
  char exe[4096];
  // readlink adds no terminating zero, so the path is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  ASSERT_GT(n, 0);
  fs::path besideProgram = fs::path(std::string(exe, static_cast<std::size_t>(n))).parent_path() / "brclog.txt";

  // The log beside the program is outside the test's folder and may hold lines of earlier runs, so
  // the test looks for a text with its process id and time instead of counting lines.
  std::ostringstream unique;
  unique << "default folder check " << getpid() << ' ' << std::time(nullptr);
  ASSERT_TRUE(ErrorLog(unique.str().c_str()));
  EXPECT_NE(ReadFile(besideProgram).find(unique.str() + "\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(log_));
}

// The faults most worth a line include an exhausted heap: writing one takes
// nothing from the heap, and nothing is thrown whatever the heap does.
TEST_F(ErrorLogTest, LinesAreWrittenWhileTheHeapIsExhausted) {
  bool written = false;
  bool threw = false;
  {
    // Results go into plain flags inside this block and are checked after it, since the assertions
    // and the reading back need the heap themselves.
    failing_heap::Scope fail(1, true);
    try {
      written = ErrorLog("out of memory");
      SetErrorLogFolder(folder_.c_str());
      // The call stands before the && so that it is made even if the first line failed.
      written = ErrorLog("still writing") && written;
    } catch (...) {
      threw = true;
    }
  }
  EXPECT_FALSE(threw);
  EXPECT_TRUE(written);
  std::vector<std::string> lines = Lines(ReadFile(log_));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(kStampLength), "out of memory");
  EXPECT_EQ(lines[1].substr(kStampLength), "still writing");
}

// A folder too long for a path loses the lines rather than writing them
// elsewhere.
TEST_F(ErrorLogTest, AFolderTooLongForAPathGivesFalse) {
  // Growing past 5000 characters exceeds the 4096 bytes Linux allows for a path; the folders need
  // not exist.
  std::string deep = folder_.string();
  while (deep.size() < 5000) deep += "/deeper";
  SetErrorLogFolder(deep.c_str());
  EXPECT_FALSE(ErrorLog("lost"));
  SetErrorLogFolder(folder_.c_str());
  EXPECT_TRUE(ErrorLog("kept"));
  EXPECT_EQ(Lines(ReadFile(log_)).size(), 1u);
}

}  // namespace
