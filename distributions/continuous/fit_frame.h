// The frame every continuous family's likelihood fit runs through.
//
// Standardised coordinates: the fit runs on the values moved by the data's
// own location and divided by their spread (a power of two, so that the
// division is exact), and its answer is carried back by the roles of the
// family's parameters (FamilyFrame): a location moves and scales with the
// data, a scale scales, a shape stays. A family that holds its lower end
// at 0 or at a bound is only scaled (and moved by the bound); a family
// without a scale parameter is only moved. A fit of c x + d is then the fit
// of x moved, whatever c and d, but for the rounding of the data
// themselves.
//
// The driver (fit_driver.cpp, reached through Distribution's
// RunLikelihoodFit) makes the fit's context (fit_context.h) and runs the
// family by its stage (Stage): its search on the data as they are, or on
// the standardised data within the family's budget of passes, and for a
// certified family then certifies the answer where the family has a
// likelihood model (fit_certify.h: the gradient zero within the fit's
// tolerance, else the shared ascent goes on from there; at least as likely
// as each limit law and special case of the family), and carries it back.
// Whatever the outcome, no parameter is left infinite.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "platform/api.h"

class tallyDoc;
class Distribution;

namespace fitframe {

// How a parameter follows the data when every value x becomes d + c x.
enum class Role : std::uint8_t {
  kNone,          // no parameter
  kLocation,      // d + c p (a lower or upper end, a mean, a mode)
  kLowerEnd,      // a location at or below every value
  kUpperEnd,      // a location at or above every value
  kScale,         // c p
  kSpan,          // c p: the distance from the lower end (the parameter
                  // before it) to an upper end above every value
  kInverseScale,  // p / c
  kLogScale,      // p + ln c (the logarithm of a scale)
  kShape,         // p
};

// How the data may move for the family's fit to stay the same law moved.
enum class Moves : std::uint8_t {
  kNone,           // no likelihood fit of its own (a discrete family)
  kShiftAndScale,  // location and spread
  kScaleOnly,      // the family's lower end is held at 0 (Pareto)
  kShiftOnly,      // the family has no scale parameter (Chi Squared)
};

// How far a family's fit runs in the frame yet: in the data's own
// coordinates as its search was written (no budget, no certification), on
// the standardised data within its budget, or also certified at the end.
// A family moves on to the next stage once its fits are at least as
// likely, within the pass caps of its tests, as before.
enum class Stage : std::uint8_t { kOwnCoordinates, kStandardised, kCertified };

// Which status reports a family's fit makes: its search's, and the
// certification's climb showing its parameters at each step kept; or its
// search's alone, the set number of them its estimator gives (the climb
// shows the last of them again).
enum class Reports : std::uint8_t { kClimbShows, kSearchOnly };

struct FamilyFrame {
  Moves moves = Moves::kNone;
  Role roles[4] = {Role::kNone, Role::kNone, Role::kNone, Role::kNone};
  // The passes over the data (or a sample of them) the family's plan may
  // spend before the frame stops it and certifies what it has, and the
  // passes the certification may spend after it (its shared ascent, the
  // walks towards the limit laws).
  int searchBudget = 0;
  int closingBudget = 0;
  // The family's message where its search ends without a maximum (its
  // budget spent, no step answered, the answer not certified).
  int failureId = 36;
  Stage stage = Stage::kStandardised;
  Reports reports = Reports::kClimbShows;
};

// The frame of family `index` (a discrete family's has Moves::kNone).
ORV_EXPORT const FamilyFrame& FrameOf(int index);

// The move of the data into standardised coordinates: s = (x - shift) /
// scale, the scale a power of two.
struct Move {
  double shift = 0.0;
  double scale = 1.0;
  double Forward(double x) const { return (x - shift) / scale; }
  double Back(double s) const { return shift + s * scale; }
};

// The standardised copy of a document's values (with its statistics
// carried over by the move, so that a document whose statistics stand in
// for others keeps them), shared by the fits of the same data.
class StandardData {
 public:
  StandardData(tallyDoc& original, const Move& move);
  ~StandardData();
  StandardData(const StandardData&) = delete;
  StandardData& operator=(const StandardData&) = delete;

