// Likelihoods with two humps, where the climb from the start reaches the
// lower one first, and the places that compare two answers keep the more
// likely one:
//   - the certification (fit_certify.h) on a surface of closed form in
//     (mu, ln sigma) with two humps, one beside a limit law of its table:
//     the shared ascent from the start climbs the lower hump, the
//     comparison with the law sends it to the members next to the law, and
//     the answer ends on the higher hump; a climb beside the law that ends
//     lower than the answer leaves the answer where it stood;
//   - a family's plan (fit_plan.h) on a surface of two humps: the driver
//     keeps the likeliest point its attempts answer, whichever answers
//     first, and ends at the first maximum;
//   - the families' own comparisons on samples built so that the hump the
//     fit's climb reaches first is the lower one, each against the highest
//     maximum found apart with scipy (data/other_hump_maxima.txt and
//     data/other_hump_<sample>.txt, made by data/make_other_humps.py): Chi
//     Squared's other hump of the location profile, which its thinned
//     sample ranks above the fit's own though all the values rank it below;
//     Triangular's middle start of the turns of ends and mode, with every
//     end free and with the lower end held at the smallest value; and Beta's
//     fit with the minimum held on the pole at the smallest value, which
//     ends at a maximum inside the support below the rise of the likelihood
//     towards the pole at the largest value, where the fit of every
//     parameter ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_certify.h"
#include "distributions/continuous/fit_models.h"
#include "distributions/continuous/fit_plan.h"
#include "distributions/distribution.h"
#include "support.h"

