// Data files: every number in file order wherever the reading buffer's
// edges fall, numbers too large for a double skipped whole and reported
// once, the project a data file makes, and a reading stopped part-way.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/projectfile/datafile.h"
#include "app/projectfile/filecommands.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "support.h"

namespace {

using projectfile::DataNumbers;
using projectfile::ReadDataNumbers;

// A stream over `text` that hands out at most `chunk` bytes per read.
projectfile::ByteSource Chunks(const std::string& text, std::size_t chunk) {
  auto at = std::make_shared<std::size_t>(0);
  return [text, chunk, at](char* buffer, std::size_t size) -> long {
    const std::size_t n = std::min({chunk, size, text.size() - *at});
    text.copy(buffer, n, *at);
    *at += n;
    return static_cast<long>(n);
  };
}

TEST(DataFile, NumbersBetweenWordsAndSigns) {
  const struct {
    const char* text;
    std::vector<double> values;
  } cases[] = {
      {"x=1.5; y=-2e3", {1.5, -2000.0}},
      {"1 2 3\n", {1, 2, 3}},
      {"1\r\n2\r\n3", {1, 2, 3}},
      {"1-2-3", {1, -2, -3}},
      {"1,5;2.5 .5 5. +7", {1, 5, 2.5, 0.5, 5, 7}},
      {"2e 3E+2 4e-1x", {2, 300, 0.4}},
      {"- . -. e5", {5}},
      {"", {}},
      {"no numbers here", {}},
      {"1e-400 4", {0.0, 4}},
      // A hexadecimal prefix is no part of a number: its 0 is read, the
      // x skipped and the digits after it read as decimal.
      {"0x10", {0, 10}},
      {"-0X1A 7", {0, 1, 7}},
      {"00x5", {0, 5}},
      {"0xe3", {0, 3}},
  };
  for (const auto& c : cases) {
    const DataNumbers read = ReadDataNumbers(Chunks(c.text, 1000));
    EXPECT_EQ(read.values, c.values) << c.text;
    EXPECT_EQ(read.overflows, 0) << c.text;
    EXPECT_EQ(read.error, 0);
  }
}

TEST(DataFile, NumbersAcrossTheBufferEdgesReadWhole) {
  // "1-2-3" at every offset around the 100th byte and around the edges of a
  // small buffer (8-character numbers, 128-byte buffer), streamed in
  // pieces of several sizes.
  for (std::size_t longest : {std::size_t{8}, projectfile::kLongestNumber}) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{100}, std::size_t{4096}}) {
      for (std::size_t offset = 80; offset < 140; ++offset) {
        const std::string text = std::string(offset, 'x') + "1-2-3" + std::string(30, ' ') + "12345.5";
        const DataNumbers read = ReadDataNumbers(Chunks(text, chunk), longest);
        EXPECT_EQ(read.values, (std::vector<double>{1, -2, -3, 12345.5}))
            << "offset " << offset << " chunk " << chunk << " longest " << longest;
      }
    }
  }
  // "0x10" read as 0 and 10 wherever the edges fall.
  for (std::size_t offset = 100; offset < 140; ++offset) {
    const std::string text = std::string(offset, ' ') + "0x10";
    EXPECT_EQ(ReadDataNumbers(Chunks(text, 7), 8).values, (std::vector<double>{0, 10})) << "offset " << offset;
  }
  // A number as long as the longest is read whole at every offset.
  const std::string number = "-1234.5e-2";  // 10 characters
  for (std::size_t offset = 0; offset < 300; offset += 7) {
    const std::string text = std::string(offset, ';') + number + ";";
    EXPECT_EQ(ReadDataNumbers(Chunks(text, 13), 10).values, (std::vector<double>{-12.345}))
        << "offset " << offset;
  }
}

TEST(DataFile, TheStreamLengthToldChangesNothingRead) {
  // Many buffers of numbers (a small buffer: 8-character numbers, 128
  // bytes), the values' room reserved from the first buffer's rate for the
  // length told: right, far too small, far too large, or none.
  std::string text;
  std::vector<double> expected;
  for (int i = 0; i < 2000; ++i) {
    text += std::to_string(i) + (i % 3 == 0 ? ".5\n" : " ");
    expected.push_back(i + (i % 3 == 0 ? 0.5 : 0.0));
  }
  text += "x=7e-1";
  expected.push_back(0.7);
  for (std::size_t told : {text.size(), std::size_t{10}, std::size_t{1} << 20, std::size_t{0}}) {
    const DataNumbers read = ReadDataNumbers(Chunks(text, 100), 8, nullptr, told);
    EXPECT_EQ(read.values, expected) << told;
    EXPECT_EQ(read.bytes, text.size()) << told;
  }
}

TEST(DataFile, AnOverflowingNumberIsSkippedWhole) {
  for (const auto& [text, values, overflows] :
       {std::tuple<std::string, std::vector<double>, int>{"1e999 7", {7}, 1},
        {"-1e400,1e401x2", {2}, 2},
        {"1.7976931348623157e308 1.8e308", {1.7976931348623157e308}, 1}}) {
    const DataNumbers read = ReadDataNumbers(Chunks(text, 3));
    EXPECT_EQ(read.values, values) << text;
    EXPECT_EQ(read.overflows, overflows) << text;
  }
}