  tallyDoc* Doc() const { return doc_; }
  const Move& Moved() const { return move_; }
  // Whether this copy still stands for `original` moved by `move`.
  bool StandsFor(tallyDoc& original, const Move& move) const;

 private:
  // The moved values and statistics of `original` written into doc_.
  void Fill(tallyDoc& original, const Move& move);

  tallyDoc* doc_;
  bool owned_ = false;  // a copy of its own (not the original, unmoved)
  Move move_;
  std::vector<double> stats_;  // the original's statistics when made
};

// A limit law fitted on a standardised copy (fit_certify.h), or the fit
// of a family on that copy for the data's own fit (`own`: the driver's,
// fit_driver.cpp), which is the same fit: the family's search and its
// certification on the same values. Either serves the other: a family's
// fit of the data reads the law fitted for another family's certification,
// and a certification reads the family's own fit.
struct LimitLaw {
  bool fitted = false;
  double q[4] = {};
  double logLik = 0.0;
  // Whether logLik holds the law's log-likelihood yet (a family's own fit
  // leaves it to the first certification that reads it).
  bool valued = true;
  // Kept by the family's fit on this copy as it ended (through the
  // driver), with the family's message where it ended without a fit
  // (`error`) and whether its search left parameters (in q) as a failure
  // does (`left`); `inner`: that fit ran inside another (a law fitted for
  // another family's certification). A family's fit of the data reads only
  // such a fit: one the user runs again runs again.
  bool own = false;
  bool inner = false;
  int error = 0;
  bool left = false;
};

// What the fits keep with a document's data (tallyDoc::FitScratch): its
// standardised copies and, on a standardised copy, the limit laws fitted
// there, with the copy's values mirrored (-x) and the laws fitted on those.
struct DataScratch {
  std::vector<std::shared_ptr<StandardData>> copies;
  std::map<int, LimitLaw> limits;
  std::shared_ptr<tallyDoc> mirrored;
  std::map<int, LimitLaw> mirroredLimits;
  // The laws fitted with their lower end held at a bound (by the bound).
  std::map<double, std::map<int, LimitLaw>> heldLimits;
  // The statistics of the document (its fit accuracy among them) that the
  // laws above were fitted for.
  std::vector<double> lawsFor;
  // The thinned copy of the values (ThinnedCopy), and the statistics of
  // the document it was made for.
  std::shared_ptr<tallyDoc> thinned;
  std::vector<double> thinnedStats;
};
ORV_EXPORT DataScratch& ScratchOf(tallyDoc& doc);

// The move of `doc`'s values for a family of frame `frame`, with the lower
// end held at *heldEnd where it is given (it moves to 0).
ORV_EXPORT Move MoveFor(tallyDoc& doc, const FamilyFrame& frame, const double* heldEnd);

// The standardised copy of `doc` by `move` (made, or the one kept in the
// document's scratch for the same data and move).
ORV_EXPORT std::shared_ptr<StandardData> Standardised(tallyDoc& doc, const Move& move);

// A copy of `doc` that holds a thinned sample of its values for a search
// to explore (every k-th of them in order from the smallest, the largest
// among them, k the whole part of n / likelihood::kThinnedSize: a pile of
// equal values keeps its share) with the statistics of all of them; kept
// in the document's scratch. Null where the values are too few to thin
// (likelihood::Thinnable).
ORV_EXPORT std::shared_ptr<tallyDoc> ThinnedCopy(tallyDoc& doc);

// Carries the parameters p (count of them, by `frame`'s roles) between
// standardised coordinates and the data's: ends that sat on the smallest
// or largest standardised value sit on the data's own, and ends below (or
// above) them stay below (above) the data's, whatever the rounding. Where
// `drawn` is given, drawn[k] tells whether the end p[k] (or the upper end
// a span p[k] reaches) was drawn out farther from the data's extreme value
// than moved back it would be, the data's doubles holding none as near (the
// four of them written).
ORV_EXPORT void ParametersBack(const FamilyFrame& frame, int count, const Move& move, double xMin, double xMax,
                               double sMin, double sMax, double* p, bool* drawn = nullptr);
ORV_EXPORT void ParametersForward(const FamilyFrame& frame, int count, const Move& move, double* p);

}  // namespace fitframe
