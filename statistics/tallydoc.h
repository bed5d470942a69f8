// The statistics document library: one class, tallyDoc, holding the input
// data of one project and everything computed from it (descriptive
// statistics, intervals and histograms, runs tests, autocorrelation, the
// estimate, goodness-of-fit and ranking drivers, bound estimates, the
// empirical distribution and data editing), with calculation states, a
// progress callback and a cancel flag.
#pragma once

#include <cfloat>
#include <memory>
#include <vector>

#include "numerics/function_ref.h"
#include "platform/api.h"
#include "platform/strings.h"

class BArray;
class Distribution;
class DistributionList;

// The progress receiver: called with each status text (and with null after
// each distribution the goodness-of-fit step has tested).
typedef void (*StatusTextCallback)(char*);

inline constexpr GUID kTallydocInterfaceId = {
    0x6f72766e, 0x0005, 0x5461, {0x6c, 0x6c, 0x79, 0x44, 0x6f, 0x63, 0x30, 0x31}};

// The library's instance handle (its string table).
ORV_EXPORT extern HINSTANCE g_hTallydocModule;

// Handshake: 1 when `id` is the library's identifier, 0 otherwise. While the
// answer is 0, CreateTallyDoc returns null and DestroyTallyDoc does nothing.
ORV_EXPORT int OpenTallydocInterface(const GUID& id);

// String ids of the library's table.
enum TallydocStringId : int {
  kTallydocMathErrorText = 1,  // "An unrecoverable math error has occured! Check the data."
  kGofNoTypeText = 375,
  kGofTooFewIntervalsText = 376,
  kGofAdDiscreteText = 401,
  kGofAdNoPointsText = 402,  // no data value lies where 0 < F < 1
  kGofNotAProbabilityText = 403,  // F outside [0, 1], falling, or not a number
  kDescribingText = 404,          // the descriptive statistics' status texts
  kSortingText = 405,
};

// A descriptive statistic that the data leave without a value (the
// small-sample skewness of two values, the small-sample kurtosis of three,
// the coefficient of variation of a mean too near 0 for the ratio): the
// marker of a moment that does not exist, shown as not available.
inline constexpr double kStatisticNotAvailable = DBL_MIN;

// Calculation step codes (argument of tallyDoc::Calculate).
enum CalculationCode : int {
  kCalcIntervals = 1,
  kCalcBaseStatistics = 2,
  kCalcHistograms = 3,
  kCalcMoments = 4,
  kCalcMle = 5,
  kCalcGof = 6,
  kCalcCorrelation = 7,
  kCalcRuns = 8,
  kCalcRankwise = 9,
};

// State bits: step n sets bit 1 << (n - 1) on success.
enum CalculationStateBits : int {
  kStateIntervals = 0x1,
  kStateBaseStatistics = 0x2,
  kStateHistograms = 0x4,
  kStateMoments = 0x8,
  kStateMle = 0x10,
  kStateGof = 0x20,
  kStateCorrelation = 0x40,
  kStateRuns = 0x80,
  kStateRankwise = 0x100,
};

// Optional status receiver: tallyDoc::ShowStatus passes every status text to
// the registered observer's fireStatus.
class ORV_EXPORT tallyDocStatus {
 public:
  tallyDocStatus();
  tallyDocStatus(const tallyDocStatus& other);
  tallyDocStatus& operator=(const tallyDocStatus& other);
  virtual ~tallyDocStatus();
  void fireStatus(char* text);
};

class ORV_EXPORT tallyDoc {
 public:
  tallyDoc();
  tallyDoc(const tallyDoc&) = delete;
  tallyDoc& operator=(const tallyDoc&) = delete;

  // ---- virtual data-set operations, in slot order ----
  virtual ~tallyDoc();
  virtual bool Empty();
  virtual int Size();
  // Inserts x before point i when 0 <= i <= Size(); otherwise nothing.
  virtual void Insert(int i, double x);
  virtual void Add(double x);
  // Removes point i when 0 <= i < Size(); otherwise nothing.
  virtual void Delete(int i);
  virtual void Clear();
  // Point i, or 0.0 outside 0 .. Size() - 1.
  virtual double InputData(int i);
  // The points in their order, valid until the data are next edited.
  const std::vector<double>& InputValues() const { return values; }
  // Appends every value of `more` in order, as Add does one at a time (a
  // document without values takes the vector itself, without a copy).
  void AddValues(std::vector<double> more);

