/*
 * Sums log densities point by point from formulas written out here, and records an estimator's
 * progress through file-level state. Watch stores the object, the cancelling report and an empty
 * list before it registers the callback, which then appends P1 to P4 for each non-null text. That
 * state holds one watched object at a time, which must stay alive while its callback can run.
 */
#include "support.h"

#include <cmath>
#include <limits>

namespace {

const auto* const g_environment =
    AddLibraryEnvironment("pearson_loglogistic", CalculatingHandshakes());

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

}  // namespace

double Pearson5LogLik(const std::vector<double>& x, double m, double a, double b, bool above) {
  double s = 0.0;
  for (double v : x) {
    const double t = v - m;
    // Written as a negation so that a NaN difference also counts as outside the support, before
    // any logarithm is taken.
    if (!(t > 0)) {
      if (above) continue;
      return kMinusInfinity;
    }
    s += a * std::log(b) - std::lgamma(a) - (a + 1) * std::log(t) - b / t;
  }
  return s;
}

double Pearson6LogLik(const std::vector<double>& x, double m, double b, double p, double q,
                      bool above) {
  const double lbeta = std::lgamma(p) + std::lgamma(q) - std::lgamma(p + q);
  double s = 0.0;
  for (double v : x) {
    const double t = v - m;
    if (!(t > 0)) {
      if (above) continue;
      return kMinusInfinity;
    }
    const double z = t / b;
    // log1p keeps the digits of a small z that forming 1 + z would round away.
    s += (p - 1) * std::log(z) - (p + q) * std::log1p(z) - lbeta - std::log(b);
  }
  return s;
}

double LoglogisticLogLik(const std::vector<double>& x, double m, double p, double beta,
                         bool above) {
  double s = 0.0;
  for (double v : x) {
    const double t = v - m;
    if (!(t > 0)) {
      if (above) continue;
      return kMinusInfinity;
    }
    const double lz = std::log(t / beta);
    // At t = beta, lz is 0 and the term reduces to log(p / (4 beta)).
    s += std::log(p) - std::log(beta) + (p - 1) * lz - 2 * std::log1p(std::exp(p * lz));
  }
  return s;
}

CountingGenerator::CountingGenerator() : inner_(CreateRannum(0)) {}

CountingGenerator::~CountingGenerator() { DestroyRannum(inner_); }

double CountingGenerator::dRand(int stream) {
  ++count;
  return inner_->dRand(stream);
}

unsigned long CountingGenerator::lRand(int stream) { return inner_->lRand(stream); }

namespace {

Distribution* g_watched = nullptr;
int g_cancelAt = 0;
std::vector<std::vector<double>> g_reports;

void WatchCallback(char* text) {
  if (text == nullptr || g_watched == nullptr) return;
  g_reports.push_back({g_watched->P1(), g_watched->P2(), g_watched->P3(), g_watched->P4()});
  // The current report is already counted, so cancelAt 1 cancels at the first one; the equality
  // makes the request once.
  if (g_cancelAt > 0 && static_cast<int>(g_reports.size()) == g_cancelAt) {
    g_watched->UserCancel(true);
  }
}

}  // namespace

void Watch(Distribution* d, int cancelAt) {
  g_watched = d;
  g_cancelAt = cancelAt;
  g_reports.clear();
  d->GetStatus(&WatchCallback);
}

const std::vector<std::vector<double>>& Reports() { return g_reports; }

double FamilyLogLik(int index, const std::vector<double>& x, const Distribution& d) {
  switch (index) {
    case kDistPearson5:
      return Pearson5LogLik(x, d.P1(), d.P2(), d.P3());
    case kDistPearson6:
      return Pearson6LogLik(x, d.P1(), d.P2(), d.P3(), d.P4());
    default:
      return LoglogisticLogLik(x, d.P1(), d.P2(), d.P3());
  }
}
