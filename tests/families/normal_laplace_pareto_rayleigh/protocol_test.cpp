// What the five families share: names, refusals of parameters they cannot
// work with, unknown function kinds, the fixed-bound rules, and estimates on
// data that admit none.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

struct Family {
  const char* name;
  int index;
  double p1, p2;          // admissible parameters
  double bad1, bad2;      // parameters the family refuses
  double refusal;         // ProbToPoint and PointToProb while refused
  int momBoundAbove;      // MomBound with a bound above the data minimum
  int mleBoundAbove;      // MleBound with the same bound
};

const Family kFamilies[] = {
    {"Normal", kDistNormal, 10.0, 2.5, 10.0, 0.0, -1.0, 251, 251},
    {"Uniform", kDistUniform, 2.0, 7.0, 3.0, 3.0, 0.0, 201, 255},
    {"Laplace", kDistLaplace, -3.0, 1.5, 1.0, -2.0, 0.0, 251, 251},
    {"Pareto", kDistPareto, 1.5, 3.0, 0.0, 3.0, 0.0, 201, 201},
    {"Rayleigh", kDistRayleigh, 5.0, 2.0, 5.0, 0.0, 0.0, 201, 255},
};

TEST(Protocol, NamesAndFullNames) {
  const char* const fullNames[] = {"Normal(10., 2.5)", "Uniform(2., 7.)", "Laplace(-3., 1.5)",
                                   "Pareto(1.5, 3.)", "Rayleigh(5., 2.)"};
  int i = 0;
  for (const Family& f : kFamilies) {
    DistPtr d = NewDist(f.index, f.p1, f.p2);
    char text[130];
    EXPECT_STREQ(d->Name(text, sizeof text), f.name);
    EXPECT_STREQ(d->FullName(text, sizeof text, 3), fullNames[i++]);
    EXPECT_EQ(d->ParameterNumber(), 2);
    EXPECT_EQ(d->Type(), kDistContinuous);
  }
}

TEST(Protocol, RefusedParametersTouchNothing) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    DistPtr d = NewDist(f.index, f.bad1, f.bad2);
    d->CalcError(77);
    EXPECT_EQ(d->PointToProb(f.bad1 + 0.5, kFunctionCumulative), f.refusal);
    EXPECT_EQ(d->ProbToPoint(0.5, kFunctionCumulative), f.refusal);
    double x[3] = {-9, -9, -9};
    double y[3] = {-9, -9, -9};
    EXPECT_EQ(d->PointGenerator(3, x, y, 0.0, 1.0, kFunctionDensity), -1);
    EXPECT_EQ(x[0], -9);
    EXPECT_EQ(y[0], -9);
    RannumPtr gen(CreateRannum(0));
    double out[4] = {-9, -9, -9, -9};
    EXPECT_EQ(d->Variates(out, 4, gen.get(), 1), 3);
    EXPECT_EQ(out[0], -9);
    EXPECT_EQ(out[3], -9);
    EXPECT_EQ(d->CalcError(), 77);
  }
}

TEST(Protocol, UnknownKinds) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    DistPtr d = NewDist(f.index, f.p1, f.p2);
    d->CalcError(77);
    // An evaluation with admissible parameters clears the id of a failed fit.
    EXPECT_EQ(d->PointToProb(f.p1 + 1.0, 5), 0.0);
    EXPECT_EQ(d->CalcError(), 0);
    d->CalcError(77);
    EXPECT_EQ(d->ProbToPoint(0.5, 5), 0.0);
    EXPECT_EQ(d->CalcError(), 0);
    double x[3];
    double y[3];
    EXPECT_EQ(d->PointGenerator(3, x, y, f.p1, f.p1 + 1.0, 5), -1);
    // No points for no points.
    EXPECT_EQ(d->PointGenerator(0, x, y, f.p1, f.p1 + 1.0, kFunctionDensity), 0);
    // A count of 0 draws nothing.
    ScriptedRannum gen({0.5});
    EXPECT_EQ(d->Variates(x, 0, &gen, 1), 1);
    EXPECT_EQ(gen.draws, 0);
  }
}

TEST(Protocol, FixedBounds) {
  const std::vector<double> data = {2.0, 3.0, 3.5, 5.0, 8.0, 13.0};
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    DocPtr doc = NewDoc(data);
    DistPtr d = NewDist(f.index);
    d->MomBound(doc.get(), 2.5);
    EXPECT_EQ(d->CalcError(), f.momBoundAbove);
    EXPECT_FALSE(d->EstimateDone());
    d->MleBound(doc.get(), 2.5);
    EXPECT_EQ(d->CalcError(), f.mleBoundAbove);
    EXPECT_FALSE(d->EstimateDone());
    if (f.momBoundAbove == 251) {
      // Unbounded: every bound is refused and nothing is stored.
      d->MleBound(doc.get(), -100.0);
      EXPECT_EQ(d->CalcError(), 251);
      EXPECT_EQ(d->P1(), 0.0);
      EXPECT_EQ(d->P2(), 0.0);
      EXPECT_EQ(LogMessages().back(), "GENERAL: unbounded distribution, no bound allowed");
      continue;
    }
    // A bound at the data minimum is accepted, and it is the lower end.
    d->MomBound(doc.get(), 2.0);
    EXPECT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->P1(), 2.0);
    d->MleBound(doc.get(), 1.0);
    EXPECT_TRUE(d->EstimateDone()) << d->CalcError();
    EXPECT_EQ(d->P1(), 1.0);
  }
}

// Data without spread admit no member of any of the five families (a zero
// scale, a = b, an infinite Pareto alpha); neither do empty data.
TEST(Protocol, DegenerateDataFail) {
  const std::vector<std::vector<double>> samples = {
      {0.1, 0.1, 0.1}, {0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7}, {4.0}, {}};
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    for (const std::vector<double>& sample : samples) {
      SCOPED_TRACE("size " + std::to_string(sample.size()));
      DocPtr doc = NewDoc(sample);
      DistPtr d = NewDist(f.index);
      d->Mom(doc.get());
      EXPECT_FALSE(d->EstimateDone());
      EXPECT_NE(d->CalcError(), 0);
      d->Mle(doc.get());
      EXPECT_FALSE(d->EstimateDone());
      EXPECT_NE(d->CalcError(), 0);
      if (!sample.empty() && f.momBoundAbove != 251) {
        // A bound at the common value: every value sits on the lower end.
        d->MomBound(doc.get(), sample[0]);
        EXPECT_FALSE(d->EstimateDone());
        d->MleBound(doc.get(), sample[0]);
        EXPECT_FALSE(d->EstimateDone());
      }
    }
  }
}

TEST(Protocol, NullDocumentFails) {
  for (const Family& f : kFamilies) {
    DistPtr d = NewDist(f.index);
    d->Mle(nullptr);
    EXPECT_EQ(d->CalcError(), 36) << f.name;
    EXPECT_FALSE(d->EstimateDone());
  }
}

}  // namespace
