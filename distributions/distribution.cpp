// The distribution base: members and accessors, copy and assignment,
// progress and cancel, and the estimation driver and guards that every
// family's operations run through.
#include "distributions/distribution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "distributions/fit_context.h"
#include "distributions/internal.h"
#include "distributions/passes.h"
#include "errorlog/brclog.h"
#include "numerics/brcmath.h"
#include "platform/realtext.h"
#include "random/combined.h"
#include "random/rannum.h"
#include "shared/calcexcept.h"
#include "shared/calculate.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace {

// Runs the parts of a calculation that the distribution families share. A family passes its
// arithmetic in as an erased callback, RunCalculation runs it, and a failure ends as an id in
// calcError_. An estimate goes through RunEstimatorImpl, which opens a FitContext, and
// EstimateImpl, which tests the resulting parameters; evaluating operations go through
// GuardedImpl. During a fit the minimisers call RegisteredProgress, which looks up the reporting
// object and calls its ShowStatus. That stores the trial parameters, sends the status text to the
// host and answers false once the cancelled flag is set.
constexpr int kStatusTextSize = 131;
constexpr int kMessageSize = 256;

// Allocates the full kStatusTextSize whatever the length of the text, because ShowStatus later
// renders into the same buffer up to that size. Null comes back for a null text and for exhausted
// memory; the object then has no text until ShowStatus allocates one.
char* DuplicateStatusText(const char* text) {
  if (text == nullptr) return nullptr;
  char* copy = new (std::nothrow) char[kStatusTextSize];
  if (copy == nullptr) return nullptr;
  std::strncpy(copy, text, kStatusTextSize - 1);
  // strncpy writes no terminator when the text has 130 characters or more.
  copy[kStatusTextSize - 1] = '\0';
  return copy;
}

// Writes the text of a message id to the error log and resets the
// floating-point unit: the common end of every caught failure.
void LogMessage(int id) {
  // Zeroed, so that ErrorLog gets an empty text where LoadText writes nothing.
  char text[kMessageSize] = {0};
  brcdist::LoadText(static_cast<unsigned>(id), text, kMessageSize - 1);
  ErrorLog(text);
  ResetFloatingPoint();
}

}  // namespace

namespace {

// The plain iteration callback: ShowStatus(params) of the object the running
// fit's minimisers report to, or false where none is registered.
// The object registered outside every fit (a minimiser run on its own).
thread_local Distribution* t_registeredOutside = nullptr;

// A plain function pointer carries no object, so the target is looked up at each call. While a fit
// runs, only its context is asked; the outside registration is not a fallback for a context
// without an object.
bool RegisteredProgress(double* params) {
  FitContext* context = FitContext::Current();
  Distribution* object = context != nullptr ? context->ReportsTo() : t_registeredOutside;
  return object != nullptr && object->ShowStatus(params);
}

}  // namespace

void RepeatFitStatus() {
  if (FitContext* context = FitContext::Current()) context->RepeatStatus();
}

void QuietFitPasses(bool quiet) {
  if (FitContext* context = FitContext::Current()) context->Quiet(quiet);
}

// Unlike the two functions above, this one passes a null context on when no fit is running and
// leaves that case to FitContext::Count.
void CountPass() { FitContext::Count(FitContext::Current()); }

// ---------------------------------------------------------------------------
// Construction, copy and destruction

Distribution::Distribution()
    : accuracy(0.0003),
      type_(kDistContinuous),
      bound_(kBoundBoth),
      index_(-1),
      p_{0, 0, 0, 0, 0, 0},
      estimateDone_(false),
      calcError_(0),
      chibins_(5),
      chisquared_(0),
      chidf_(4),
      chisquareddf_(0),
      chiresult_(false),
      chipvalue_(0),
      chierr_(true),
      chiCalcError_(0),
      ksstat_(0),
      ksstatn_(0),
      ksresult_(false),
      kspvalue_(0),
      kscorrectedstat_(-1),
      kscorrectedpvalue_(-1),
      kserr_(true),
      ksCalcError_(0),
      adpoints_(0),
      adstat_(0),
      adstatn_(0),
      adresult_(false),
      adpvalue_(0),
      adcorrectedstat_(-1),
      adcorrectedpvalue_(-1),
      aderr_(true),
      adCalcError_(0),
      rank_(0),
      cancelled(false),
      statusText(nullptr),
      statusCallback(nullptr),
      next(nullptr) {}