TEST(DataFile, AReadFailureIsReported) {
  int calls = 0;
  const DataNumbers read = ReadDataNumbers([&calls](char* buffer, std::size_t) -> long {
    if (calls++ == 0) {
      buffer[0] = '5';
      buffer[1] = ' ';
      return 2;
    }
    errno = EIO;
    return -1;
  });
  EXPECT_EQ(read.error, EIO);
}

std::string Write(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return path;
}

TEST(DataFile, OpeningMakesAModifiedProjectWithoutAPath) {
  TakeRecordedMessageBoxes();
  TestOpenHost host;
  COrvantaDoc* doc = projectfile::OpenDataFile(Write("data.txt", "1\n2\n3\n"), host);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTallyDoc()->Size(), 3);
  EXPECT_EQ(doc->GetTallyDoc()->InputData(2), 3.0);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(host.title, "data");
  EXPECT_EQ(host.path, "");  // no path and no recent-file entry: the first Save asks
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());

  TestOpenHost empty;
  doc = projectfile::OpenDataFile(Write("empty.dat", ""), empty);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTallyDoc()->Size(), 0);
  EXPECT_EQ(empty.title, "empty");
}

TEST(DataFile, OverflowsAreReportedOncePerFile) {
  TakeRecordedMessageBoxes();
  TestOpenHost host;
  COrvantaDoc* doc = projectfile::OpenDataFile(Write("big.txt", "1e999 7 -1e999 8"), host);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTallyDoc()->Size(), 2);
  EXPECT_EQ(doc->GetTallyDoc()->InputData(0), 7.0);
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "number out of allowed range ");
  EXPECT_EQ(boxes[0].caption, "INPUT ERROR");
}

TEST(DataFile, AFolderOrAMissingFileOpensNothing) {
  TakeRecordedMessageBoxes();
  const std::string folder = ::testing::TempDir() + "a-folder.txt";
  std::filesystem::create_directories(folder);
  for (const auto& [path, text] : {std::pair<std::string, std::string>{folder, "invalid file"},
                                   {::testing::TempDir() + "missing.txt", "file not found"}}) {
    TestOpenHost host;
    EXPECT_EQ(projectfile::OpenDataFile(path, host), nullptr);
    EXPECT_EQ(host.doc, nullptr);
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << path;
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, "FILE ERROR");
  }
}

// The reader tells how many values it has read after each fill of its
// buffer; a false answer (the user cancelled) ends the reading there.
TEST(DataFile, TheProgressIsToldAfterEachFillAndCanStopTheReading) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += std::to_string(i) + "\n";
  std::vector<std::size_t> told;
  const DataNumbers whole = ReadDataNumbers(Chunks(text, 997), 64, [&told](std::size_t read) {
    told.push_back(read);
    return true;
  });
  EXPECT_EQ(whole.values.size(), 3000u);
  EXPECT_FALSE(whole.stopped);
  ASSERT_GT(told.size(), 3u);  // a buffer of 1024 bytes holds less than the text
  EXPECT_EQ(told.front(), 0u);
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GE(told[i], told[i - 1]);

  int calls = 0;
  const DataNumbers stopped = ReadDataNumbers(Chunks(text, 997), 64, [&calls](std::size_t) { return ++calls < 3; });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(stopped.error, 0);
  EXPECT_EQ(calls, 3);
  EXPECT_LT(stopped.values.size(), 3000u);
  for (std::size_t i = 0; i < stopped.values.size(); ++i) ASSERT_EQ(stopped.values[i], static_cast<double>(i));
}

// A host whose user cancels the reading at its `at`-th report.
class CancellingHost : public TestOpenHost {
 public:
  explicit CancellingHost(int at) : m_at(at) {}
  bool Reading(std::size_t) override { return ++reports < m_at; }
  void DoneReading() override { ++done; }
  int reports = 0;
  int done = 0;

 private:
  int m_at;
};

TEST(DataFile, AReadingCancelledOpensNothingAndSaysNothing) {
  TakeRecordedMessageBoxes();
  std::string text;
  for (int i = 0; i < 40000; ++i) text += "1e999 " + std::to_string(i) + "\n";
  const std::string path = Write("cancelled.txt", text);
  for (int at : {1, 2}) {
    CancellingHost host(at);
    EXPECT_EQ(projectfile::OpenDataFile(path, host), nullptr) << at;
    EXPECT_EQ(host.doc, nullptr);
    EXPECT_EQ(host.reports, at);
    EXPECT_EQ(host.done, 1);
    EXPECT_EQ(host.path, "unset");
    // Not even the numbers too large that were met are reported.
    EXPECT_TRUE(TakeRecordedMessageBoxes().empty()) << at;
  }
  CancellingHost patient(1000000);
  ASSERT_NE(projectfile::OpenDataFile(path, patient), nullptr);
  EXPECT_EQ(patient.doc->GetTallyDoc()->Size(), 40000);
  EXPECT_GT(patient.reports, 2);
  EXPECT_EQ(patient.done, 1);
  EXPECT_EQ(TakeRecordedMessageBoxes().size(), 1u);
}

}  // namespace