  // ---- the distribution lists (owned; entries added by the program) ----
  DistributionList* momentList;
  DistributionList* mleList;
  DistributionList* gofList;

  // ---- descriptive statistics: getters compute on demand ----
  double InputMedian();
  double InputMean();
  double InputMaximum();
  double InputMinimum();
  double InputCoefvariation();
  double InputKurtosis();
  double InputKurtosisCorrected();
  double InputSkewness();
  double InputSkewnessCorrected();
  double InputStandardDeviation();
  double InputVariance();
  double InputMode();
  void InputMedian(double v);
  void InputMean(double v);
  void InputMaximum(double v);
  void InputMinimum(double v);
  void InputCoefvariation(double v);
  void InputKurtosis(double v);
  void InputKurtosisCorrected(double v);
  void InputSkewness(double v);
  void InputSkewnessCorrected(double v);
  void InputStandardDeviation(double v);
  void InputVariance(double v);
  void InputMode(double v);

  // ---- calculation states ----
  unsigned CalculationState();
  bool IsState(int bits);
  void SetState(int bits);
  void ClearState(int bits);
  void ClearMle();
  bool CalculationActive();
  void Calculate(int code);

  // ---- tests of the data (cached while state bit 0x2 is set) ----
  bool IntegerData();
  void IntegerData(bool b);
  bool ConstantData();
  void ConstantData(bool b);

  // ---- interval settings and output precision ----
  int Intervals();
  void Intervals(int n);
  int IntervalBox();
  void IntervalBox(int rule);
  int DistributionType();
  void DistributionType(int type, bool keepState);
  int Precision();
  void Precision(int digits);
  int PrecisionBox();
  void PrecisionBox(int box);

  // ---- continuous histogram tables ----
  double Posts(int i);
  double* Posts(double* buf, int n);
  void Posts(double x);
  double Midposts(int i);
  double* Midposts(double* buf, int n);
  void Midposts(double x);
  int Counts(int i);
  void SetCounts(int x);
  double Buckets(int i);
  double* Buckets(double* buf, int n);
  void Buckets(double x);
  double Acbuck(int i);
  double* Acbuck(double* buf, int n);
  void Acbuck(double x);
  double Dcbuck(int i);
  double* Dcbuck(double* buf, int n);
  void Dcbuck(double x);
  double Nbuckets(int i);
  double* Nbuckets(double* buf, int n);
  void Nbuckets(double x);
  double Nacbuck(int i);
  double* Nacbuck(double* buf, int n);
  void Nacbuck(double x);
  double Ndcbuck(int i);
  double* Ndcbuck(double* buf, int n);
  void Ndcbuck(double x);

  // ---- integer class tables ----
  int Classes();
  void Classes(int n);
  double Pickets(int i);
  double* Pickets(double* buf, int n);
  void Pickets(double x);
  int Icounts(int i);
  void SetIcounts(int x);
  double Pails(int i);
  double* Pails(double* buf, int n);
  void Pails(double x);
  double Acpail(int i);
  double* Acpail(double* buf, int n);
  void Acpail(double x);
  double Dcpail(int i);
  double* Dcpail(double* buf, int n);
  void Dcpail(double x);
  double Npails(int i);
  double* Npails(double* buf, int n);
  void Npails(double x);
  double Nacpail(int i);
  double* Nacpail(double* buf, int n);
  void Nacpail(double x);
  double Ndcpail(int i);
  double* Ndcpail(double* buf, int n);
  void Ndcpail(double x);

  // ---- empirical table and checks ----
  int Empintervals();
  void Empintervals(int n);
  double Empposts(int i);
  void Empposts(double x);
  double Empacbuck(int i);
  void Empacbuck(double x);
  double Empkspvalue();
  void Empkspvalue(double v);
  double Emppexceed();
  void Emppexceed(double v);

  // ---- median runs test ----
  int Nabove();
  void Nabove(int n);
  int Nbelow();
  void Nbelow(int n);
  int Nruns();
  void Nruns(int n);
  double Medmean();
  void Medmean(double v);
  double Medsigma();
  void Medsigma(double v);
  double Medstat();
  void Medstat(double v);
  double Medstatn();
  void Medstatn(double v);
  double Medpvalue();
  void Medpvalue(double v);
  bool Medresult();
  void Medresult(bool b);
  bool MedError();
  void MedError(bool b);

