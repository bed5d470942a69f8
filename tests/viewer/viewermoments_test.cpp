// The viewer's moments without a display: the four moment edits, typed
// moments asking the distribution for its parameters, the plausibility
// messages, and the moments locked by the parameters and Fix Bound(s).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/resources/strings.h"
#include "app/viewer/viewerform.h"
#include "platform/msgbox.h"
#include "tests/viewer/beta_moments.h"
#include "tests/viewer/viewer_support.h"

namespace {

constexpr int kMoments[4] = {kEditMean, kEditStdDev, kEditSkewness, kEditKurtosis};

struct Moments : ::testing::Test {
  ViewerForm form{nullptr};
  void SetUp() override {
    TakeRecordedMessageBoxes();
    ASSERT_TRUE(form.Open());
  }
  void Choose(const std::string& name) {
    const auto& names = form.Controls().names;
    const int at = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    ASSERT_TRUE(form.Choose(at)) << name;
  }
  bool TypeParameter(int k, const std::string& text) {
    form.ParameterFocused(k);
    form.EditChanged(kEditP1 + k - 1, text);
    return form.ParameterLeft(k, true);
  }
  bool TypeMoment(int edit, const std::string& text) {
    form.MomentFocused(edit);
    form.EditChanged(edit, text);
    return form.MomentLeft(edit, true);
  }
  // The texts of the message boxes shown since the last call.
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& r : TakeRecordedMessageBoxes()) {
      EXPECT_EQ(r.caption, "Distribution Viewer");
      texts.push_back(r.text);
    }
    return texts;
  }
  const ViewerControls& c() const { return form.Controls(); }
  std::string Text(int edit) const { return c().texts[static_cast<std::size_t>(edit)]; }
  bool Enabled(int edit) const { return c().editEnabled[static_cast<std::size_t>(edit)]; }
  double P(int k) const { return ViewerParameter(*form.GetDistribution(), k); }
};

TEST_F(Moments, AbsentMomentsAreEmptyAndDisabled) {
  // No usable moments at all.
  Choose("Cauchy");
  for (int m : kMoments) {
    EXPECT_EQ(Text(m), "") << m;
    EXPECT_FALSE(Enabled(m)) << m;
  }
  // Pareto with minimum 1: shape 1.5 has mean 3 and no variance; shape 2.5
  // has mean 5/3 and variance 2.5 / (1.5^2 * 0.5), but no skewness (a <= 3)
  // and no kurtosis (a <= 4).
  Choose("Pareto");
  ASSERT_TRUE(TypeParameter(2, "1.5"));
  EXPECT_EQ(Text(kEditMean), "3.");
  EXPECT_TRUE(Enabled(kEditMean));
  for (int m : {kEditStdDev, kEditSkewness, kEditKurtosis}) {
    EXPECT_EQ(Text(m), "") << m;
    EXPECT_FALSE(Enabled(m)) << m;
  }
  ASSERT_TRUE(TypeParameter(2, "2.5"));
  EXPECT_EQ(Text(kEditMean), "1.67");
  EXPECT_EQ(Text(kEditStdDev), "1.49");
  EXPECT_TRUE(Enabled(kEditStdDev));
  EXPECT_EQ(Text(kEditSkewness), "");
  EXPECT_FALSE(Enabled(kEditSkewness));
  EXPECT_EQ(Text(kEditKurtosis), "");
  EXPECT_FALSE(Enabled(kEditKurtosis));
}

TEST_F(Moments, NormalMeanSetsTheLocationAndKeepsTheScale) {
  Choose("Normal");
  EXPECT_EQ(Text(kEditSkewness), "0.");
  EXPECT_EQ(Text(kEditKurtosis), "0.");
  for (int m : {kEditSkewness, kEditKurtosis}) {
    EXPECT_FALSE(Enabled(m)) << "locked";
    EXPECT_TRUE(c().readOnly[static_cast<std::size_t>(m)]);
  }
  ASSERT_TRUE(TypeParameter(2, "2"));
  EXPECT_TRUE(TypeMoment(kEditMean, "5")) << "the graph is redrawn";
  EXPECT_EQ(P(1), 5.0);
  EXPECT_EQ(P(2), 2.0);
  EXPECT_EQ(Text(kEditP1), "5.");
  EXPECT_EQ(Text(kEditMean), "5.");
  EXPECT_EQ(Text(kEditStdDev), "2.");
  EXPECT_FALSE(form.EditPending());
  EXPECT_TRUE(Messages().empty());
  // The standard deviation is free: 3 sets the scale and keeps the mean.
  EXPECT_TRUE(TypeMoment(kEditStdDev, "3"));
  EXPECT_EQ(P(1), 5.0);
  EXPECT_EQ(P(2), 3.0);
}

