// The committed fuzzing corpora of the project file and data file readers,
// replayed through the fuzz targets' own checks; and the writer of the
// project file corpus's seeds (run by hand with
// --gtest_also_run_disabled_tests --gtest_filter='*WriteSeeds').
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "encoder.h"

bool CheckProjectFileInput(const std::uint8_t* data, std::size_t size);
bool CheckDataFileInput(const std::uint8_t* data, std::size_t size);

namespace {

int Replay(const char* folder, bool (*check)(const std::uint8_t*, std::size_t)) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(check(bytes.data(), bytes.size())) << entry.path().filename();
    ++files;
  }
  return files;
}

TEST(FuzzingCorpus, ProjectFilesReplay) { EXPECT_GE(Replay(ORV_PROJECTFILE_CORPUS, CheckProjectFileInput), 6); }

TEST(FuzzingCorpus, DataFilesReplay) { EXPECT_GE(Replay(ORV_DATAFILE_CORPUS, CheckDataFileInput), 6); }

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
}

}  // namespace
