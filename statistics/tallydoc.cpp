// The statistics document: construction, the data set, the accessors, the
// calculation states and the status and cancel plumbing.
#include "statistics/tallydoc.h"

#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "numerics/brcmath.h"
#include "statistics/internal.h"

namespace {

// Appends without letting an exhausted heap escape the library (the value
// is then dropped).
template <class T>
void Append(std::vector<T>& array, T x) {
  try {
    // A push_back that throws leaves the array as it was, so the earlier values survive.
    array.push_back(x);
  } catch (const std::bad_alloc&) {
  }
}

double Element(const std::vector<double>& array, int i) {
  // An index outside the table reads as zero, which a caller cannot tell from a stored zero: index
  // 3 of a three-element table gives 0.0.
  if (i < 0 || static_cast<std::size_t>(i) >= array.size()) return 0.0;
  return array[static_cast<std::size_t>(i)];
}

int Element(const std::vector<int>& array, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= array.size()) return 0;
  return array[static_cast<std::size_t>(i)];
}

double* CopyOut(const std::vector<double>& array, double* buf, int n) {
  // All or nothing: with 5 elements, n = 5 fills buf, while n = 6 returns null and leaves buf
  // untouched. An n of zero or less copies nothing and still returns buf.
  if (buf == nullptr || (n > 0 && static_cast<std::size_t>(n) > array.size())) return nullptr;
  for (int i = 0; i < n; ++i) buf[i] = Element(array, i);
  return buf;
}

constexpr int kStatusTextSize = 256;

}  // namespace

// ---------------------------------------------------------------------------
// Construction and the data set

tallyDoc::tallyDoc()
    : momentList(CreateDistributionList()),
      mleList(CreateDistributionList()),
      gofList(CreateDistributionList()) {}

tallyDoc::~tallyDoc() {
  DestroyDistributionList(momentList);
  DestroyDistributionList(mleList);
  DestroyDistributionList(gofList);
  // The buffer may still hold the last text shown, since before this point only a null text given
  // to ShowStatus frees it.
  delete[] statusText;
}

bool tallyDoc::Empty() { return values.empty(); }

int tallyDoc::Size() { return static_cast<int>(values.size()); }

const std::vector<double>& tallyDoc::SortedValues() {
  // The sort works on a copy because the entry order in values must survive for the runs tests and
  // the autocorrelation. The flag is raised last, so a copy that throws is not taken for a
  // finished one. The returned reference is to the member, which the next edit empties.
  if (!sortedValuesKnown) {
    sortedValues = values;
    QQSort(sortedValues.data(), Size());
    sortedValuesKnown = true;
  }
  return sortedValues;
}

bool tallyDoc::SortValues(FunctionRef<bool()> goOn) {
  if (sortedValuesKnown) return true;
  if (!goOn()) return false;
  // Sorted in a local copy and swapped in only when complete, so a refusal by goOn part of the way
  // leaves the member and its flag as they were. When the sorted copy already exists, goOn is not
  // asked at all.
  std::vector<double> sorted = values;
  if (!QQSortReporting(sorted.data(), Size(), goOn)) return false;
  sortedValues.swap(sorted);
  sortedValuesKnown = true;
  return true;
}

void tallyDoc::TakeSortedValues(std::vector<double> sorted) {
  sortedValues = std::move(sorted);
  sortedValuesKnown = true;
}

void tallyDoc::ForgetSortedValues() {
  sortedValuesKnown = false;
  sortedValues.clear();
  // These were derived from the same data as the sorted copy. Keeping one of them past an edit
  // would give the next fit results that belong to the old values.
  fitScratch.reset();
  dubeyMin.known = false;
  dubeyMax.known = false;
  captiveMin.known = false;
}

void tallyDoc::Insert(int i, double x) {
  // An index equal to Size() is accepted and appends.
  if (i < 0 || i > Size()) return;
  ForgetSortedValues();
  try {
    values.insert(values.begin() + i, x);
  } catch (const std::bad_alloc&) {
    // The points are unchanged when memory runs out, so the calculation state is left standing.
    // Only the sorted copy and the kept estimates are gone, and they are made again on demand.
    return;
  }
  calculationState = 0;
}

void tallyDoc::Add(double x) {
  ForgetSortedValues();
  Append(values, x);
  // Cleared even when Append had to drop the value; that costs a recalculation but leaves no
  // outdated result marked as current.
  calculationState = 0;
}

