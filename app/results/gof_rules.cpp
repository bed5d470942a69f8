/*
 * Judges test statistics against critical values and words the result for the report. A verdict
 * looks only at the two numbers, whereas a summary cell first rules out a missing or failed fit,
 * then a failed test.
 */
#include "app/results/gof_rules.h"

#include "app/resources/strings.h"
#include "distributions/distribution.h"
#include "platform/realtext.h"

namespace {

constexpr int kTestDigits = 3;

}  // namespace

// Equality does not reject. The negated comparison is deliberate in effect: with NaN on either
// side `<=` is false, so the result is a rejection, which `statistic > critical` would not give.
bool GofRejects(double statistic, double critical) { return !(statistic <= critical); }

std::string GofVerdict(const Distribution& d, GofTest test) {
  bool reject = false;
  switch (test) {
    case GofTest::kChiSquared: reject = GofRejects(d.Chisquared(), d.Chisquareddf()); break;
    case GofTest::kKolmogorovSmirnov: reject = GofRejects(d.Ksstat(), d.Ksstatn()); break;
    case GofTest::kAndersonDarling: reject = GofRejects(d.Adstat(), d.Adstatn()); break;
  }
  return ProgramString(reject ? IDS_GOF_REJECT : IDS_GOF_DO_NOT_REJECT);
}

bool GofTestFailed(const Distribution& d, GofTest test) {
  switch (test) {
    case GofTest::kChiSquared: return d.ChiCalcError() != 0.0;
    case GofTest::kKolmogorovSmirnov: return d.KsCalcError() != 0.0;
    case GofTest::kAndersonDarling: return d.AdCalcError() != 0.0;
  }
  // Reached only by a value outside the enumeration, which counts as failed.
  return true;
}

std::string GofSummaryCell(const Distribution* d, GofTest test) {
  // The null test must come first, as the second operand dereferences d.
  if (d == nullptr || d->CalcError() != 0) return ProgramString(IDS_GOF_NO_FIT);
  if (GofTestFailed(*d, test)) return ProgramString(IDS_GOF_NOT_AVAILABLE);
  switch (test) {
    case GofTest::kChiSquared:
      return RealText(d->Chisquared(), kTestDigits) + " (" + std::to_string(d->Chidf()) + ")";
    case GofTest::kKolmogorovSmirnov:
      if (d->Ksstatn() < 0.0) return ProgramString(IDS_GOF_USE_PVALUE);
      return RealText(d->Ksstat(), kTestDigits);
    case GofTest::kAndersonDarling: return RealText(d->Adstat(), kTestDigits);
  }
  return {};
}
