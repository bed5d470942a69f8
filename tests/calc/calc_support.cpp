#include "calc_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "errorlog/brclog.h"
#include "shared/floattexts.h"

namespace {

std::string g_logFolder;

// Points the error log at a fresh temporary folder for the whole program and
// removes it at the end.
class LogEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/orvanta-calc-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    g_logFolder = made;
    SetErrorLogFolder(g_logFolder.c_str());
    ASSERT_EQ(OpenBrclogInterface(kBrclogInterfaceId), 1);
  }
  void TearDown() override {
    SetErrorLogFolder(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(g_logFolder, ec);
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LogEnvironment);

}  // namespace

HINSTANCE FaultTextModule() {
  static const StringTable table{kFloatErrorStrings, std::size(kFloatErrorStrings)};
  return &table;
}

std::vector<std::string> LogMessages() {
  std::vector<std::string> messages;
  std::ifstream in(g_logFolder + "/brclog.txt", std::ios::binary);
  std::string line;
  // "MM/DD/YYYY   hh:mm:ss   " precedes each message.
  constexpr std::size_t kStampLength = 24;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    messages.push_back(line.size() >= kStampLength ? line.substr(kStampLength) : line);
  }
  return messages;
}
