/*
 * Registers the Johnson test environment and negates the negative log-likelihood a probe computes
 * at the law's four parameters; any index but kSB is taken as SU.
 */
#include "support.h"

namespace {

const auto* const g_environment = AddLibraryEnvironment("johnson", CalculatingHandshakes());

}  // namespace

double LogLikelihood(Distribution& d, tallyDoc* doc) {
  double p[4] = {d.P1(), d.P2(), d.P3(), d.P4()};
  if (d.Index() == kSB) {
    SBProbe probe(0, 1, 0, 1);
    probe.Fitting(doc);
    return -probe.JohnsonSBLikelihood(p);
  }
  SUProbe probe(0, 1, 0, 1);
  probe.Fitting(doc);
  return -probe.JohnsonSULikelihood(p);
}