TEST_F(Moments, InvalidOrUnchangedMomentDoesNothing) {
  Choose("Normal");
  form.MomentFocused(kEditStdDev);
  EXPECT_FALSE(form.MomentLeft(kEditStdDev, true)) << "not changed";
  EXPECT_FALSE(TypeMoment(kEditStdDev, "-1")) << "a standard deviation must be positive";
  EXPECT_EQ(form.InvalidEdit(), kEditStdDev);
  EXPECT_FALSE(TypeMoment(kEditMean, "4")) << "another edit is still invalid";
  EXPECT_EQ(P(1), 0.0);
  form.MomentFocused(kEditStdDev);
  EXPECT_EQ(form.InvalidEdit(), -1);
  form.EditChanged(kEditStdDev, "1");
  EXPECT_FALSE(form.MomentLeft(kEditStdDev, false)) << "the focus left the viewer";
  EXPECT_TRUE(form.MomentLeft(kEditStdDev, true));
  EXPECT_EQ(P(1), 4.0);
  EXPECT_TRUE(Messages().empty());
}

// A refused typed moment shows its message, and the moments shown are those
// of the unchanged parameters.
struct Refusal {
  const char* distribution;
  bool fixBounds;
  int edit;
  const char* typed;
  unsigned message;
};

TEST_F(Moments, ImplausibleMomentsAreRefused) {
  const Refusal cases[] = {
      // Binomial(5, 0.5): standard deviation shown 1.12, 1.12^2 = 1.2544.
      {"Binomial", false, kEditMean, "1.25", IDS_VIEWER_BINOMIAL_MOMENTS},
      {"Binomial", false, kEditStdDev, "2", IDS_VIEWER_BINOMIAL_MOMENTS},
      // Negative Binomial(3, 0.5): mean 3, variance 6.
      {"Negative Binomial", false, kEditStdDev, "1.5", IDS_VIEWER_NEGATIVE_BINOMIAL_MOMENTS},
      {"Discrete Uniform", false, kEditMean, "3.25", IDS_VIEWER_DISCRETE_UNIFORM_MEAN},
      {"Discrete Uniform", false, kEditMean, "-2.75", IDS_VIEWER_DISCRETE_UNIFORM_MEAN},
      // Gamma with minimum 0: the mean must lie above it.
      {"Gamma", true, kEditMean, "0", IDS_VIEWER_MEAN_ABOVE_BOUND},
      {"Gamma", true, kEditMean, "-1", IDS_VIEWER_MEAN_ABOVE_BOUND},
      // Beta on 0..1 and Triangular on 1..7: strictly between the bounds.
      {"Beta", true, kEditMean, "1", IDS_VIEWER_MEAN_BETWEEN_BOUNDS},
      {"Beta", true, kEditMean, "0", IDS_VIEWER_MEAN_BETWEEN_BOUNDS},
      {"Triangular", true, kEditMean, "7.5", IDS_VIEWER_MEAN_BETWEEN_BOUNDS},
      // Johnson SB on 0..0+1.
      {"Johnson SB", true, kEditMean, "1", IDS_VIEWER_MEAN_BETWEEN_BOUNDS},
  };
  for (const Refusal& r : cases) {
    SCOPED_TRACE(std::string(r.distribution) + " " + r.typed);
    Choose(r.distribution);
    form.FixBoundsClicked(r.fixBounds);
    const std::array<double, 4> params{P(1), P(2), P(3), P(4)};
    const std::array<double, 4> moments = form.Moments();
    std::array<std::string, 4> texts;
    for (int i = 0; i < 4; ++i) texts[static_cast<std::size_t>(i)] = Text(kMoments[i]);
    EXPECT_TRUE(TypeMoment(r.edit, r.typed));
    // The parameters are then asked for with the current moments, which
    // may itself find no unique distribution (a second message).
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), ProgramString(r.message));
    for (int k = 1; k <= 4; ++k) {
      EXPECT_NEAR(P(k), params[static_cast<std::size_t>(k - 1)], 1e-9 * (1.0 + std::abs(params[static_cast<std::size_t>(k - 1)])));
    }
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(form.Moments()[static_cast<std::size_t>(i)], moments[static_cast<std::size_t>(i)],
                  1e-9 * (1.0 + std::abs(moments[static_cast<std::size_t>(i)])));
      EXPECT_EQ(Text(kMoments[i]), texts[static_cast<std::size_t>(i)]);
    }
  }
  form.FixBoundsClicked(false);
}

