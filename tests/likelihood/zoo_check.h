// One family's likelihood fit of one zoo sample (tests/support/law_zoo.h),
// with what the zoo tests and the benchmark judge it by: its error, the
// passes it spent, whether its parameters are finite, the certificate of
// its answer in the standardised coordinates of its fit (where the family
// has a likelihood model), and its log-likelihood. Free of the test
// framework: the zoo benchmark (bench/bench_zoo.cpp) judges its fits by
// it too.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "distributions/continuous/fit_certify.h"

namespace zoocheck {

struct ZooFit {
  bool done = false;  // the fit succeeded
  int error = 0;      // its failure's id (0 on success)
  int count = 0;      // the family's parameters
  std::array<double, 4> p{};
  // The passes the fit spent (LikelihoodPassCount before and after),
  // without the fits of the family's limit laws: those are made first on
  // the same standardised copy of the data (as the fit's certification
  // makes them, and keeps them with the copy), and counted apart.
  long passes = 0;
  long limitPasses = 0;
  double seconds = 0.0;    // the fit's own (wall) time, the limit laws' apart
  bool finite = false;     // every parameter of a success finite
  bool modelled = false;   // the family has a likelihood model
  // fitframe::Certify(..., climb = false) of a success's answer, carried
  // into standardised coordinates (checked only where modelled); where the
  // Newton step there finds no top, a top still where the shared ascent
  // climbs no higher from it, as the data's doubles hold the point it
  // climbs to (zoo_check.cpp).
  fitframe::Certificate certificate;
  int certifyThrew = 0;    // the message the judging threw (0: none)
  double logLik = 0.0;     // of a success, on the data, every value counted
  bool Certified() const { return !modelled || (certifyThrew == 0 && certificate.Certified()); }
};

// The log-likelihood of `data` under family `index`'s member p (the tests
// take it from their own log-densities, logdensity.h; the benchmark from
// the family's own density).
using LogLikelihoodOf = double (*)(int index, const std::array<double, 4>& p, const std::vector<double>& data);

// The likelihood fit (Mle) of family `index` on `data`, judged.
ZooFit FitOnZoo(int index, const std::vector<double>& data, LogLikelihoodOf logLikelihood);

// The most passes a fit of family `index` may spend (the limit laws' fits
// apart): its search budget and its closing budget (with the passes kept on
// top of it for the comparisons with its laws), each with the one pass
// past it that ends its steps.
long PassLimit(int index);

// Whether `id` is one of the family's own refusals: the message its frame
// names for a search without a maximum, or one of its estimator's own
// messages for data it rules out.
bool OwnRefusal(int index, int id);

// The continuous families (those with a likelihood fit of their own in the
// frame), in catalogue order.
std::vector<int> ContinuousFamilies();

// The family's name as the likelihood tables write it ("pearson5").
std::string FamilyName(int index);

// What went wrong with a fit by the zoo's rules (empty when nothing): a
// refusal not of the family's own, a parameter not finite, an answer not
// certified, more passes than the family's limit.
std::string ZooFailure(int index, const ZooFit& fit);

}  // namespace zoocheck
