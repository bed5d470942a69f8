// The distribution base: defaults, accessors, copy and assignment, messages,
// the full name and the progress report.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support.h"

namespace {

// Uses Probe as a concrete object to read the base's defaults. The error flags start true and the
// result flags false, so an object that has not been tested cannot pass for one that has.
TEST(DistributionBase, DefaultsOfANewObject) {
  Probe d;
  EXPECT_FALSE(d.EstimateDone());
  EXPECT_EQ(d.CalcError(), 0);
  EXPECT_EQ(d.Chibins(), 5);
  // One less than the 5 default bins.
  EXPECT_EQ(d.Chidf(), 4);
  EXPECT_TRUE(d.Chierr());
  EXPECT_TRUE(d.Kserr());
  EXPECT_TRUE(d.Aderr());
  EXPECT_FALSE(d.Chiresult());
  EXPECT_FALSE(d.Ksresult());
  EXPECT_FALSE(d.Adresult());
  // The corrected values start at -1, apart from the 0 of the parameters and the rank.
  EXPECT_EQ(d.Kscorrectedstat(), -1);
  EXPECT_EQ(d.Kscorrectedpvalue(), -1);
  EXPECT_EQ(d.Adcorrectedstat(), -1);
  EXPECT_EQ(d.Adcorrectedpvalue(), -1);
  EXPECT_EQ(d.Rank(), 0);
  EXPECT_EQ(d.Adpoints(), 0);
  for (double p : {d.P1(), d.P2(), d.P3(), d.P4(), d.P5(), d.P6()}) EXPECT_EQ(p, 0.0);
  EXPECT_EQ(d.Tolerance(nullptr), 0.0003);
}

// Each accessor is a pair of overloads: with an argument it stores, without one it reads. The
// values have exact binary forms, so they must come back unchanged.
TEST(DistributionBase, AccessorsStoreWhatTheyAreGiven) {
  Probe d;
  d.AdCalcError(401.0);
  EXPECT_EQ(d.AdCalcError(), 401.0);
  d.ChiCalcError(376.0);
  d.KsCalcError(375.0);
  EXPECT_EQ(d.ChiCalcError(), 376.0);
  EXPECT_EQ(d.KsCalcError(), 375.0);
  d.P5(5.5);
  d.P6(-6.5);
  EXPECT_EQ(d.P5(), 5.5);
  EXPECT_EQ(d.P6(), -6.5);
  d.Chisquared(12.25);
  d.Chidf(7);
  d.Adpoints(99);
  d.Rank(0.75);
  EXPECT_EQ(d.Chisquared(), 12.25);
  EXPECT_EQ(d.Chidf(), 7);
  EXPECT_EQ(d.Adpoints(), 99);
  EXPECT_EQ(d.Rank(), 0.75);
}

TEST(DistributionBase, UserCancel) {
  Probe d;
  // Set beforehand, so that the cancel below can be seen to clear it.
  d.EstimateDone(true);
  d.CalcError(0);
  d.UserCancel(false);
  EXPECT_TRUE(d.EstimateDone());
  EXPECT_EQ(d.CalcError(), 0);
  // A cancel both withdraws the estimate and records error 232. Taking the cancel back later
  // restores neither.
  d.UserCancel(true);
  EXPECT_FALSE(d.EstimateDone());
  EXPECT_EQ(d.CalcError(), 232);
  EXPECT_EQ(LastError(d), "GENERAL: user cancelled the calculation");
  d.UserCancel(false);  // clears the flag only
  EXPECT_EQ(d.CalcError(), 232);
  EXPECT_FALSE(d.EstimateDone());
}

// Texts are compared letter for letter. 201 and 255 share one text, and an unknown number such as
// 999 gives the empty text, just as 0 does.
TEST(DistributionBase, LastCalcErrorTexts) {
  const struct {
    int id;
    const char* text;
  } cases[] = {
      {0, ""},
      {35, "FLOATING POINT: floating point error"},
      {36, "MATH FUNCTION: math calculation error"},
      {201, "GENERAL: lower bound greater than minimum data point"},
      {255, "GENERAL: lower bound greater than minimum data point"},
      {241, "GENERAL: arbitrary bounds not allowed on discrete distributions"},
      {251, "GENERAL: unbounded distribution, no bound allowed"},
      {225, "PEARSON6 MOMENTS: p must be greater tha 0"},
      {277, "NEGATIVE BINUMIAL MLE: mean is not less than variance, solution does not exist"},
      {310, "too much of the data is out of estimate range"},
      {2022, "function domain error"},
      {999, ""},
  };
  Probe d;
  for (const auto& c : cases) {
    d.CalcError(c.id);
    EXPECT_EQ(LastError(d), c.text) << c.id;
  }
  // The text is cut to the capacity and terminated.
  d.CalcError(232);
  // One byte more than the capacity passed below: "GENERAL" and its terminator fill eight bytes,
  // and the ninth must keep its '#'.
  char small[9];
  std::memset(small, '#', sizeof small);
  d.GetLastCalcError(small, 8);
  EXPECT_STREQ(small, "GENERAL");
  EXPECT_EQ(small[8], '#');
}

// Each case: the parameters of a family and the text at `digits` digits.
TEST(FullName, FormatsTheParameters) {
  const struct {
    int index;
    std::vector<double> params;
    // Significant digits, not decimals. At 3 digits, 1234 no longer fits and becomes 1.23e+003,
    // 100 fits exactly and gets no point, and 10 is written "10.".
    int digits;
    const char* text;
  } cases[] = {
      {13, {10.5, 2.25}, 6, "Normal(10.5, 2.25)"},
      {4, {0, 3}, 6, "Exponential(0., 3.)"},
      {13, {10, 2.5}, 3, "Normal(10., 2.5)"},
      {20, {0.05, 1234, -0.25}, 3, "Weibull(5.e-002, 1.23e+003, -0.25)"},
      {17, {100}, 3, "Poisson(100)"},
      {22, {1, 2, 3, 4}, 2, "Johnson SB(1., 2., 3., 4.)"},
  };
  for (const auto& c : cases) {
    DistPtr d(CreateDistribution(c.index));
    ASSERT_NE(d, nullptr);
    // The vectors hold one to four values; a setter that is not called leaves its parameter at the
    // default 0.
    if (c.params.size() > 0) d->P1(c.params[0]);
    if (c.params.size() > 1) d->P2(c.params[1]);
    if (c.params.size() > 2) d->P3(c.params[2]);
    if (c.params.size() > 3) d->P4(c.params[3]);
    char text[131];
    EXPECT_STREQ(d->FullName(text, sizeof text, c.digits), c.text);
  }
}

// The full text has 18 characters, so size 19 is the first to hold it whole. Smaller sizes must
// cut it, and the larger ones must not write beyond the terminator.
TEST(FullName, NeverWritesPastTheGivenSize) {
  DistPtr d(CreateDistribution(kDistNormal));
  d->P1(10.5);
  d->P2(2.25);
  const std::string full = "Normal(10.5, 2.25)";
  for (int size = 1; size <= 24; ++size) {
    char buf[40];
    // The fill makes a write past the given size visible.
    std::memset(buf, '#', sizeof buf);
    char* out = d->FullName(buf, size, 6);
    EXPECT_EQ(out, buf);
    // One byte goes to the terminator: size 1 gives the empty text and size 8 gives "Normal(".
    // substr stops at the end of the text, so the larger sizes expect it whole.
    EXPECT_EQ(std::string(buf), full.substr(0, size - 1)) << size;
    for (int i = size; i < 40; ++i) ASSERT_EQ(buf[i], '#') << "size " << size << " byte " << i;
  }
  char untouched = '#';
  // With size 0 there is no room even for a terminator, so nothing may be written.
  d->FullName(&untouched, 0, 6);
  EXPECT_EQ(untouched, '#');
  EXPECT_EQ(d->FullName(nullptr, 10, 6), nullptr);
}

// The callback is a plain function pointer that receives only the text, so what it records has to
// be global. Tests clear it before they count entries.
std::vector<std::string> g_statusTexts;
// Copies the text into a string, so a recorded entry does not change when the object renders
// again. Building a std::string from null would be undefined, hence the substitute.
void RecordStatus(char* text) { g_statusTexts.push_back(text == nullptr ? "<null>" : text); }

// Must point to a living object before CancelOnStatus is installed and called, since the callback
// dereferences it unchecked.
Probe* g_cancelTarget = nullptr;
void CancelOnStatus(char*) { g_cancelTarget->UserCancel(true); }

// All six values are offered each time, but the catalogue's parameter count decides how many are
// taken: one for Poisson, four for Beta.
TEST(ShowStatus, CopiesOnlyTheCataloguesParametersAndReports) {
  const double params[6] = {7, 8, 9, 10, 11, 12};
  DistPtr poisson(CreateDistribution(kDistPoisson));
  poisson->GetStatus(&RecordStatus);
  g_statusTexts.clear();
  // The parameter is a pointer to non-const, hence the cast. The array itself is const, so
  // ShowStatus may only read it.
  EXPECT_TRUE(poisson->ShowStatus(const_cast<double*>(params)));
  EXPECT_EQ(poisson->P1(), 7);
  for (double p : {poisson->P2(), poisson->P3(), poisson->P4(), poisson->P5(), poisson->P6()}) {
    EXPECT_EQ(p, 0.0);
  }
  ASSERT_EQ(g_statusTexts.size(), 1u);
  EXPECT_EQ(g_statusTexts[0], "Poisson(7.)");

  DistPtr beta(CreateDistribution(kDistBeta));
  // Values that are neither the default 0 nor the offered 11 and 12, so both an overwrite and a
  // reset would show.
  beta->P5(-5);
  beta->P6(-6);
  EXPECT_TRUE(beta->ShowStatus(const_cast<double*>(params)));
  EXPECT_EQ(beta->P1(), 7);
  EXPECT_EQ(beta->P4(), 10);
  EXPECT_EQ(beta->P5(), -5);
  EXPECT_EQ(beta->P6(), -6);

  // Without a vector nothing changes, the text is still rendered and sent.
  DistPtr normal(CreateDistribution(kDistNormal));
  normal->P1(10.5);
  normal->P2(2.25);
  normal->GetStatus(&RecordStatus);
  g_statusTexts.clear();
  EXPECT_TRUE(normal->ShowStatus(nullptr));
  EXPECT_EQ(normal->P1(), 10.5);
  ASSERT_EQ(g_statusTexts.size(), 1u);
  EXPECT_EQ(g_statusTexts[0], "Normal(10.5, 2.25)");
  // Without a callback it still answers the cancel state.
  normal->GetStatus(nullptr);
  EXPECT_TRUE(normal->ShowStatus(nullptr));
  normal->UserCancel(true);
  // The return value means "carry on": it turns false once the user has cancelled, even with no
  // callback installed.
  EXPECT_FALSE(normal->ShowStatus(nullptr));
}

// ShowStatus has to read the cancel flag after the callback returns; reading it earlier would
// answer true here and let a cancelled calculation go on.
TEST(ShowStatus, SeesACancelRequestedFromInsideTheCallback) {
  Probe d;
  g_cancelTarget = &d;
  d.GetStatus(&CancelOnStatus);
  EXPECT_FALSE(d.ShowStatus(nullptr));
  EXPECT_EQ(d.CalcError(), 232);
}

TEST(CopyAndAssign, CopyTheBaseMembersWithAnIndependentStatusText) {
  Probe source;
  source.P1(1.5);
  source.P2(4.5);
  source.P5(5);
  source.EstimateDone(true);
  source.Chisquared(3.25);
  source.Kserr(false);
  source.AdCalcError(401);
  source.Rank(2.5);
  source.GetStatus(&RecordStatus);
  // Without this, the source might have no text, and the assignment would not be tested with a
  // buffer to duplicate.
  source.ShowStatus(nullptr);  // gives the source a status text

  Probe target;
  // The cast selects the base class's assignment operator, the one under test.
  static_cast<Distribution&>(target) = source;
  EXPECT_EQ(target.P1(), 1.5);
  EXPECT_EQ(target.P2(), 4.5);
  EXPECT_EQ(target.P5(), 5);
  EXPECT_TRUE(target.EstimateDone());
  EXPECT_EQ(target.Chisquared(), 3.25);
  EXPECT_FALSE(target.Kserr());
  EXPECT_EQ(target.AdCalcError(), 401);
  EXPECT_EQ(target.Rank(), 2.5);

  // The callback came along; the texts are separate buffers.
  g_statusTexts.clear();
  // Changes the target alone. With a shared buffer or shared parameters, the two recorded texts
  // below could not show 0.5 and 1.5.
  target.P1(0.5);
  target.ShowStatus(nullptr);
  source.ShowStatus(nullptr);
  ASSERT_EQ(g_statusTexts.size(), 2u);
  EXPECT_EQ(g_statusTexts[0], "Uniform(0.5, 4.5)");
  EXPECT_EQ(g_statusTexts[1], "Uniform(1.5, 4.5)");

  // Self-assignment changes nothing.
  Distribution& self = target;
  // Source and destination are the same object here, so an assignment that released its status
  // text before copying it would read freed memory.
  self = target;
  EXPECT_EQ(target.P1(), 0.5);
  EXPECT_TRUE(target == target);
  EXPECT_FALSE(target == source);
}

// A list chains its members through the objects themselves, so an assignment that copied every
// base member would also rewire the lists.
TEST(CopyAndAssign, AssignmentCarriesNoListLink) {
  // Two lists of two members each; assigning a member of one list from a
  // member of the other must leave both chains as they were.
  std::unique_ptr<DistributionList, void (*)(DistributionList*)> a(CreateDistributionList(),
                                                                   DestroyDistributionList);
  std::unique_ptr<DistributionList, void (*)(DistributionList*)> b(CreateDistributionList(),
                                                                   DestroyDistributionList);
  // The raw pointers stay usable after Add, because the lists keep these very objects until the
  // end of the test.
  Distribution* a1 = CreateDistribution(kDistNormal);
  Distribution* a2 = CreateDistribution(kDistExponential);
  Distribution* b1 = CreateDistribution(kDistNormal);
  Distribution* b2 = CreateDistribution(kDistWeibull);
  a->Add(a1);
  a->Add(a2);
  b->Add(b1);
  b->Add(b2);
  *a2 = *b1;  // the tail of a from the head of b
  *b1 = *a1;
  EXPECT_EQ(a->Next(nullptr), a1);
  EXPECT_EQ(a->Next(a1), a2);
  // With a copied link, a2 would lead on to b2, and both lists would try to destroy it.
  EXPECT_EQ(a->Next(a2), nullptr);
  EXPECT_EQ(b->Next(nullptr), b1);
  // With a copied link, b1 would lead to a2, and b2 would drop out of its own list.
  EXPECT_EQ(b->Next(b1), b2);
  EXPECT_EQ(b->Next(b2), nullptr);
  EXPECT_EQ(a->Count(), 2);
  EXPECT_EQ(b->Count(), 2);
}

}  // namespace
