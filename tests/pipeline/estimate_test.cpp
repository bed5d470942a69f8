// The estimate drivers: which estimator each entry gets, failures, cancel and
// progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace {

const std::vector<double> kData = {2.0, 3.0, 5.0, 8.0, 13.0, 21.0, 34.0, 55.0, 89.0, 144.0};
// The values of kData add up to 374, and 374 / 10 = 37.4. A scripted entry fitted without the
// bound reports this mean as its P1.
constexpr double kMean = 37.4;

// Adds a scripted entry to a list (the list owns it).
Scripted* AddScripted(DistributionList* list, int index, int type, int bound) {
  // The returned pointer is only for looking at the entry later; it is valid as long as the list
  // keeps the entry, so the tests must not delete it.
  auto* d = new Scripted(index, type, bound);
  list->Add(d);
  return d;
}

using Calls = std::vector<std::string>;

TEST(EstimateDrivers, FixedBoundGoesOnlyToBoundedContinuousEntries) {
  struct Entry {
    int index, type, bound;
    bool boundForm;  // with the fixed bound switched on
  };
  // An entry needs both a continuous type and some bound to get the bound form. The normal fails
  // on the bound and the Poisson, though bounded below, on the type.
  const Entry entries[] = {
      {kDistExponential, kDistContinuous, kBoundLower, true},
      {kDistNormal, kDistContinuous, kBoundNone, false},
      {kDistPoisson, kDistDiscrete, kBoundLower, false},
      {kDistBeta, kDistContinuous, kBoundBoth, true},
  };
  for (bool fixed : {false, true}) {
    DocPtr doc = NewDoc(kData);
    doc->FixedBoundUsed(fixed);
    // The value is set in both passes, so the pass with the switch off shows that a stored bound
    // alone changes nothing.
    doc->FixedBound(1.5);
    std::vector<Scripted*> moments;
    std::vector<Scripted*> mles;
    for (const Entry& e : entries) {
      moments.push_back(AddScripted(doc->momentList, e.index, e.type, e.bound));
      mles.push_back(AddScripted(doc->mleList, e.index, e.type, e.bound));
    }
    // The likelihood step asks for the moment estimates first.
    doc->Calculate(kCalcMle);
    EXPECT_EQ(doc->CalculationState(),
              static_cast<unsigned>(kStateBaseStatistics | kStateMoments | kStateMle)) << fixed;
    for (std::size_t i = 0; i < std::size(entries); ++i) {
      const bool bound = fixed && entries[i].boundForm;
      SCOPED_TRACE(std::to_string(i) + (fixed ? " fixed" : " free"));
      // The whole call list is compared, so a second estimator call on the same entry would fail
      // here too.
      EXPECT_EQ(moments[i]->calls, Calls{bound ? "MomBound 1.500000" : "Mom"});
      EXPECT_EQ(mles[i]->calls, Calls{bound ? "MleBound 1.500000" : "Mle"});
      EXPECT_TRUE(moments[i]->EstimateDone());
      EXPECT_TRUE(mles[i]->EstimateDone());
      EXPECT_DOUBLE_EQ(mles[i]->P1(), bound ? 1.5 : kMean);
    }
  }
}

TEST(EstimateDrivers, FailedEntryDoesNotStopTheStep) {
  DocPtr doc = NewDoc(kData);
  Scripted* bad = AddScripted(doc->mleList, kDistGamma, kDistContinuous, kBoundLower);
  Scripted* good = AddScripted(doc->mleList, kDistWeibull, kDistContinuous, kBoundLower);
  // The failure holds for one call only, which lets the second run below succeed with the same
  // entry.
  bad->failNextMle = 262;
  doc->Calculate(kCalcMle);
  // The step counts as done although one of its entries failed; the failure is kept in the entry
  // alone.
  EXPECT_TRUE(doc->IsState(kStateMoments | kStateMle));
  EXPECT_FALSE(bad->EstimateDone());
  EXPECT_EQ(bad->CalcError(), 262);
  EXPECT_TRUE(good->EstimateDone());

  // Every run fits every entry again, the failed one included.
  doc->ClearState(kStateMle);
  // Clearing the step's state also takes back the finished mark of an entry that had succeeded.
  EXPECT_FALSE(good->EstimateDone());
  doc->Calculate(kCalcMle);
  EXPECT_TRUE(doc->IsState(kStateMle));
  EXPECT_EQ(bad->calls, (Calls{"Mle", "Mle"}));
  EXPECT_EQ(good->calls, (Calls{"Mle", "Mle"}));
  EXPECT_TRUE(bad->EstimateDone());
  EXPECT_EQ(bad->CalcError(), 0);
  EXPECT_DOUBLE_EQ(bad->P1(), kMean);
}

TEST(EstimateDrivers, EmptyListsSucceedAtOnce) {
  DocPtr doc = NewDoc(kData);
  doc->Calculate(kCalcMle);
  EXPECT_EQ(doc->CalculationState(),
            static_cast<unsigned>(kStateBaseStatistics | kStateMoments | kStateMle));
}

// Progress texts seen by the host, and the cancel it asks for.
tallyDoc* g_doc = nullptr;
std::vector<std::string> g_texts;
// Counts texts from 1; -1 switches the cancel off, since the number of texts never equals it.
int g_cancelAtText = -1;

