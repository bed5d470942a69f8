// The Distribution Percentiles table: its points against Boost.Math
// quantiles in the catalogue's parameterisation, the ends of every
// family's support at the probabilities 0 and 1, the field checks and the
// rule of applying a field's value when it is left.
#include <gtest/gtest.h>

#include <boost/math/distributions.hpp>

#include <algorithm>
#include <array>
#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "app/resources/strings.h"
#include "app/utilities/percentiles.h"
#include "distributions/brcdist.h"
#include "distributions/catalogue.h"
#include "platform/numscan.h"
#include "tests/support/quantile_relation.h"

namespace {

namespace bm = boost::math;
using Quantile = std::function<double(double)>;

// Boost's quantile of a law, moved to `shift` and stretched by `factor`.
template <class Law>
Quantile Of(Law law, double shift = 0, double factor = 1) {
  // The law is captured by value, so the function outlives the temporary it was made from. Beta on
  // the range 2 to 5, for example, is 2 + 3 times the quantile on 0 to 1.
  return [=](double p) { return shift + factor * bm::quantile(law, p); };
}

// The smallest whole number whose distribution function reaches p.
using RoundUp = bm::policies::policy<bm::policies::discrete_quantile<bm::policies::integer_round_up>>;

// The discrete families' quantile: the largest support point whose
// distribution function lies below p, the lowest one when its probability
// already reaches p (for p between two steps, one below Boost's).
template <class Law>
Quantile Discrete(Law law, double lowest) {
  // For Poisson 3.5 at 0.25 the distribution function is 0.136 at 1 and 0.321 at 2, so Boost gives
  // 2 and the expected point is 1. For Poisson 0.1 at 0.9, Boost gives 0 because P(0) is 0.905,
  // and the lower limit prevents -1.
  return [=](double p) { return std::max(lowest, bm::quantile(law, p) - 1); };
}

// One family with its field texts, in field order, and the quantile they must lead to. Families
// with fewer than four parameters list fewer texts.
struct Family {
  int index;
  std::vector<std::string> parameters;  // typed into the fields
  Quantile quantile;
};

// Sets every parameter as the user would: change, then leave the field.
void Type(PercentileTable& table, int field, const std::string& text) {
  // The order matters: entering a refused field lifts its mark, Changed notes the edit, and
  // without that note Left applies nothing.
  table.Entered(field);
  table.Changed(field);
  table.Left(field, text);
}

// Checks the three fixed quartiles and the free probability of each listed family after typing its
// parameters into a new table.
TEST(Percentiles, PointsMatchBoostQuantiles) {
  // Fields and Boost arguments differ in places. Exponential's 2 is a scale, so Boost gets the
  // rate 0.5; Triangular's fields are lower end, upper end and mode, while Boost wants the mode in
  // the middle; the hypergeometric 10 and 50 change places; the power function is a Beta with
  // second shape 1, stretched over 1 to 3.
  const std::vector<Family> families = {
      {kDistBeta, {"2", "5", "1.5", "3"}, Of(bm::beta_distribution<>(1.5, 3), 2, 3)},
      {kDistErlang, {"1", "3", "2"}, Of(bm::gamma_distribution<>(3, 2), 1)},
      {kDistExponential, {"1", "2"}, Of(bm::exponential_distribution<>(0.5), 1)},
      {kDistGamma, {"1", "2.5", "2"}, Of(bm::gamma_distribution<>(2.5, 2), 1)},
      {kDistLogistic, {"1", "2"}, Of(bm::logistic_distribution<>(1, 2))},
      {kDistLognormal, {"1", "0.5", "0.8"}, Of(bm::lognormal_distribution<>(0.5, 0.8), 1)},
      {kDistNormal, {"3", "2"}, Of(bm::normal_distribution<>(3, 2))},
      {kDistPareto, {"1.5", "2"}, Of(bm::pareto_distribution<>(1.5, 2))},
      {kDistTriangular, {"1", "7", "3"}, Of(bm::triangular_distribution<>(1, 3, 7))},
      {kDistUniform, {"5", "10"}, Of(bm::uniform_distribution<>(5, 10))},
      {kDistWeibull, {"0.5", "1.5", "2"}, Of(bm::weibull_distribution<>(1.5, 2), 0.5)},
      {kDistLaplace, {"1", "2"}, Of(bm::laplace_distribution<>(1, 2))},
      {kDistRayleigh, {"1", "2"}, Of(bm::rayleigh_distribution<>(2), 1)},
      {kDistChisquared, {"0", "4"}, Of(bm::chi_squared_distribution<>(4))},
      {kDistPowerFunction, {"1", "3", "1.5"}, Of(bm::beta_distribution<>(1.5, 1), 1, 2)},
      {kDistCauchy, {"1", "2"}, Of(bm::cauchy_distribution<>(1, 2))},
      {kDistPearson5, {"0", "4", "2"}, Of(bm::inverse_gamma_distribution<>(4, 2))},
      {kDistPoisson, {"3.5"}, Discrete(bm::poisson_distribution<double, RoundUp>(3.5), 0)},
      {kDistBinomial, {"10", "0.3"}, Discrete(bm::binomial_distribution<double, RoundUp>(10, 0.3), 0)},
      {kDistHypergeometric, {"10", "50", "100"},
       Discrete(bm::hypergeometric_distribution<double, RoundUp>(50, 10, 100), 0)},
      {kDistPoisson, {"0.1"}, Discrete(bm::poisson_distribution<double, RoundUp>(0.1), 0)},
  };
  for (const Family& f : families) {
    char name[31] = "";
    DistributionName(name, f.index, sizeof name);
    // A new table for each family, because a typed probability would otherwise carry over to the
    // next.
    PercentileTable table;
    ASSERT_TRUE(table.Choose(f.index)) << name;
    // Fields apply one at a time, the rest still at their samples. Beta's lower end is briefly 2
    // while its upper end is still 1, so only the points after the last field count.
    for (std::size_t k = 0; k < f.parameters.size(); ++k) Type(table, static_cast<int>(k), f.parameters[k]);
    Type(table, PercentileTable::kProbabilityField, "0.9");
    const double probabilities[4] = {0.25, 0.5, 0.75, 0.9};
    for (int i = 0; i < 4; ++i) {
      const double expected = f.quantile(probabilities[i]);
      // The tolerance is absolute near zero and grows with the point: for an expected 10 it is
      // 1.1e-5.
      EXPECT_NEAR(table.Points()[i], expected, 1e-6 * (1 + std::abs(expected)))
          << name << " at " << probabilities[i];
    }
    // The shown texts are the points at 3 significant digits.
    EXPECT_EQ(table.Results()[1], PointText(table.Points()[1])) << name;
  }
}

// Fixes what is shown before anything is typed: points for the sample parameters at the three
// quartiles and at 0.125.
TEST(Percentiles, OpensOnTheSampleParametersAndAnEighth) {
  PercentileTable table;
  ASSERT_TRUE(table.Choose(kDistBeta));
  EXPECT_EQ(table.ProbabilityText(), "0.125");
  // Beta(0, 1, 1.5, 3): Boost's quantiles.
  const bm::beta_distribution<> beta(1.5, 3);
  EXPECT_EQ(table.Results()[0], PointText(bm::quantile(beta, 0.25)));
  EXPECT_NEAR(table.Points()[2], bm::quantile(beta, 0.75), 1e-7);
  EXPECT_NEAR(table.Points()[3], bm::quantile(beta, 0.125), 1e-7);
  // The table counts fields from 0, while ParameterFieldText counts from 1: its 3 is the 1.5 in
  // (0, 1, 1.5, 3). A parameter that the family does not have gives an empty text.
  EXPECT_EQ(table.ParameterType(2), kParameterPositiveReal);
  EXPECT_EQ(ParameterFieldText(kDistBeta, 3), "1.5");
  EXPECT_EQ(ParameterFieldText(kDistHypergeometric, 3), "100");
  EXPECT_EQ(ParameterFieldText(kDistNormal, 3), "");
}

// Result 3 belongs to the free probability; results 0 to 2 are the quartiles. The steps share one
// table on purpose, to show that choosing another family keeps the probability.
TEST(Percentiles, ProbabilitiesZeroAndOneShowTheEndsOfTheSupport) {
  PercentileTable table;
  ASSERT_TRUE(table.Choose(kDistUniform));
  Type(table, 0, "5");
  Type(table, 1, "10");
  Type(table, PercentileTable::kProbabilityField, "0");
  EXPECT_EQ(table.Results()[3], "5.");
  Type(table, PercentileTable::kProbabilityField, "1");
  EXPECT_EQ(table.Results()[3], "10.");
  ASSERT_TRUE(table.Choose(kDistNormal));
  EXPECT_EQ(table.Results()[3], "infinity") << "the probability stays 1 for the next family";
  Type(table, PercentileTable::kProbabilityField, "0");
  EXPECT_EQ(table.Results()[3], "-infinity");
  ASSERT_TRUE(table.Choose(kDistGamma));
  // The probability is still 0 from Normal, and Gamma's support starts at its sample location, 0.
  EXPECT_EQ(table.Results()[3], "0.");
}

// Only order is checked here, since the ends differ from family to family, but none may leave the
// result empty.
TEST(Percentiles, EveryFamilyAnswersAtBothEnds) {
  for (int index = 0; index < MaxDistributionNumber(); ++index) {
    PercentileTable table;
    ASSERT_TRUE(table.Choose(index)) << index;
    for (const char* p : {"0", "1"}) {
      Type(table, PercentileTable::kProbabilityField, p);
      const double x = table.Points()[3];
      EXPECT_FALSE(table.Results()[3].empty()) << index << " at " << p;
      // At probability 0 this reads as point <= first quartile, and at 1 as first quartile <=
      // point.
      EXPECT_LE(p[0] == '0' ? x : table.Points()[0], p[0] == '0' ? table.Points()[0] : x) << index << " at " << p;
    }
  }
}

// The check needs only the text and the kind, so limits between two parameters, such as a lower
// end above an upper one, are not its concern.
TEST(Percentiles, FieldChecksByKind) {
  struct Case {
    const char* text;
    int type;
    bool valid;
  };
  // Text without a number behaves like 0: it passes as a real or an integer but not where the
  // value must be positive. 1e999 is beyond a double and 2147483648 beyond a 32-bit int. A
  // probability parameter excludes 0 and 1, the free probability includes them, and an absent or
  // unknown kind refuses even 1.
  const Case cases[] = {
      {"-3.5", kParameterReal, true},       {"", kParameterReal, true},
      {"abc", kParameterReal, true},        {"1e999", kParameterReal, false},
      {"-1e999", kParameterReal, false},    {"2", kParameterPositiveReal, true},
      {"-2", kParameterPositiveReal, false}, {"0", kParameterPositiveReal, false},
      {"", kParameterPositiveReal, false},  {"-7", kParameterInteger, true},
      {"2147483647", kParameterInteger, true}, {"2147483648", kParameterInteger, false},
      {"-2147483648", kParameterInteger, true}, {"x", kParameterInteger, true},
      {"3", kParameterPositiveInteger, true}, {"0", kParameterPositiveInteger, false},
      {"0.5", kParameterProbability, true}, {"0", kParameterProbability, false},
      {"1", kParameterProbability, false},  {"1e-300", kParameterProbability, true},
      {"0", kFreeProbability, true},        {"1", kFreeProbability, true},
      {"1.0001", kFreeProbability, false},  {"-0.1", kFreeProbability, false},
      {"1", kParameterNone, false},         {"1", -1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentileFieldValid(c.text, c.type), c.valid) << c.text << " " << c.type;
}

TEST(Percentiles, ARefusedValueAppliesNothingUntilItsFieldIsMended) {
  PercentileTable table;
  ASSERT_TRUE(table.Choose(kDistGamma));
  // A copy, so it keeps the old points whatever the table does next.
  const std::array<double, 4> before = table.Points();
  // Field 1 is Gamma's shape, which must be positive. The refusal marks the field and leaves the
  // points as they were.
  Type(table, 1, "-2");
  EXPECT_EQ(table.InvalidField(), 1);
  EXPECT_EQ(table.Points(), before);
  // Another field's change is not applied while the mark stands.
  table.Entered(2);
  table.Changed(2);
  EXPECT_FALSE(table.Left(2, "3"));
  EXPECT_EQ(table.Points(), before);
  // Back in the marked field, a valid value applies and refreshes all four.
  table.Entered(1);
  // Entering the marked field is enough to lift the mark, before any new text is given.
  EXPECT_EQ(table.InvalidField(), -1);
  table.Changed(1);
  EXPECT_TRUE(table.Left(1, "3"));
  // The scale here is still 1, so the 3 typed into field 2 during the refusal was not taken up
  // later either.
  const bm::gamma_distribution<> gamma(3, 1);
  EXPECT_NEAR(table.Points()[0], bm::quantile(gamma, 0.25), 1e-7);
  EXPECT_NEAR(table.Points()[3], bm::quantile(gamma, 0.125), 1e-7);
}

// The table goes through four refusals in a row and must then accept 0.1 as if nothing had
// happened.
TEST(Percentiles, AProbabilityParameterLiesStrictlyBetweenZeroAndOne) {
  PercentileTable table;
  ASSERT_TRUE(table.Choose(kDistGeometric));
  const std::array<double, 4> before = table.Points();
  for (const char* refused : {"0", "1", "1.5", "-0.2"}) {
    table.Entered(0);
    Type(table, 0, refused);
    EXPECT_EQ(table.InvalidField(), 0) << refused;
    EXPECT_EQ(table.Points(), before) << refused;
  }
  table.Entered(0);
  Type(table, 0, "0.1");
  EXPECT_EQ(table.InvalidField(), -1);
  EXPECT_NE(table.Points(), before);
}

// Left returns whether the value was applied, and this depends on a noted change, not on comparing
// texts.
TEST(Percentiles, LeavingWithoutAChangeAppliesNothing) {
  PercentileTable table;
  ASSERT_TRUE(table.Choose(kDistNormal));
  const std::array<double, 4> before = table.Points();
  table.Entered(0);
  // 100 would be a valid mean, so it is only the missing Changed that keeps it from being applied.
  EXPECT_FALSE(table.Left(0, "100"));
  EXPECT_EQ(table.Points(), before);
  // Any edit counts, even one that restores the text.
  table.Changed(0);
  EXPECT_TRUE(table.Left(0, "0"));
}

// Compares two tables instead of fixed numbers: 20.7 must give exactly the points of 20.
TEST(Percentiles, IntegerParametersTakeTheirWholeNumber) {
  PercentileTable table;
  ASSERT_TRUE(table.Choose(kDistBinomial));
  Type(table, 0, "20.7");
  Type(table, 1, "0.3");
  PercentileTable whole;
  ASSERT_TRUE(whole.Choose(kDistBinomial));
  Type(whole, 0, "20");
  Type(whole, 1, "0.3");
  EXPECT_EQ(table.Points(), whole.Points());
  // With 21 the points must differ, which rules out rounding and shows that the comparison above
  // can fail.
  Type(whole, 0, "21");
  EXPECT_NE(table.Points(), whole.Points());
}

// The largest double of either sign stands for an open end. Other numbers get 3 significant
// digits, a point even without decimals and a three-digit exponent, so 1234.5 becomes 1.23e+003.
TEST(Percentiles, OpenEndsAndNumbersAsShown) {
  EXPECT_EQ(PointText(DBL_MAX), "infinity");
  EXPECT_EQ(PointText(-DBL_MAX), "-infinity");
  EXPECT_EQ(PointText(0.05), "5.e-002");
  EXPECT_EQ(PointText(1234.5), "1.23e+003");
  EXPECT_EQ(PointText(2.5), "2.5");
}

// Valid indexes run from 0 to kDistributionCount - 1, and both neighbours are tried. A table
// without a distribution can still be asked: leaving a field applies nothing and the results are
// empty.
TEST(Percentiles, NoDistributionOutsideTheCatalogue) {
  PercentileTable table;
  EXPECT_FALSE(table.Choose(-1));
  EXPECT_FALSE(table.Choose(kDistributionCount));
  EXPECT_FALSE(table.HasDistribution());
  EXPECT_FALSE(table.Left(0, "1"));
  EXPECT_EQ(table.Results()[0], "");
}

// Every real parameter of every family typed at the ends of the doubles,
// 2^31 and 1e15: each result is a point that keeps the relations with the
// distribution's own functions (its distribution function reaches the
// probability there; the point lies within the bounds of the mean and
// standard deviation), or the family's failure text, or the refusal text.
TEST(Percentiles, ExtremeParametersShowPointsOrTheFailure) {
  // In order: the smallest normal double, the largest, 2^31 as the first whole number past a
  // 32-bit int, 1e15, and the lowest double.
  const char* const texts[] = {"2.2250738585072014e-308", "1.7976931348623157e308", "2147483648",
                               "1e15", "-1.7976931348623157e308"};
  const std::string refusal = ProgramString(IDS_NO_SUCH_DISTRIBUTION);
  for (int index = 0; index < kDistributionCount; ++index) {
    for (int field = 0; field < 4; ++field) {
      const int type = DistributionParameterType(index, field + 1);
      // The field index counts from 0 and the catalogue's from 1. Integer and probability kinds
      // are passed over, as are parameters the family does not have.
      if (type != kParameterReal && type != kParameterPositiveReal) continue;
      for (const char* text : texts) {
        PercentileTable table;
        // Only the field under test departs from its sample, and no failure carries over from the
        // text before.
        ASSERT_TRUE(table.Choose(index));
        Type(table, field, text);
        char name[31] = "";
        DistributionName(name, index, sizeof name);
        const std::string at = std::string(name) + " parameter " + std::to_string(field + 1) + " " + text;
        // A positive parameter refuses the negative text, for example; the points are then still
        // those of the samples.
        if (table.InvalidField() == field) continue;  // the field refused the text
        // The same distribution, made here.
        double typed = 0.0;
        const char* end = nullptr;
        ASSERT_EQ(ScanRealSpan(text, &typed, &end), ScanResult::kNumber) << at;
        OwnedDistribution d(CreateDistribution(index));
        ASSERT_TRUE(d) << at;
        // Builds the same parameter set as the table's: the typed value in its own place and
        // samples elsewhere. Without this the relations below would be tested on another
        // distribution.
        for (int k = 1; k <= 4; ++k) {
          const double v = k == field + 1 ? typed : DistributionParameterSampleValue(index, k);
          if (k == 1) d->P1(v);
          if (k == 2) d->P2(v);
          if (k == 3) d->P3(v);
          if (k == 4) d->P4(v);
        }
        // In the order of the results; the last is 0.125, as nothing was typed into the
        // probability field.
        const double probabilities[] = {0.25, 0.5, 0.75, table.Probability()};
        for (int i = 0; i < 4; ++i) {
          const std::string& shown = table.Results()[static_cast<std::size_t>(i)];
          EXPECT_FALSE(shown.empty()) << at << " result " << i;
          EXPECT_EQ(shown.find("nan"), std::string::npos) << at << ": " << shown;
          if (!table.IsPoint(i)) {
            // The error is reset first, so that the text read back comes from this calculation and
            // not from an earlier probability.
            d->CalcError(0);
            d->ProbToPoint(probabilities[i], 1);
            char failure[256] = "";
            d->GetLastCalcError(failure, sizeof failure);
            EXPECT_TRUE(shown == refusal || shown == failure) << at << ": " << shown;
            continue;
          }
          const double x = table.Points()[static_cast<std::size_t>(i)];
          // An empty answer means that no relation is broken; otherwise the text names the one
          // that is, for the failure message.
          const std::string broken = QuantileContradiction(*d, probabilities[i], 1, x);
          EXPECT_TRUE(broken.empty()) << at << " result " << i << ": " << broken;
        }
      }
    }
  }
}

}  // namespace
