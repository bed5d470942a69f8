#include "distributions/continuous/fit_frame.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <limits>
#include <map>

#include "distributions/brcdist.h"
#include "distributions/continuous/likelihood_samples.h"
#include "distributions/family_table.h"
#include "shared/checkedmath.h"
#include "statistics/tallydoc.h"

namespace fitframe {

namespace {

using R = Role;
constexpr R L = R::kLocation, Lo = R::kLowerEnd, Hi = R::kUpperEnd, S = R::kScale, Sp = R::kSpan,
            Is = R::kInverseScale, Ls = R::kLogScale, Sh = R::kShape, No = R::kNone;
constexpr Moves kBoth = Moves::kShiftAndScale;
constexpr Stage O = Stage::kOwnCoordinates, T = Stage::kStandardised, C = Stage::kCertified;
constexpr Reports Own = Reports::kSearchOnly;

// The budgets: the plan's passes (an evaluation on a sample counts as one,
// or its share of a pass where the search says so: PassShare) and the
// closing passes of the certification.
constexpr int kSearch = 2000;
constexpr int kClosing = 60;
// The inverse Weibull's: its fits that end at a maximum take at most 30
// passes on the grid and the zoo at 10^5; on piles at the smallest value,
// where its likelihood has no finite maximum, its alternation of shape and
// location went on to the search budget before its refusal (3.5 s at
// 10^5 values with 2,000 passes, 0.85 s with 400).
constexpr int kSearchInverseWeibull = 200;
// Weibull's: its fits that end at a maximum took at most 72 passes on the
// grid and 140 on the zoo at 10^5; on piles at the smallest value, and on
// bounded j- and u-shaped samples, where its likelihood has no finite
// maximum, its alternation of shape and location and the profile search
// after it went on to 1,100 passes before its refusal.
constexpr int kSearchWeibull = 400;

// Johnson SB's closing budget: where its ends sit beside the extreme values
// (u-shaped data, the density rising to both ends), the likelihood's
// Hessian is singular to the digits its sums keep, and the certification's
// climb to the top there took up to 70 passes on the scale-and-shift test's
// u-shaped sample moved (scale_shift_test.cpp), past the 60 of the others.
constexpr int kClosingJohnsonSB = 2 * kClosing;

// clang-format off
constexpr brcdist::FamilyTable<FamilyFrame> kFrames = brcdist::ByFamilyOr<FamilyFrame>(FamilyFrame{}, {
    {kDistBeta,            {kBoth, {Lo, Hi, Sh, Sh}, kSearch, kClosing, 233, C}},
    {kDistErlang,          {kBoth, {Lo, Sh, S, No}, kSearch, kClosing, 245, C}},
    {kDistExponential,     {kBoth, {Lo, S, No, No}, kSearch, kClosing, 36, C}},
    {kDistExtremeValueIA,  {kBoth, {L, S, No, No}, kSearch, kClosing, 252, C, Own}},
    {kDistGamma,           {kBoth, {Lo, Sh, S, No}, kSearch, kClosing, 240, C}},
    {kDistInverseGaussian, {kBoth, {Lo, S, S, No}, kSearch, kClosing, 256, C}},
    {kDistLogistic,        {kBoth, {L, S, No, No}, kSearch, kClosing, 268, C}},
    {kDistLoglogistic,     {kBoth, {Lo, Sh, S, No}, kSearch, kClosing, 271, C}},
    {kDistLognormal,       {kBoth, {Lo, Ls, Sh, No}, kSearch, kClosing, 274, C}},
    {kDistNormal,          {kBoth, {L, S, No, No}, kSearch, kClosing, 36, C}},
    {kDistPareto,          {Moves::kScaleOnly, {S, Sh, No, No}, kSearch, kClosing, 36, C}},
    {kDistPearson5,        {kBoth, {Lo, Sh, S, No}, kSearch, kClosing, 279, C}},
    {kDistPearson6,        {kBoth, {Lo, S, Sh, Sh}, kSearch, kClosing, 282, C}},
    {kDistTriangular,      {kBoth, {Lo, Hi, L, No}, kSearch, kClosing, 285, C}},
    {kDistUniform,         {kBoth, {Lo, Hi, No, No}, kSearch, kClosing, 36, C}},
    {kDistWeibull,         {kBoth, {Lo, Sh, S, No}, kSearchWeibull, kClosing, 287, C}},
    {kDistExtremeValueIB,  {kBoth, {L, S, No, No}, kSearch, kClosing, 252, C, Own}},
    {kDistJohnsonSB,       {kBoth, {Lo, Sp, Sh, Sh}, kSearch, kClosingJohnsonSB, 301, C}},
    {kDistJohnsonSU,       {kBoth, {L, S, Sh, Sh}, kSearch, kClosing, 293, C}},
    {kDistLaplace,         {kBoth, {L, S, No, No}, kSearch, kClosing, 36, T}},
    {kDistRayleigh,        {kBoth, {Lo, S, No, No}, kSearch, kClosing, 274, C, Own}},
    {kDistInverseWeibull,  {kBoth, {Lo, Sh, Is, No}, kSearchInverseWeibull, kClosing, 264, C}},
    {kDistChisquared,      {Moves::kShiftOnly, {Lo, Sh, No, No}, kSearch, kClosing, 250, T}},
    {kDistPowerFunction,   {kBoth, {Lo, Hi, Sh, No}, kSearch, kClosing, 284, C}},
    {kDistCauchy,          {kBoth, {L, S, No, No}, kSearch, kClosing, 294, C}},
});
// clang-format on

// The power of two nearest to `spread` (1 where it has none).
double PowerOfTwoNear(double spread) {
  if (!(spread > 0.0) || !std::isfinite(spread)) return 1.0;
  const int exponent = std::ilogb(spread);
  // 2^e <= spread < 2^(e+1): the nearer in ratio.
  const double low = std::ldexp(1.0, exponent);
  return spread / low < mx::sqrt(2.0) ? low : std::ldexp(1.0, exponent + 1);
}

// The statistics of a document that the standardised copy carries over.
std::vector<double> StatisticsOf(tallyDoc& doc) {
  return {doc.InputMean(),     doc.InputMinimum(),  doc.InputMaximum(),  doc.InputMedian(),
          doc.InputMode(),     doc.InputStandardDeviation(), doc.InputVariance(), doc.InputSkewness(),
          doc.InputSkewnessCorrected(), doc.InputKurtosis(), doc.InputKurtosisCorrected(),
          doc.InputCoefvariation(), doc.FitAccuracy(), static_cast<double>(doc.Size())};
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i]) && !(std::isnan(a[i]) && std::isnan(b[i]))) return false;
  }
  return true;
}