// A null text is recorded as a marker, because a std::string cannot be built from a null pointer.
void HostCallback(char* text) {
  g_texts.push_back(text != nullptr ? text : "<null>");
  // The text is stored before the count is compared, so the cancel comes from inside the very
  // report that reaches the count.
  if (static_cast<int>(g_texts.size()) == g_cancelAtText) g_doc->UserCancel(true);
}

TEST(EstimateDrivers, ProgressReachesTheHostOnlyWhenRegistered) {
  DocPtr doc = NewDoc(kData);
  Scripted* e = AddScripted(doc->mleList, kDistExponential, kDistContinuous, kBoundLower);
  e->reports = 2;
  g_texts.clear();
  g_cancelAtText = -1;
  doc->Calculate(kCalcMle);
  EXPECT_TRUE(g_texts.empty());
  EXPECT_TRUE(e->EstimateDone());

  doc->GetStatus(&HostCallback);
  doc->ClearState(kStateMle);
  doc->Calculate(kCalcMle);
  EXPECT_EQ(g_texts, (std::vector<std::string>{"Scripted(1.5)", "Scripted(2.5)"}));
  EXPECT_TRUE(e->EstimateDone());
}

TEST(EstimateDrivers, CancelDuringTheSecondOfFourEntries) {
  DocPtr doc = NewDoc(kData);
  std::vector<Scripted*> e;
  for (int index : {kDistGamma, kDistWeibull, kDistLognormal, kDistBeta}) {
    e.push_back(AddScripted(doc->mleList, index, kDistContinuous, kBoundLower));
    e.back()->reports = 3;
  }
  g_doc = doc.get();
  g_texts.clear();
  // With three reports per entry, texts 1 to 3 belong to the first entry and texts 4 and 5 to the
  // second.
  g_cancelAtText = 5;  // the second report of the second entry
  doc->GetStatus(&HostCallback);
  doc->Calculate(kCalcMle);
  g_cancelAtText = -1;

  // The second entry's third report is never made: the cancel takes effect right after the report
  // that asked for it.
  EXPECT_EQ(g_texts.size(), 5u);
  EXPECT_TRUE(e[0]->EstimateDone());
  EXPECT_EQ(e[0]->CalcError(), 0);
  EXPECT_DOUBLE_EQ(e[0]->P1(), kMean);
  // The second stops with the cancel error; the others never run.
  EXPECT_EQ(e[1]->calls, Calls{"Mle"});
  // Entries that were never started carry the cancel error as well, not just the one that was
  // interrupted.
  for (int i = 1; i < 4; ++i) {
    EXPECT_FALSE(e[i]->EstimateDone()) << i;
    EXPECT_EQ(e[i]->CalcError(), 232) << i;
  }
  EXPECT_TRUE(e[2]->calls.empty());
  EXPECT_TRUE(e[3]->calls.empty());
  // The moment step finished before the cancel and keeps its state; only the likelihood step has
  // to be run again.
  EXPECT_EQ(doc->CalculationState(), static_cast<unsigned>(kStateBaseStatistics | kStateMoments));

  // The next run starts with the cancel flag cleared.
  doc->Calculate(kCalcMle);
  EXPECT_EQ(doc->CalculationState(),
            static_cast<unsigned>(kStateBaseStatistics | kStateMoments | kStateMle));
  for (Scripted* d : e) EXPECT_TRUE(d->EstimateDone());

  // After the step no entry is current: a late cancel reaches none of them.
  doc->UserCancel(true);
  for (Scripted* d : e) EXPECT_TRUE(d->EstimateDone());
  doc->UserCancel(false);
}

TEST(EstimateDrivers, MathFaultEscapingAnEstimatorEndsTheStep) {
  DocPtr doc = NewDoc(kData);
  Scripted* first = AddScripted(doc->mleList, kDistGamma, kDistContinuous, kBoundLower);
  Scripted* faulty = AddScripted(doc->mleList, kDistWeibull, kDistContinuous, kBoundLower);
  Scripted* last = AddScripted(doc->mleList, kDistBeta, kDistContinuous, kBoundBoth);
  // Unlike a failure code, which stays with its entry, this fault leaves the estimator and ends
  // the whole step.
  faulty->escapeMathFault = true;
  // The log may already hold lines from before, so the test counts from here and expects exactly
  // one more.
  const std::size_t lines = LogMessages().size();
  doc->Calculate(kCalcMle);
  EXPECT_EQ(doc->CalculationState(), static_cast<unsigned>(kStateBaseStatistics | kStateMoments));
  EXPECT_TRUE(first->EstimateDone());
  EXPECT_FALSE(faulty->EstimateDone());
  EXPECT_TRUE(last->calls.empty());
  EXPECT_FALSE(last->EstimateDone());
  // The fits the step left undone carry the math-error message.
  EXPECT_EQ(faulty->CalcError(), 36);
  EXPECT_EQ(last->CalcError(), 36);
  EXPECT_EQ(first->CalcError(), 0);
  const std::vector<std::string> log = LogMessages();
  ASSERT_EQ(log.size(), lines + 1);
  EXPECT_EQ(log.back(), "function domain error");
  // The calculation must not stay marked as active when a fault ends the step early.
  EXPECT_FALSE(doc->CalculationActive());
}

}  // namespace
