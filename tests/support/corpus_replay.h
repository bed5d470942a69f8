// The committed fuzzing corpora replayed as ordinary tests, through each
// fuzz target's own check.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Runs `check` on every file of `folder`, each a failure of its own when the
// check fails; answers the number of files.
inline int ReplayCorpus(const char* folder, bool (*check)(const std::uint8_t*, std::size_t)) {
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