// The data's spread, in units of a normal law's standard deviation: that
// of their middle half, else of their middle 80% (a pile of equal values
// can fill the middle half), else their standard deviation. Far outliers
// do not make the bulk of the values tiny in the fit's units.
double RobustSpread(tallyDoc& doc) {
  const std::vector<double>& sorted = doc.SortedValues();
  const std::size_t n = sorted.size();
  if (n >= 4) {
    const auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(n - 1) + 0.5)]; };
    const double quartiles = (at(0.75) - at(0.25)) / 1.3489795003921634;
    if (quartiles > 0.0 && std::isfinite(quartiles)) return quartiles;
    const double deciles = (at(0.9) - at(0.1)) / 2.5631031310892007;
    if (deciles > 0.0 && std::isfinite(deciles)) return deciles;
  }
  return doc.InputStandardDeviation();
}

// An end v beyond the extreme standardised value s, carried back beyond the
// data's extreme value x (towards `away`): an end a few doubles beyond s
// (a family's rule, beside a pole) is as many doubles beyond x; one
// further is moved back (`moved`), and stays beyond x whatever the
// rounding. *drawn tells whether the end was drawn out farther than moved
// back it would be: the data's doubles are coarser than the standardised
// copy's where the data stand far from 0 for their spread, and hold no
// end as near x as the answer's.
double EndBeyond(double v, double s, double x, double away, double moved, bool* drawn) {
  constexpr int kFewDoubles = 16;
  const auto beyondMoved = [&](double y) { return away < 0.0 ? !(moved <= y) : !(moved >= y); };
  double y = x;
  double u = s;
  for (int k = 0; k < kFewDoubles; ++k) {
    u = std::nextafter(u, away);
    y = std::nextafter(y, away);
    if (u == v) {
      *drawn = beyondMoved(y);
      return y;
    }
  }
  const double beyond = std::nextafter(x, away);
  *drawn = beyondMoved(beyond);
  return *drawn ? beyond : moved;
}

}  // namespace