void tallyDoc::AddValues(std::vector<double> more) {
  // An empty vector is no edit: the sorted copy and all results stay.
  if (more.empty()) return;
  ForgetSortedValues();
  calculationState = 0;
  if (values.empty()) {
    values = std::move(more);
    return;
  }
  try {
    // If the allocation fails, this insert has added nothing, so the loop below can start again
    // from the first new value without duplicating any.
    values.insert(values.end(), more.begin(), more.end());
  } catch (const std::bad_alloc&) {
    // As Add: what does not fit is dropped, one value at a time.
    for (double x : more) Append(values, x);
  }
}

void tallyDoc::Delete(int i) {
  if (i < 0 || i >= Size()) return;
  ForgetSortedValues();
  values.erase(values.begin() + i);
  calculationState = 0;
}

void tallyDoc::Clear() {
  ForgetSortedValues();
  // ForgetSortedValues empties this vector but keeps its capacity; here the memory itself is to be
  // given back, as for the values below.
  sortedValues.shrink_to_fit();
  values.clear();
  values.shrink_to_fit();
  calculationState = 0;
}

double tallyDoc::InputData(int i) { return Element(values, i); }

// ---------------------------------------------------------------------------
// Descriptive statistics: the getters compute them when they are missing.

#define TALLYDOC_STATISTIC(Name, member, failed)        \
  double tallyDoc::Name() {                             \
    if (!IsState(kStateBaseStatistics)) {               \
      CalculateBaseStatistics();                        \
      if (!IsState(kStateBaseStatistics)) return failed; \
    }                                                   \
    return member;                                      \
  }                                                     \
  void tallyDoc::Name(double v) { member = v; }

// Each line makes a getter and a setter. The getter runs the calculation when the base bit is
// missing and answers the third argument if the bit is still missing afterwards, so failed
// statistics read as minimum 0 and maximum 1. The setter stores its value without setting the bit;
// while the bit is clear, the next read goes through the calculation first.
TALLYDOC_STATISTIC(InputMedian, inputMedian, 1.0)
TALLYDOC_STATISTIC(InputMean, inputMean, 1.0)
TALLYDOC_STATISTIC(InputMaximum, inputMaximum, 1.0)
TALLYDOC_STATISTIC(InputMinimum, inputMinimum, 0.0)
TALLYDOC_STATISTIC(InputCoefvariation, inputCoefvariation, 1.0)
TALLYDOC_STATISTIC(InputKurtosis, inputKurtosis, 1.0)
TALLYDOC_STATISTIC(InputKurtosisCorrected, inputKurtosisCorrected, 1.0)
TALLYDOC_STATISTIC(InputSkewness, inputSkewness, 1.0)
TALLYDOC_STATISTIC(InputSkewnessCorrected, inputSkewnessCorrected, 1.0)
TALLYDOC_STATISTIC(InputStandardDeviation, inputStandardDeviation, 1.0)
TALLYDOC_STATISTIC(InputVariance, inputVariance, 1.0)
TALLYDOC_STATISTIC(InputMode, inputMode, 1.0)
#undef TALLYDOC_STATISTIC

// ---------------------------------------------------------------------------
// Calculation states

unsigned tallyDoc::CalculationState() { return static_cast<unsigned>(calculationState); }

// True only when all the requested bits are set: a state of 0x3 satisfies 0x3 but not 0x7. A
// request for 0 is true in any state.
bool tallyDoc::IsState(int bits) { return (calculationState & bits) == bits; }

void tallyDoc::SetState(int bits) { calculationState |= bits; }

// Clears the given steps together with the results built on them. From a full state of 0x1FF,
// clearing kStateIntervals also removes the histogram, goodness-of-fit and ranking bits (0x125 in
// all) and leaves 0xDA. A new step that depends on an earlier one has to be added to the masks
// here, or its old result stays marked as valid.
void tallyDoc::ClearState(int bits) {
  if (bits == 0 || (bits & kStateBaseStatistics) != 0) calculationState = 0;
  if (bits & kStateIntervals) {
    calculationState &= ~(kStateIntervals | kStateHistograms | kStateGof | kStateRankwise);
  }
  if (bits & kStateHistograms) calculationState &= ~(kStateHistograms | kStateGof | kStateRankwise);
  if (bits & kStateRuns) calculationState &= ~kStateRuns;
  if (bits & kStateCorrelation) calculationState &= ~kStateCorrelation;
  if (bits & kStateMoments) {
    calculationState &= ~kStateMoments;
    // The tests and the ranking rest on one set of estimates, chosen by mleEstimatesUsed, so they
    // fall with the moments only when the moments are the set in use. The branch below mirrors
    // this.
    if (!mleEstimatesUsed) calculationState &= ~(kStateGof | kStateRankwise);
  }
  if (bits & kStateMle) {
    calculationState &= ~kStateMle;
    if (mleEstimatesUsed) calculationState &= ~(kStateGof | kStateRankwise);
    // Each entry of the list carries its own estimate flag; clearing the state bit alone would
    // leave the entries claiming an estimate.
    ClearMle();
  }
  if (bits & kStateGof) calculationState &= ~(kStateGof | kStateRankwise);
  if (bits & kStateRankwise) calculationState &= ~kStateRankwise;
}

