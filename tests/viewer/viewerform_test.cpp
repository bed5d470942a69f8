// The viewer's form without a display: the first showing, the choice of a
// distribution, typed parameters, invalid entries, bar movements and redraws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/viewer/viewerform.h"
#include "tests/viewer/viewer_support.h"

namespace {

// A name missing from the list gives the list's size, one past the last position, so a misspelled
// name turns into a position that no entry holds.
int PositionOf(const ViewerForm& form, const std::string& name) {
  const auto& names = form.Controls().names;
  return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

// Each test gets its own form, so nothing typed or chosen carries over to the next. A failed Open
// in SetUp is fatal and keeps the test body from running on a form that never opened.
struct OpenForm : ::testing::Test {
  ViewerForm form{nullptr};
  void SetUp() override { ASSERT_TRUE(form.Open()); }
  // A failed ASSERT returns from this helper and not from the test that called it, so the caller's
  // later checks still run.
  void Choose(const std::string& name) { ASSERT_TRUE(form.Choose(PositionOf(form, name))) << name; }
  // Types `text` into parameter edit k and leaves it for a control of the form.
  bool TypeAndLeave(int k, const std::string& text, bool focusInForm = true) {
    // The order is that of a user: enter the edit, change its text, leave it. Parameters count
    // from 1 and edits from kEditP1, so k = 3 addresses edit kEditP1 + 2. The result is
    // ParameterLeft's, true when the typed value was applied.
    form.ParameterFocused(k);
    form.EditChanged(kEditP1 + k - 1, text);
    return form.ParameterLeft(k, focusInForm);
  }
  const ViewerControls& c() const { return form.Controls(); }
};

TEST_F(OpenForm, OpensOnBetaWithTheSortedNames) {
  ASSERT_EQ(c().names.size(), static_cast<std::size_t>(kDistributionCount));
  // The comparison takes its strings by value, so it can lower-case them without touching the
  // form's names.
  EXPECT_TRUE(std::is_sorted(c().names.begin(), c().names.end(), [](std::string a, std::string b) {
    std::transform(a.begin(), a.end(), a.begin(), ::tolower);
    std::transform(b.begin(), b.end(), b.begin(), ::tolower);
    return a < b;
  }));
  // At the fourth letter 'a' comes before 'l'. Compared with case, 'L' comes before 'a' in ASCII
  // and the two names would change places.
  EXPECT_LT(PositionOf(form, "Logarithmic"), PositionOf(form, "LogLogistic")) << "sorted without regard to case";
  EXPECT_EQ(c().selection, 0);
  EXPECT_EQ(c().names[0], "Beta");
  ASSERT_NE(form.GetDistribution(), nullptr);
  EXPECT_EQ(form.GetDistribution()->Index(), kDistBeta);
  EXPECT_EQ(c().labels, (std::array<std::string, 4>{"minimum", "maximum", "p", "q"}));
  EXPECT_EQ(c().texts[0], "0.");
  EXPECT_EQ(c().texts[2], "1.5");
  EXPECT_EQ(c().texts[3], "3.");
  // The positions fit linear scales of 0 to 100: a minimum of 0 lies halfway along -10..10, and q
  // = 3 on 0.1..10 gives (3 - 0.1) / 9.9 = 0.293, position 29. The bar test further down works
  // with the same two scales.
  EXPECT_EQ(form.Bars().Position(1), 50);
  EXPECT_EQ(form.Bars().Position(4), 29);
  // Beta(1.5, 3) on 0..1: mean 1/3.
  EXPECT_EQ(c().texts[kEditMean], "0.333");
  EXPECT_TRUE(c().fixBoundEnabled);
  EXPECT_FALSE(c().noteShown);
  EXPECT_FALSE(form.Building());
  ASSERT_NE(form.GetDatagraph(), nullptr);
  EXPECT_STREQ(form.GetDatagraph()->name, "Beta");
  EXPECT_FALSE(form.GetWingraph()->legend);
  EXPECT_EQ(form.GetDatagraph()->count, 100);
  EXPECT_EQ(form.GetWingraph()->xScaleMax, form.GetWingraph()->xMax) << "the user scale follows the ranges drawn";
}

TEST_F(OpenForm, RowsFollowTheChosenDistribution) {
  Choose("Poisson");
  // Poisson has one parameter, so the other three rows are hidden and the second edit's text,
  // filled while Beta was chosen, is emptied.
  EXPECT_EQ(c().rowShown, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(c().texts[1], "");
  EXPECT_FALSE(c().fixBoundEnabled) << "discrete";
  Choose("Binomial");
  EXPECT_EQ(c().texts[0], "5.") << "shown with 3 significant digits";
  Choose("Gamma");
  EXPECT_TRUE(c().fixBoundEnabled);
  Choose("Uniform");
  EXPECT_FALSE(c().fixBoundEnabled) << "its two parameters are its two bounds";
}

TEST_F(OpenForm, HypergeometricNote) {
  Choose("Hypergeometric");
  EXPECT_TRUE(c().noteShown);
  EXPECT_EQ(c().note, "sample, m parameters are interchangable with same moments");
  Choose("Normal");
  EXPECT_FALSE(c().noteShown);
}

TEST_F(OpenForm, InvalidEntryAppliesNothingAndDisablesTheBars) {
  // "abc" in Beta's p, a positive real.
  form.EditChanged(kEditP1 + 2, "abc");
  // The check runs on the change itself, before the edit is left, so the bars and the redraw are
  // already off while the bad text is being typed.
  EXPECT_EQ(c().barEnabled, (std::array<bool, 4>{false, false, false, false}));
  EXPECT_FALSE(c().redrawEnabled);
  EXPECT_FALSE(c().fixBoundEnabled);
  // Leaving the edit applies nothing: p keeps its 1.5, and the edit is remembered as the invalid
  // one.
  EXPECT_FALSE(form.ParameterLeft(3, true));
  EXPECT_EQ(form.GetDistribution()->P3(), 1.5);
  EXPECT_EQ(form.InvalidEdit(), kEditP1 + 2);
  // Another valid change is not applied while an edit is marked invalid.
  EXPECT_FALSE(TypeAndLeave(4, "4"));
  EXPECT_EQ(form.GetDistribution()->P4(), 3.0);
  // Returning to the edit clears the mark; a valid text enables everything again.
  form.ParameterFocused(3);
  EXPECT_EQ(form.InvalidEdit(), -1);
  form.EditChanged(kEditP1 + 2, "2");
  EXPECT_EQ(c().barEnabled, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_TRUE(c().redrawEnabled);
  EXPECT_TRUE(form.ParameterLeft(3, true));
  EXPECT_EQ(form.GetDistribution()->P3(), 2.0);
  EXPECT_EQ(form.GetDistribution()->P4(), 4.0) << "every edit is read";
}

TEST_F(OpenForm, EmptyEntryDisablesOnlyVisibleBars) {
  Choose("Normal");
  EXPECT_EQ(c().barEnabled, (std::array<bool, 4>{true, true, false, false}));
  form.EditChanged(kEditP1, "");
  // Normal shows two parameters, so two bars go off here. The other two were off before and must
  // not come on when the text becomes valid again.
  EXPECT_EQ(c().barEnabled, (std::array<bool, 4>{false, false, false, false}));
  EXPECT_FALSE(c().redrawEnabled);
  form.EditChanged(kEditP1, "-");
  EXPECT_EQ(c().barEnabled, (std::array<bool, 4>{true, true, false, false}))
      << "a non-numeric text reads as 0, valid for a real; the hidden bars stay disabled";
}

TEST_F(OpenForm, InvalidMomentEntryDisablesTheBars) {
  // Moment edits take part in the same check as parameter edits. "abc" reads as 0, and a standard
  // deviation must be above 0.
  form.EditChanged(kEditStdDev, "abc");
  EXPECT_EQ(c().barEnabled, (std::array<bool, 4>{false, false, false, false}));
  EXPECT_FALSE(c().redrawEnabled);
  form.EditChanged(kEditStdDev, "0.2");
  EXPECT_EQ(c().barEnabled, (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(OpenForm, ValidationByKind) {
  struct Case {
    const char* text;
    int type;
    bool valid;
  };
  // Text is read as a number from its start: "3x" gives 3 and "abc" gives 0, which suits a real
  // but not a positive real. 1e999 is beyond a double. Integers must fit 32 bits, so 2147483648
  // fails where -2147483648 passes. A positive integer may have a fraction (2.5) but 0.5 is too
  // small, and a probability of 1 is refused.
  const Case cases[] = {
      {"abc", kParameterReal, true},        {"abc", kParameterPositiveReal, false},
      {"1e999", kParameterReal, false},     {"2.5", kParameterPositiveInteger, true},
      {"0.5", kParameterPositiveInteger, false}, {"-3", kParameterInteger, true},
      {"2147483648", kParameterInteger, false},  {"-2147483648", kParameterInteger, true},
      {"0.5", kParameterProbability, true}, {"1", kParameterProbability, false},
      {"3x", kParameterPositiveReal, true}, {"1", kParameterNone, false},
      {"nan", kParameterPositiveReal, false}, {"  +7", kParameterPositiveInteger, true},
  };
  for (const Case& t : cases) EXPECT_EQ(ViewerForm::ValidateText(t.text, t.type), t.valid) << t.text << " " << t.type;
}

TEST_F(OpenForm, IntegerEditTakesTheValueAsTyped) {
  Choose("Binomial");
  EXPECT_TRUE(TypeAndLeave(1, "2.5"));
  EXPECT_EQ(form.GetDistribution()->P1(), 2.5) << "read as a real; inside its range nothing rounds it";
  EXPECT_EQ(form.Bars().Position(1), 15);
}

TEST_F(OpenForm, ValueTypedThenListClickedStaysUnapplied) {
  Choose("Normal");
  // With the focus outside the form, leaving the edit applies nothing and the change stays
  // pending. The scale of 1 read after the next choice is therefore Logistic's own and not the
  // typed 3.
  EXPECT_FALSE(TypeAndLeave(2, "3", false));
  EXPECT_EQ(form.GetDistribution()->P2(), 1.0);
  EXPECT_TRUE(form.EditPending());
  Choose("Logistic");
  EXPECT_FALSE(form.EditPending()) << "choosing another distribution discards it";
  EXPECT_EQ(form.GetDistribution()->P2(), 1.0);
}

TEST_F(OpenForm, TypedValuesCorrectTheOrder) {
  Choose("Uniform");
  EXPECT_TRUE(TypeAndLeave(2, "3"));
  // A minimum of 5 is not below the maximum of 3, so the maximum is moved to 5 + 1 = 6. The mean
  // shown is then (5 + 6) / 2 = 5.5.
  EXPECT_TRUE(TypeAndLeave(1, "5"));
  EXPECT_EQ(form.GetDistribution()->P2(), 6.0);
  EXPECT_EQ(c().texts[1], "6.") << "3 significant digits, trailing zeros dropped";
  // Bit 1 of the mask stands for the edit at index 1, the maximum, which the user did not type.
  EXPECT_NE(c().written & 2u, 0u) << "written by the form, to be selected";
  EXPECT_EQ(c().texts[kEditMean], "5.5");
  // Applying the values leaves the graph's ranges to be checked after a redraw; with nothing new
  // to draw, the redraw control is then off.
  form.Redraw();
  EXPECT_LE(form.GetWingraph()->xMin, 5.0);
  EXPECT_GE(form.GetWingraph()->xMax, 6.0);
  EXPECT_GT(form.GetWingraph()->xMin, 0.0) << "the graph follows the new parameters";
  EXPECT_FALSE(c().redrawEnabled);
  // The correction reaches other relations than that of two bounds: 150 in the first parameter
  // raises the third to 250, shown without a trailing point, unlike "6.".
  Choose("Hypergeometric");
  EXPECT_TRUE(TypeAndLeave(1, "150"));
  EXPECT_EQ(form.GetDistribution()->P3(), 250.0);
  EXPECT_EQ(c().texts[2], "250");
}

TEST_F(OpenForm, BarMovementsWriteTheValues) {
  Choose("Uniform");
  // The minimum cannot take the last position, since the maximum must stay above it. It stops at
  // 99, -10 + 20 * 0.99 = 9.8, and pushes the maximum to 100, which is 10.
  EXPECT_TRUE(form.BarMoved(1, 100));
  EXPECT_EQ(form.Bars().Position(1), 99);
  EXPECT_EQ(form.Bars().Position(2), 100);
  EXPECT_DOUBLE_EQ(form.GetDistribution()->P1(), 9.8);
  EXPECT_DOUBLE_EQ(form.GetDistribution()->P2(), 10.0);
  EXPECT_EQ(c().texts[0], "9.8") << "5 significant digits";
  EXPECT_EQ(c().texts[1], "10.");
  EXPECT_EQ(c().texts[kEditMean], "9.9");
  // A bar of an integer parameter gives whole values.
  Choose("Poisson");
  // Poisson's parameter is real, so position 33 keeps its fraction: 0.1 + 9.9 * 0.33 = 3.367.
  // Binomial's first parameter, an integer, lands on exactly 4 below.
  EXPECT_TRUE(form.BarMoved(1, 33));
  EXPECT_DOUBLE_EQ(form.GetDistribution()->P1(), 0.1 + 9.9 * 0.33);
  Choose("Binomial");
  EXPECT_TRUE(form.BarMoved(1, 37));
  EXPECT_EQ(form.GetDistribution()->P1(), 4.0);
  EXPECT_EQ(c().texts[0], "4.");
}

TEST_F(OpenForm, ParameterEditsFilterTheirCharacters) {
  // Binomial: n a positive integer, p a probability.
  Choose("Binomial");
  struct Case {
    int code;
    bool integer;
    bool real;
  };
  // The point and the exponent letter pass for a real alone, while signs and digits pass for both
  // kinds. Codes 8, 3, 22 and 26 are backspace and Ctrl+C, Ctrl+V and Ctrl+Z, which must get
  // through for editing to work; escape (27) is refused.
  const Case cases[] = {
      {'7', true, true},   {'-', true, true},   {'+', true, true},   {'.', false, true},
      {'e', false, true},  {'E', false, true},  {'x', false, false}, {' ', false, false},
      {',', false, false}, {8, true, true},     {3, true, true},     {22, true, true},
      {26, true, true},    {27, false, false},  {0xe9, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(form.CharacterAccepted(1, c.code), c.integer) << c.code;
    EXPECT_EQ(form.CharacterAccepted(2, c.code), c.real) << c.code;
  }
}

TEST_F(OpenForm, CauchyHasNoMoments) {
  Choose("Cauchy");
  // The loop relies on the four moment edits having consecutive numbers from kEditMean to
  // kEditKurtosis.
  for (int m = kEditMean; m <= kEditKurtosis; ++m) {
    EXPECT_EQ(c().texts[m], "");
    EXPECT_FALSE(c().editEnabled[m]);
  }
  // The disabled moment edits do not count for the entries' check.
  form.EditChanged(kEditP1, "2");
  EXPECT_TRUE(c().redrawEnabled);
}

}  // namespace

namespace {

bool HoldsNonNumber(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold.
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// Every real parameter of every family typed at the ends of the doubles,
// 2^31 and 1e15: the form shows numbers that keep the family's relations
// (a mean inside the support, a standard deviation not below 0, a graph of
// numbers) or the family's failure text in its note, or it refuses the
// field; never a NaN or an infinity.
TEST(ViewerExtremes, TypedParametersShowNumbersOrTheFailure) {
  const char* const texts[] = {"2.2250738585072014e-308", "1.7976931348623157e308", "2147483648",
                               "1e15", "-1.7976931348623157e308"};
  // This form supplies the list of names and nothing else. Each case below opens a form of its
  // own, so an extreme value cannot affect the next case.
  ViewerForm probe(nullptr);
  ASSERT_TRUE(probe.Open());
  const std::vector<std::string> names = probe.Controls().names;
  for (std::size_t position = 0; position < names.size(); ++position) {
    for (int k = 1; k <= 4; ++k) {
      for (const char* text : texts) {
        ViewerForm form(nullptr);
        ASSERT_TRUE(form.Open());
        ASSERT_TRUE(form.Choose(static_cast<int>(position)));
        Distribution* d = form.GetDistribution();
        // The type is known once the family is chosen, so the form is opened first. Integers,
        // probabilities and absent parameters are skipped.
        const int type = DistributionParameterType(d->Index(), k);
        if (type != kParameterReal && type != kParameterPositiveReal) continue;
        const std::string at = names[position] + " parameter " + std::to_string(k) + " " + text;
        form.ParameterFocused(k);
        form.EditChanged(kEditP1 + k - 1, text);
        // The result is ignored because a refusal is an accepted outcome; the checks below hold
        // for whatever the form then shows.
        form.ParameterLeft(k, true);
        if (form.Closing()) {
          ADD_FAILURE() << at << ": the viewer closed";
          continue;
        }
        form.Redraw();
        ASSERT_FALSE(form.Closing()) << at;
        const ViewerControls& c = form.Controls();
        for (const std::string& shown : c.texts) EXPECT_FALSE(HoldsNonNumber(shown)) << at << ": " << shown;
        if (c.noteShown) {
          EXPECT_FALSE(c.note.empty()) << at;
        }
        const std::array<double, 4> m = form.Moments();
        // kNoMoments in one place means that the set as a whole is unusable, while kMissingMoment,
        // tested below, marks a single absent moment.
        const bool none = std::find(m.begin(), m.end(), ViewerForm::kNoMoments) != m.end();
        // The support's ends, where the family takes the parameters (its
        // parameter test leaves the error id as it was).
        d->CalcError(-1);
        // Cumulative probabilities 0 and 1 give the two ends of the support.
        const double lower = d->ProbToPoint(0.0, kFunctionCumulative);
        const double upper = d->ProbToPoint(1.0, kFunctionCumulative);
        const bool member = d->CalcError() == 0;
        if (!none && member) {
          if (m[0] != ViewerForm::kMissingMoment) {
            EXPECT_TRUE(std::isfinite(m[0])) << at;
            // The slack is relative to the bound, for rounding in large values. With a bound of 0
            // it vanishes, and the mean must not be below 0 at all.
            EXPECT_GE(m[0], lower - std::fabs(lower) * 1e-12) << at << ": mean below the support";
            EXPECT_LE(m[0], upper + std::fabs(upper) * 1e-12) << at << ": mean above the support";
          }
          if (m[1] != ViewerForm::kMissingMoment) {
            EXPECT_GE(m[1], 0.0) << at;
          }
        }
        const datagraph* g = form.GetDatagraph();
        for (int i = 0; i < g->count; ++i) {
          EXPECT_TRUE(std::isfinite(g->x[i]) && std::isfinite(g->y[i])) << at << " point " << i;
        }
      }
    }
  }
}

}  // namespace