const FamilyFrame& FrameOf(int index) {
  static const FamilyFrame none{};
  return index >= 0 && index < kDistributionCount ? kFrames[static_cast<std::size_t>(index)] : none;
}

Move MoveFor(tallyDoc& doc, const FamilyFrame& frame, const double* heldEnd) {
  Move move;
  const Moves moves = frame.moves;
  const double spread = moves == Moves::kNone || moves == Moves::kShiftOnly ? doc.InputStandardDeviation()
                                                                          : RobustSpread(doc);
  // The values move by their mean where that move is exact for every one
  // of them (each within a factor 2 of the mean, on its side of 0), so
  // that the distance of each from its neighbours and from the data's ends,
  // which the likelihood near an end lives on, keeps every digit. Values
  // that reach towards 0 (or across it) do not move: they are within a few
  // spreads of 0 already, or their smallest would lose its digits.
  const double mean = doc.InputMean(), x1 = doc.InputMinimum(), xn = doc.InputMaximum();
  const bool exact = mean > 0.0 ? x1 >= 0.5 * mean && xn <= 2.0 * mean : x1 >= 2.0 * mean && xn <= 0.5 * mean;
  const double centre = exact && std::isfinite(mean) ? mean : 0.0;
  switch (moves) {
    case Moves::kNone:
      break;
    case Moves::kShiftAndScale:
      move.shift = heldEnd != nullptr ? *heldEnd : centre;
      move.scale = PowerOfTwoNear(spread);
      break;
    case Moves::kScaleOnly:
      // The family's end stays at 0, a held end with it (it is scaled).
      move.scale = PowerOfTwoNear(spread);
      break;
    case Moves::kShiftOnly:
      move.shift = heldEnd != nullptr ? *heldEnd : centre;
      break;
  }
  if (!std::isfinite(move.shift)) move.shift = 0.0;
  // Data that are standard already (a fit run inside another on its
  // standardised copy) stay as they are.
  if (move.scale == 1.0 && heldEnd == nullptr && std::fabs(move.shift) <= 0x1.0p-40 * spread) move.shift = 0.0;
  return move;
}

namespace {

// The statistics `s` of a document (StatisticsOf) written into `doc` as
// they stand for its values moved by `move`.
void CarryStatistics(tallyDoc& doc, const std::vector<double>& s, const Move& move) {
  const double c = move.scale;
  doc.InputMean(move.Forward(s[0]));
  doc.InputMinimum(move.Forward(s[1]));
  doc.InputMaximum(move.Forward(s[2]));
  doc.InputMedian(move.Forward(s[3]));
  doc.InputMode(move.Forward(s[4]));
  doc.InputStandardDeviation(s[5] / c);
  doc.InputVariance(s[6] / c / c);
  doc.InputSkewness(s[7]);
  doc.InputSkewnessCorrected(s[8]);
  doc.InputKurtosis(s[9]);
  doc.InputKurtosisCorrected(s[10]);
  doc.InputCoefvariation(s[0] - move.shift != 0.0 ? s[5] / (s[0] - move.shift) : s[11]);
  doc.FitAccuracy(s[12]);
  doc.SetState(kStateBaseStatistics);
}

}  // namespace

