/*
 * Keeps the percentiles table in step with its fields. Choose makes a distribution with sample
 * parameters and computes the first results. After that the dialog reports Entered, Changed and
 * Left, and Left checks the text, applies it and calls Recompute. The flags m_ready, m_dirty and
 * m_invalid decide whether a field that is left has any effect.
 */
#include "app/utilities/percentiles.h"

#include <cfloat>

#include "app/resources/strings.h"
#include "app/utilities/leadingnumber.h"
#include "distributions/brcdist.h"
#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "platform/realtext.h"
#include "shared/calculate.h"

namespace {

constexpr int kCumulative = 1;

}  // namespace

bool PercentileFieldValid(const std::string& text, int type) {
  double real = 0.0;
  long long integer = 0;
  switch (type) {
    case kParameterReal: return LeadingReal(text, real);
    case kParameterPositiveReal: return LeadingReal(text, real) && real > 0.0;
    case kParameterInteger: return LeadingInteger(text, integer);
    case kParameterPositiveInteger: return LeadingInteger(text, integer) && integer > 0;
    case kParameterProbability: return LeadingReal(text, real) && real > 0.0 && real < 1.0;
    case kFreeProbability: return LeadingReal(text, real) && real >= 0.0 && real <= 1.0;
    default: return false;
  }
}

std::string PointText(double x) {
  if (x >= DBL_MAX) return ProgramString(IDS_INFINITY);
  if (x <= -DBL_MAX) return ProgramString(IDS_MINUS_INFINITY);
  return RealText(x, 3);
}

std::string PercentileTable::ProbabilityText() const { return RealText(m_probability, 3); }

// Clears everything first, so a failure leaves an empty table. The free probability is not reset
// and carries over from one family to the next.
bool PercentileTable::Choose(int index) {
  m_ready = false;
  m_dirty = false;
  m_invalid = -1;
  m_results = {};
  m_points = {};
  m_isPoint = {};
  m_distribution.reset();
  m_types = {6, 6, 6, 6};
  m_index = -1;
  if (index < 0 || index >= MaxDistributionNumber()) return false;
  m_index = index;
  double sample[4];
  for (int k = 0; k < 4; ++k) {
    m_types[k] = DistributionParameterType(index, k + 1);
    sample[k] = DistributionParameterSampleValue(index, k + 1);
  }
  m_distribution.reset(CreateDistribution(index));
  if (!m_distribution) return false;
  const int integer[4] = {static_cast<int>(sample[0]), static_cast<int>(sample[1]), static_cast<int>(sample[2]),
                          static_cast<int>(sample[3])};
  SetParameters(*m_distribution, index, sample, integer);
  m_distribution->EstimateDone(true);
  Recompute();
  // Set last: until now Changed is ignored, so filling the fields during the set-up does not count
  // as an edit.
  m_ready = true;
  return true;
}

void PercentileTable::Changed(int) {
  if (m_ready) m_dirty = true;
}

void PercentileTable::Entered(int field) {
  if (m_invalid == field) m_invalid = -1;
}

// Entered must have been called for the field before: it clears the field's own refusal mark,
// which would otherwise block the value below. Without a distribution the probability is still
// checked, but never applied, since m_dirty is set only when m_ready is.
bool PercentileTable::Left(int field, const std::string& text) {
  const bool probability = field == kProbabilityField;
  if (field < 0 || field > kProbabilityField || (!probability && !m_distribution)) return false;
  const int type = probability ? kFreeProbability : m_types[field];
  const bool valid = PercentileFieldValid(text, type);
  if (!valid) {
    m_invalid = field;
    return false;
  }
  if (!m_dirty || m_invalid >= 0) return false;
  if (probability) {
    LeadingReal(text, m_probability);
  } else {
    // An integer parameter takes the whole number its check read.
    double value = 0.0;
    long long integer = 0;
    if (IntegerParameter(type)) {
      // "12.7" passes the check as 12 and is applied as 12; read as a real it would give the
      // distribution 12.7.
      LeadingInteger(text, integer);
      value = static_cast<double>(integer);
    } else {
      LeadingReal(text, value);
    }
    switch (field) {
      case 0: m_distribution->P1(value); break;
      case 1: m_distribution->P2(value); break;
      case 2: m_distribution->P3(value); break;
      // Only field 3 gets here; the range check and the probability branch have taken the others.
      default: m_distribution->P4(value); break;
    }
  }
  Recompute();
  m_dirty = false;
  return true;
}

// Works into local arrays and copies them once the run has succeeded, so a run that stops midway
// leaves all four results empty rather than partly filled.
void PercentileTable::Recompute() {
  if (!m_distribution) return;
  Distribution& d = *m_distribution;
  // The distribution's parameter test leaves its error id as it was: a
  // value no id has tells a refusal from a point.
  constexpr int kRefused = -1;
  const double probabilities[4] = {0.25, 0.5, 0.75, m_probability};
  std::array<double, 4> points{};
  std::array<int, 4> errors{};
  const CalcOutcome outcome = RunCalculation(g_hBrcdistModule, [&] {
    for (int i = 0; i < 4; ++i) {
      // At 0 and 1 the distribution's own ends of its support.
      d.CalcError(kRefused);
      points[i] = d.ProbToPoint(probabilities[i], kCumulative);
      errors[i] = d.CalcError();
    }
  });
  // Takes the marker value out of the distribution again, whatever the outcome of the run.
  d.CalcError(0);
  m_results = {};
  m_points = {};
  m_isPoint = {};
  if (outcome != CalcOutcome::Ok) return;
  for (std::size_t i = 0; i < 4; ++i) {
    if (errors[i] == 0) {
      m_points[i] = points[i];
      m_isPoint[i] = true;
      m_results[i] = PointText(points[i]);
    } else if (errors[i] == kRefused) {
      m_results[i] = ProgramString(IDS_NO_SUCH_DISTRIBUTION);
    } else {
      char text[256] = "";
      // The text is made from the distribution's current error id, so the id of this point is put
      // back for the call and cleared afterwards.
      d.CalcError(errors[i]);
      d.GetLastCalcError(text, sizeof text);
      d.CalcError(0);
      m_results[i] = text;
    }
  }
}
