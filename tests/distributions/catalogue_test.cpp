// The catalogue, the factory and the handshake.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support.h"

namespace {

// What each family is: kind, the object's bound kind, the catalogue's bound
// kind and the parameter count, as the families are defined.
struct Family {
  // Factory number of the family. The tests look families up by this field, not by the row's
  // position in the table.
  int index;
  const char* name;
  // 1 for the continuous families and 2 for the discrete ones, such as Binomial and Poisson.
  int type;
  // What Bound() of a created object answers: 0 for Normal, 1 for Exponential and 2 for Beta,
  // which is limited at both ends.
  int objectBound;
  // What DistributionBounds answers for the index. It has its own column because the two answers
  // can differ: Binomial has 1 on the object and 2 here.
  int catalogueBound;
  // Also the highest valid parameter number, since parameters are numbered from 1.
  int parameters;
};

// Expected values for the tests below. A new family needs a row here, or the size check in
// FactoryMakesEveryFamilyAsDefined fails. Names must match to the letter, because the lookup by
// name is exact.
constexpr Family kFamilies[] = {
    {0, "Beta", 1, 2, 2, 4},
    {1, "Binomial", 2, 1, 2, 2},
    {2, "Discrete Uniform", 2, 2, 2, 2},
    {3, "Erlang", 1, 1, 1, 3},
    {4, "Exponential", 1, 1, 1, 2},
    {5, "Extreme Value IA", 1, 0, 0, 2},
    {6, "Gamma", 1, 1, 1, 3},
    {7, "Geometric", 2, 1, 1, 1},
    {8, "Inverse Gaussian", 1, 1, 1, 3},
    {9, "Logistic", 1, 0, 0, 2},
    {10, "LogLogistic", 1, 1, 1, 3},
    {11, "Lognormal", 1, 1, 1, 3},
    {12, "Negative Binomial", 2, 1, 2, 2},
    {13, "Normal", 1, 0, 0, 2},
    {14, "Pareto", 1, 1, 1, 2},
    {15, "Pearson 5", 1, 1, 1, 3},
    {16, "Pearson 6", 1, 1, 1, 4},
    {17, "Poisson", 2, 1, 1, 1},
    {18, "Triangular", 1, 2, 2, 3},
    {19, "Uniform", 1, 2, 2, 2},
    {20, "Weibull", 1, 1, 1, 3},
    {21, "Extreme Value IB", 1, 0, 0, 2},
    {22, "Johnson SB", 1, 2, 2, 4},
    {23, "Johnson SU", 1, 0, 0, 4},
    {24, "Laplace", 1, 0, 0, 2},
    {25, "Rayleigh", 1, 1, 1, 2},
    {26, "Inverse Weibull", 1, 1, 1, 3},
    {27, "Logarithmic", 2, 1, 1, 1},
    {28, "Hypergeometric", 2, 2, 1, 3},
    {29, "Chi Squared", 1, 1, 1, 2},
    {30, "Power Function", 1, 2, 2, 3},
    {31, "Cauchy", 1, 0, 0, 2},
};

// Opens the library before each test, since the factory and the catalogue queries give only
// neutral answers while it is closed. The fatal assertion in SetUp keeps a test body from running
// against a closed library.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(OpenBrcdistInterface(kBrcdistInterfaceId), 1); }
  // The handshake state outlives a test, so it is opened again here even if a fatal assertion left
  // a test while the library was closed.
  void TearDown() override { OpenBrcdistInterface(kBrcdistInterfaceId); }
};

// Checks each family three ways: the created object against the table, the catalogue's free
// functions against the table, and the name back to the index.
TEST_F(Catalogue, FactoryMakesEveryFamilyAsDefined) {
  ASSERT_EQ(MaxDistributionNumber(), kDistributionCount);
  // The loop below visits only the rows that exist, so a missing row would otherwise pass
  // unnoticed.
  ASSERT_EQ(std::size(kFamilies), static_cast<std::size_t>(kDistributionCount)) << "a row for every family";
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    DistPtr d(CreateDistribution(f.index));
    // Fatal, because the lines below dereference the object.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Index(), f.index);
    EXPECT_EQ(d->Type(), f.type);
    EXPECT_EQ(d->Type(), DistributionType(f.index));
    EXPECT_EQ(d->Bound(), f.objectBound);
    EXPECT_EQ(DistributionBounds(f.index), f.catalogueBound);
    EXPECT_EQ(d->ParameterNumber(), f.parameters);
    EXPECT_EQ(DistributionParameterNumber(f.index), f.parameters);
    char name[64];
    // Name answers the text through its return value, so this checks the returned pointer's
    // contents and not just the buffer.
    EXPECT_STREQ(d->Name(name, sizeof name), f.name);
    EXPECT_STREQ(DistributionName(name, f.index, sizeof name), f.name);
    EXPECT_EQ(DistributionIndex(f.name), f.index);
    // A new object is not estimated and nothing has been tested.
    EXPECT_FALSE(d->EstimateDone());
    EXPECT_EQ(d->CalcError(), 0);
  }
  // The indices just outside both ends of the valid range, 0 to kDistributionCount - 1.
  EXPECT_EQ(CreateDistribution(-1), nullptr);
  EXPECT_EQ(CreateDistribution(kDistributionCount), nullptr);
  // Destroying null must do nothing; the check is that both calls return.
  DestroyDistribution(nullptr);
  DestroyDistributionList(nullptr);
}