// The default constructor runs first because CopyMembers skips next and accuracy, which therefore
// start as null and 0.0003. The text needs its own buffer: each destructor deletes the one it
// holds.
Distribution::Distribution(const Distribution& other) : Distribution() {
  CopyMembers(other);
  statusText = DuplicateStatusText(other.statusText);
}

Distribution::~Distribution() {
  // The minimisers' progress reports no more to an object that is gone.
  for (FitContext* context = FitContext::Current(); context != nullptr; context = context->Outer()) {
    // The walk covers the enclosing fits too, since the object may be the one an outer fit reports
    // to.
    if (context->ReportsTo() == this) context->ReportTo(nullptr);
  }
  if (t_registeredOutside == this) t_registeredOutside = nullptr;
  delete[] statusText;
}

Distribution& Distribution::operator=(const Distribution& source) {
  // operator== compares addresses, so this catches self-assignment and nothing else.
  if (*this == source) return *this;
  CopyMembers(source);
  // Duplicated before the old text is freed. When memory is exhausted the target simply ends up
  // without a text.
  char* text = DuplicateStatusText(source.statusText);
  delete[] statusText;
  statusText = text;
  return *this;
}

bool Distribution::operator==(const Distribution& other) const { return this == &other; }

void Distribution::PointsToProbs(const double* x, int n, double* out, int kind) {
  for (int i = 0; i < n; ++i) out[i] = PointToProb(x[i], kind);
}

// Leaves three members untouched: accuracy, next, and statusText, whose buffer the callers
// duplicate themselves. A field added to the class has to be added here as well, or copies and
// assignments will miss it.
void Distribution::CopyMembers(const Distribution& s) {
  type_ = s.type_;
  bound_ = s.bound_;
  index_ = s.index_;
  for (int k = 0; k < 6; ++k) p_[k] = s.p_[k];
  estimateDone_ = s.estimateDone_;
  calcError_ = s.calcError_;
  chibins_ = s.chibins_;
  chisquared_ = s.chisquared_;
  chidf_ = s.chidf_;
  chisquareddf_ = s.chisquareddf_;
  chiresult_ = s.chiresult_;
  chipvalue_ = s.chipvalue_;
  chierr_ = s.chierr_;
  chiCalcError_ = s.chiCalcError_;
  ksstat_ = s.ksstat_;
  ksstatn_ = s.ksstatn_;
  ksresult_ = s.ksresult_;
  kspvalue_ = s.kspvalue_;
  kscorrectedstat_ = s.kscorrectedstat_;
  kscorrectedpvalue_ = s.kscorrectedpvalue_;
  kserr_ = s.kserr_;
  ksCalcError_ = s.ksCalcError_;
  adpoints_ = s.adpoints_;
  adstat_ = s.adstat_;
  adstatn_ = s.adstatn_;
  adresult_ = s.adresult_;
  adpvalue_ = s.adpvalue_;
  adcorrectedstat_ = s.adcorrectedstat_;
  adcorrectedpvalue_ = s.adcorrectedpvalue_;
  aderr_ = s.aderr_;
  adCalcError_ = s.adCalcError_;
  rank_ = s.rank_;
  cancelled = s.cancelled;
  statusCallback = s.statusCallback;
  // The list link stays: an object belongs to the list that holds it.
}

// ---------------------------------------------------------------------------
// Accessors

