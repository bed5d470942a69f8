// The handshake, the table of target applications and the factory.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support.h"

using namespace transl_test;

namespace {

constexpr GUID kWrongId = {
    0x6f72766e, 0x000e, 0x4170, {0x70, 0x54, 0x72, 0x61, 0x6e, 0x73, 0x6c, 0x02}};

std::string Name(int number, int size) {
  std::string buf(static_cast<std::size_t>(size) + 8, 'x');
  char* out = ApplicationName(buf.data(), number, size);
  EXPECT_EQ(out, buf.data());
  return std::string(out);
}

// Every export gives its neutral answer.
void ExpectNeutral() {
  EXPECT_EQ(MaxApplicationNumber(), 0);
  EXPECT_FALSE(ApplicationSupported(0));
  EXPECT_EQ(CreateApplicationTranslator(0), nullptr);
  EXPECT_EQ(Name(0, 24), "");
  EXPECT_EQ(ApplicationIndex("Arena"), -1);
  EXPECT_FALSE(ApplicationNumericForm(10));
}

bool Neutral() {
  char name[24] = "x";
  ApplicationName(name, 0, 24);
  return MaxApplicationNumber() == 0 && !ApplicationSupported(0) &&
         CreateApplicationTranslator(0) == nullptr && name[0] == '\0' &&
         ApplicationIndex("Arena") == -1 && !ApplicationNumericForm(10);
}

// The "threadsafe" style runs the statement in a newly started copy of the
// program, where no handshake has happened yet.
TEST(BrcappInterfaceDeathTest, NeutralBeforeTheHandshake) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(Neutral() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(BrcappInterface, NeutralAfterAWrongIdentifier) {
  EXPECT_EQ(OpenBrcappInterface(kWrongId), 0);
  ExpectNeutral();

  ASSERT_EQ(OpenBrcappInterface(kBrcappInterfaceId), 1);
  EXPECT_EQ(MaxApplicationNumber(), 39);
  EXPECT_EQ(ApplicationIndex("Arena"), 18);

  // A translator made while the flag was set survives a wrong handshake:
  // the destroy function does nothing then, the object's operations work.
  ApplicationTranslator* t = CreateApplicationTranslator(18);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(OpenBrcappInterface(kWrongId), 0);
  ExpectNeutral();
  DestroyApplicationTranslator(t);
  EXPECT_EQ(t->Number(), 18);
  char name[24];
  EXPECT_STREQ(t->Name(name), "Arena");

  ASSERT_EQ(OpenBrcappInterface(kBrcappInterfaceId), 1);
  DestroyApplicationTranslator(t);
  DestroyApplicationTranslator(nullptr);
}

class Applications : public ::testing::Test {
 protected:
  void SetUp() override { OpenLibraries(); }
};

TEST_F(Applications, Supported) {
  for (int n : {7, -1, 39, 40, -1000}) EXPECT_FALSE(ApplicationSupported(n)) << n;
  for (int n = 0; n < 39; ++n) EXPECT_EQ(ApplicationSupported(n), n != 7) << n;
}

TEST_F(Applications, NamesAndCapacities) {
  EXPECT_EQ(Name(7, 24), "Trelmo Products");
  EXPECT_EQ(Name(31, 10), "Enterpris");
  EXPECT_EQ(Name(31, 24), "Enterprise Dynamics");
  EXPECT_EQ(Name(40, 24), "");
  EXPECT_EQ(Name(-1, 24), "");
  EXPECT_EQ(Name(0, 1), "");
  EXPECT_EQ(ApplicationName(nullptr, 0, 24), nullptr);
  char untouched[2] = {'q', '\0'};
  ApplicationName(untouched, 0, 0);
  EXPECT_EQ(untouched[0], 'q');
}

// The module handle reaches the library's texts by their ids.
TEST_F(Applications, ModuleHandleLoadsTheTable) {
  ASSERT_NE(g_hBrcappModule, nullptr);
  const struct {
    unsigned id;
    const char* text;
  } cases[] = {{1, "Orvanta"},
               {26, "no fit"},
               {57, "Flenwick"},
               {840, "Simio"},
               {12, "Taylor II"},
               {811, "ShowFlow"},
               {694, "Enterprise Dynamics"},
               {654, "Flexsim 2.5"},
               {728, "HighMAST"},
               {740, "GoldSim"}};
  for (const auto& c : cases) {
    char buf[64];
    LoadStringA(g_hBrcappModule, c.id, buf, sizeof buf);
    EXPECT_STREQ(buf, c.text) << c.id;
  }
}

TEST_F(Applications, EveryNameIsShortUniqueAndMapsBack) {
  for (int n = 0; n < MaxApplicationNumber(); ++n) {
    const std::string name = Name(n, 24);
    EXPECT_FALSE(name.empty()) << n;
    EXPECT_LE(name.size(), 19u) << n;
    EXPECT_EQ(ApplicationIndex(name.c_str()), n) << name;
  }
}

TEST_F(Applications, IndexMatchesWholeNamesExactly) {
  const struct {
    const char* name;
    int number;
  } cases[] = {
      {"Trelmo Products", 7}, {"Orvanta", 0},     {"Simio", 38},    {"Trelmo", 2},
      {"arena", -1},          {"Arena ", -1},     {"", -1},         {"Aren", -1},
      {"AweSim 2.0", 12},     {"FACTOR/AIM", 13}, {"Flenwick", 25}, {"SLX", 27},
  };
  for (const auto& c : cases) EXPECT_EQ(ApplicationIndex(c.name), c.number) << c.name;
  EXPECT_EQ(ApplicationIndex(nullptr), -1);
}

// The display names by application number.
const char* const kNames[39] = {
    "Orvanta",      "Carewick",    "Trelmo",       "Dunmoss",
    "Micro Saint",  "Kestwell",    "Quoril III",   "Trelmo Products",
    "ManSim",       "Witness",     "Palvorn",      "Taylor II",
    "AweSim 2.0",   "FACTOR/AIM",  "Simple++",     "AutoMod",
    "Yarrin",       "SIMAN",       "Arena",        "GPSS/H",
    "Optima!",      "Strategizer", "Workbench",    "Orca/VSE",
    "Quest",        "Flenwick",    "Taylor ED",    "SLX",
    "iGrafx",       "AnyLogic",    "Flexsim 2.5",  "Enterprise Dynamics",
    "HighMAST",     "GoldSim",     "Crystal Ball", "SimCad",
    "RiskyProject", "ShowFlow",    "Simio",
};

// Every name at every capacity from 1 to beyond its length: cut to
// capacity - 1 characters.
TEST_F(Applications, EveryNameAtEveryCapacity) {
  for (int n = 0; n < 39; ++n) {
    const std::string full = kNames[n];
    for (int size = 1; size <= 24; ++size) {
      EXPECT_EQ(Name(n, size), full.substr(0, static_cast<std::size_t>(size - 1)))
          << n << " at " << size;
    }
    EXPECT_EQ(ApplicationIndex(kNames[n]), n) << kNames[n];
    // A cut name or one with a changed case names nothing.
    EXPECT_EQ(ApplicationIndex(full.substr(0, full.size() - 1).c_str()), -1) << kNames[n];
    std::string other = full;
    for (char& c : other)
      c = static_cast<char>(std::isupper(static_cast<unsigned char>(c))
                                ? std::tolower(static_cast<unsigned char>(c))
                                : std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ApplicationIndex(other.c_str()), -1) << kNames[n];
  }
}

// Every number gets a translator of its own class; 7 gets the class of 2.
TEST_F(Applications, FactoryNumbersAndNames) {
  for (int n = 0; n < 39; ++n) {
    TranslatorPtr t = MakeTranslator(n);
    ASSERT_NE(t, nullptr) << n;
    const int own = n == 7 ? 2 : n;
    EXPECT_EQ(t->Number(), own) << n;
    char name[ApplicationTranslator::kNameCapacity];
    EXPECT_STREQ(t->Name(name), kNames[own]) << n;
  }
  EXPECT_EQ(CreateApplicationTranslator(39), nullptr);
  EXPECT_EQ(CreateApplicationTranslator(-1), nullptr);
}

// The numeric form is told for exactly the applications whose text changes
// with the numeric flag: a normal law within every package's accepted ranges
// (relative spread 2 / 10 of the data range), and a family no package
// refuses.
TEST_F(Applications, TheNumericFormIsToldForTheApplicationsWhoseTextHasOne) {
  DistPtr normal = MakeDist(dist::Normal, 5, 2);
  DistPtr uniform = MakeDist(dist::Uniform, 1, 3);
  for (int n : AllApplications()) {
    bool differs = false;
    for (Distribution* d : {normal.get(), uniform.get()}) {
      differs = differs || Translate(n, d, 6, true, 0, 10) != Translate(n, d, 6, false, 0, 10);
    }
    EXPECT_EQ(ApplicationNumericForm(n), differs) << n;
  }
  EXPECT_TRUE(ApplicationNumericForm(10));
  EXPECT_TRUE(ApplicationNumericForm(36));
  for (int n : {-1, 7, 39}) EXPECT_FALSE(ApplicationNumericForm(n)) << n;
}

TEST_F(Applications, OneTranslatorServesManyDistributions) {
  TranslatorPtr t = MakeTranslator(17);
  ASSERT_NE(t, nullptr);
  DistPtr expo = MakeDist(4, 0, 2.5);
  DistPtr normal = MakeDist(13, 1, 2);
  char out[ApplicationTranslator::kOutputCapacity];
  for (int round = 0; round < 2; ++round) {
    EXPECT_STREQ(t->Translate(expo.get(), out, 3, false, 0, 1), "EXPONENTIAL(2.5)");
    EXPECT_STREQ(t->Translate(normal.get(), out, 3, false, 0, 1), "NORMAL(1., 2.)");
  }
  EXPECT_EQ(t->Translate(expo.get(), nullptr, 3, false, 0, 1), nullptr);
}

}  // namespace
