// The committed fuzzing corpora of the project file and data file readers
// and of a project file taken the whole way (opened with its windows, saved,
// reopened and saved again), replayed through the fuzz targets' own checks;
// and the writer of the project file corpora's seeds (run by hand with
// --gtest_also_run_disabled_tests --gtest_filter='*WriteSeeds').
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "encoder.h"
#include "platform/msgbox.h"
#include "tests/support/corpus_replay.h"

bool CheckProjectFileInput(const std::uint8_t* data, std::size_t size);
bool CheckDataFileInput(const std::uint8_t* data, std::size_t size);
bool CheckProjectRoundTrip(const std::uint8_t* data, std::size_t size);

namespace {

constexpr auto Replay = ReplayCorpus;

TEST(FuzzingCorpus, ProjectFilesReplay) { EXPECT_GE(Replay(ORV_PROJECTFILE_CORPUS, CheckProjectFileInput), 6); }

TEST(FuzzingCorpus, DataFilesReplay) { EXPECT_GE(Replay(ORV_DATAFILE_CORPUS, CheckDataFileInput), 6); }

TEST(FuzzingCorpus, ProjectsTakenTheWholeWayReplay) {
  EXPECT_GE(Replay(ORV_ROUNDTRIP_CORPUS, CheckProjectRoundTrip), 4);
  TakeRecordedMessageBoxes();  // the windows' refusals, answered as the fuzzing run answers them
}

// The sample with a window of every kind listed, the data table first and
// the six graphs of fits showing distributions 4 and 13.
Sample WithEveryWindow(Sample s) {
  s.windows.clear();
  for (int kind : {12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16}) {
    const bool fits = (kind >= 8 && kind <= 11) || kind == 15 || kind == 16;
    s.windows.push_back({kind, {0, 44, -1, -1, -1, -1, 10 * kind, 20, 600 + 10 * kind, 420, 1},
                         fits ? std::vector<int>{4, 13} : std::vector<int>{}});
  }
  return s;
}

TEST(FuzzingCorpus, DISABLED_WriteSeeds) {
  const Sample s;
  const std::pair<std::string, Bytes> seeds[] = {
      {"sample8480", EncodeSample(s, 8480)}, {"sample8336", EncodeSample(s, 8336)},
      {"sample8192", EncodeSample(s, 8192)}, {"sample4096", EncodeSample4096(s)},
  };
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(std::string(ORV_PROJECTFILE_CORPUS) + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Projects with their windows listed: results as saved, and nothing
  // computed yet (every window calculates what it shows).
  const Sample windows = WithEveryWindow(Sample());
  Sample fresh = windows;
  fresh.state = 0;
  const std::pair<std::string, Bytes> projects[] = {
      {"windows8480", EncodeSample(windows, 8480)}, {"windows8336", EncodeSample(windows, 8336)},
      {"windows4096", EncodeSample4096(windows)},   {"fresh8480", EncodeSample(fresh, 8480)},
  };
  for (const auto& [name, bytes] : projects) {
    std::ofstream out(std::string(ORV_ROUNDTRIP_CORPUS) + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace
