// Calculation states and their cascade, the dispatcher, status texts and
// cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "distributions/brcdist.h"
#include "platform/msgbox.h"
#include "support.h"

namespace {

// Nine state bits, 0x1 to 0x100, all set.
constexpr int kAll = 0x1FF;

// Each case starts from all nine bits and clears some. Clearing 0x1 also drops 0x4, 0x20 and
// 0x100, which leaves 0xDA, while 0 and 0x2 empty the whole word. MleEstimatesUsed decides whether
// 0x8 or 0x10 takes 0x20 and 0x100 along: with it true 0x10 does, with it false 0x8 does.
TEST(TallyDocState, ClearStateCascade) {
  struct Case {
    int bits;
    bool mleUsed;
    unsigned remaining;
  };
  const Case cases[] = {
      {0, true, 0},
      {0x2, true, 0},
      {0x1, true, kAll & ~(0x1 | 0x4 | 0x20 | 0x100)},
      {0x4, true, kAll & ~(0x4 | 0x20 | 0x100)},
      {0x80, true, kAll & ~0x80},
      {0x40, true, kAll & ~0x40},
      {0x8, true, kAll & ~0x8},
      {0x8, false, kAll & ~(0x8 | 0x20 | 0x100)},
      {0x10, true, kAll & ~(0x10 | 0x20 | 0x100)},
      {0x10, false, kAll & ~0x10},
      {0x20, true, kAll & ~(0x20 | 0x100)},
      {0x100, false, kAll & ~0x100},
      {0x40 | 0x80, true, kAll & ~(0x40 | 0x80)},
  };
  for (const Case& c : cases) {
    DocPtr doc = NewDoc();
    doc->MleEstimatesUsed(c.mleUsed);
    doc->SetState(kAll);
    doc->ClearState(c.bits);
    EXPECT_EQ(doc->CalculationState(), c.remaining) << std::hex << c.bits << " " << c.mleUsed;
  }
}

// The mask 0 asks for nothing and so holds even on a new document. The value 0x5 lacks the base
// statistics bit, and that one missing bit fails the last mask.
TEST(TallyDocState, IsStateNeedsEveryBit) {
  DocPtr doc = NewDoc();
  EXPECT_TRUE(doc->IsState(0));
  doc->SetState(0x5);
  EXPECT_TRUE(doc->IsState(kStateHistograms));
  EXPECT_TRUE(doc->IsState(kStateIntervals | kStateHistograms));
  EXPECT_FALSE(doc->IsState(kStateIntervals | kStateBaseStatistics | kStateHistograms));
}

TEST(TallyDocState, ClearingTheMaximumLikelihoodStateMarksItsEntriesNotEstimated) {
  DocPtr doc = NewDoc();
  Distribution* d = CreateDistribution(kDistNormal);
  ASSERT_NE(d, nullptr);
  d->EstimateDone(true);
  doc->mleList->Add(d);
  doc->ClearState(kStateBaseStatistics);  // the whole word, the entries untouched
  EXPECT_TRUE(d->EstimateDone());
  // The likelihood bit was never set here, so the entries are reset because of the bit asked for,
  // not the state held.
  doc->ClearState(kStateMle);
  EXPECT_FALSE(d->EstimateDone());
}

// Asking for histograms alone also brings the intervals and base statistics; correlation and runs
// then add their own bits and keep these.
TEST(TallyDocState, DispatcherComputesPrerequisitesAndSetsBits) {
  DocPtr doc = NewDoc();
  for (int i = 0; i < 30; ++i) doc->Add(std::sin(i) * 10.0);
  doc->Calculate(kCalcHistograms);
  EXPECT_EQ(doc->CalculationState(),
            static_cast<unsigned>(kStateIntervals | kStateBaseStatistics | kStateHistograms));
  doc->Calculate(kCalcRuns);
  doc->Calculate(kCalcCorrelation);
  EXPECT_EQ(doc->CalculationState(),
            static_cast<unsigned>(kStateIntervals | kStateBaseStatistics | kStateHistograms | kStateCorrelation | kStateRuns));
  EXPECT_FALSE(doc->CalculationActive());

  // Goodness of fit never computes its prerequisites.
  doc->ClearState(kStateHistograms);
  // With the histogram bit gone, the request sets neither that bit nor its own.
  doc->Calculate(kCalcGof);
  EXPECT_EQ(doc->CalculationState(),
            static_cast<unsigned>(kStateIntervals | kStateBaseStatistics | kStateCorrelation | kStateRuns));
  // A code that names no step leaves the state as it was.
  doc->Calculate(42);
  EXPECT_EQ(doc->CalculationState(),
            static_cast<unsigned>(kStateIntervals | kStateBaseStatistics | kStateCorrelation | kStateRuns));

  // Any data change clears every bit.
  doc->Add(1.0);
  EXPECT_EQ(doc->CalculationState(), 0u);
}

TEST(TallyDocState, FailedStatisticsShowOneMessageAndLeaveTheirBitsClear) {
  // Boxes recorded by earlier tests would spoil the count, so they are taken out first. The log is
  // not emptied, so its growth is compared instead.
  TakeRecordedMessageBoxes();
  const std::size_t logLines = LogMessages().size();
  DocPtr doc = NewDoc({1.0, std::numeric_limits<double>::quiet_NaN(), 3.0});
  // The NaN fails the base statistics, and the histograms that need them stay uncalculated without
  // a second message.
  doc->Calculate(kCalcHistograms);
  EXPECT_EQ(doc->CalculationState(), 0u);
  EXPECT_TRUE(doc->baseStatisticsFailed);

  const std::vector<MessageBoxRecord> boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "An unrecoverable math error has occured! Check the data.");
  EXPECT_EQ(boxes[0].caption, "");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_OKCANCEL));
  const std::vector<std::string> log = LogMessages();
  ASSERT_EQ(log.size(), logLines + 1);
  EXPECT_EQ(log.back(), "function domain error");

  // The getters give their failure values and try again on each call.
  EXPECT_DOUBLE_EQ(doc->InputMean(), 1.0);
  EXPECT_DOUBLE_EQ(doc->InputMinimum(), 0.0);
  // One message for each of the two getter calls above.
  EXPECT_EQ(TakeRecordedMessageBoxes().size(), 2u);

  // A good data set calculates again.
  doc->Delete(1);
  // With the NaN at index 1 deleted, 1 and 3 remain.
  EXPECT_DOUBLE_EQ(doc->InputMean(), 2.0);
  EXPECT_FALSE(doc->baseStatisticsFailed);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// The status callback is a plain function with no context argument, so the texts it receives go to
