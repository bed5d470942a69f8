#include "support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "distributions/brcdist.h"
#include "errorlog/brclog.h"
#include "numerics/brcmath.h"
#include "platform/numscan.h"
#include "random/rannum.h"

namespace {

std::string g_logFolder;

class LibraryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/orvanta-tallydoc-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    g_logFolder = made;
    SetErrorLogFolder(g_logFolder.c_str());
    ASSERT_EQ(OpenBrclogInterface(kBrclogInterfaceId), 1);
    ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1);
    ASSERT_EQ(OpenBrcrannumInterface(kBrcrannumInterfaceId), 1);
    ASSERT_EQ(OpenBrcdistInterface(kBrcdistInterfaceId), 1);
    ASSERT_EQ(OpenTallydocInterface(kTallydocInterfaceId), 1);
  }
  void TearDown() override {
    SetErrorLogFolder(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(g_logFolder, ec);
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LibraryEnvironment);

}  // namespace

DocPtr NewDoc() {
  DocPtr doc(CreateTallyDoc());
  EXPECT_NE(doc, nullptr);
  return doc;
}

DocPtr NewDoc(const std::vector<double>& values) {
  DocPtr doc = NewDoc();
  for (double x : values) doc->Add(x);
  return doc;
}

std::string ReadText(const std::string& name) {
  std::ifstream in(std::string(ORV_TEST_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<double> ReadNumbers(const std::string& name) {
  std::vector<double> numbers;
  std::istringstream in(ReadText(name));
  std::string line;
  while (std::getline(in, line)) {
    double value = 0.0;
    const char* end = nullptr;
    if (!ScanReal(line.c_str(), &value, &end)) continue;
    bool rest = false;
    for (const char* p = end; *p != '\0'; ++p) {
      if (*p != ' ' && *p != '\t' && *p != '\r') rest = true;
    }
    if (!rest) numbers.push_back(value);
  }
  return numbers;
}

std::vector<std::string> LogMessages() {
  std::vector<std::string> messages;
  std::ifstream in(g_logFolder + "/brclog.txt", std::ios::binary);
  std::string line;
  constexpr std::size_t kStampLength = 24;  // "MM/DD/YYYY   hh:mm:ss   "
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    messages.push_back(line.size() >= kStampLength ? line.substr(kStampLength) : line);
  }
  return messages;
}

std::vector<double> DataOf(tallyDoc& doc) {
  std::vector<double> out;
  for (int i = 0; i < doc.Size(); ++i) out.push_back(doc.InputData(i));
  return out;
}