namespace other_hump {

// ---- the certification on a surface of two humps ----

// A hump of the surface: its top at (mu, ln sigma) = (centre[0], centre[1]),
// `height` above the plain around it.
struct Hump {
  double centre[2];
  double height;
};

// The log-likelihood `plain` + the sum over the humps of height exp(-r^2 /
// (2 w^2)), r the distance from the hump's top in (mu, ln sigma), w =
// kWidth. The humps stand 8 widths apart: each one's tail moves the other's
// top by less than 1e-12.
constexpr double kWidth = 0.5;
struct Surface {
  double plain = 0.0;
  Hump humps[2];
};
// The surface of the case running (the model's terms and members are plain
// functions).
Surface g_surface;

bool TwoHumpTerms(const fitframe::FitValues&, const double* p, likelihood::Local& local) {
  if (!(p[1] > 0.0) || !std::isfinite(p[0]) || !std::isfinite(p[1])) return false;
  const double u[2] = {p[0], std::log(p[1])};
  const double w2 = kWidth * kWidth;
  // The value with its derivatives in u.
  double value = g_surface.plain;
  double g[2] = {0.0, 0.0};
  double h[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
  for (const Hump& hump : g_surface.humps) {
    const double d[2] = {u[0] - hump.centre[0], u[1] - hump.centre[1]};
    const double bump = hump.height * std::exp(-(d[0] * d[0] + d[1] * d[1]) / (2.0 * w2));
    value += bump;
    for (int a = 0; a < 2; ++a) {
      g[a] -= bump * d[a] / w2;
      for (int b = 0; b < 2; ++b) h[a][b] += bump * (d[a] * d[b] / (w2 * w2) - (a == b ? 1.0 / w2 : 0.0));
    }
  }
  // Carried to p: u1 = ln p1.
  local = likelihood::Local();
  local.value = value;
  local.gradient[0] = g[0];
  local.gradient[1] = g[1] / p[1];
  local.hessian[0][0] = h[0][0];
  local.hessian[0][1] = local.hessian[1][0] = h[0][1] / p[1];
  local.hessian[1][1] = (h[1][1] - g[1]) / (p[1] * p[1]);
  return true;
}

// The members next to the law: beside the top of hump k, the nearer the
// smaller t.
bool BesideHump(int k, double t, double* p) {
  const Hump& hump = g_surface.humps[k];
  p[0] = hump.centre[0] + t;
  p[1] = std::exp(hump.centre[1] + t);
  return true;
}
bool BesideLower(const double*, double t, double* p) { return BesideHump(0, t, p); }
bool BesideHigher(const double*, double t, double* p) { return BesideHump(1, t, p); }

const fitframe::LimitRow kByLower[] = {{"normal", kDistNormal, &BesideLower}};
const fitframe::LimitRow kByHigher[] = {{"normal", kDistNormal, &BesideHigher}};

// One case: the humps' tops relative to the law's log-likelihood, which
// hump the law's members lie beside, where the certification starts (beside
// the top of hump `startBeside`), and where it must end.
struct CertifyCase {
  const char* what;
  double lowerTop, higherTop;  // each top less the law's log-likelihood
  bool membersByHigher;
  int startBeside;
  bool limitsHeld;
};

TEST(OtherHump, CertificationKeepsTheHigherHump) {
  const CertifyCase cases[] = {
      {"the start on the lower hump, the law between the humps, its members on the higher", -10.0, 5.0,
       true, 0, true},
      {"the start on the lower hump, the law above both, its members on the higher", -10.0, -3.0, true, 0,
       false},
      {"the start on the higher hump, the law above both, its members on the lower", -10.0, -3.0, false, 1,
       false},
  };
  const std::vector<double>& x = Sample("normal");
  for (const CertifyCase& c : cases) {
    SCOPED_TRACE(c.what);
    DocPtr doc = NewDoc(x);
    ASSERT_TRUE(doc);
    // The law the table compares with, fitted once on these values and kept
    // with them.
    double q[4], law = 0.0;
    ASSERT_TRUE(fitframe::LimitFit(*doc, kDistNormal, q, &law));
    const double plain = law - 20.0;
    g_surface.plain = plain;
    g_surface.humps[0] = {{0.0, 0.0}, c.lowerTop + 20.0};
    g_surface.humps[1] = {{3.5, 2.2}, c.higherTop + 20.0};
    const fitframe::Model model{&TwoHumpTerms, {true, true, false, false},
                                c.membersByHigher ? kByHigher : kByLower, 1, -1, -1};
    const Hump& from = g_surface.humps[c.startBeside];
    double p[4] = {from.centre[0] + 0.3, std::exp(from.centre[1] - 0.2), 0.0, 0.0};
    DistPtr fit = NewDist(kDistNormal);
    ASSERT_TRUE(fit);
    const fitframe::Certificate certificate =
        fitframe::Certify(*fit, kDistNormal, model, *doc, false, p, true);
    ASSERT_TRUE(certificate.checked);
    // Every case ends on the top of the higher hump (the humps stand 4
    // apart; the ascent ends where a full step gains 1e-10 of the value).
    const Hump& higher = g_surface.humps[1];
    EXPECT_NEAR(p[0], higher.centre[0], 1e-3);
    EXPECT_NEAR(std::log(p[1]), higher.centre[1], 1e-3);
    const double top = law + c.higherTop;
    EXPECT_NEAR(certificate.logLik, top, 1e-9 * std::fabs(top));
    EXPECT_TRUE(certificate.stationary);
    EXPECT_EQ(certificate.limitsHeld, c.limitsHeld);
    EXPECT_EQ(certificate.Certified(), c.limitsHeld);
    if (!c.limitsHeld) {
      EXPECT_EQ(certificate.weakest, "normal");
      EXPECT_NEAR(certificate.shortBy, -c.higherTop, 1e-9 * std::fabs(top));
    }
  }
}

// With the lower end held at a bound, the answer is compared with the laws
// fitted with their end held there too (the rows whose member keeps the
// law's end): a Weibull answer at shape 1 on an exponential sample, its end
// held at 0 and its scale three times the mean, is judged short of the
// exponential law with its end at 0 (scale the mean: -n ln(mean) - n) by
// its own gap, and the certification's climb ends at least as likely as
// that law, its end still at 0.
TEST(OtherHump, CertificationWithTheEndHeldComparesTheLawsHeldThere) {
  const std::vector<double>& x = Sample("exponential");
  double sum = 0.0;
  for (const double v : x) {
    ASSERT_GT(v, 0.0);
    sum += v;
  }
  const double n = static_cast<double>(x.size());
  const double mean = sum / n;
  const double law = -n * std::log(mean) - n;
  const double scale = 3.0 * mean;
  const double answer = -n * std::log(scale) - sum / scale;
  const fitframe::Model* model = fitframe::ModelOf(kDistWeibull);
  ASSERT_NE(model, nullptr);
  for (const bool climb : {false, true}) {
    SCOPED_TRACE(climb ? "climbing" : "judged where it stands");
    DocPtr doc = NewDoc(x);
    ASSERT_TRUE(doc);
    DistPtr fit = NewDist(kDistWeibull);
    ASSERT_TRUE(fit);
    double p[4] = {0.0, 1.0, scale, 0.0};
    const fitframe::Certificate c = fitframe::Certify(*fit, kDistWeibull, *model, *doc, true, p, climb);
    ASSERT_TRUE(c.checked);
    EXPECT_EQ(p[0], 0.0);
    if (climb) {
      EXPECT_TRUE(c.limitsHeld);
      EXPECT_GE(c.logLik, law - 1e-9 * std::fabs(law));
    } else {
      EXPECT_FALSE(c.limitsHeld);
      EXPECT_EQ(c.weakest, "exponential");
      EXPECT_NEAR(c.shortBy, law - answer, 1e-9 * std::fabs(law));
    }
  }
}

// ---- the judgement to a model's own digits ----

// A surface that falls along mu (slope 1, so that no top stands at the
// answer) with rounding of its own: a value that jumps by up to
// g_rounding.amplitude from one point to the next, as a model whose sums
// hold terms far larger than their sum rounds. The law's log-likelihood
// less g_rounding.gap at the answer.
struct RoundingSurface {
  double law = 0.0;
  double gap = 0.0;
  double amplitude = 0.0;
  double at = 0.0;  // the answer's mu
};
RoundingSurface g_rounding;

bool RoundedTerms(const fitframe::FitValues&, const double* p, likelihood::Local& local) {
  if (!(p[1] > 0.0) || !std::isfinite(p[0])) return false;
  // A jump of the size of the amplitude that changes with the last bits of
  // the parameters, the same at the same point.
  std::uint64_t bits[2];
  std::memcpy(bits, p, sizeof bits);
  const std::uint64_t mixed = (bits[0] * 0x9E3779B97F4A7C15ull) ^ (bits[1] * 0xC2B2AE3D27D4EB4Full);
  const double jump = (static_cast<double>(mixed >> 11) * 0x1.0p-53 - 0.5) * g_rounding.amplitude;
  local = likelihood::Local();
  local.value = g_rounding.law - g_rounding.gap - (p[0] - g_rounding.at) + (p[0] == g_rounding.at ? 0.0 : jump);
  local.gradient[0] = -1.0;
  local.hessian[0][0] = local.hessian[1][1] = -1.0;
  return true;
}

bool AtTheLaw(const double* q, double, double* p) {
  p[0] = q[0];
  p[1] = q[1];
  return true;
}
const fitframe::LimitRow kRoundedRows[] = {{"normal", kDistNormal, &AtTheLaw}};

// An answer short of the law by less than its model's rounding (measured
// beside it) is as likely as the law, where that rounding stays below 1e-7
// of the log-likelihood; a model that rounds more tells nothing apart, and
// the answer stays uncertified. Judged where it stands (no climb).
TEST(OtherHump, JudgementToTheModelsOwnDigitsHasABound) {
  const std::vector<double>& x = Sample("normal");
  DocPtr doc = NewDoc(x);
  ASSERT_TRUE(doc);
  double q[4], law = 0.0;
  ASSERT_TRUE(fitframe::LimitFit(*doc, kDistNormal, q, &law));
  const double scale = std::max(std::fabs(law), static_cast<double>(x.size()));
  const struct {
    const char* what;
    double amplitude, gap;
    bool asLikely;
  } cases[] = {
      {"rounding of 2e-8 of the log-likelihood, the answer short by 5e-9 of it", 2e-8, 5e-9, true},
      {"rounding of 1e-6, the answer short by 1e-7", 1e-6, 1e-7, false},
      {"no rounding, the answer short by 1e-8", 0.0, 1e-8, false},
  };
  const fitframe::Model model{&RoundedTerms, {true, true, false, false}, kRoundedRows, 1, -1, -1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_rounding = {law, c.gap * scale, c.amplitude * scale, q[0]};
    double p[4] = {q[0], q[1], 0.0, 0.0};
    DistPtr fit = NewDist(kDistNormal);
    ASSERT_TRUE(fit);
    const fitframe::Certificate certificate = fitframe::Certify(*fit, kDistNormal, model, *doc, false, p, false);
    ASSERT_TRUE(certificate.checked);
    EXPECT_FALSE(certificate.stationary);
    EXPECT_EQ(certificate.asLikelyAsALaw, c.asLikely);
    EXPECT_EQ(certificate.Certified(), c.asLikely);
  }
}


// ---- a plan's driver on a surface of two humps ----

// The log-likelihood 1 exp(-(x + 2)^2) + 3 exp(-(x - 2)^2): a lower hump
// at -2, a higher one at 2; none below -5.
double PlanSurface(double x) {
  if (!(x > -5.0)) return -HUGE_VAL;
  return std::exp(-(x + 2.0) * (x + 2.0)) + 3.0 * std::exp(-(x - 2.0) * (x - 2.0));
}

// What each of a plan's four attempts does in a case: whether it runs,
// what it answers and the point it answers.
struct Scripted {
  bool runs = true;
  fitplan::Outcome outcome = fitplan::Outcome::kNone;
  double x = 0.0;  // where it ends; NaN: where it started
};
struct ScriptedFit {
  Scripted attempts[4];
  std::vector<int> ran;              // the attempts run, in order
  std::vector<double> startsSeen;    // the point each started from
  int evaluations = 0;
};
template <int I>
bool ScriptRuns(const ScriptedFit& fit, const double*) {
  return fit.attempts[I].runs;
}
template <int I>
fitplan::Outcome ScriptRun(ScriptedFit& fit, const double*, double* v) {
  fit.ran.push_back(I);
  fit.startsSeen.push_back(v[0]);
  if (!std::isnan(fit.attempts[I].x)) v[0] = fit.attempts[I].x;
  return fit.attempts[I].outcome;
}
double ScriptLikelihood(ScriptedFit& fit, const double* v) {
  ++fit.evaluations;
  return PlanSurface(v[0]);
}
constexpr fitplan::Attempt<ScriptedFit> kScriptedPlan[] = {
    {"first", &ScriptRuns<0>, &ScriptRun<0>},
    {"second", &ScriptRuns<1>, &ScriptRun<1>},
    {"third", &ScriptRuns<2>, &ScriptRun<2>},
    {"fourth", &ScriptRuns<3>, &ScriptRun<3>},
};
// The same with the last three polishing the answer so far.
constexpr fitplan::Attempt<ScriptedFit> kPolishingPlan[] = {
    {"first", &ScriptRuns<0>, &ScriptRun<0>},
    {"second", &ScriptRuns<1>, &ScriptRun<1>, fitplan::From::kAnswer},
    {"third", &ScriptRuns<2>, &ScriptRun<2>, fitplan::From::kAnswer},
    {"fourth", &ScriptRuns<3>, &ScriptRun<3>, fitplan::From::kAnswer},
};

TEST(OtherHump, PlanKeepsTheLikeliestAnswerUpToTheFirstMaximum) {
  using fitplan::Outcome;
  constexpr Outcome No = Outcome::kNone, Pt = Outcome::kPoint, Max = Outcome::kMaximum,
                    Own = Outcome::kOwnFit;
  struct Case {
    const char* what;
    Scripted attempts[4];
    Outcome outcome;
    const char* by;
    double x;
    std::vector<int> ran;
    bool evaluated;  // whether two answers were compared
    bool polishing = false;  // kPolishingPlan
    std::vector<double> starts = {};  // each attempt's start (the plan's, where not given)
  };
  constexpr double Stay = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"a point on the higher hump, then the lower hump's maximum: the point stays",
       {{true, Pt, 1.9}, {true, Max, -2.0}, {true, Max, 2.0}, {true, Max, 2.0}}, Pt, "first", 1.9, {0, 1},
       true},
      {"a point on the lower hump, then the higher hump's maximum",
       {{true, Pt, -2.0}, {true, No, 0.0}, {true, Max, 2.0}, {true, Pt, 2.0}}, Max, "third", 2.0, {0, 1, 2},
       true},
      {"attempts that do not run or answer nothing cost no comparison",
       {{false, Max, 2.0}, {true, No, 2.0}, {true, Max, -2.0}, {true, Max, 2.0}}, Max, "third", -2.0, {1, 2},
       false},
      {"a fit of its own ends the plan",
       {{true, Pt, 1.0}, {true, Own, 0.0}, {true, Max, 2.0}, {true, Max, 2.0}}, Own, "second", 0.0, {0, 1},
       false},
      {"a point with no likelihood gives way to one with",
       {{true, Pt, -6.0}, {true, Pt, -2.0}, {false, Max, 2.0}, {true, Pt, -7.0}}, Pt, "second", -2.0,
       {0, 1, 3}, true},
      {"of equally likely points the first stays",
       {{true, Pt, 2.0}, {true, Max, 2.0}, {true, Max, -2.0}, {true, Max, -2.0}}, Pt, "first", 2.0, {0, 1},
       true},
      {"no answer", {{true, No, 1.0}, {false, Max, 2.0}, {true, No, 2.0}, {true, No, 2.0}}, No, nullptr, 0.0,
       {0, 2, 3}, false},
      {"polishes start from the likeliest answer so far and are kept where likelier",
       {{true, Pt, -2.5}, {true, Pt, -2.0}, {true, Pt, -1.0}, {true, Pt, -1.9}}, Pt, "second", -2.0,
       {0, 1, 2, 3}, true, true, {-1.0, -2.5, -2.0, -2.0}},
      {"a polish before any answer starts from the plan's start",
       {{true, No, 0.0}, {true, Pt, 1.0}, {true, Max, 2.0}, {true, Max, 0.0}}, Max, "third", 2.0, {0, 1, 2},
       true, true, {-1.0, -1.0, 1.0}},
      {"a polish that stays where it started costs no comparison; a maximum there ends the plan",
       {{true, Pt, 2.0}, {true, Pt, Stay}, {true, Max, Stay}, {true, Max, -2.0}}, Max, "first", 2.0, {0, 1, 2},
       false, true, {-1.0, 2.0, 2.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedFit fit;
    std::copy(c.attempts, c.attempts + 4, fit.attempts);
    const double start[1] = {-1.0};
    const fitplan::Answer answer = c.polishing
                                       ? fitplan::RunPlan(kPolishingPlan, fit, start, 1, &ScriptLikelihood)
                                       : fitplan::RunPlan(kScriptedPlan, fit, start, 1, &ScriptLikelihood);
    EXPECT_EQ(answer.outcome, c.outcome);
    EXPECT_EQ(answer.by == nullptr ? std::string() : std::string(answer.by),
              c.by == nullptr ? std::string() : std::string(c.by));
    if (c.outcome == Pt || c.outcome == Max) {
      EXPECT_EQ(answer.v[0], c.x);
    }
    EXPECT_EQ(fit.ran, c.ran);
    // Each attempt's start: the plan's, where the case gives none.
    const std::vector<double> starts =
        c.starts.empty() ? std::vector<double>(fit.startsSeen.size(), start[0]) : c.starts;
    EXPECT_EQ(fit.startsSeen, starts);
    EXPECT_EQ(fit.evaluations > 0, c.evaluated);
  }
}

// ---- the families' comparisons on samples of two humps ----

// The rows of data/other_hump_maxima.txt of one fit: a family on a sample,
// with every parameter free or the lower end held at `bound`.
struct FamilyCase {
  std::string family, sample;
  bool bounded = false;
  double bound = 0.0;
  std::vector<Maximum> rows;
};

std::vector<FamilyCase> FamilyCases() {
  std::map<std::string, FamilyCase> cases;
  for (const Maximum& m : ReadMaxima("other_hump_maxima.txt")) {
    FamilyCase& c = cases[m.family + " " + m.sample + (m.bounded ? " held" : "")];
    c.family = m.family;
    c.sample = m.sample;
    c.bounded = m.bounded;
    c.bound = m.bound;
    c.rows.push_back(m);
  }
  std::vector<FamilyCase> list;
  for (auto& entry : cases) list.push_back(entry.second);
  return list;
}

// Each fit reaches the highest maximum ("max" rows, within 1e-6 of it) and
// ends above the lower hump ("local" rows, by more than that). The values
// counted are those above the fitted lower end: all of them, or with the
// minimum on the smallest value (Beta's fit on the pole there) those above
// it, as the fit leaves the values on it out.
TEST(OtherHump, FamiliesKeepTheHigherHump) {
  const std::vector<FamilyCase> cases = FamilyCases();
  ASSERT_FALSE(cases.empty());
  for (const FamilyCase& c : cases) {
    SCOPED_TRACE(c.family + " on " + c.sample + (c.bounded ? ", the lower end held" : ""));
    const std::vector<double>& data = Values("other_hump_" + c.sample + ".txt");
    ASSERT_FALSE(data.empty());
    const int index = FamilyIndex(c.family);
    ASSERT_GE(index, 0);
    const DistPtr dist = FitLikelihood(index, data, 0.0, c.bounded, c.bound);
    ASSERT_TRUE(dist);
    ASSERT_TRUE(dist->EstimateDone()) << "failed with " << dist->CalcError();
    const std::array<double, 4> p = {dist->P1(), dist->P2(), dist->P3(), dist->P4()};
    std::vector<double> counted;
    for (const double x : data) {
      if (x > p[0]) counted.push_back(x);
    }
    const double loglik = LogLikelihood(index, p, counted);
    SCOPED_TRACE(::testing::Message() << "fitted " << p[0] << " " << p[1] << " " << p[2] << " " << p[3]
                                      << ", log-likelihood " << loglik);
    for (const Maximum& row : c.rows) {
      const double slack = 1e-6 * std::fabs(row.loglik);
      if (row.kind == "max") {
        EXPECT_GE(loglik, row.loglik - slack) << "short of the highest maximum by " << row.loglik - loglik;
      } else {
        EXPECT_GT(loglik, row.loglik + slack) << "at the lower hump " << row.loglik;
      }
    }
  }
}

}  // namespace other_hump