int Distribution::Type() const { return type_; }
void Distribution::Type(int v) { type_ = v; }
int Distribution::Bound() const { return bound_; }
void Distribution::Bound(int v) { bound_ = v; }
int Distribution::Index() const { return index_; }
// The index also selects the parameter count and the display name through brcdist, so changing it
// changes how many of the p_ values the finite tests and ShowStatus look at.
void Distribution::Index(int v) { index_ = v; }
double Distribution::P1() const { return p_[0]; }
void Distribution::P1(double v) { p_[0] = v; }
double Distribution::P2() const { return p_[1]; }
void Distribution::P2(double v) { p_[1] = v; }
double Distribution::P3() const { return p_[2]; }
void Distribution::P3(double v) { p_[2] = v; }
double Distribution::P4() const { return p_[3]; }
void Distribution::P4(double v) { p_[3] = v; }
double Distribution::P5() const { return p_[4]; }
void Distribution::P5(double v) { p_[4] = v; }
double Distribution::P6() const { return p_[5]; }
void Distribution::P6(double v) { p_[5] = v; }
bool Distribution::EstimateDone() const { return estimateDone_; }
void Distribution::EstimateDone(bool v) { estimateDone_ = v; }
int Distribution::CalcError() const { return calcError_; }
void Distribution::CalcError(int v) { calcError_ = v; }
int Distribution::Chibins() const { return chibins_; }
void Distribution::Chibins(int v) { chibins_ = v; }
double Distribution::Chisquared() const { return chisquared_; }
void Distribution::Chisquared(double v) { chisquared_ = v; }
int Distribution::Chidf() const { return chidf_; }
void Distribution::Chidf(int v) { chidf_ = v; }
double Distribution::Chisquareddf() const { return chisquareddf_; }
void Distribution::Chisquareddf(double v) { chisquareddf_ = v; }
bool Distribution::Chiresult() const { return chiresult_; }
void Distribution::Chiresult(bool v) { chiresult_ = v; }
double Distribution::Chipvalue() const { return chipvalue_; }
void Distribution::Chipvalue(double v) { chipvalue_ = v; }
bool Distribution::Chierr() const { return chierr_; }
void Distribution::Chierr(bool v) { chierr_ = v; }
double Distribution::ChiCalcError() const { return chiCalcError_; }
void Distribution::ChiCalcError(double v) { chiCalcError_ = v; }
double Distribution::Ksstat() const { return ksstat_; }
void Distribution::Ksstat(double v) { ksstat_ = v; }
double Distribution::Ksstatn() const { return ksstatn_; }
void Distribution::Ksstatn(double v) { ksstatn_ = v; }
bool Distribution::Ksresult() const { return ksresult_; }
void Distribution::Ksresult(bool v) { ksresult_ = v; }
double Distribution::Kspvalue() const { return kspvalue_; }
void Distribution::Kspvalue(double v) { kspvalue_ = v; }
double Distribution::Kscorrectedstat() const { return kscorrectedstat_; }
void Distribution::Kscorrectedstat(double v) { kscorrectedstat_ = v; }
double Distribution::Kscorrectedpvalue() const { return kscorrectedpvalue_; }
void Distribution::Kscorrectedpvalue(double v) { kscorrectedpvalue_ = v; }
bool Distribution::Kserr() const { return kserr_; }
void Distribution::Kserr(bool v) { kserr_ = v; }
double Distribution::KsCalcError() const { return ksCalcError_; }
void Distribution::KsCalcError(double v) { ksCalcError_ = v; }
int Distribution::Adpoints() const { return adpoints_; }
void Distribution::Adpoints(int v) { adpoints_ = v; }
double Distribution::Adstat() const { return adstat_; }
void Distribution::Adstat(double v) { adstat_ = v; }
double Distribution::Adstatn() const { return adstatn_; }
void Distribution::Adstatn(double v) { adstatn_ = v; }
bool Distribution::Adresult() const { return adresult_; }
void Distribution::Adresult(bool v) { adresult_ = v; }
double Distribution::Adpvalue() const { return adpvalue_; }
void Distribution::Adpvalue(double v) { adpvalue_ = v; }
double Distribution::Adcorrectedstat() const { return adcorrectedstat_; }
void Distribution::Adcorrectedstat(double v) { adcorrectedstat_ = v; }
double Distribution::Adcorrectedpvalue() const { return adcorrectedpvalue_; }
void Distribution::Adcorrectedpvalue(double v) { adcorrectedpvalue_ = v; }
bool Distribution::Aderr() const { return aderr_; }
void Distribution::Aderr(bool v) { aderr_ = v; }
double Distribution::AdCalcError() const { return adCalcError_; }
void Distribution::AdCalcError(double v) { adCalcError_ = v; }
double Distribution::Rank() const { return rank_; }
void Distribution::Rank(double v) { rank_ = v; }