void tallyDoc::ClearMle() {
  if (mleList == nullptr) return;
  for (Distribution* d = mleList->Next(nullptr); d != nullptr; d = mleList->Next(d)) {
    d->EstimateDone(false);
  }
}

bool tallyDoc::CalculationActive() { return calculationActive; }

namespace {

// The entries of a list whose step could not run (the statistics failed):
// none holds an estimate of the current data, and each says why.
void NotEstimated(DistributionList* list) {
  tallydoc_internal::MarkNotEstimated(list, list->Next(nullptr));
}

}  // namespace

// Runs one step, after any earlier steps it needs, and skips whatever already has its bit set. On
// a new document with data, kCalcMle runs the base statistics, then the moments, then the
// estimates; once all have succeeded, a repeat does no work. An unknown code does nothing.
void tallyDoc::Calculate(int code) {
  // A step may ask for another (the histogram step asks for the interval
  // counts); the flag stays set until the outermost call ends.
  const bool wasActive = calculationActive;
  calculationActive = true;
  // Statistics the user cancelled stop the step that needed them.
  bool stopped = false;
  // False only after a cancel. Statistics that failed for another reason still let the step be
  // called, and the step has to check the bit itself, as CalculateRuns and CalculateCorrelation do
  // by returning at once.
  const auto base = [this, &stopped] {
    if (!IsState(kStateBaseStatistics)) {
      CalculateBaseStatistics();
      stopped = !IsState(kStateBaseStatistics) && cancelRequested;
    }
    return !stopped;
  };
  const auto intervalsFirst = [this] {
    if (!IsState(kStateIntervals)) CalculateIntervals();
  };
  const auto momentsFirst = [this] {
    if (!IsState(kStateMoments)) CalculateMoments();
  };
  // The bits a test needs: 0xF with moment estimates, 0x1F when the maximum likelihood ones are in
  // use.
  int gofNeeds = kStateBaseStatistics | kStateIntervals | kStateHistograms | kStateMoments;
  if (mleEstimatesUsed) gofNeeds |= kStateMle;
  switch (code) {
    case kCalcIntervals:
      if (base()) intervalsFirst();
      break;
    case kCalcBaseStatistics:
      base();
      break;
    case kCalcHistograms:
      if (!base()) break;
      intervalsFirst();
      if (!IsState(kStateHistograms)) CalculateBuckets();
      break;
    case kCalcMoments:
      if (base()) momentsFirst();
      // Tested apart from the answer of base(), so that the entries are marked after a failure as
      // well as after a cancel.
      if (!IsState(kStateBaseStatistics)) NotEstimated(momentList);
      break;
    case kCalcMle:
      if (base()) {
        momentsFirst();
        if (!IsState(kStateMle)) CalculateMle();
      }
      if (!IsState(kStateBaseStatistics)) {
        NotEstimated(momentList);
        NotEstimated(mleList);
      }
      break;
    case kCalcGof:
      // Unlike the steps above, this one and the ranking do not run what they need. With a bit
      // missing the call returns without testing anything, so the caller must request the earlier
      // steps first.
      if (IsState(gofNeeds) && !IsState(kStateGof)) CalculateGof();
      break;
    case kCalcCorrelation:
      if (base() && !IsState(kStateCorrelation)) CalculateCorrelation();
      break;
    case kCalcRuns:
      if (base() && !IsState(kStateRuns)) CalculateRuns();
      break;
    case kCalcRankwise:
      if (IsState(gofNeeds | kStateGof) && !IsState(kStateRankwise)) CalculateRankwise();
      break;
    default:
      break;
  }
  calculationActive = wasActive;
}

// ---------------------------------------------------------------------------
// Status, progress and cancel

void tallyDoc::GetStatus(StatusTextCallback cb) { statusCallback = cb; }