StandardData::StandardData(tallyDoc& original, const Move& move)
    : doc_(nullptr), move_(move), stats_(StatisticsOf(original)) {
  if (move.shift == 0.0 && move.scale == 1.0) {
    // No move: the fit runs on the original itself.
    doc_ = &original;
    return;
  }
  doc_ = CreateTallyDoc();
  owned_ = true;
  if (doc_ == nullptr) throw std::bad_alloc();
  // A constructor that throws runs no destructor: the copy goes with it.
  try {
    Fill(original, move);
  } catch (...) {
    DestroyTallyDoc(doc_);
    throw;
  }
}

void StandardData::Fill(tallyDoc& original, const Move& move) {
  const std::vector<double>& values = original.InputValues();
  std::vector<double> moved(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) moved[i] = move.Forward(values[i]);
  if (original.SortedValuesKnown()) {
    const std::vector<double>& sorted = original.SortedValues();
    std::vector<double> movedSorted(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) movedSorted[i] = move.Forward(sorted[i]);
    doc_->AddValues(std::move(moved));
    doc_->TakeSortedValues(std::move(movedSorted));
  } else {
    doc_->AddValues(std::move(moved));
  }
  CarryStatistics(*doc_, stats_, move);
}

StandardData::~StandardData() {
  if (owned_) DestroyTallyDoc(doc_);
}

bool StandardData::StandsFor(tallyDoc& original, const Move& move) const {
  return move.shift == move_.shift && move.scale == move_.scale && SameBits(StatisticsOf(original), stats_);
}

DataScratch& ScratchOf(tallyDoc& doc) {
  std::shared_ptr<void>& slot = doc.FitScratch();
  if (!slot) slot = std::make_shared<DataScratch>();
  DataScratch& scratch = *static_cast<DataScratch*>(slot.get());
  // The laws kept stand for the document's values as they were fitted:
  // with the fit's accuracy (or another statistic) changed since, they go.
  std::vector<double> stats = StatisticsOf(doc);
  if (!SameBits(stats, scratch.lawsFor)) {
    scratch.limits.clear();
    scratch.mirrored.reset();
    scratch.mirroredLimits.clear();
    scratch.heldLimits.clear();
    scratch.lawsFor = std::move(stats);
  }
  return scratch;
}

std::shared_ptr<StandardData> Standardised(tallyDoc& doc, const Move& move) {
  if (move.shift == 0.0 && move.scale == 1.0) return std::make_shared<StandardData>(doc, move);
  DataScratch& scratch = ScratchOf(doc);
  for (const std::shared_ptr<StandardData>& copy : scratch.copies) {
    if (copy->StandsFor(doc, move)) return copy;
  }
  // A few moves at most (the families' own, and a fixed bound's): the
  // oldest goes where more come.
  constexpr std::size_t kKept = 3;
  if (scratch.copies.size() >= kKept) scratch.copies.erase(scratch.copies.begin());
  scratch.copies.push_back(std::make_shared<StandardData>(doc, move));
  return scratch.copies.back();
}

std::shared_ptr<tallyDoc> ThinnedCopy(tallyDoc& doc) {
  if (!likelihood::Thinnable(doc.Size())) return nullptr;
  DataScratch& scratch = ScratchOf(doc);
  std::vector<double> stats = StatisticsOf(doc);
  if (scratch.thinned && SameBits(scratch.thinnedStats, stats)) return scratch.thinned;
  std::vector<double> thinned = likelihood::ThinnedSorted(doc.SortedValues());
  tallyDoc* made = CreateTallyDoc();
  if (made == nullptr) throw std::bad_alloc();
  std::shared_ptr<tallyDoc> copy(made, [](tallyDoc* d) { DestroyTallyDoc(d); });
  std::vector<double> values = thinned;
  copy->AddValues(std::move(values));
  copy->TakeSortedValues(std::move(thinned));
  CarryStatistics(*copy, stats, Move{});
  scratch.thinned = copy;
  scratch.thinnedStats = std::move(stats);
  return copy;
}

