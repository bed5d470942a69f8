// The estimation protocol: the driver's reset, the caught faults and their
// ids and log lines, the admissibility check of every estimate, cancel, and
// the fixed-bound refusals of every family.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <csignal>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "shared/calcexcept.h"
#include "shared/checkedmath.h"
#include "support.h"

namespace {

class Estimator : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = NewDoc({2, 3, 5, 8});
    ASSERT_NE(doc, nullptr);
    probe.P3(3.5);
    probe.P4(4.5);
    probe.P6(6.5);
  }
  // The log lines written since the last call.
  std::vector<std::string> NewLogLines() {
    std::vector<std::string> all = LogMessages();
    std::vector<std::string> fresh(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return fresh;
  }
  DocPtr doc;
  Probe probe;
  std::size_t seen = LogMessages().size();
};

TEST_F(Estimator, SuccessStoresTheEstimate) {
  probe.EstimateDone(true);
  probe.CalcError(232);
  probe.work = [](Probe& p) {
    p.P1(1);
    p.P2(9);
  };
  probe.Mom(doc.get());
  EXPECT_TRUE(probe.EstimateDone());
  EXPECT_EQ(probe.CalcError(), 0);
  EXPECT_EQ(probe.P1(), 1);
  EXPECT_EQ(probe.P2(), 9);
  // The reset clears P1 to P4 and keeps P5 and P6.
  EXPECT_EQ(probe.P3(), 0);
  EXPECT_EQ(probe.P4(), 0);
  EXPECT_EQ(probe.P6(), 6.5);
  EXPECT_TRUE(NewLogLines().empty());
}

// Each fault inside an estimator gives its id, one log line, and leaves the
// parameters as they were at the fault.
TEST_F(Estimator, CaughtFaults) {
  struct Case {
    const char* what;
    std::function<void(Probe&)> fault;
    int id;
    std::string logged;
    double p2;  // a raised signal is seen only when the work has ended
  };
  volatile double minusOne = -1.0;
  const Case cases[] = {
      {"math domain error", [&](Probe&) { mx::log(minusOne); }, 36, "function domain error", 0},
      {"math overflow", [&](Probe&) { mx::exp(1000.0 - minusOne); }, 36, "function overflow", 0},
      {"floating-point signal", [](Probe&) { std::raise(SIGFPE); }, 35,
       "explicit call to floating point error", 99},
      {"the family's own id", [](Probe&) { throw CalcException(235); }, 235,
       "BINOMIAL MLE: input minimum less than 0, no estimates", 0},
      {"user cancel", [](Probe&) { throw CalcException(232); }, 232,
       "GENERAL: user cancelled the calculation", 0},
      {"out of memory", [](Probe&) { throw std::bad_alloc(); }, 36, "out of memory", 0},
      {"anything else", [](Probe&) { throw 7; }, 36, "MATH FUNCTION: math calculation error", 0},
      {"a failure without an id", [](Probe&) { throw CalcException(0); }, 36,
       "MATH FUNCTION: math calculation error", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewLogLines();
    probe.work = [&](Probe& p) {
      p.P1(1.5);
      c.fault(p);
      p.P2(99);
    };
    probe.Mle(doc.get());
    EXPECT_FALSE(probe.EstimateDone());
    EXPECT_EQ(probe.CalcError(), c.id);
    EXPECT_EQ(probe.P1(), 1.5);
    EXPECT_EQ(probe.P2(), c.p2);
    EXPECT_EQ(NewLogLines(), std::vector<std::string>{c.logged});
  }
  // The object is usable again: the next estimate starts afresh.
  probe.work = [](Probe& p) {
    p.P1(0);
    p.P2(1);
  };
  probe.Mle(doc.get());
  EXPECT_TRUE(probe.EstimateDone());
  EXPECT_EQ(probe.CalcError(), 0);
}

// Data without descriptive statistics (none, or a spread whose squares pass
// the largest double) are not fitted: the estimate fails with the math
// error before the family's work runs.
TEST_F(Estimator, DataWithoutStatisticsAreNotFitted) {
  for (const std::vector<double>& data : {std::vector<double>{}, std::vector<double>{-1e200, 1e200}}) {
    DocPtr bad = NewDoc(data);
    bool ran = false;
    probe.work = [&](Probe& p) {
      ran = true;
      p.P1(1.0);
    };
    probe.Mle(bad.get());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(probe.EstimateDone());
    EXPECT_EQ(probe.CalcError(), 36);
  }
}

TEST_F(Estimator, AnEstimateMustBeFiniteAndAdmissible) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double p1, p2;
    int inadmissibleId;
    int id;
  } cases[] = {
      {nan, 1, 36, 36}, {0, inf, 36, 36}, {0, -inf, 36, 36},  {2, 1, 36, 36},
      {1, 1, 36, 36},   {2, 1, 283, 283}, {nan, 1, 283, 283}, {0, 1, 283, 0},
  };
  for (const auto& c : cases) {
    probe.inadmissibleId = c.inadmissibleId;
    probe.work = [&](Probe& p) {
      p.P1(c.p1);
      p.P2(c.p2);
    };
    probe.Mom(doc.get());
    EXPECT_EQ(probe.CalcError(), c.id) << c.p1 << " " << c.p2;
    EXPECT_EQ(probe.EstimateDone(), c.id == 0) << c.p1 << " " << c.p2;
  }
}