// Parameters count from 1, so Parameter(3) reads p_[2]. Outside 1 to 6 the getter answers 0 and
// the setter does nothing.
double Distribution::Parameter(int k) const { return k >= 1 && k <= 6 ? p_[k - 1] : 0.0; }
void Distribution::Parameter(int k, double v) {
  if (k >= 1 && k <= 6) p_[k - 1] = v;
}

// ---------------------------------------------------------------------------
// Progress, cancel and messages

void Distribution::UserCancel(bool b) {
  // EstimateImpl does not clear this flag, so after a cancel a later fit that tests it stops too,
  // until false is passed here. Passing false leaves estimateDone_ and calcError_ as they are.
  cancelled = b;
  if (b) {
    estimateDone_ = false;
    calcError_ = kDistUserCancelId;
  }
}

void Distribution::GetStatus(StatusTextCallback cb) { statusCallback = cb; }

void Distribution::GetLastCalcError(char* buf, int size) {
  if (buf == nullptr || size <= 0) return;
  buf[0] = '\0';
  // An id of 0 or below leaves the text empty.
  if (calcError_ > 0) brcdist::LoadText(static_cast<unsigned>(calcError_), buf, size);
}

// The trial parameters are stored before any text is made, so the object holds the latest ones
// even when rendering fails. A nested fit then hands over to the outermost one; otherwise the name
// is rendered and sent. The flag is read after the callback, so a host that calls UserCancel(true)
// from inside it stops the fit at this same report.
bool Distribution::ShowStatus(double* params) {
  // A status shown again from inside the host's status callback (a
  // calculation it runs there passes over data) shows nothing new.
  thread_local const Distribution* t_showing = nullptr;
  if (t_showing == this) return !cancelled;
  try {
    if (statusText == nullptr) {
      // Allocated at the first report and kept for the object's life. Without memory the fit goes
      // on and only the text is missing.
      statusText = new (std::nothrow) char[kStatusTextSize];
      if (statusText != nullptr) statusText[0] = '\0';
    }
    FitContext* context = FitContext::Of(*this);
    const int count = brcdist::ParameterCount(index_);
    if (context != nullptr) context->StatusShown(params, count);
    if (params != nullptr) {
      // With a count of 3, params[0] to params[2] are stored. The first is taken whatever the
      // count, and the loop stays within the six slots.
      p_[0] = params[0];
      for (int k = 2; k <= 6 && k <= count; ++k) p_[k - 1] = params[k - 1];
    }
    // A fit run inside another (a limit law fitted for a comparison) shows
    // the outer fit's status: the user's running fit is the outer one.
    if (context != nullptr && context->Outer() != nullptr) return context->ShowOutermostStatus() && !cancelled;
    if (statusText != nullptr) {
      // The text names the parameters in the data's coordinates.
      struct Restore {
        // Points at p_. Back works on p_ in place for the text, and the destructor puts the fitted
        // values back, also when rendering or the callback throws.
        double* p;
        double fitted[6];
        ~Restore() { std::copy(fitted, fitted + 6, p); }
      } restore{p_, {p_[0], p_[1], p_[2], p_[3], p_[4], p_[5]}};
      struct Showing {
        // Remembers the object that was being shown before, not just null: when the callback makes
        // another object report, the outer object's marker is in place again afterwards.
        const Distribution* outer = t_showing;
        ~Showing() { t_showing = outer; }
      } showing;
      t_showing = this;
      if (context != nullptr) context->Back(p_);
      FullName(statusText, kStatusTextSize - 1, 3);
      if (statusCallback != nullptr) statusCallback(statusText);
    }
  } catch (...) {
    // A failing host callback must not end the library's calculation here;
    // the cancel flag still decides.
  }
  return !cancelled;
}

