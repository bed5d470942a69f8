// A project file of the values 1 to 12 that opens with windows of the kinds
// given, each a little below and right of the one before, the last on top;
// for the tests that print from the command line.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/projectfile/codec.h"
#include "app/projectfile/image.h"

namespace shelltest {

inline std::string WriteTwelveValuesProject(const std::string& folder, const std::vector<int>& kinds) {
  projectfile::ProjectImage image;
  for (int i = 1; i <= 12; ++i) image.values.push_back(i);
  int at = 10;
  for (int kind : kinds) {
    image.windows.push_back({kind, -1, {0, 44, -1, -1, -1, -1, at, at + 10, at + 500, at + 400, 1}, {}});
    at += 20;
  }
  const std::vector<std::uint8_t> bytes = projectfile::WriteProject(image);
  const std::string path = folder + "/twelve.ovp";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace shelltest