TEST_F(Estimator, NoDocumentIsAFailureNotACrash) {
  probe.work = [](Probe& p) { p.P2(1); };
  probe.Mom(nullptr);
  EXPECT_FALSE(probe.EstimateDone());
  EXPECT_EQ(probe.CalcError(), 36);
}

TEST_F(Estimator, TheDocumentsAccuracyIsTheTolerance) {
  EXPECT_EQ(probe.Tolerance(doc.get()), 0.0003);
  doc->FitAccuracy(1e-6);
  EXPECT_EQ(probe.Tolerance(doc.get()), 1e-6);
  doc->FitAccuracy(-1);
  EXPECT_EQ(probe.Tolerance(doc.get()), 0.0003);
}

TEST_F(Estimator, UserCancelEndsAnIterativeFitWith232) {
  // The fit reports each iterate; the host cancels from outside after the
  // third; the fourth report stops the fit.
  int reports = 0;
  probe.work = [&](Probe& p) {
    IterationCallback callback = p.RegisterProgress();
    for (int i = 0; i < 10; ++i) {
      double params[2] = {0.0, 1.0 + i};
      if (!callback(params)) throw CalcException(232);
      ++reports;
      if (reports == 3) p.UserCancel(true);
    }
  };
  probe.Mle(doc.get());
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(probe.CalcError(), 232);
  EXPECT_FALSE(probe.EstimateDone());
  EXPECT_EQ(probe.P2(), 4.0);  // the last reported iterate

  // A minimiser stopped through the callback (-8) is a cancel too; any
  // other negative answer is the family's failure.
  probe.UserCancel(false);
  const struct { int result, id; } answers[] = {{-8, 232}, {-6, 233}, {-1, 233}, {0, 0}, {12, 0}};
  for (const auto& a : answers) {
    probe.work = [&](Probe& p) {
      p.P2(1);
      Probe::CheckMinimiser(a.result, 233);
    };
    probe.Mle(doc.get());
    EXPECT_EQ(probe.CalcError(), a.id) << a.result;
  }
}

TEST(ProgressCallback, AnswersFalseWithoutATarget) {
  double params[2] = {0, 1};
  {
    Probe p;
    IterationCallback callback = p.RegisterProgress();
    EXPECT_TRUE(callback(params));
    EXPECT_EQ(p.P2(), 1.0);
  }
  // The registered object is gone: nothing answers.
  EXPECT_FALSE(Probe::ProgressCallback()(params));
}

