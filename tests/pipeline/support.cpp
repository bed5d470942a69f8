#include "support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "errorlog/brclog.h"
#include "numerics/brcmath.h"
#include "platform/numscan.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"

namespace {

std::string g_logFolder;

class LibraryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/orvanta-pipeline-XXXXXX";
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

std::string ReadText(const std::string& name) {
  std::ifstream in(std::string(ORV_TEST_DATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number at the start of `text` when nothing but blanks follows it.
bool WholeNumber(const std::string& text, double* value) {
  const char* end = nullptr;
  if (!ScanReal(text.c_str(), value, &end)) return false;
  for (const char* p = end; *p != '\0'; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\r') return false;
  }
  return true;
}

}  // namespace

DocPtr NewDoc(const std::vector<double>& values) {
  DocPtr doc(CreateTallyDoc());
  EXPECT_NE(doc, nullptr);
  for (double x : values) doc->Add(x);
  return doc;
}

std::vector<double> ReadNumbers(const std::string& name) {
  std::vector<double> numbers;
  std::istringstream in(ReadText(name));
  std::string line;
  while (std::getline(in, line)) {
    double value = 0.0;
    if (WholeNumber(line, &value)) numbers.push_back(value);
  }
  return numbers;
}

std::map<std::string, double> ReadReference(const std::string& name) {
  std::map<std::string, double> table;
  std::istringstream in(ReadText(name));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    double value = 0.0;
    if (WholeNumber(line.substr(space + 1), &value)) table[line.substr(0, space)] = value;
  }
  return table;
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

std::vector<Distribution*> Entries(DistributionList* list) {
  std::vector<Distribution*> out;
  for (Distribution* d = list->Next(nullptr); d != nullptr; d = list->Next(d)) out.push_back(d);
  return out;
}

// ---------------------------------------------------------------------------

Scripted::Scripted(int index, int type, int bound) {
  Index(index);
  Type(type);
  Bound(bound);
}

char* Scripted::Name(char* buf, int size) {
  if (buf != nullptr && size > 0) {
    std::snprintf(buf, static_cast<std::size_t>(size), "Scripted");
  }
  return buf;
}

void Scripted::Mom(tallyDoc* doc) {
  calls.push_back("Mom");
  RunEstimator(doc, [&] { P1(doc->InputMean()); });
}

void Scripted::MomBound(tallyDoc* doc, double bound) {
  calls.push_back("MomBound " + std::to_string(bound));
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] { P1(bound); });
}

void Scripted::Mle(tallyDoc* doc) {
  calls.push_back("Mle");
  if (escapeMathFault) {
    const MathErrorRecord record{MATH_DOMAIN, "log", -1.0, 0.0, 0.0};
    throw MathException(record);
  }
  RunEstimator(doc, [&] {
    double params[6] = {0.5, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < reports; ++i) {
      params[0] += 1.0;
      Report(params);
    }
    if (failNextMle != 0) {
      const int id = failNextMle;
      failNextMle = 0;
      throw CalcException(id);
    }
    P1(doc->InputMean());
  });
}

void Scripted::MleBound(tallyDoc* doc, double bound) {
  calls.push_back("MleBound " + std::to_string(bound));
  RunBoundEstimator(doc, bound, kDistMleBoundAboveMinimumId, [&] { P1(bound); });
}