  // ---- turning-point test ----
  int Ntpoints();
  void Ntpoints(int n);
  int Nturnings();
  void Nturnings(int n);
  double Turnmean();
  void Turnmean(double v);
  double Turnsigma();
  void Turnsigma(double v);
  double Turnstat();
  void Turnstat(double v);
  double Turnstatn();
  void Turnstatn(double v);
  double Turnpvalue();
  void Turnpvalue(double v);
  bool Turnresult();
  void Turnresult(bool b);
  bool TurnError();
  void TurnError(bool b);
  double RunsSignificance();
  void RunsSignificance(double v);

  // ---- fit settings ----
  bool MleEstimatesUsed();
  void MleEstimatesUsed(bool b);
  bool FixedBoundUsed();
  void FixedBoundUsed(bool b);
  double FixedBound();
  void FixedBound(double v);
  double FitAccuracy();
  void FitAccuracy(double v);

  // ---- autocorrelation ----
  double CorrPosts(int i);
  double* CorrPosts(double* buf, int n);
  void CorrPosts(double x);
  double CorrBuckets(int i);
  double* CorrBuckets(double* buf, int n);
  void CorrBuckets(double x);
  double MaxCorr();
  void MaxCorr(double v);
  double MinCorr();
  void MinCorr(double v);
  bool CorrError();
  void CorrError(bool b);

  // ---- goodness-of-fit settings ----
  bool Chi2Test();
  void Chi2Test(bool b);
  bool KsTest();
  void KsTest(bool b);
  bool AdTest();
  void AdTest(bool b);
  int IntervalType();
  void IntervalType(int t);
  double FitSignificance();
  void FitSignificance(double v);
  bool CorrectedTests();
  void CorrectedTests(bool b);
  bool ContinuousDistributions();
  void ContinuousDistributions(bool b);
  bool ForceDiscreteOff();
  void ForceDiscreteOff(bool b);

  // ---- status, progress and cancel ----
  void GetStatus(StatusTextCallback cb);
  // Reports a status text to the callback and the observer; false once a
  // cancel has been requested. A null text frees the status text.
  bool ShowStatus(char* text);
  void SetStatusClass(tallyDocStatus* observer);
  void UserCancel(bool b);
  // Loads text `id` of the library's string table into buf; returns buf.
  char* GetErrorMessage(int id, char* buf, int size);

  // ---- the calculation steps (normally reached through Calculate) ----
  void CalculateBaseStatistics();
  int ProvideIntervals(int rule);
  void CalculateIntervals();
  void CalculateBuckets();
  void CalculateRuns();
  void CalculateCorrelation();
  void CalculateMoments();
  void CalculateMle();
  void CalculateGof();
  void CalculateRankwise();

  // ---- bound estimates ----
  double DubeyMin();
  double DubeyMax();
  double CaptiveMin();

  // ---- data editing: 1 done, otherwise an error result ----
  int Repopulate(int digits, int stream, bool lowKnown, double low, bool highKnown, double high);
  int Filter(int mode, double low, double high, double k, bool keep, BArray* marks);
  // Operate's sorts (codes 7, 8) of many values report their progress and
  // answer 4, the data unchanged, when the user cancels.
  int Operate(int code, double value);
  int Transform(int code, double value);

  // The density curve between the neighbouring poles pL and pR (1 apart)
  // with heights yL, yR and slopes DL, DR, used by Repopulate.
  static double poledist(double x, double pR, double pL, double DR, double DL, double yR,
                         double yL);

  // The data sorted ascending, made by the first step or estimator that
  // needs them and shared by every later one until the data are edited.
  const std::vector<double>& SortedValues();
  // Whether the sorted copy is made already; `sorted` taken as the sorted
  // copy of the data (the caller vouches that it is).
  bool SortedValuesKnown() const { return sortedValuesKnown; }
  void TakeSortedValues(std::vector<double> sorted);

  // What the distributions derive from the data and keep for the next fit
  // of the same data (their standardised copies, the fits of the laws they
  // compare with), dropped with every edit of the data. Its owner's
  // deleter frees it.
  std::shared_ptr<void>& FitScratch() { return fitScratch; }