bool tallyDoc::ShowStatus(char* text) {
  if (text != nullptr) {
    // One buffer is made for the first text and reused until a null text frees it. If it cannot be
    // allocated, the receivers are called with null.
    if (statusText == nullptr) statusText = new (std::nothrow) char[kStatusTextSize];
    if (statusText != nullptr) {
      std::strncpy(statusText, text, kStatusTextSize - 1);
      // strncpy writes no terminator when the text fills the space: of a 300-character text the
      // first 255 are kept and this byte ends them.
      statusText[kStatusTextSize - 1] = '\0';
    }
  } else {
    delete[] statusText;
    statusText = nullptr;
  }
  // Both receivers get the document's own buffer. The next text overwrites it and a null text
  // frees it, so a receiver that needs the words later must copy them.
  if (statusCallback != nullptr) statusCallback(statusText);
  if (statusObserver != nullptr) statusObserver->fireStatus(statusText);
  return !cancelRequested;
}

void tallyDoc::SetStatusClass(tallyDocStatus* observer) { statusObserver = observer; }

void tallyDoc::UserCancel(bool b) {
  // The request stays set until it is withdrawn here or a step resets it, as CalculateCorrelation
  // does when it starts. It is also passed to the distribution being worked on, if there is one.
  cancelRequested = b;
  if (currentDistribution != nullptr) currentDistribution->UserCancel(b);
}

char* tallyDoc::GetErrorMessage(int id, char* buf, int size) {
  if (buf == nullptr) return nullptr;
  LoadStringA(g_hTallydocModule, static_cast<unsigned>(id), buf, size);
  return buf;
}

// ---------------------------------------------------------------------------
// Tests of the data

bool tallyDoc::IntegerData() { return IntegerTest(); }
void tallyDoc::IntegerData(bool b) { integerData = b; }
bool tallyDoc::ConstantData() { return ConstantTest(); }
void tallyDoc::ConstantData(bool b) { constantData = b; }

// ---------------------------------------------------------------------------
// Interval settings and output precision

int tallyDoc::Intervals() { return intervals; }

void tallyDoc::Intervals(int n) {
  // Without data the count falls back to 1 whatever n is. With 10 values, 1 to 10 are accepted and
  // 0 or 11 leave the old count. The state bits are not touched, so Calculate skips the interval
  // step until the caller clears its bit.
  if (values.empty()) {
    intervals = 1;
  } else if (n >= 1 && n <= Size()) {
    intervals = n;
  }
}

int tallyDoc::IntervalBox() { return intervalBox; }

void tallyDoc::IntervalBox(int rule) {
  if (rule >= 0 && rule <= 4) intervalBox = rule;
}

int tallyDoc::DistributionType() { return distributionType; }

void tallyDoc::DistributionType(int type, bool keepState) {
  if (type < 0 || type > 2) return;
  distributionType = type;
  // Clears every result, even when the type is the same as before, unless the caller asks to keep
  // them.
  if (!keepState) calculationState = 0;
}

int tallyDoc::Precision() { return precision; }

void tallyDoc::Precision(int digits) {
  // While the box is 1, any call sets 6 digits and ignores the argument. After PrecisionBox(0),
  // Precision(10) gives 10; setting the box back to 1 leaves 10 in place until Precision is called
  // again.
  if (precisionBox == 1) {
    precision = 6;
  } else if (precisionBox == 0 && digits >= 1 && digits <= 15) {
    precision = digits;
  }
}

int tallyDoc::PrecisionBox() { return precisionBox; }

void tallyDoc::PrecisionBox(int box) {
  if (box == 0 || box == 1) precisionBox = box;
}

// ---------------------------------------------------------------------------
// Tables: element getter, array copy and appender of each

#define TALLYDOC_TABLE(Name, member)                                                 \
  double tallyDoc::Name(int i) { return Element(member, i); }                        \
  double* tallyDoc::Name(double* buf, int n) { return CopyOut(member, buf, n); }     \
  void tallyDoc::Name(double x) { Append(member, x); }

// For tables whose class declaration has no array copy: defining that overload for them would not
// compile.
#define TALLYDOC_TABLE_NOCOPY(Name, member)                     \
  double tallyDoc::Name(int i) { return Element(member, i); }   \
  void tallyDoc::Name(double x) { Append(member, x); }