// Names match only exactly: a different letter case, a leading or trailing space and the empty
// text all give -1.
TEST_F(Catalogue, NameLookups) {
  const struct {
    const char* name;
    int index;
  } cases[] = {
      {"Extreme Value IA", 5}, {"Chi Squared", 29}, {"beta", -1},       {"Chi squared", -1},
      {"Loglogistic", -1},     {" Beta", -1},       {"Beta ", -1},      {"", -1},
      {"Pearson 5", 15},       {"LogLogistic", 10}, {"Johnson SU", 23},
  };
  for (const auto& c : cases) EXPECT_EQ(DistributionIndex(c.name), c.index) << c.name;
  EXPECT_EQ(DistributionIndex(nullptr), -1);

  char buf[16];
  // Known contents, so that the refused lookups below can be seen to leave the caller's buffer
  // alone.
  std::strcpy(buf, "untouched");
  EXPECT_EQ(DistributionName(buf, kDistributionCount, sizeof buf), nullptr);
  EXPECT_EQ(DistributionName(buf, -1, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "untouched");
  // The name is cut to the capacity and terminated.
  EXPECT_STREQ(DistributionName(buf, 8, 8), "Inverse");
}

TEST_F(Catalogue, ParameterNamesTypesAndSamples) {
  char buf[32];
  EXPECT_STREQ(DistributionParameterName(0, 1, buf, sizeof buf), "minimum");
  EXPECT_STREQ(DistributionParameterName(17, 1, buf, sizeof buf), "lamda");
  EXPECT_STREQ(DistributionParameterName(28, 3, buf, sizeof buf), "N");
  EXPECT_STREQ(DistributionParameterName(23, 1, buf, sizeof buf), "xi");
  EXPECT_STREQ(DistributionParameterName(22, 3, buf, sizeof buf), "gamma");
  EXPECT_STREQ(DistributionParameterName(29, 2, buf, sizeof buf), "nu");
  EXPECT_STREQ(DistributionParameterName(24, 2, buf, sizeof buf), "phi");
  // Outside the catalogue: the empty text, and null for index -1.
  EXPECT_STREQ(DistributionParameterName(0, 5, buf, sizeof buf), "");
  // Numbering starts at 1, so 0 is as much outside as the 5 asked of Beta, which has four
  // parameters.
  EXPECT_STREQ(DistributionParameterName(17, 0, buf, sizeof buf), "");
  EXPECT_STREQ(DistributionParameterName(kDistributionCount, 1, buf, sizeof buf), "");
  EXPECT_EQ(DistributionParameterName(-1, 1, buf, sizeof buf), nullptr);

  // 6 is the answer for a parameter that does not exist. Binomial has two parameters, so {1, 3}
  // gives 6 while {1, 2} gives 4.
  const struct {
    int index, k, type;
  } types[] = {{28, 3, 3}, {1, 3, 6}, {-1, 1, 6}, {kDistributionCount, 1, 6}, {1, 2, 4},
               {2, 1, 2},  {0, 1, 0}, {0, 3, 1},  {17, 0, 6}, {13, 2, 1}};
  for (const auto& t : types) {
    EXPECT_EQ(DistributionParameterType(t.index, t.k), t.type) << t.index << "," << t.k;
  }

  // The last three rows lie outside the catalogue and answer 0. The other values have exact binary
  // forms, so comparing with EXPECT_EQ is sound.
  const struct {
    int index, k;
    double value;
  } samples[] = {{28, 2, 50}, {18, 1, 1}, {16, 4, 9}, {11, 3, 0.5}, {30, 3, 1.5},
                 {1, 1, 5},   {0, 5, 0},  {-1, 1, 0}, {kDistributionCount, 1, 0}};
  for (const auto& s : samples) {
    EXPECT_EQ(DistributionParameterSampleValue(s.index, s.k), s.value) << s.index << "," << s.k;
  }

  // Every parameter of every family has a name and a type.
  for (const Family& f : kFamilies) {
    for (int k = 1; k <= f.parameters; ++k) {
      EXPECT_STRNE(DistributionParameterName(f.index, k, buf, sizeof buf), "") << f.name << k;
      EXPECT_NE(DistributionParameterType(f.index, k), 6) << f.name << k;
    }
    // One past the last parameter must answer 6, which ties the type table to the parameter count:
    // Beta is asked for parameter 5.
    EXPECT_EQ(DistributionParameterType(f.index, f.parameters + 1), 6) << f.name;
  }
}

TEST_F(Catalogue, TypeAndBoundsOutsideTheCatalogue) {
  // Index -1 is a case of its own and answers 1, while -2 and kDistributionCount answer -1.
  EXPECT_EQ(DistributionType(-1), 1);
  EXPECT_EQ(DistributionType(kDistributionCount), -1);
  EXPECT_EQ(DistributionType(-2), -1);
  EXPECT_EQ(DistributionBounds(-1), 0);
  EXPECT_EQ(DistributionBounds(kDistributionCount), 0);
  EXPECT_EQ(DistributionParameterNumber(kDistributionCount), 0);
  EXPECT_EQ(DistributionParameterNumber(-1), 0);
  // The catalogue and the object differ for Binomial, Negative Binomial and
  // Hypergeometric.
  for (int i : {1, 12, 28}) {
    DistPtr d(CreateDistribution(i));
    EXPECT_NE(d->Bound(), DistributionBounds(i)) << i;
  }
}

// With the library closed, each query has its own neutral answer, and some differ from the answer
// for a bad index.
TEST_F(Catalogue, NeutralWhileTheHandshakeFlagIsClear) {
  const GUID wrong = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
  // A wrong identifier does more than fail: it also closes the library that SetUp had opened.
  EXPECT_EQ(OpenBrcdistInterface(wrong), 0);

  EXPECT_EQ(MaxDistributionNumber(), 0);
  EXPECT_EQ(CreateDistribution(kDistBeta), nullptr);
  EXPECT_EQ(CreateDistributionList(), nullptr);
  EXPECT_EQ(DistributionIndex("Beta"), -1);
  // Not 6, which an open library answers for a parameter outside the catalogue.
  EXPECT_EQ(DistributionParameterType(0, 1), -1);
  EXPECT_EQ(DistributionParameterNumber(0), 0);
  EXPECT_EQ(DistributionParameterSampleValue(28, 2), 0.0);
  EXPECT_EQ(DistributionType(0), -1);
  EXPECT_EQ(DistributionBounds(0), 0);
  char buf[16] = "untouched";
  // The caller's buffer comes back unwritten, whereas an open library answers null for a bad
  // index.
  EXPECT_EQ(DistributionName(buf, 0, sizeof buf), buf);
  EXPECT_STREQ(buf, "untouched");
  EXPECT_EQ(DistributionParameterName(0, 1, buf, sizeof buf), nullptr);

  // The right identifier opens the library again.
  EXPECT_EQ(OpenBrcdistInterface(kBrcdistInterfaceId), 1);
  // Shows that the handshake took effect, beyond its return value of 1.
  EXPECT_EQ(MaxDistributionNumber(), kDistributionCount);
}

// Feeds the catalogue's sample values into a new object and compares the rendered text, so it
// covers the samples and the formatting together.
TEST_F(Catalogue, FullNameOfTheSampleValues) {
  const struct {
    int index;
    const char* text;
  } cases[] = {
      {1, "Binomial(5., 0.5)"},
      // Three digits leave no decimal for 100, so no point is written.
      {28, "Hypergeometric(10., 50., 100)"},
      {4, "Exponential(0., 1.)"},
      {27, "Logarithmic(0.5)"},
      {0, "Beta(0., 1., 1.5, 3.)"},
      {11, "Lognormal(0., 0., 0.5)"},
  };
  for (const auto& c : cases) {
    DistPtr d(CreateDistribution(c.index));
    for (int k = 1; k <= d->ParameterNumber(); ++k) {
      double v = DistributionParameterSampleValue(c.index, k);
      // Each parameter has its own setter, so the number is mapped by hand. The default branch is
      // parameter 4, the highest that the table of families holds.
      switch (k) {
        case 1:
          d->P1(v);
          break;
        case 2:
          d->P2(v);
          break;
        case 3:
          d->P3(v);
          break;
        default:
          d->P4(v);
          break;
      }
    }
    char text[131];
    // The 3 counts significant digits: 5 is written with a bare point as "5.", while 100 uses up
    // all three.
    EXPECT_STREQ(d->FullName(text, sizeof text, 3), c.text);
  }
}

}  // namespace
