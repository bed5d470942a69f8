// The document object: handshake and factory, the data set, defaults and
// the accessor families.
#include <gtest/gtest.h>

#include "support.h"

namespace {

// A wrong id does more than answer 0: it closes a factory that was open before. The first document
// is therefore made beforehand, to have one at hand while the factory is closed.
TEST(TallydocModule, FactoryIsClosedUntilTheHandshakeSucceeds) {
  DocPtr kept = NewDoc();
  ASSERT_NE(kept, nullptr);

  const GUID wrong = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_EQ(OpenTallydocInterface(wrong), 0);
  EXPECT_EQ(CreateTallyDoc(), nullptr);
  // Destroying does nothing while the flag is clear: the document survives.
  DestroyTallyDoc(kept.get());
  kept->Add(4.0);
  EXPECT_EQ(kept->Size(), 1);

  // The right id opens again what the wrong one closed, so a refused handshake is not final.
  EXPECT_EQ(OpenTallydocInterface(kTallydocInterfaceId), 1);
  DocPtr made(CreateTallyDoc());
  EXPECT_NE(made, nullptr);
  // Null is accepted while the factory is open, too.
  DestroyTallyDoc(nullptr);
}

// Looks up messages by id and compares them character by character, so any change to a text in the
// library's table shows here.
TEST(TallydocModule, StringTableHoldsTheLibraryTexts) {
  DocPtr doc = NewDoc();
  char buf[128];
  struct Case {
    int id;
    const char* text;
  };
  const Case cases[] = {
      {1, "An unrecoverable math error has occured! Check the data."},
      {375, "GOODNESS OF FIT: no type information for the distribution"},
      {376, "GOODNESS OF FIT: too few intervals for a good chi-squared test"},
      {401, "GOODNESS OF FIT: the anderson-darling test is inexact for discrete distributions"},
      {2011, "negative square root"},
      {2022, "function domain error"},
      {2028, "floating point stack underflow"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(doc->GetErrorMessage(c.id, buf, sizeof buf), c.text) << c.id;
  }
  // Cut to the buffer with its terminator.
  EXPECT_STREQ(doc->GetErrorMessage(2011, buf, 9), "negative");
  EXPECT_EQ(doc->GetErrorMessage(1, nullptr, 10), nullptr);
}

// Pins the state of a document nobody has touched. Other tests build on it, such as the precision
// of 6 with its box at 1 that PrecisionAndIntervalSettings starts from.
TEST(TallyDocData, NewDocumentDefaults) {
  DocPtr doc = NewDoc();
  EXPECT_TRUE(doc->Empty());
  EXPECT_EQ(doc->Size(), 0);
  EXPECT_EQ(doc->Intervals(), 1);
  EXPECT_EQ(doc->IntervalBox(), 0);
  EXPECT_EQ(doc->DistributionType(), 0);
  EXPECT_EQ(doc->Precision(), 6);
  EXPECT_EQ(doc->PrecisionBox(), 1);
  EXPECT_EQ(doc->Classes(), 1);
  EXPECT_EQ(doc->Empintervals(), 0);
  EXPECT_DOUBLE_EQ(doc->RunsSignificance(), 0.05);
  EXPECT_DOUBLE_EQ(doc->FitSignificance(), 0.05);
  EXPECT_EQ(doc->IntervalType(), 1);
  EXPECT_TRUE(doc->MleEstimatesUsed());
  EXPECT_FALSE(doc->FixedBoundUsed());
  EXPECT_TRUE(doc->ContinuousDistributions());
  EXPECT_FALSE(doc->CalculationActive());
  EXPECT_FALSE(doc->ForceDiscreteOff());
  EXPECT_EQ(doc->CalculationState(), 0u);
  ASSERT_NE(doc->momentList, nullptr);
  ASSERT_NE(doc->mleList, nullptr);
  ASSERT_NE(doc->gofList, nullptr);
}

// Sets every state bit before each group of calls so that the effect can be seen: a real change of
// the data clears the state to 0, while a refused index leaves it at kAllStates.
TEST(TallyDocData, InsertAddDeleteAndOutOfRangeIndices) {
  DocPtr doc = NewDoc({1.0, 2.0, 3.0});
  EXPECT_DOUBLE_EQ(doc->InputData(-1), 0.0);
  EXPECT_DOUBLE_EQ(doc->InputData(3), 0.0);

  doc->SetState(0x1FF);
  doc->Insert(3, 4.0);  // at Size(): appends
  EXPECT_EQ(DataOf(*doc), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(doc->CalculationState(), 0u);

  doc->SetState(0x1FF);
  doc->Insert(5, 9.0);  // beyond Size(): nothing, state kept
  doc->Insert(-1, 9.0);
  // Size() is 4 here. Insert accepts that index as an append, but Delete does not, as no element
  // stands there.
  doc->Delete(4);
  doc->Delete(-1);
  EXPECT_EQ(doc->CalculationState(), static_cast<unsigned>(kAllStates));
  EXPECT_EQ(DataOf(*doc), (std::vector<double>{1, 2, 3, 4}));

  doc->Insert(0, 0.5);
  // After the insert the data are 0.5, 1, 2, 3, 4, so index 2 removes the value 2.
  doc->Delete(2);
  EXPECT_EQ(DataOf(*doc), (std::vector<double>{0.5, 1, 3, 4}));
  EXPECT_EQ(doc->CalculationState(), 0u);

  doc->SetState(0x1FF);
  doc->Clear();
  EXPECT_TRUE(doc->Empty());
  EXPECT_EQ(doc->CalculationState(), 0u);
}

TEST(TallyDocData, AddValuesAppendsInOrderAsAddDoes) {
  // Into an empty document, after values and nothing at all; the sorted
  // copy and every statistic are forgotten as after Add.
  DocPtr doc = NewDoc();
  doc->AddValues({3.0, 1.0});
  EXPECT_EQ(DataOf(*doc), (std::vector<double>{3, 1}));
  // Asking for the sorted values here, before more are appended, makes the later check meaningful:
  // an order kept from this call would lack -2 and 7.
  EXPECT_DOUBLE_EQ(doc->SortedValues().front(), 1.0);
  doc->SetState(0x1FF);
  doc->AddValues({-2.0, 7.0});
  EXPECT_EQ(DataOf(*doc), (std::vector<double>{3, 1, -2, 7}));
  EXPECT_EQ(doc->CalculationState(), 0u);
  EXPECT_EQ(doc->SortedValues(), (std::vector<double>{-2, 1, 3, 7}));
  doc->SetState(0x1FF);
  // Appending nothing is no change of the data, so the state stays as set.
  doc->AddValues({});
  EXPECT_EQ(doc->CalculationState(), static_cast<unsigned>(kAllStates));
  EXPECT_EQ(doc->Size(), 4);
}

// The argument's type picks the Posts overload: a double appends, an int reads that element, and a
// buffer with a count copies. Posts(2) reads, whereas Posts(2.0) would append.
TEST(TallyDocData, ElementGetterArrayCopyAndAppender) {
  DocPtr doc = NewDoc();
  for (double x : {1.5, 2.5, 3.5}) doc->Posts(x);
  doc->SetCounts(7);
  doc->SetCounts(8);
  EXPECT_DOUBLE_EQ(doc->Posts(2), 3.5);
  EXPECT_DOUBLE_EQ(doc->Posts(3), 0.0);
  EXPECT_DOUBLE_EQ(doc->Posts(-1), 0.0);
  EXPECT_EQ(doc->Counts(1), 8);
  EXPECT_EQ(doc->Counts(2), 0);

  double buf[4] = {0, 0, 0, 0};
  EXPECT_EQ(doc->Posts(buf, 3), buf);
  EXPECT_DOUBLE_EQ(buf[2], 3.5);
  // The buffer has room for four, but only three values are held, so the copy is refused as a
  // whole.
  EXPECT_EQ(doc->Posts(buf, 4), nullptr);
  EXPECT_EQ(doc->Posts(nullptr, 1), nullptr);
}

// Settings outside their range are ignored without an error, so each refused call is followed by a
// check that the earlier value still stands.
TEST(TallyDocData, PrecisionAndIntervalSettings) {
  DocPtr doc = NewDoc();
  doc->Precision(10);
  EXPECT_EQ(doc->Precision(), 6);  // the default box is in force
  doc->PrecisionBox(0);
  doc->Precision(10);
  EXPECT_EQ(doc->Precision(), 10);
  // 16 and 0 are both refused and leave the 10 in place.
  doc->Precision(16);
  doc->Precision(0);
  EXPECT_EQ(doc->Precision(), 10);
  doc->PrecisionBox(2);
  EXPECT_EQ(doc->PrecisionBox(), 0);
  doc->PrecisionBox(1);
  // Back at box 1 the precision is 6 again, neither the 10 set before nor the 3 asked for here.
  doc->Precision(3);
  EXPECT_EQ(doc->Precision(), 6);

  doc->Intervals(5);  // no data: always 1
  EXPECT_EQ(doc->Intervals(), 1);
  for (int i = 0; i < 10; ++i) doc->Add(i);
  doc->Intervals(4);
  doc->Intervals(0);
  // Ten values allow at most ten intervals, so 11 is refused and 10 is accepted below.
  doc->Intervals(11);
  EXPECT_EQ(doc->Intervals(), 4);
  doc->Intervals(10);
  EXPECT_EQ(doc->Intervals(), 10);

  doc->IntervalBox(3);
  doc->IntervalBox(5);
  doc->IntervalBox(-1);
  EXPECT_EQ(doc->IntervalBox(), 3);

  doc->SetState(0x1FF);
  // Type 3 is refused and changes nothing. With true as second argument a valid type is taken but
  // the calculation state kept; with false the state is cleared along with the change.
  doc->DistributionType(3, false);
  EXPECT_EQ(doc->DistributionType(), 0);
  EXPECT_EQ(doc->CalculationState(), static_cast<unsigned>(kAllStates));
  doc->DistributionType(1, true);
  EXPECT_EQ(doc->DistributionType(), 1);
  EXPECT_EQ(doc->CalculationState(), static_cast<unsigned>(kAllStates));
  doc->DistributionType(2, false);
  EXPECT_EQ(doc->DistributionType(), 2);
  EXPECT_EQ(doc->CalculationState(), 0u);
}

}  // namespace