 protected:
  // Empirical distribution function of the data.
  double emppoint(double x);
  // The same at x where it is known that no edge of the empirical histogram
  // at or above x lies below edge *from (x ascending from call to call):
  // the search for x's interval starts there, and *from is left at it.
  double EmpiricalFrom(double x, std::size_t* from);

 private:
  bool ConstantTest();
  bool IntegerTest();
  void GofChisquared(Distribution* e);
  void GofKs(Distribution* e);
  void GofAd(Distribution* e);

  // Work shared by the tests of one goodness-of-fit step: the runs of equal
  // values of the sorted data, the distribution function of the entry
  // being tested at each run, and the critical values that depend only on
  // the sample size and the significance. Lives only while the step runs.
  struct GofScratch;
  GofScratch* gofScratch = nullptr;

  std::vector<double> values;
  // Every edit of the data calls this first: the sorted copy is dropped.
  void ForgetSortedValues();
  // Makes the sorted copy (when it is not known yet), asking `goOn` first
  // and as a long sort goes on; false, with no sorted copy, once it answered
  // false.
  bool SortValues(FunctionRef<bool()> goOn);
  std::vector<double> sortedValues;
  bool sortedValuesKnown = false;
  std::shared_ptr<void> fitScratch;
  // The bound estimates, each made on first use and kept with the sorted
  // copy until the data are edited (the estimators ask for them often).
  struct RememberedEstimate {
    bool known = false;
    double value = 0.0;
  };
  RememberedEstimate dubeyMin, dubeyMax, captiveMin;
  // `kept`, or `estimate` of the ordered data and their ends, kept.
  double DubeyEstimate(RememberedEstimate& kept,
                       double (*estimate)(const std::vector<double>& numbers, double x1, double xn));

  double inputMedian = 0, inputMean = 0, inputMaximum = 0, inputMinimum = 0;
  double inputCoefvariation = 0, inputKurtosis = 0, inputKurtosisCorrected = 0;
  double inputSkewness = 0, inputSkewnessCorrected = 0, inputStandardDeviation = 0;
  double inputVariance = 0, inputMode = 0;

  int calculationState = 0;

  bool integerData = false, constantData = false;

  int intervals = 1, intervalBox = 0, distributionType = 0, precision = 6, precisionBox = 1;

  std::vector<double> posts, midposts;
  std::vector<int> counts;
  std::vector<double> buckets, acbuck, dcbuck, nbuckets, nacbuck, ndcbuck;

  int classes = 1;
  std::vector<double> pickets;
  std::vector<int> icounts;
  std::vector<double> pails, acpail, dcpail, npails, nacpail, ndcpail;

  int empintervals = 0;
  std::vector<double> empposts, empacbuck;
  double empkspvalue = 0, emppexceed = 0;

  int nabove = 0, nbelow = 0, nruns = 0;
  double medmean = 0, medsigma = 0, medstat = 0, medstatn = 0, medpvalue = 0;
  bool medresult = false, medError = false;

  int ntpoints = 0, nturnings = 0;
  double turnmean = 0, turnsigma = 0, turnstat = 0, turnstatn = 0, turnpvalue = 0;
  bool turnresult = false, turnError = false;

  double runsSignificance = 0.05;

  bool mleEstimatesUsed = true, fixedBoundUsed = false;
  double fixedBound = 0, fitAccuracy = 0;

  std::vector<double> corrPosts, corrBuckets;
  double maxCorr = 0, minCorr = 0;

  bool corrError = false, chi2Test = false, ksTest = false, adTest = false;

  int intervalType = 1;
  double fitSignificance = 0.05;

  bool correctedTests = false, continuousDistributions = true, calculationActive = false,
       forceDiscreteOff = false;

 public:
  // The last descriptive-statistics calculation stopped on an error.
  bool baseStatisticsFailed = false;

 private:
  StatusTextCallback statusCallback = nullptr;
  Distribution* currentDistribution = nullptr;
  char* statusText = nullptr;
  bool cancelRequested = false;
  tallyDocStatus* statusObserver = nullptr;
};

// Factory: null while the handshake flag is clear or when memory runs out.
ORV_EXPORT tallyDoc* CreateTallyDoc();
// Deletes the document through its virtual destructor when the handshake
// flag is set and the pointer is not null; otherwise does nothing.
ORV_EXPORT void DestroyTallyDoc(tallyDoc* doc);