// The argument type picks the overload: Posts(3) reads element 3, while Posts(3.0) appends the
// value 3.0. Appending changes no state bit.
TALLYDOC_TABLE(Posts, posts)
TALLYDOC_TABLE(Midposts, midposts)
TALLYDOC_TABLE(Buckets, buckets)
TALLYDOC_TABLE(Acbuck, acbuck)
TALLYDOC_TABLE(Dcbuck, dcbuck)
TALLYDOC_TABLE(Nbuckets, nbuckets)
TALLYDOC_TABLE(Nacbuck, nacbuck)
TALLYDOC_TABLE(Ndcbuck, ndcbuck)
TALLYDOC_TABLE(Pickets, pickets)
TALLYDOC_TABLE(Pails, pails)
TALLYDOC_TABLE(Acpail, acpail)
TALLYDOC_TABLE(Dcpail, dcpail)
TALLYDOC_TABLE(Npails, npails)
TALLYDOC_TABLE(Nacpail, nacpail)
TALLYDOC_TABLE(Ndcpail, ndcpail)
TALLYDOC_TABLE(CorrPosts, corrPosts)
TALLYDOC_TABLE(CorrBuckets, corrBuckets)
TALLYDOC_TABLE_NOCOPY(Empposts, empposts)
TALLYDOC_TABLE_NOCOPY(Empacbuck, empacbuck)
#undef TALLYDOC_TABLE
#undef TALLYDOC_TABLE_NOCOPY

int tallyDoc::Counts(int i) { return Element(counts, i); }
// Appends, despite its name. The integer tables need a separate name because Counts(int) is
// already the reader.
void tallyDoc::SetCounts(int x) { Append(counts, x); }
int tallyDoc::Icounts(int i) { return Element(icounts, i); }
void tallyDoc::SetIcounts(int x) { Append(icounts, x); }

// ---------------------------------------------------------------------------
// Plain getters and setters

#define TALLYDOC_PLAIN(T, Name, member) \
  T tallyDoc::Name() { return member; } \
  void tallyDoc::Name(T v) { member = v; }

// These setters store the value unchecked and clear no state. After a change to a setting such as
// runsSignificance, the caller must clear the step that uses it, or Calculate takes the old result
// as done.
TALLYDOC_PLAIN(int, Classes, classes)
TALLYDOC_PLAIN(int, Empintervals, empintervals)
TALLYDOC_PLAIN(double, Empkspvalue, empkspvalue)
TALLYDOC_PLAIN(double, Emppexceed, emppexceed)
TALLYDOC_PLAIN(int, Nabove, nabove)
TALLYDOC_PLAIN(int, Nbelow, nbelow)
TALLYDOC_PLAIN(int, Nruns, nruns)
TALLYDOC_PLAIN(double, Medmean, medmean)
TALLYDOC_PLAIN(double, Medsigma, medsigma)
TALLYDOC_PLAIN(double, Medstat, medstat)
TALLYDOC_PLAIN(double, Medstatn, medstatn)
TALLYDOC_PLAIN(double, Medpvalue, medpvalue)
TALLYDOC_PLAIN(bool, Medresult, medresult)
TALLYDOC_PLAIN(bool, MedError, medError)
TALLYDOC_PLAIN(int, Ntpoints, ntpoints)
TALLYDOC_PLAIN(int, Nturnings, nturnings)
TALLYDOC_PLAIN(double, Turnmean, turnmean)
TALLYDOC_PLAIN(double, Turnsigma, turnsigma)
TALLYDOC_PLAIN(double, Turnstat, turnstat)
TALLYDOC_PLAIN(double, Turnstatn, turnstatn)
TALLYDOC_PLAIN(double, Turnpvalue, turnpvalue)
TALLYDOC_PLAIN(bool, Turnresult, turnresult)
TALLYDOC_PLAIN(bool, TurnError, turnError)
TALLYDOC_PLAIN(double, RunsSignificance, runsSignificance)
TALLYDOC_PLAIN(bool, MleEstimatesUsed, mleEstimatesUsed)
TALLYDOC_PLAIN(bool, FixedBoundUsed, fixedBoundUsed)
TALLYDOC_PLAIN(double, FixedBound, fixedBound)
TALLYDOC_PLAIN(double, FitAccuracy, fitAccuracy)
TALLYDOC_PLAIN(double, MaxCorr, maxCorr)
TALLYDOC_PLAIN(double, MinCorr, minCorr)
TALLYDOC_PLAIN(bool, CorrError, corrError)
TALLYDOC_PLAIN(bool, Chi2Test, chi2Test)
TALLYDOC_PLAIN(bool, KsTest, ksTest)
TALLYDOC_PLAIN(bool, AdTest, adTest)
TALLYDOC_PLAIN(int, IntervalType, intervalType)
TALLYDOC_PLAIN(double, FitSignificance, fitSignificance)
TALLYDOC_PLAIN(bool, CorrectedTests, correctedTests)
TALLYDOC_PLAIN(bool, ContinuousDistributions, continuousDistributions)
TALLYDOC_PLAIN(bool, ForceDiscreteOff, forceDiscreteOff)
#undef TALLYDOC_PLAIN