TEST(Estimators, EitherReportAnEstimateOrFailWithAnId) {
  DocPtr doc = NewDoc({2, 3, 5, 8});
  for (int i = 0; i < kDistributionCount; ++i) {
    DistPtr d(CreateDistribution(i));
    d->Mom(doc.get());
    EXPECT_NE(d->EstimateDone(), d->CalcError() != 0) << i;
    d->Mle(doc.get());
    EXPECT_NE(d->EstimateDone(), d->CalcError() != 0) << i;
  }
}

// The fixed-bound estimators of every family with the data minimum 2.
TEST(FixedBound, RefusalsOfEveryFamily) {
  DocPtr doc = NewDoc({2, 3, 5, 8});
  const int discrete[] = {1, 2, 7, 12, 17, 27, 28};
  const int unbounded[] = {5, 9, 13, 21, 23, 24, 31};
  // The refusal id, or 0 when the bound is accepted (the fit itself then
  // succeeds or fails with the family's own id).
  auto expected = [&](int index, bool mle, double bound) {
    for (int i : discrete) {
      if (i == index) return 241;
    }
    for (int i : unbounded) {
      if (i == index) return 251;
    }
    if (bound <= 2) return 0;
    switch (index) {
      case 0:
        return mle ? 255 : 0;  // Beta: a moment fit takes any bound
      case 14:
        return 201;  // Pareto
      default:
        return mle ? 255 : 201;
    }
  };
  auto refusal = [](int id) { return id == 241 || id == 251 || id == 201 || id == 255; };
  for (double bound : {2.0, 2.0000001, -1.0}) {
    for (int i = 0; i < kDistributionCount; ++i) {
      for (bool mle : {false, true}) {
        DistPtr d(CreateDistribution(i));
        d->P1(7);
        d->P2(7);
        d->P4(7);
        std::size_t before = LogMessages().size();
        if (mle) {
          d->MleBound(doc.get(), bound);
        } else {
          d->MomBound(doc.get(), bound);
        }
        const int want = expected(i, mle, bound);
        if (want == 0) {
          EXPECT_FALSE(refusal(d->CalcError())) << i << " " << bound << " " << mle;
          continue;
        }
        EXPECT_EQ(d->CalcError(), want) << i << " " << bound << " " << mle;
        EXPECT_FALSE(d->EstimateDone());
        EXPECT_EQ(d->P1(), 0.0) << i << " " << bound << " " << mle;
        EXPECT_EQ(d->P2(), 0.0);
        EXPECT_EQ(d->P4(), 0.0);
        // One log line per refusal, except the binomial's bounded likelihood
        // refusal, which is stored without one.
        EXPECT_EQ(LogMessages().size() - before, (i == 1 && mle) ? 0u : 1u) << i;
      }
    }
  }
  // A discrete family refuses whatever the bound, even without a document.
  DistPtr poisson(CreateDistribution(kDistPoisson));
  poisson->MomBound(nullptr, 0);
  EXPECT_EQ(poisson->CalcError(), 241);
  EXPECT_EQ(LastError(*poisson), "GENERAL: arbitrary bounds not allowed on discrete distributions");
}

TEST_F(Estimator, BoundedProbeStoresTheBound) {
  probe.work = [](Probe& p) { p.P2(10); };
  probe.MomBound(doc.get(), 2.0);  // equal to the minimum: accepted
  EXPECT_TRUE(probe.EstimateDone());
  EXPECT_EQ(probe.P1(), 2.0);
  probe.MleBound(doc.get(), std::nextafter(2.0, 3.0));
  EXPECT_EQ(probe.CalcError(), 255);
  EXPECT_EQ(probe.P1(), 0.0);
  EXPECT_EQ(NewLogLines(),
            std::vector<std::string>{"GENERAL: lower bound greater than minimum data point"});
}

}  // namespace
