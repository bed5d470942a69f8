#include "zoo_check.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_frame.h"
#include "distributions/continuous/fit_models.h"
#include "distributions/distribution.h"
#include "distributions/passes.h"
#include "shared/calcexcept.h"
#include "statistics/tallydoc.h"

namespace zoocheck {

namespace {

// The continuous families by the names of the likelihood tables.
struct Named {
  int family;
  const char* name;
};
constexpr Named kNames[] = {
    {kDistBeta, "beta"},           {kDistErlang, "erlang"},
    {kDistExponential, "exponential"}, {kDistExtremeValueIA, "extremevalueia"},
    {kDistGamma, "gamma"},         {kDistInverseGaussian, "inversegaussian"},
    {kDistLogistic, "logistic"},   {kDistLoglogistic, "loglogistic"},
    {kDistLognormal, "lognormal"}, {kDistNormal, "normal"},
    {kDistPareto, "pareto"},       {kDistPearson5, "pearson5"},
    {kDistPearson6, "pearson6"},   {kDistTriangular, "triangular"},
    {kDistUniform, "uniform"},     {kDistWeibull, "weibull"},
    {kDistExtremeValueIB, "extremevalueib"}, {kDistJohnsonSB, "johnsonsb"},
    {kDistJohnsonSU, "johnsonsu"}, {kDistLaplace, "laplace"},
    {kDistRayleigh, "rayleigh"},   {kDistInverseWeibull, "inverseweibull"},
    {kDistChisquared, "chisquared"}, {kDistPowerFunction, "powerfunction"},
    {kDistCauchy, "cauchy"},
};

// A document and an object that free themselves.
struct DocFree {
  void operator()(tallyDoc* doc) const { DestroyTallyDoc(doc); }
};
struct DistFree {
  void operator()(Distribution* dist) const { DestroyDistribution(dist); }
};

// The messages each family's own sources define besides its frame's
// failure message (the constants of dist_<family>.cpp and its fit's
// files): data whose skewness rules the family out, equations without a
// root, starting estimates the family cannot make, values at or below 0.
// Not the library's shared messages (a math fault, the user's cancel).
struct Refusals {
  int family;
  int ids[8];
};
constexpr Refusals kOwnRefusals[] = {
    {kDistBeta, {200}},
    {kDistGamma, {237}},
    {kDistErlang, {242, 246}},
    {kDistChisquared, {247, 248, 249}},
    {kDistInverseGaussian, {256}},
    {kDistInverseWeibull, {259, 261, 262, 263, 264, 309, 312}},
    {kDistExtremeValueIA, {253}},
    {kDistExtremeValueIB, {253}},
    {kDistLoglogistic, {214, 215}},
    {kDistPareto, {219, 278}},
    {kDistPearson5, {220, 221, 222, 280, 281}},
    {kDistPearson6, {223, 224, 225, 226}},
    {kDistPowerFunction, {227, 283}},
    {kDistCauchy, {204, 236, 313}},
    {kDistJohnsonSB, {300, 302, 307, 311}},
    {kDistJohnsonSU, {292, 295, 296}},
};

bool Finite(const ZooFit& fit) {
  for (int k = 0; k < fit.count; ++k) {
    if (!std::isfinite(fit.p[static_cast<std::size_t>(k)])) return false;
  }
  return true;
}

// The fits of the family's limit laws on the standardised copy its fit
// will use, kept with the copy; their passes.
long FitLimitLaws(tallyDoc& doc, const fitframe::FamilyFrame& frame, const fitframe::Model& model,
                  std::shared_ptr<fitframe::StandardData>* standard) {
  const long before = LikelihoodPassCount();
  *standard = fitframe::Standardised(doc, fitframe::MoveFor(doc, frame, nullptr));
  for (int r = 0; r < model.limitCount; ++r) {
    double q[4], logLik = 0.0;
    // A law's fit that ends as the user's cancel is thrown on as one (the
    // family's own fit then meets it too).
    try {
      fitframe::LimitFit(*(*standard)->Doc(), model.limits[r], q, &logLik);
    } catch (const CalcException&) {
    }
  }
  return LikelihoodPassCount() - before;
}

// The certificate of the fit's answer, judged where it stands. Where the
// full Newton step there is no step to a top (the Hessian singular or not
// negative definite to the digits the sums keep), the answer is a top when
// the shared ascent climbs no higher from it: the climb ends where no step,
// Newton's or along the gradient, gains, within what two equally likely
// laws may differ by (the driver's own rule for its closing climb). The
// climb runs on the standardised copy, whose doubles are finer than the
// data's where the data stand far from 0 for their spread: a point it
// reaches that the data's own doubles cannot hold (an end nearer the
// extreme value than the double next to it, where the family's rule or
// the likelihood's rise puts it) gains nothing once carried back there.
// So the climb's top counts too where, carried back to the data's doubles
// as the fit's own answer is, it is no more likely on the data than the
// answer (both judged on the data themselves: the copy's rounding of an end
// carried forward again would move it by as much as the gap it judges).
fitframe::Certificate CertificateOf(int index, Distribution& dist, const fitframe::Model& model,
                                    const fitframe::StandardData& standard, const ZooFit& fit,
                                    const std::vector<double>& data, LogLikelihoodOf logLikelihood) {
  const fitframe::FamilyFrame& frame = fitframe::FrameOf(index);
  double p[4] = {fit.p[0], fit.p[1], fit.p[2], fit.p[3]};
  fitframe::ParametersForward(frame, fit.count, standard.Moved(), p);
  tallyDoc& values = *standard.Doc();
  fitframe::Certificate c = fitframe::Certify(dist, index, model, values, false, p, false);
  if (!c.checked || c.poleRule || c.stationary || c.asLikelyAsALaw || !c.limitsHeld) return c;
  const fitframe::Certificate climbed = fitframe::Certify(dist, index, model, values, false, p, true);
  const int n = static_cast<int>(values.Size());
  if (!climbed.stationary) return c;
  if (climbed.logLik <= c.logLik + fitframe::EquallyLikely(c.logLik, n)) {
    c.stationary = true;
    return c;
  }
  const auto [least, most] = std::minmax_element(data.begin(), data.end());
  std::array<double, 4> carried{p[0], p[1], p[2], p[3]};
  fitframe::ParametersBack(frame, fit.count, standard.Moved(), *least, *most, values.InputMinimum(),
                           values.InputMaximum(), carried.data());
  const double there = logLikelihood(index, carried, data);
  c.stationary = there <= fit.logLik + fitframe::EquallyLikely(fit.logLik, n);
  return c;
}

}  // namespace

ZooFit FitOnZoo(int index, const std::vector<double>& data, LogLikelihoodOf logLikelihood) {
  ZooFit fit;
  std::unique_ptr<tallyDoc, DocFree> doc(CreateTallyDoc());
  std::unique_ptr<Distribution, DistFree> dist(CreateDistribution(index));
  if (!doc || !dist) {
    fit.error = -1;
    return fit;
  }
  for (double v : data) doc->Add(v);
  const fitframe::FamilyFrame& frame = fitframe::FrameOf(index);
  const fitframe::Model* model = fitframe::ModelOf(index);
  fit.modelled = model != nullptr;
  std::shared_ptr<fitframe::StandardData> standard;
  if (model != nullptr) fit.limitPasses = FitLimitLaws(*doc, frame, *model, &standard);

  const long before = LikelihoodPassCount();
  const auto start = std::chrono::steady_clock::now();
  dist->Mle(doc.get());
  fit.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fit.passes = LikelihoodPassCount() - before;
  fit.done = dist->EstimateDone();
  fit.error = dist->CalcError();
  fit.count = dist->ParameterNumber();
  fit.p = {dist->P1(), dist->P2(), dist->P3(), dist->P4()};
  if (!fit.done) return fit;
  fit.finite = Finite(fit);
  fit.logLik = logLikelihood(index, fit.p, data);
  if (model != nullptr && fit.finite) {
    try {
      fit.certificate = CertificateOf(index, *dist, *model, *standard, fit, data, logLikelihood);
    } catch (const CalcException& e) {
      fit.certifyThrew = e.Code();
    }
  }
  return fit;
}

long PassLimit(int index) {
  const fitframe::FamilyFrame& frame = fitframe::FrameOf(index);
  const fitframe::Model* model = fitframe::ModelOf(index);
  const long comparisons = model != nullptr ? fitframe::ComparisonPasses(index, *model, false) : 0;
  return frame.searchBudget + 1L + frame.closingBudget + comparisons + 1L;
}

bool OwnRefusal(int index, int id) {
  if (id == fitframe::FrameOf(index).failureId) return true;
  for (const Refusals& r : kOwnRefusals) {
    if (r.family == index && id != 0 && std::find(std::begin(r.ids), std::end(r.ids), id) != std::end(r.ids)) return true;
  }
  return false;
}

std::vector<int> ContinuousFamilies() {
  std::vector<int> families;
  for (int index = 0; index < kDistributionCount; ++index) {
    if (fitframe::FrameOf(index).moves != fitframe::Moves::kNone) families.push_back(index);
  }
  return families;
}

std::string FamilyName(int index) {
  for (const Named& named : kNames) {
    if (named.family == index) return named.name;
  }
  return "family" + std::to_string(index);
}

std::string ZooFailure(int index, const ZooFit& fit) {
  char text[200] = "";
  if (!fit.done) {
    if (!OwnRefusal(index, fit.error)) std::snprintf(text, sizeof text, "error %d", fit.error);
  } else if (!fit.finite) {
    std::snprintf(text, sizeof text, "a parameter not finite");
  } else if (fit.certifyThrew != 0) {
    std::snprintf(text, sizeof text, "not certified: judging the answer threw %d", fit.certifyThrew);
  } else if (!fit.Certified()) {
    const fitframe::Certificate& c = fit.certificate;
    if (!c.limitsHeld) {
      std::snprintf(text, sizeof text, "not certified: short of %s by %.3g", c.weakest.c_str(), c.shortBy);
    } else {
      std::snprintf(text, sizeof text, "not certified: no top (log-likelihood %.10g)", c.logLik);
    }
  }
  if (fit.passes > PassLimit(index)) {
    const std::size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, "%spasses %ld > %ld", used ? "; " : "", fit.passes,
                  PassLimit(index));
  }
  return text;
}

}  // namespace zoocheck
