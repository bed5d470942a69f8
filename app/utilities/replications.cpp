/*
 * Converts between a number of replications and the width of a confidence interval. InputsValid
 * and VariationValid judge the fields silently, while CalculateReplications turns the spread into
 * a standard deviation through Sigma, which may show a message, and then calls ReplicationsFor or
 * IntervalWidth. Both run their mathematics inside RunCalculation and return a special value on
 * failure: -1 for a count, DBL_MAX for a width.
 */
#include "app/utilities/replications.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "app/resources/strings.h"
#include "app/utilities/leadingnumber.h"
#include "distributions/brcdist.h"
#include "numerics/invdist.h"
#include "platform/msgbox.h"
#include "platform/realtext.h"
#include "shared/calculate.h"
#include "shared/checkedmath.h"

namespace {

constexpr double kLowestConfidence = 0.5;
constexpr double kHighestConfidence = 0.99999;

// A field's real: present and not overflowing.
bool RealField(const std::string& text, double& value) { return !text.empty() && LeadingReal(text, value); }

void Refuse(unsigned id) {
  const std::string caption = ProgramString(IDS_REPLICATIONS_CAPTION);
  const std::string text = ProgramString(id);
  ShowMessageBox(text.c_str(), caption.c_str(), MB_OK);
}

// The spread as a standard deviation; -1 (after the message) when refused.
double Sigma(const ReplicationsInputs& in) {
  double minimum = 0.0, maximum = 0.0;
  LeadingReal(in.minimum, minimum);
  if (in.variation == kVariationRange) {
    LeadingReal(in.maximum, maximum);
    // Written as a negation so that a NaN would be refused as well.
    if (!(minimum < maximum)) {
      Refuse(IDS_MINIMUM_NOT_BELOW_MAXIMUM);
      return -1.0;
    }
    // A sixth of each, so that no range of two doubles overflows.
    return maximum / 6.0 - minimum / 6.0;
  }
  if (in.variation == kVariationSigma) {
    if (!(minimum > 0.0)) {
      Refuse(IDS_SIGMA_NOT_POSITIVE);
      return -1.0;
    }
    return minimum;
  }
  // An unknown kind of variation is refused without a message.
  return -1.0;
}

}  // namespace

bool VariationValid(const ReplicationsInputs& in) {
  double minimum = 0.0, maximum = 0.0;
  if (in.variation == kVariationRange) {
    return RealField(in.minimum, minimum) && RealField(in.maximum, maximum) && minimum < maximum;
  }
  if (in.variation == kVariationSigma) return RealField(in.minimum, minimum) && minimum > 0.0;
  return false;
}

// Only the field the chosen estimate needs is checked: the width for replications, the count for
// an interval.
bool InputsValid(const ReplicationsInputs& in) {
  double confidence = 0.0;
  if (!RealField(in.confidence, confidence) || confidence < kLowestConfidence || confidence > kHighestConfidence ||
      !VariationValid(in)) {
    return false;
  }
  if (in.estimate == kEstimateReplications) {
    double width = 0.0;
    return RealField(in.width, width) && width > 0.0;
  }
  if (in.estimate == kEstimateInterval) {
    long long replications = 0;
    return !in.replications.empty() && LeadingInteger(in.replications, replications) && replications >= 1;
  }
  return false;
}

long long ReplicationsFor(double confidence, double sigma, double width) {
  const double p = (confidence + 1.0) / 2.0;
  double n = 0.0;
  bool tooLarge = false;
  const CalcOutcome outcome = RunCalculation(g_hBrcdistModule, [&] {
    // The normal estimate, then one more while the t interval with n degrees
    // of freedom still needs more than n. Counts beyond an int stop the
    // search (and keep n + 1 distinct from n).
    n = std::ceil(mx::pow(2.0 * gauinv(p) * sigma / width, 2.0));
    for (;;) {
      // The negated test also stops on NaN, which would fail a plain n > INT_MAX.
      if (!(n <= INT_MAX)) {
        tooLarge = true;
        return;
      }
      const double t = tdistinv(p, n);
      if (!(mx::pow(2.0 * t * sigma / width, 2.0) > n && n > 0.0)) break;
      n += 1.0;
    }
  });
  if (outcome != CalcOutcome::Ok || tooLarge) return -1;
  const long long count = static_cast<long long>(std::floor(n));
  return count < 1 ? 1 : count;
}

// Uses the normal quantile for every count, without the t correction of ReplicationsFor.
// Confidence 0.95, sigma 5 and 100 replications give 2 * 1.96 * 5 / 10 = 1.96. The width stays
// DBL_MAX when the calculation ends before assigning it.
double IntervalWidth(double confidence, double sigma, long long replications) {
  const double p = (confidence + 1.0) / 2.0;
  double width = DBL_MAX;
  RunCalculation(g_hBrcdistModule, [&] {
    width = 2.0 * gauinv(p) * (sigma / mx::sqrt(static_cast<double>(replications)));
  });
  return width;
}

// Returns an empty text when the spread is refused or the estimate is unknown. The confidence
// range is not tested here but in InputsValid.
std::string CalculateReplications(const ReplicationsInputs& in) {
  double confidence = 0.0;
  LeadingReal(in.confidence, confidence);
  const double sigma = Sigma(in);
  if (sigma < 0.0) return std::string();
  if (in.estimate == kEstimateReplications) {
    double width = 0.0;
    LeadingReal(in.width, width);
    const long long count = ReplicationsFor(confidence, sigma, width);
    // The count is either at least 1 or the -1 of a failed or too large search.
    return count > 0 ? std::to_string(count) : ProgramString(IDS_REPLICATIONS_TOO_LARGE);
  }
  if (in.estimate == kEstimateInterval) {
    long long replications = 0;
    LeadingInteger(in.replications, replications);
    if (replications < 1) return std::string();
    const double width = IntervalWidth(confidence, sigma, replications);
    return width >= DBL_MAX ? ProgramString(IDS_INFINITY) : RealText(width, 3);
  }
  return std::string();
}
