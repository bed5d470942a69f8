// The steps share one sorted copy of the data: every edit of the data after
// a step makes the next steps see the edited data, exactly as a new
// document holding them would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "distributions/brcdist.h"
#include "shared/barray.h"
#include "support.h"

namespace {

// Skewed whole numbers with ties (repopulation takes whole numbers only),
// more than the 15 the mode needs sorted.
std::vector<double> Sample() {
  std::vector<double> v;
  for (int i = 0; i < 40; ++i) v.push_back(1.0 + (i * 37) % 23 + (i % 7) * (i % 3));
  return v;
}

struct Results {
  double mode, ks[2], ad[2], chi[2];
};

// Intervals, statistics, histograms, moment estimates of two families and
// their goodness of fit (equal-probability cells, which read the sorted data).
Results Steps(tallyDoc& doc) {
  if (doc.momentList->Count() == 0) {
    doc.momentList->Add(CreateDistribution(kDistNormal));
    doc.momentList->Add(CreateDistribution(kDistExponential));
  }
  doc.ContinuousDistributions(true);
  doc.MleEstimatesUsed(false);
  doc.IntervalType(1);
  doc.Chi2Test(true);
  doc.KsTest(true);
  doc.AdTest(true);
  for (int code : {1, 2, 3, 4, 6}) doc.Calculate(code);
  EXPECT_TRUE(doc.IsState(kStateGof));
  Results r{};
  r.mode = doc.InputMode();
  int k = 0;
  for (Distribution* d = doc.gofList->Next(nullptr); d != nullptr && k < 2;
       d = doc.gofList->Next(d), ++k) {
    r.ks[k] = d->Ksstat();
    r.ad[k] = d->Adstat();
    r.chi[k] = d->Chisquared();
  }
  return r;
}

TEST(SortedData, AnEditAfterAStepIsSeenByTheNextStep) {
  const struct {
    const char* what;
    std::function<void(tallyDoc&)> edit;
  } edits[] = {
      {"Add", [](tallyDoc& d) { d.Add(30.5); }},
      {"Insert", [](tallyDoc& d) { d.Insert(3, -4.75); }},
      {"Delete", [](tallyDoc& d) { d.Delete(0); }},
      {"Clear", [](tallyDoc& d) {
         d.Clear();
         for (double x : Sample()) d.Add(2.0 * x + 1.0);
       }},
      {"Filter", [](tallyDoc& d) {
         BArray marks(d.Size());
         EXPECT_EQ(d.Filter(1, 0, 10.0, 0, false, &marks), 1);
       }},
      {"Operate", [](tallyDoc& d) { EXPECT_EQ(d.Operate(2, 3.0), 1); }},
      {"Transform", [](tallyDoc& d) { EXPECT_EQ(d.Transform(3, 0.0), 1); }},
      {"Repopulate", [](tallyDoc& d) { EXPECT_EQ(d.Repopulate(2, 3, false, 0, false, 0), 1); }},
  };
  for (const auto& e : edits) {
    DocPtr doc = NewDoc(Sample());
    const Results before = Steps(*doc);
    e.edit(*doc);
    // Repopulation keeps the states: the caller asks for the steps again.
    doc->ClearState(0);
    const Results after = Steps(*doc);
    DocPtr fresh = NewDoc(DataOf(*doc));
    const Results expected = Steps(*fresh);
    EXPECT_TRUE(after.mode != before.mode || after.ks[0] != before.ks[0])
        << e.what << ": the edit changes the results";
    EXPECT_EQ(after.mode, expected.mode) << e.what;
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(after.ks[k], expected.ks[k]) << e.what << " " << k;
      EXPECT_EQ(after.ad[k], expected.ad[k]) << e.what << " " << k;
      EXPECT_EQ(after.chi[k], expected.chi[k]) << e.what << " " << k;
    }
  }
}

}  // namespace
