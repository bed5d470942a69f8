// Cancel during the likelihood fits. The program's progress dialog handles
// its Cancel button only while a status text is shown: a cancel asked while
// a fit works after status text k reaches the fit at text k + 1. So every
// pass over the data (LikelihoodPassCount) that an iterative fit makes is
// followed by a status text in the fit's own format, also where its ascents
// reject trial steps, follow a ridge or polish an end, and no pass follows
// its last text: a cancel asked during a pass reaches the fit when that pass
// ends. A cancel that reaches the fit ends it at once, refused as cancelled
// (232), with no text after. The 10^5-point samples run in the
// Release build only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "support.h"
#include "tests/support/recorders.h"

namespace {

struct CancelCase {
  const char* family;
  const char* sample;
};

// The families whose fits iterate over the data, each on its own sample and
// on samples of other shapes. Among them the fits that make long runs of
// passes without a step kept: Beta polishing its ends towards the gamma
// ridge on symmetric and tied data (200 and more passes), Weibull solving
// for its location below a long left tail, Pearson 5, Pearson 6 and
// LogLogistic in the line searches of their minimisers, Power Function
// solving for its lower end, and the Johnson
// laws, Pearson 6, Inverse Weibull and Weibull rejecting trial steps of
// their Newton ascents or finishing them, and Lognormal walking its
// threshold far below symmetric data.
const CancelCase kCases[] = {
    {"beta", "beta"},
    {"beta", "normal"},
    {"beta", "ties"},
    {"beta", "extremevalueib"},
    {"beta", "inversegaussian"},
    {"beta", "pearson5"},
    {"beta", "chisquared"},
    {"pearson6", "pearson6"},
    {"pearson6", "lognormal"},
    {"pearson6", "weibull"},
    {"pearson6", "logistic"},
    {"pearson5", "pearson5"},
    {"pearson5", "gamma"},
    {"pearson5", "normal"},
    {"pearson5", "laplace"},
    {"inverseweibull", "inverseweibull"},
    {"inverseweibull", "lognormal"},
    {"inverseweibull", "extremevalueia"},
    {"inverseweibull", "johnsonsu"},
    {"gamma", "gamma"},
    {"gamma", "lognormal"},
    {"erlang", "erlang"},
    {"chisquared", "chisquared"},
    {"loglogistic", "loglogistic"},
    {"loglogistic", "normal"},
    {"loglogistic", "triangular"},
    {"johnsonsb", "johnsonsb"},
    {"johnsonsb", "gamma"},
    {"johnsonsb", "weibull"},
    {"johnsonsu", "johnsonsu"},
    {"johnsonsu", "erlang"},
    {"weibull", "weibull"},
    {"weibull", "normal"},
    {"weibull", "decades"},
    {"weibull", "pareto"},
    {"lognormal", "lognormal"},
    {"lognormal", "normal"},
    {"inversegaussian", "inversegaussian"},
    {"logistic", "logistic"},
    {"logistic", "longtail"},
    {"powerfunction", "powerfunction"},
    {"powerfunction", "normal"},
};

// The passes a fit may make after a status text: before the next one, and
// after its last.
constexpr long kMostPassesBetweenTexts = 1;
constexpr long kMostPassesAfterLastText = 0;

long MostPassesAfter(int text, int total) {
  return text < total ? kMostPassesBetweenTexts : kMostPassesAfterLastText;
}

// One fit: the passes counted when each status text was shown and when the
// fit ended, and how it ended.
struct Trace {
  std::vector<long> atText;
  std::vector<std::string> texts;
  long atEnd = 0;
  int error = 0;
  bool done = false;
};

// Fits `c` on `data`; a cancel asked while text `cancelAfter` is shown
// (0: none) reaches the fit at the next text, as in the program.
Trace Fit(const CancelCase& c, const std::vector<double>& data, int cancelAfter = 0) {
  const int index = FamilyIndex(c.family);
  EXPECT_GE(index, 0) << c.family;
  DocPtr doc = NewDoc(data);
  DistPtr dist(CreateDistribution(index));
  Distribution* d = dist.get();
  Trace trace;
  const long start = LikelihoodPassCount();
  StatusRecorder status(d, [&](int count) {
    trace.atText.push_back(LikelihoodPassCount() - start);
    if (cancelAfter > 0 && count == cancelAfter + 1) d->UserCancel(true);
  });
  d->Mle(doc.get());
  trace.atEnd = LikelihoodPassCount() - start;
  trace.texts = status.Texts();
  trace.error = d->CalcError();
  trace.done = d->EstimateDone();
  return trace;
}

std::string Name(const CancelCase& c) { return std::string(c.family) + " on " + c.sample; }

// Every text of a fit follows the one before within kMostPassesBetweenTexts
// passes, the fit ends within kMostPassesAfterLastText of its last, and
// every text names the family with its parameters in parentheses, as its
// first text does.
void ExpectTextAfterEveryPass(const CancelCase& c, const Trace& t) {
  ASSERT_FALSE(t.atText.empty()) << Name(c) << " showed no status";
  const std::string name = t.texts[0].substr(0, t.texts[0].find('('));
  const int total = static_cast<int>(t.atText.size());
  for (int k = 0; k < total; ++k) {
    const long next = k + 1 < total ? t.atText[k + 1] : t.atEnd;
    EXPECT_LE(next - t.atText[k], MostPassesAfter(k + 1, total))
        << Name(c) << ": passes after text " << k + 1 << " of " << total;
    EXPECT_EQ(t.texts[k].substr(0, name.size() + 1), name + "(") << Name(c) << ": " << t.texts[k];
    EXPECT_EQ(t.texts[k].back(), ')') << Name(c) << ": " << t.texts[k];
  }
}

// A cancel asked at text k ends the fit at the next text, refused as
// cancelled, no more passes after text k than between two texts; one asked
// at the last text comes too late and the fit ends as it does without it.
void ExpectCancelEndsAt(const CancelCase& c, const std::vector<double>& data, const Trace& whole,
                        int k) {
  const Trace t = Fit(c, data, k);
  const int total = static_cast<int>(whole.atText.size());
  ASSERT_GE(static_cast<int>(t.atText.size()), k) << Name(c);
  EXPECT_LE(t.atEnd - t.atText[k - 1], MostPassesAfter(k, total)) << Name(c) << " at " << k;
  if (k < total) {
    EXPECT_EQ(static_cast<int>(t.texts.size()), k + 1) << Name(c) << " at " << k;
    EXPECT_FALSE(t.done) << Name(c) << " at " << k;
    EXPECT_EQ(t.error, 232) << Name(c) << " at " << k;
  } else {
    EXPECT_EQ(t.done, whole.done) << Name(c);
    EXPECT_EQ(t.error, whole.error) << Name(c);
  }
}

// The texts at which to cancel: the first `spread`, then about `spread` more
// over the rest, and the last two.
std::vector<int> CancelPoints(int total, int spread) {
  std::vector<int> points;
  for (int k = 1; k <= total; k += k < spread ? 1 : total / spread + 1) points.push_back(k);
  for (int k : {total - 1, total}) {
    if (k > points.back()) points.push_back(k);
  }
  return points;
}

TEST(LikelihoodCancel, EveryPassShowsTheStatusAndEndsOnCancel) {
  for (const CancelCase& c : kCases) {
    const std::vector<double>& data = Sample(c.sample);
    const Trace whole = Fit(c, data);
    ExpectTextAfterEveryPass(c, whole);
    if (whole.atText.empty()) continue;
    for (int k : CancelPoints(static_cast<int>(whole.atText.size()), 40)) {
      ExpectCancelEndsAt(c, data, whole, k);
    }
  }
}

#ifdef NDEBUG
TEST(LikelihoodCancel, EveryPassShowsTheStatusAtTenToTheFifthPoints) {
  for (const char* sample : {"big_gamma", "big_weibull", "big_lognormal", "big_normal"}) {
    for (const char* family :
         {"beta", "pearson6", "pearson5", "inverseweibull", "gamma", "loglogistic", "johnsonsb",
          "johnsonsu", "weibull", "erlang", "chisquared", "lognormal"}) {
      const CancelCase c{family, sample};
      const std::vector<double>& data = Sample(sample);
      const Trace whole = Fit(c, data);
      ExpectTextAfterEveryPass(c, whole);
      if (whole.atText.empty()) continue;
      for (int k : {1, 4}) {
        if (k <= static_cast<int>(whole.atText.size())) ExpectCancelEndsAt(c, data, whole, k);
      }
    }
  }
}
#endif

}  // namespace