char* Distribution::Name(char* buf, int size) {
  return brcdist::LoadText(brcdist::DisplayNameId(Index()), buf, size);
}

char* Distribution::RenderFullName(char* buf, int size, int digits) {
  if (buf == nullptr || size <= 0) return buf;
  buf[0] = '\0';
  Name(buf, size);
  // Name is virtual and strlen below needs a terminator, so one is set whatever Name wrote.
  buf[size - 1] = '\0';
  std::size_t used = std::strlen(buf);
  // Writes only while room for the terminator remains, so a long text is cut and later pieces add
  // nothing. With size 8 and a name of six letters, the opening parenthesis goes to buf[6], the
  // terminator to buf[7], and the rest is dropped.
  auto append = [&](const char* more) {
    while (*more != '\0' && used + 1 < static_cast<std::size_t>(size)) buf[used++] = *more++;
    buf[used] = '\0';
  };
  append("(");
  int n = ParameterNumber();
  // p_ has six slots, whatever the family's ParameterNumber() answers.
  if (n > 6) n = 6;
  char number[32];
  for (int k = 0; k < n; ++k) {
    if (k > 0) append(", ");
    RealText(p_[k], digits, number, static_cast<int>(sizeof(number)));
    append(number);
  }
  append(")");
  return buf;
}

bool Distribution::FiniteParameters() const {
  // The count comes from index_, not from the virtual ParameterNumber() that EstimateImpl uses. A
  // count of 0 makes the answer true.
  int n = brcdist::ParameterCount(index_);
  for (int k = 0; k < n; ++k) {
    if (!std::isfinite(p_[k])) return false;
  }
  return true;
}

// The finite test comes first, so a family's own Admissible() is not asked about infinities or NaN
// here.
bool Distribution::Member() const { return FiniteParameters() && Admissible(); }

