/*
 * Backs the series tests with fitted documents, graph series and an instrumented distribution.
 * AddFit marks a fit as estimated and switches the document to maximum-likelihood estimates before
 * it joins that list. ProbeDistribution copies the inner distribution's index, type, bound and
 * parameters once, then forwards its calculations, with both probability conversions and the point
 * generator passing through Count first.
 */
#include "series_support.h"

#include <gtest/gtest.h>

#include "shared/checkedmath.h"

std::string NameOf(int index) {
  char name[128] = "";
  DistributionName(name, index, 127);
  return name;
}

Distribution* AddFit(tallyDoc& doc, DistPtr d) {
  Distribution* raw = d.release();
  raw->EstimateDone(true);
  doc.MleEstimatesUsed(true);
  doc.mleList->Add(raw);
  return raw;
}

datagraph& SeriesList::Add(int id, int drawStyle, int graphType, int freqType) {
  auto* d = new datagraph(id);
  d->drawStyle = drawStyle;
  d->graphType = graphType;
  d->freqType = freqType;
  list.Add(d);
  return *d;
}

ProbeDistribution::ProbeDistribution(DistPtr inner) : inner_(std::move(inner)) {
  Index(inner_->Index());
  Type(inner_->Type());
  Bound(inner_->Bound());
  P1(inner_->P1());
  P2(inner_->P2());
  P3(inner_->P3());
  P4(inner_->P4());
}

void ProbeDistribution::Count() {
  // With failAfter at 2, asked_ is 0 and 1 on the first two calls, and the third takes the
  // logarithm of -1. While failAfter is negative, asked_ does not advance.
  if (failAfter >= 0 && asked_++ >= failAfter) mx::log(-1.0);
}

int ProbeDistribution::ParameterNumber() { return inner_->ParameterNumber(); }

char* ProbeDistribution::FullName(char* buf, int size, int digits) {
  return inner_->FullName(buf, size, digits);
}

int ProbeDistribution::Variates(double*, int, rannum*, int) { return 3; }

double ProbeDistribution::ProbToPoint(double p, int kind) {
  Count();
  return inner_->ProbToPoint(p, kind);
}

double ProbeDistribution::PointToProb(double x, int kind) {
  Count();
  return inner_->PointToProb(x, kind);
}

int ProbeDistribution::PointGenerator(int n, double* x, double* y, double lo, double hi,
                                      int kind) {
  // The call is recorded before Count, so one that meets the math error still appears in calls.
  calls.push_back({n, lo, hi, kind});
  Count();
  return inner_->PointGenerator(n, x, y, lo, hi, kind);
}

void ProbeDistribution::DisplayLimits(double* lo, double* hi) { inner_->DisplayLimits(lo, hi); }

int ProbeDistribution::CalculateMoments(double* mean, double* sd, double* skewness,
                                        double* kurtosis) {
  return inner_->CalculateMoments(mean, sd, skewness, kurtosis);
}