TEST_F(Moments, TheChecksApplyOnlyWhereTheyShould) {
  // Integral and half-integral means of a Discrete Uniform pass the check.
  Choose("Discrete Uniform");
  for (const char* mean : {"3", "3.5", "-2.5"}) {
    TypeMoment(kEditMean, mean);
    for (const std::string& m : Messages()) EXPECT_NE(m, ProgramString(IDS_VIEWER_DISCRETE_UNIFORM_MEAN)) << mean;
  }
  // Without Fix Bound(s) a Gamma's mean is not held to its minimum.
  Choose("Gamma");
  form.FixBoundsClicked(false);
  TypeMoment(kEditMean, "-1");
  for (const std::string& m : Messages()) EXPECT_NE(m, ProgramString(IDS_VIEWER_MEAN_ABOVE_BOUND));
}

// Johnson SB lies between its location and location + scale: with Fix
// Bound(s), a typed mean is held to those ends, not to the scale alone.
TEST_F(Moments, JohnsonSBMeanIsHeldToLocationAndLocationPlusScale) {
  Choose("Johnson SB");
  ASSERT_TRUE(TypeParameter(1, "2"));
  ASSERT_TRUE(TypeParameter(2, "1.5"));
  ASSERT_EQ(P(1), 2.0);
  ASSERT_EQ(P(2), 1.5);
  form.FixBoundsClicked(true);
  Messages();
  const std::string refusal = ProgramString(IDS_VIEWER_MEAN_BETWEEN_BOUNDS);
  // 2.5 and 3.4 lie between 2 and 3.5 (3.4 above the scale 1.5 too).
  for (const char* mean : {"2.5", "3.4"}) {
    TypeMoment(kEditMean, mean);
    for (const std::string& m : Messages()) EXPECT_NE(m, refusal) << mean;
    EXPECT_EQ(P(1), 2.0) << mean;
    EXPECT_EQ(P(2), 1.5) << mean;
  }
  for (const char* mean : {"2", "3.5", "1"}) {
    TypeMoment(kEditMean, mean);
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty()) << mean;
    EXPECT_EQ(messages.front(), refusal) << mean;
  }
  form.FixBoundsClicked(false);
}

TEST_F(Moments, BetaWithFixedBoundsKeepsTheBounds) {
  Choose("Beta");
  form.FixBoundsClicked(true);
  const double sd = form.Moments()[1];
  EXPECT_TRUE(TypeMoment(kEditMean, "0.25"));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(P(1), 0.0);
  EXPECT_EQ(P(2), 1.0);
  // Beta(p, q) on 0..1: mean p / (p + q), variance mean (1 - mean) / (p + q + 1).
  const double p = P(3);
  const double q = P(4);
  EXPECT_NEAR(p / (p + q), 0.25, 1e-9);
  // The standard deviation not typed keeps its whole value, not the 3
  // digits shown.
  EXPECT_NEAR(std::sqrt(0.25 * 0.75 / (p + q + 1.0)), sd, 1e-12);
  EXPECT_NE(sd, 0.201);
  EXPECT_EQ(Text(kEditMean), "0.25");
  form.FixBoundsClicked(false);
}

