// An end carried back from the standardised copy to the data's doubles,
// where those are coarser: data that stand far from 0 for their spread hold
// no end as near their extreme value as the copy's doubles do. The end is
// drawn out to the double next to that value (ParametersBack tells which
// ends it drew), and the fit's other parameters are climbed again with the
// end held there: the answer is the likeliest for the end it reports.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_frame.h"
#include "support.h"
#include "tests/support/law_zoo.h"

namespace {

struct EndCase {
  const char* what;
  double shift, scale;  // the move: x = shift + scale s
  double standardEnd;   // the standardised end, in doubles beyond sMin (< 0: spreads beyond it)
  bool drawn;
};

// Pearson 5's frame: a lower end, a shape, a scale.
TEST(DrawnEnd, ParametersBackTellsWhichLowerEndsTheDataDrawOut) {
  const double kInf = std::numeric_limits<double>::infinity();
  const EndCase cases[] = {
      // The data's doubles 10^4 times coarser than the copy's: an end a
      // few doubles beyond the smallest standardised value (a family's
      // rule) goes as many of the data's doubles beyond theirs, farther
      // than its plain move.
      {"one double beyond, data far from 0", 1.4e12, 1e4, 1, true},
      {"five doubles beyond, data far from 0", 1.4e12, 1e4, 5, true},
      // Far enough for the data's doubles to hold it as it is.
      {"a thousandth of a spread beyond", 1.4e12, 1e4, -1e-3, false},
      // Data near 0 for their spread: their doubles hold it as it is.
      {"one double beyond, data near 0", 0.0, 1.0, 1, false},
  };
  const fitframe::FamilyFrame& frame = fitframe::FrameOf(kDistPearson5);
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fitframe::Move move{c.shift, c.scale};
    const double sMin = 0.25, sMax = 3.0;
    const double xMin = move.Back(sMin), xMax = move.Back(sMax);
    double end = sMin;
    if (c.standardEnd > 0) {
      for (int k = 0; k < c.standardEnd; ++k) end = std::nextafter(end, -kInf);
    } else {
      end = sMin + c.standardEnd;
    }
    double p[4] = {end, 2.0, 0.5, 0.0};
    bool drawn[4] = {true, true, true, true};
    fitframe::ParametersBack(frame, 3, move, xMin, xMax, sMin, sMax, p, drawn);
    EXPECT_EQ(drawn[0], c.drawn);
    EXPECT_FALSE(drawn[1] || drawn[2] || drawn[3]);
    EXPECT_LT(p[0], xMin);
    // As many doubles beyond the smallest value as the copy's end is.
    double doublesBeyond = xMin;
    for (int k = 0; k < c.standardEnd; ++k) doublesBeyond = std::nextafter(doublesBeyond, -kInf);
    if (c.standardEnd > 0) {
      EXPECT_EQ(p[0], doublesBeyond);
    }
    if (!c.drawn && c.standardEnd < 0) {
      EXPECT_NEAR(p[0], move.Back(end), 1e-9 * c.scale);
    }
  }
}

// Johnson SB's frame: a lower end and a span that reaches the upper end.
// The data's upper end is the sum of the lower end and the span, each
// rounded: an upper end nearer the largest value than a few of the data's
// doubles is drawn out as those roundings fall.
TEST(DrawnEnd, ParametersBackTellsWhenTheDataDrawOutTheUpperEndASpanReaches) {
  const double kInf = std::numeric_limits<double>::infinity();
  const fitframe::FamilyFrame& frame = fitframe::FrameOf(kDistJohnsonSB);
  const fitframe::Move move{1.4e12, 1e4};
  const double sMin = -2.0, sMax = 0.5;
  const double xMin = move.Back(sMin), xMax = move.Back(sMax);
  const struct {
    const char* what;
    double upperEnd;  // standardised
    bool drawn;
  } cases[] = {
      {"a double above the largest value", std::nextafter(sMax, kInf), true},
      {"a thousandth of a spread above it", sMax + 1e-3, false},
  };
  // Lower ends the data's doubles hold as they are, and ones they round
  // (either way, by up to 10^-8 of a spread).
  const double lowers[] = {sMin - 0.1, sMin - 0.1000000123, sMin - 0.1000000163};
  for (const auto& c : cases) {
    for (const double lower : lowers) {
      SCOPED_TRACE(std::string(c.what) + ", lower end " + std::to_string(lower));
      const double span = c.upperEnd - lower;
      double p[4] = {lower, span, 0.3, 0.8};
      bool drawn[4] = {true, true, true, true};
      fitframe::ParametersBack(frame, 4, move, xMin, xMax, sMin, sMax, p, drawn);
      EXPECT_FALSE(drawn[0] || drawn[2] || drawn[3]);
      EXPECT_EQ(drawn[1], c.drawn);
      const double share = (xMax - p[0]) / p[1];
      EXPECT_LT(share, 1.0);  // every value below the upper end, as the law places it
      // An end the data draw out keeps the largest value where the answer
      // placed it, as a share of the span, whatever the rounding of the
      // lower end (the density at a pile of values at the top lives on
      // it); one they hold stays where the lower end's move puts it.
      if (c.drawn) {
        EXPECT_NEAR(1.0 - share, 1.0 - (sMax - lower) / span, 1e-15);
      }
    }
  }
}

// Pearson 5 on a pile of equal values at the bottom of a skewed sample,
// moved far from 0 (the zoo's sample): the likelihood rises without bound
// as the lower end nears the pile, and the fit's end is the double next to
// it in the data's doubles. Its shape and scale are then the likeliest for
// that end: the family's own fit with its end held there (the bound moves
// to 0 in its copy, where nothing is drawn out) is no more likely. Before
// they were climbed again with the end held, the answer kept the shape and
// scale of an end nearer than the data's doubles hold, 5,673 less likely.
TEST(DrawnEnd, TheFitIsTheLikeliestForTheEndTheDataHold) {
  const zoo::Sample sample = zoo::DrawMoved(303, 10000);
  SCOPED_TRACE(sample.name);
  const DistPtr fit = FitLikelihood(kDistPearson5, sample.values, 0.0);
  ASSERT_TRUE(fit && fit->EstimateDone()) << (fit ? fit->CalcError() : -1);
  const std::array<double, 4> answer{fit->P1(), fit->P2(), fit->P3(), 0.0};
  double smallest = sample.values[0];
  for (double v : sample.values) smallest = std::min(smallest, v);
  ASSERT_EQ(answer[0], std::nextafter(smallest, -std::numeric_limits<double>::infinity()));
  const DistPtr held = FitLikelihood(kDistPearson5, sample.values, 0.0, true, answer[0]);
  ASSERT_TRUE(held && held->EstimateDone()) << (held ? held->CalcError() : -1);
  const std::array<double, 4> there{held->P1(), held->P2(), held->P3(), 0.0};
  ASSERT_EQ(there[0], answer[0]);
  const double logLik = LogLikelihood(kDistPearson5, answer, sample.values);
  const double heldLogLik = LogLikelihood(kDistPearson5, there, sample.values);
  EXPECT_GE(logLik, heldLogLik - 1e-9 * std::fabs(heldLogLik)) << "held fit " << heldLogLik;
}

}  // namespace