// a global.
std::vector<std::string> g_texts;
void Record(char* text) { g_texts.push_back(text == nullptr ? "(null)" : text); }

class Observer : public tallyDocStatus {};

TEST(TallyDocStatus, StatusTextsReachTheCallbackCutTo255Characters) {
  DocPtr doc = NewDoc();
  Observer observer;
  doc->SetStatusClass(&observer);
  doc->GetStatus(&Record);
  g_texts.clear();
  std::string longText(300, 'x');
  EXPECT_TRUE(doc->ShowStatus(longText.data()));
  EXPECT_TRUE(doc->ShowStatus(nullptr));
  ASSERT_EQ(g_texts.size(), 2u);
  EXPECT_EQ(g_texts[0], std::string(255, 'x'));
  EXPECT_EQ(g_texts[1], "(null)");

  // While the cancel flag is set ShowStatus answers false; resetting the flag brings back true.
  doc->UserCancel(true);
  char text[] = "working";
  EXPECT_FALSE(doc->ShowStatus(text));
  doc->UserCancel(false);
  EXPECT_TRUE(doc->ShowStatus(text));
  doc->GetStatus(nullptr);
  // The observer is declared after the document and so destroyed before it; unhooking it keeps the
  // document from holding a dangling pointer.
  doc->SetStatusClass(nullptr);
}

}  // namespace