TEST_F(Moments, ParametersNotTypedKeepTheirDigitsAfterATypedMoment) {
  Choose("Beta");
  form.FixBoundsClicked(true);
  ASSERT_TRUE(TypeParameter(1, "0.16667"));
  ASSERT_TRUE(TypeParameter(2, "1.16667"));
  // The bounds kept by a typed mean are shown again with 3 digits.
  ASSERT_TRUE(TypeMoment(kEditMean, "0.5"));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Text(kEditP1), "0.167");
  EXPECT_EQ(Text(kEditP1 + 1), "1.17");
  // The shapes typed after it leave the bounds as they were typed.
  ASSERT_TRUE(TypeParameter(3, "2.5"));
  ASSERT_TRUE(TypeParameter(4, "4.25"));
  EXPECT_EQ(P(1), 0.16667);
  EXPECT_EQ(P(2), 1.16667);
  const std::array<double, 4> expected = viewertest::BetaMoments(0.16667, 1.16667, 2.5, 4.25);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(form.Moments()[i], expected[i], 1e-12) << "moment " << i + 1;
  form.FixBoundsClicked(false);
}

TEST_F(Moments, NoUniqueDistributionRestoresTheMoments) {
  // A Beta on the fixed bounds 0..1 with mean 1/3 has a variance below
  // mean (1 - mean) = 2/9, so a standard deviation of 0.5 has no Beta.
  Choose("Beta");
  form.FixBoundsClicked(true);
  const std::array<double, 4> params{P(1), P(2), P(3), P(4)};
  const std::string sd = Text(kEditStdDev);
  EXPECT_TRUE(TypeMoment(kEditStdDev, "0.5"));
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "No unique distribution of the type exists for this set of moments/bounds.The moments "
                            "will be recalculated from the parameter set."});
  EXPECT_EQ((std::array<double, 4>{P(1), P(2), P(3), P(4)}), params);
  EXPECT_EQ(Text(kEditStdDev), sd);
  form.FixBoundsClicked(false);
}

// The locks of the standard deviation, skewness and kurtosis edits, with
// Fix Bound(s) clear and ticked.
struct Locks {
  const char* distribution;
  std::array<bool, 3> clear;
  std::array<bool, 3> ticked;
};

TEST_F(Moments, LockTable) {
  const Locks cases[] = {
      {"Beta", {false, false, false}, {false, true, true}},
      {"Johnson SB", {false, false, false}, {false, true, true}},
      {"Normal", {false, true, true}, {false, true, true}},
      {"Gamma", {false, false, true}, {false, true, true}},
      {"Poisson", {true, true, true}, {true, true, true}},
      {"Rayleigh", {false, true, true}, {true, true, true}},
      {"Pearson 6", {false, false, false}, {false, false, true}},
      {"Triangular", {false, false, true}, {true, true, true}},
      {"Hypergeometric", {false, false, true}, {false, false, true}},
      {"Johnson SU", {false, false, false}, {false, false, false}},
  };
  for (const Locks& l : cases) {
    SCOPED_TRACE(l.distribution);
    Choose(l.distribution);
    const std::array<double, 4> params{P(1), P(2), P(3), P(4)};
    const std::array<std::string, kViewerEdits> texts = c().texts;
    for (bool ticked : {false, true, false}) {
      form.FixBoundsClicked(ticked);
      const std::array<bool, 3>& locked = ticked ? l.ticked : l.clear;
      EXPECT_TRUE(Enabled(kEditMean)) << "the mean is never locked";
      for (int i = 0; i < 3; ++i) {
        const std::size_t e = static_cast<std::size_t>(kEditStdDev + i);
        EXPECT_EQ(c().readOnly[e], locked[static_cast<std::size_t>(i)]) << ticked << " " << i;
        EXPECT_EQ(c().editEnabled[e], !locked[static_cast<std::size_t>(i)]) << ticked << " " << i;
      }
    }
    // Ticking and unticking changes nothing else.
    EXPECT_EQ((std::array<double, 4>{P(1), P(2), P(3), P(4)}), params);
    EXPECT_EQ(c().texts, texts);
  }
}

}  // namespace