void ParametersBack(const FamilyFrame& frame, int count, const Move& move, double xMin, double xMax,
                    double sMin, double sMax, double* p, bool* drawnOut) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double c = move.scale;
  bool drawn[4] = {};
  double standard[4] = {};
  std::copy(p, p + std::min(count, 4), standard);
  for (int k = 0; k < count && k < 4; ++k) {
    double& v = p[k];
    switch (frame.roles[k]) {
      case Role::kNone:
      case Role::kShape:
        break;
      case Role::kLocation:
        v = move.Back(v);
        break;
      case Role::kLowerEnd:
        v = v >= sMin ? xMin : EndBeyond(v, sMin, xMin, -kInf, move.Back(v), &drawn[k]);
        break;
      case Role::kUpperEnd:
        v = v <= sMax ? xMax : EndBeyond(v, sMax, xMax, kInf, move.Back(v), &drawn[k]);
        break;
      case Role::kScale:
        v *= c;
        break;
      case Role::kSpan:
        v *= c;
        // An upper end on or above the largest standardised value lies
        // above the largest value, as the law places a value (its distance
        // from the lower end over the span below 1): the rounding of the
        // lower end and of the product may put the end on that value, and a
        // search whose likelihood rises to a pile of values at the top (to
        // within the digits of doubles) may end there itself; on it the law
        // has no density.
        if (k > 0 && frame.roles[k - 1] == Role::kLowerEnd && standard[k - 1] + standard[k] >= sMax) {
          // The upper end nearer the largest value than the data's doubles
          // hold it (the roundings of the lower end, the span and their
          // sum, each up to a unit in the last place of the largest
          // magnitude): drawn out as those roundings fall.
          const double gap = (standard[k - 1] + standard[k] - sMax) * c;
          const double largest = std::fabs(xMax) + std::fabs(p[k - 1]);
          drawn[k] = gap < 4.0 * (std::nextafter(largest, kInf) - largest);
          // Where the lower end moved in its rounding to the data's doubles
          // (coarser than the copy's where the data stand far from 0 for
          // their spread), such an end keeps the largest value where the
          // answer placed it, as a share of the span: the law's density
          // there, which a pile of values at the top lives on, is the
          // answer's, not that of an end the rounding moved away.
          // (A share that rounds to 1, an end within a double of that
          // value, starts from the span that reaches it.)
          const double share = std::min((sMax - standard[k - 1]) / standard[k], 1.0);
          if (drawn[k] && move.Forward(p[k - 1]) != standard[k - 1] && share > 0.0) {
            const double kept = (xMax - p[k - 1]) / share;
            if (kept > 0.0 && std::isfinite(kept)) v = kept;
          }
          for (int step = 0; step < 64 && !((xMax - p[k - 1]) / v < 1.0); ++step) v = std::nextafter(v, kInf);
        }
        break;
      case Role::kInverseScale:
        v /= c;
        break;
      case Role::kLogScale:
        v += mx::log(c);
        break;
    }
  }
  if (drawnOut != nullptr) std::copy(drawn, drawn + 4, drawnOut);
}

void ParametersForward(const FamilyFrame& frame, int count, const Move& move, double* p) {
  const double c = move.scale;
  for (int k = 0; k < count && k < 4; ++k) {
    double& v = p[k];
    switch (frame.roles[k]) {
      case Role::kNone:
      case Role::kShape:
        break;
      case Role::kLocation:
      case Role::kLowerEnd:
      case Role::kUpperEnd:
        v = move.Forward(v);
        break;
      case Role::kScale:
      case Role::kSpan:
        v /= c;
        break;
      case Role::kInverseScale:
        v *= c;
        break;
      case Role::kLogScale:
        v -= mx::log(c);
        break;
    }
  }
}

}  // namespace fitframe
