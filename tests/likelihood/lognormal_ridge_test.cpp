// The Johnson SU fit of many values whose likelihood rises to the family's
// lognormal limit (10^5 lognormal, gamma and Weibull values:
// data/maxima_large.txt marks them "none", the limit the supremum) ends at
// that limit, within 1e-9 relative of the independent supremum or above
// it, without the ascents from beside the limit that look for a maximum
// the limit does not reach: the walk from the limit law finds that the
// likelihood falls from it along the ridge on which the scale grows from
// 0. Those ascents took 54, 23 and 23 passes over the values; the fit now
// takes fewer than 40, 18 and 18, its certification's included (the limit
// laws it is compared with are fitted once for the data, for every family
// that compares with them, and their passes are counted apart, as the
// zoo's are). The samples of 10^5 values run in the Release build only.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "support.h"

namespace {

struct RidgeTopCase {
  const char* sample;
  long fewerThan;  // counted passes
};

const Maximum* LargeSUMaximum(const std::string& sample) {
  for (const Maximum& m : Maxima()) {
    if (m.family == "johnsonsu" && m.sample == sample && !m.bounded) return &m;
  }
  return nullptr;
}

}  // namespace

#ifdef NDEBUG
TEST(JohnsonSULognormalRidge, ManyValuesEndAtTheLimitWithoutAscentsFromBesideIt) {
  const RidgeTopCase cases[] = {
      {"big_lognormal", 40}, {"big_gamma", 18}, {"big_weibull", 18}};
  for (const RidgeTopCase& c : cases) {
    SCOPED_TRACE(c.sample);
    const Maximum* m = LargeSUMaximum(c.sample);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->kind, "none");
    const std::vector<double>& data = Sample(c.sample);
    const int index = FamilyIndex("johnsonsu");
    const long before = LikelihoodPassCount(), lawsBefore = LimitLawPassCount();
    DistPtr fit = FitLikelihood(index, data, 0.0);
    const long passes = (LikelihoodPassCount() - before) - (LimitLawPassCount() - lawsBefore);
    ASSERT_TRUE(fit);
    ASSERT_TRUE(fit->EstimateDone()) << "error " << fit->CalcError();
    const std::array<double, 4> p = {fit->P1(), fit->P2(), fit->P3(), fit->P4()};
    const double loglik = LogLikelihood(index, p, data);
    EXPECT_GE(loglik, m->loglik - 1e-9 * std::fabs(m->loglik));
    EXPECT_LT(passes, c.fewerThan);
  }
}
#endif