// For a family that does not override this, Member() comes down to FiniteParameters().
bool Distribution::Admissible() const {
  int n = brcdist::ParameterCount(index_);
  for (int k = 0; k < n; ++k) {
    if (!std::isfinite(p_[k])) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Estimation driver

void Distribution::RunEstimatorImpl(tallyDoc* doc, int boundMode, double bound, int aboveMinimumId,
                                    void (*call)(void*), void* work, int inadmissibleId) {
  // Stands for the whole estimate, so that RegisterProgress and ShowStatus find this fit while the
  // work runs.
  FitContext context(*this);
  // The input checks are part of the guarded body: a refusal they throw is caught in EstimateImpl
  // and ends in calcError_ like a failure of the fit itself. A boundMode below 0 means there is no
  // bound to check.
  auto body = [&] {
    CheckEstimatorInput(doc, boundMode, bound, aboveMinimumId);
    call(work);
  };
  EstimateImpl(&InvokeWork<decltype(body)>, &body, inadmissibleId);
}

void Distribution::EstimateImpl(void (*call)(void*), void* work, int inadmissibleId) {
  calcError_ = 0;
  // Only P1 to P4 are cleared; P5 and P6 keep their old values unless the work writes them.
  for (int k = 0; k < 4; ++k) p_[k] = 0.0;
  estimateDone_ = false;
  int failure = 0;
  try {
    // The parameter tests run inside the guarded calculation, after the work. A fault in
    // Admissible() is therefore handled like one in the fit, and estimateDone_ becomes true only
    // when both tests have passed.
    CalcOutcome outcome = RunCalculation(g_hBrcdistModule, [&] {
      call(work);
      int n = ParameterNumber();
      if (n > 6) n = 6;
      for (int k = 0; k < n; ++k) {
        if (!std::isfinite(p_[k])) throw CalcException(inadmissibleId);
      }
      if (!Admissible()) throw CalcException(inadmissibleId);
    });
    if (outcome == CalcOutcome::Ok) {
      estimateDone_ = true;
      return;
    }
    // A fault reported as an outcome is only mapped to its id here; the logging in this method
    // belongs to the catch branches.
    failure = outcome == CalcOutcome::FloatFault ? kDistFloatFaultId : kDistMathFaultId;
  } catch (const CalcException& e) {
    // A failure always carries a message: an exception without an id
    // reports the math error.
    failure = e.Code() != 0 ? e.Code() : kDistMathFaultId;
    LogMessage(failure);
  } catch (...) {
    failure = kDistMathFaultId;
    LogMessage(failure);
  }
  calcError_ = failure;
  // The parameters keep what the work stored before it failed, but none is
  // left beyond the doubles.
  for (double& p : p_) {
    // Covers all six slots, not just the family's own parameters.
    if (!std::isfinite(p)) p = 0.0;
  }
}

void Distribution::CheckEstimatorInput(tallyDoc* doc, int boundMode, double bound, int aboveMinimumId) const {
  // The family's refusals come before the document is looked at, so a discrete or unbounded family
  // gives its own message even for a null document.
  if (boundMode >= 0) {
    if (type_ == kDistDiscrete) throw CalcException(kDistDiscreteBoundId);
    if (bound_ == kBoundNone) throw CalcException(kDistUnboundedBoundId);
  }
  if (doc == nullptr) throw CalcException(kDistMathFaultId);
  // Data without descriptive statistics (none, or sums beyond the
  // doubles) cannot be fitted: the getters' stand-in values are no
  // statistics of the data.
  doc->InputMean();
  // InputMean() above is called with its result unused, before the state is read; keep that order.
  if (!doc->IsState(kStateBaseStatistics)) throw CalcException(kDistMathFaultId);
  // The minimum is compared only once the statistics are known to exist.
  if (boundMode >= 0 && aboveMinimumId != 0 && bound > doc->InputMinimum()) {
    throw CalcException(aboveMinimumId);
  }
}

double Distribution::ClampAccuracy(double requested, double fallback) {
  // Written as a negated comparison so that NaN, which fails every comparison, takes the fallback
  // too.
  if (!(requested > 0) || !std::isfinite(requested)) requested = fallback;
  // The fallback is clamped as well. With a fallback of 0.0003, a request of 0 gives 0.0003, 0.5
  // gives 0.1 and 1e-20 gives 1e-13.
  return std::clamp(requested, kFinestAccuracy, kCoarsestAccuracy);
}

double Distribution::Tolerance(tallyDoc* doc) const {
  // A null document counts as a request of 0, which selects the object's own accuracy.
  return ClampAccuracy(doc != nullptr ? doc->FitAccuracy() : 0.0, accuracy);
}

void Distribution::CheckCancel() const {
  if (cancelled) throw CalcException(kDistUserCancelId);
}

void Distribution::Report(double* params) {
  // Turns the answer into an exception, so that an estimator with its own loop needs no return
  // path for a cancel.
  if (!ShowStatus(params)) throw CalcException(kDistUserCancelId);
}

// Inside a fit the registration lives in the context and goes with it. Outside, it stays until
// another object registers on this thread or this one is destroyed.
IterationCallback Distribution::RegisterProgress() {
  if (FitContext* context = FitContext::Current()) {
    context->ReportTo(this);
  } else {
    t_registeredOutside = this;
  }
  return &RegisteredProgress;
}

void Distribution::CheckMinimiser(int result, int failId) {
  // Tested first because -8 is negative too: the next line would report a cancel as failId.
  if (result == -8) throw CalcException(kDistUserCancelId);
  if (result < 0) throw CalcException(failId);
}

// Registers nothing; the callback answers for whichever object is registered when it is called.
IterationCallback Distribution::ProgressCallback() { return &RegisteredProgress; }

// ---------------------------------------------------------------------------
// Guards

bool Distribution::GuardedImpl(void (*call)(void*), void* work, bool setError) {
  // Cleared before the work starts, so an id left by an earlier operation does not outlive a
  // successful one.
  if (setError) calcError_ = 0;
  int failure = 0;
  try {
    CalcOutcome outcome = RunCalculation(g_hBrcdistModule, [&] { call(work); });
    if (outcome == CalcOutcome::Ok) return true;
    failure = outcome == CalcOutcome::FloatFault ? kDistFloatFaultId : kDistMathFaultId;
  } catch (const CalcException& e) {
    failure = e.Code();
    LogMessage(failure);
  } catch (...) {
    failure = kDistMathFaultId;
    LogMessage(failure);
  }
  if (setError) calcError_ = failure;
  return false;
}

bool Distribution::VariatesImpl(double* out, int n, rannum* gen, int stream, void (*call)(void*),
                                void* work) {
  // A refusal here leaves the output untouched, whereas a failure while drawing zeroes it below.
  if (!FiniteParameters() || !StreamAvailable(gen, stream)) return false;
  auto draw = [&] {
    call(work);
    // Checked inside the guard, so a draw that is not finite takes the same path as a fault in the
    // work.
    for (int i = 0; i < n; ++i) {
      if (!std::isfinite(out[i])) throw CalcException(kDistMathFaultId);
    }
  };
  const bool ok = GuardedImpl(&InvokeWork<decltype(draw)>, &draw, false);
  if (!ok && out != nullptr) {
    // Values drawn before the failure are wiped too, so the caller never gets a partly filled
    // sample.
    for (int i = 0; i < n; ++i) out[i] = 0.0;
  }
  return ok;
}

bool Distribution::StreamAvailable(rannum* gen, int stream) {
  if (gen == nullptr || stream < 0) return false;
  if (dynamic_cast<PMMLCGrannum*>(gen) != nullptr) return stream < PMMLCGrannum::kStreams;
  return stream < CombinedMLCGrannum::kStreams;
}

void Distribution::Rejected(int& rejections) {
  // Counted before the test, so the refusal that brings the count to 1000 is the one that throws.
  // The counter belongs to the caller, and PolarPair starts a new one for each pair.
  if (++rejections >= kMaxRejections) throw CalcException(kDistMathFaultId);
}

double Distribution::PolarPair(rannum* gen, int stream, double& a, double& b) {
  int rejections = 0;
  for (;;) {
    a = 2.0 * gen->dRand(stream) - 1.0;
    b = 2.0 * gen->dRand(stream) - 1.0;
    // For draws of 0.75 and 0.5, a is 0.5, b is 0 and w is 0.25. The factor is then sqrt(-2 ln
    // 0.25 / 0.25), about 3.33, and the two normal values are about 1.67 and 0.
    const double w = a * a + b * b;
    // The centre itself has no direction (and no logarithm).
    if (w <= 1.0 && w > 0.0) return mx::sqrt(-2.0 * mx::log(w) / w);
    Rejected(rejections);
  }
}

double Distribution::NormalQuantile(double p) {
  constexpr double kTableEnd = 1e-20;
  constexpr double kLogSqrt2Pi = 0.91893853320467274;
  const double tail = p > 0.5 ? 1.0 - p : p;
  // The negated test also sends NaN, 0, 1 and any p outside them to gauinv, so the logarithm below
  // only sees a positive tail.
  if (!(tail > 0.0 && tail < kTableEnd)) return gauinv(p);
  // ln Q(x) = -x^2/2 - ln x - ln sqrt(2 pi) + ln(1 - 1/x^2 + 3/x^4 - 15/x^6)
  // for x above 9, solved for ln Q(x) = ln tail by Newton's method.
  const double target = mx::log(tail);
  // The start keeps only the leading term -x^2/2, which puts it somewhat too far out. For p =
  // 1e-30 the target is about -69.08 and x starts near 11.75; Newton's steps bring it to about
  // 11.46.
  double x = mx::sqrt(-2.0 * target);
  for (int i = 0; i < 6; ++i) {
    const double r = 1.0 / (x * x);
    // With r = 1/x^2 this is 1 - r + 3r^2 - 15r^3 in nested form.
    const double series = 1.0 + r * (-1.0 + r * (3.0 - 15.0 * r));
    const double g = -0.5 * x * x - mx::log(x) - kLogSqrt2Pi + mx::log(series) - target;
    // The derivative of g. As dr/dx is -2r/x, the logarithm of the series contributes r/x (2 - 12r
    // + 90r^2) divided by the series.
    const double slope = -x - 1.0 / x + r / x * (2.0 + r * (-12.0 + 90.0 * r)) / series;
    x -= g / slope;
  }
  return p < 0.5 ? -x : x;
}

int Distribution::ViewerParametersImpl(bool (*call)(void*), void* solve) {
  // Only P1 to P4 are saved, so a solve step that wrote P5 or P6 would not be undone on failure.
  const double saved[4] = {p_[0], p_[1], p_[2], p_[3]};
  bool solved = false;
  auto step = [&] { solved = call(solve); };
  // Only a member of the family is an answer: the same test as the
  // estimation driver's.
  if (GuardedImpl(&InvokeWork<decltype(step)>, &step, true) && solved && Member()) return 1;
  // Reached from a fault, from a solve step that answered false and from parameters that are no
  // member of the family.
  for (int k = 0; k < 4; ++k) p_[k] = saved[k];
  return 0;
}

int Distribution::ViewerMomentsImpl(double* mean, double* sd, double* skewness, double* kurtosis,
                                    void (*call)(void*), void* work) {
  // A missing moment still counts as success; only a caught failure leads to the answer 0.
  if (GuardedImpl(call, work, true)) {
    // A moment beyond the doubles (or not a number) does not exist as a
    // number: the viewer shows it as missing.
    for (double* m : {mean, sd, skewness, kurtosis}) {
      if (m != nullptr && !std::isfinite(*m)) *m = MissingMoment();
    }
    return 1;
  }
  // Overwrites moments the work had already stored, so no mixture of real values and markers comes
  // back.
  SetMoments(mean, sd, skewness, kurtosis, kNoMoments);
  return 0;
}

int Distribution::FollowingMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                                   int result) {
  // A failed update already holds its markers, which must not be replaced by moments.
  if (result != 1) return result;
  double* const moments[4] = {mean, sd, skewness, kurtosis};
  bool numbers = true;
  for (double* m : moments) {
    if (m != nullptr && !std::isfinite(*m)) numbers = false;
  }
  // With nothing to replace, CalculateMoments is not run at all.
  if (numbers) return result;
  // The answer of CalculateMoments is not looked at. A moment it leaves unwritten keeps kNoMoments
  // from here.
  double own[4] = {kNoMoments, kNoMoments, kNoMoments, kNoMoments};
  CalculateMoments(&own[0], &own[1], &own[2], &own[3]);
  for (int i = 0; i < 4; ++i) {
    // Finite moments stay as handed in: with a mean of 3 and an infinite sd, the mean remains 3
    // and only the sd is taken from the current parameters.
    if (moments[i] != nullptr && !std::isfinite(*moments[i])) {
      *moments[i] = std::isfinite(own[i]) ? own[i] : kNoMoments;
    }
  }
  return result;
}

double Distribution::MissingMoment() const {
  return type_ == kDistDiscrete ? kMissingMomentLarge : kMissingMomentSmall;
}

void Distribution::PutLimits(double* lo, double* hi, double low, double high) {
  // NaN is handled before clamp, whose comparisons would not catch it.
  low = std::isnan(low) ? -DBL_MAX : std::clamp(low, -DBL_MAX, DBL_MAX);
  high = std::isnan(high) ? DBL_MAX : std::clamp(high, -DBL_MAX, DBL_MAX);
  // Swapped after the clamping, so the order is tested on finite values. A low of 5 with a high of
  // minus infinity is written as -DBL_MAX and 5.
  if (high < low) std::swap(low, high);
  if (lo != nullptr) *lo = low;
  if (hi != nullptr) *hi = high;
}

void Distribution::SetMoments(double* mean, double* sd, double* skewness, double* kurtosis,
                              double value) {
  if (mean != nullptr) *mean = value;
  if (sd != nullptr) *sd = value;
  if (skewness != nullptr) *skewness = value;
  if (kurtosis != nullptr) *kurtosis = value;
}
