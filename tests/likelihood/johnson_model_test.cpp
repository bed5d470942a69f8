// The likelihood models of the Johnson SU and SB laws (distributions/
// continuous/johnsonsu_model.cpp, johnsonsb_model.cpp): their values against
// data/johnsonsu_model.txt and data/johnsonsb_model.txt (made by
// data/make_johnson_model.py: scipy's sums and sums in 60-digit arithmetic)
// and the families' own densities, their derivatives against differences of
// their values, their supports, and their members next to the lognormal and
// the normal laws and the lognormal law's mirror image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/continuous/fit_certify.h"
#include "model_checks.h"
#include "model_shape_checks.h"
#include "support.h"

namespace {

constexpr double kJohnsonEpsilon = 2.220446049250313e-16;

// The roundings a value's log-density is allowed at p: its v = gamma +
// delta A (A = asinh z for SU, ln(d / u) for SB) moved by a few last places
// of gamma and of delta A, times the slope |v| of ln f in v, and a few of
// the other terms; with `plain`, also the rounding of the distance x - p0
// that the family's own density takes in plain doubles (a few eps of the
// larger of |x| and |p0|), carried to v by delta dA/dx.
double Roundings(int family, const std::array<double, 4>& p, const std::vector<double>& x, bool plain) {
  double sum = 0.0;
  for (double v : x) {
    const double distance = kJohnsonEpsilon * (std::fabs(v) + std::fabs(p[0]));
    double a, slope;
    if (family == kDistJohnsonSU) {
      const double z = (v - p[0]) / p[1];
      a = std::asinh(z);
      slope = 1.0 / (p[1] * std::sqrt(1.0 + z * z));
    } else {
      const double d = v - p[0], u = p[0] + p[1] - v;
      a = std::log(d / u);
      slope = 1.0 / d + 1.0 / u;
    }
    const double w = p[2] + p[3] * a;
    double vRounding = kJohnsonEpsilon * (1.0 + std::fabs(p[2]) + p[3] * std::fabs(a));
    if (plain) vRounding += p[3] * slope * distance;
    sum += vRounding * (1.0 + std::fabs(w)) + 40.0 * kJohnsonEpsilon;
  }
  return 8.0 * sum;
}

// Every line of the family's table: the model's value is the 60-digit sum
// to 1e-13 of its size and the roundings of its parameters' last places
// (Roundings); scipy's sum within that and scipy's own distance from the
// 60-digit sum on the line; the family's own density within that and the
// roundings of its plain distances.
void ExpectReferenceValues(int family, const std::string& file) {
  const fitframe::Model* model = fitframe::ModelOf(family);
  ASSERT_NE(model, nullptr);
  const std::vector<ModelTableRow> rows = ReadModelTable(file, 4);
  ASSERT_GE(rows.size(), 10u);
  for (const ModelTableRow& row : rows) {
    const auto& p = row.params;
    SCOPED_TRACE(testing::Message() << "p = " << p[0] << ", " << p[1] << ", " << p[2] << ", " << p[3]);
    likelihood::Local at;
    ASSERT_TRUE(ModelTerms(*model, row.values, p.data(), at));
    const double tolerance = 1e-13 * std::fabs(row.exact) + Roundings(family, p, row.values, false);
    EXPECT_NEAR(at.value, row.exact, tolerance);
    EXPECT_NEAR(at.value, row.scipy, tolerance + std::fabs(row.scipy - row.exact));
    const double own = OwnDensitySum(family, p, row.values);
    EXPECT_NEAR(at.value, own, 1e-13 * std::fabs(row.exact) + Roundings(family, p, row.values, true));
  }
}

// Each parameter's length for the differences: its natural unit, the move
// 1 / sqrt(|H_kk|) that changes the log-likelihood by about one, but at
// most a twentieth of its room (SB's ends' gaps to the values, SU's scale
// for its location, the scale and delta themselves, 1 for gamma), where the
// value is far from quadratic on a few values, and at least 1e9 of its last
// places, so that the steps (a thousandth of it) are moves the doubles make
// to a millionth.
Params NaturalLengths(int family, const std::vector<double>& x, const Params& p) {
  likelihood::Local at;
  EXPECT_TRUE(ModelAt(family, x, p, at));
  const bool sb = family == kDistJohnsonSB;
  const Params room = {sb ? Smallest(x) - p[0] : p[1], sb ? p[0] + p[1] - Largest(x) : p[1], 1.0, p[3]};
  Params length{};
  for (int k = 0; k < 4; ++k) {
    length[k] = std::min(1.0 / std::sqrt(std::fabs(at.hessian[k][k])), room[k] / 20.0);
    length[k] = std::max(length[k], 1e9 * kJohnsonEpsilon * std::fabs(p[k]));
  }
  return length;
}

void ExpectDerivativesAt(int family, const std::vector<double>& x, const Params& p) {
  ExpectDerivativesFromValue(family, x, p, NaturalLengths(family, x, p));
}

// The model's gradient and Hessian at each line of the table against
// differences of its value (ExpectDerivativesFromValue), but at the far
// values (SB's next to its ends, where no step the doubles make in the
// range stays inside: SB.DerivativesAreThoseOfTheValue takes them nearer).
void ExpectTableDerivatives(int family, const std::string& file) {
  for (const ModelTableRow& row : ReadModelTable(file, 4)) {
    const auto& p = row.params;
    if (family == kDistJohnsonSB && p[0] + p[1] - Largest(row.values) < 1e-9 * p[1]) continue;
    SCOPED_TRACE(testing::Message() << "p = " << p[0] << ", " << p[1] << ", " << p[2] << ", " << p[3]);
    ExpectDerivativesAt(family, row.values, {p[0], p[1], p[2], p[3]});
  }
}

// The values in the standard units of the lognormal law q = (m, mu, sigma).
std::vector<double> LognormalUnits(const std::vector<double>& x, const Params& q) {
  std::vector<double> y;
  for (double v : x) y.push_back((std::log(v - q[0]) - q[1]) / q[2]);
  return y;
}

std::vector<double> NormalUnits(const std::vector<double>& x, const Params& q) {
  std::vector<double> y;
  for (double v : x) y.push_back((v - q[0]) / q[1]);
  return y;
}

// The leading terms of the members' gaps to their laws, in units of t^2
// (johnsonsu_model.cpp, johnsonsb_model.cpp), each value's taken in size.
double SULognormalLeading(const std::vector<double>& x, const Params& q) {
  const double s = q[2];
  double leading = 0.0;
  for (double y : LognormalUnits(x, q)) leading += std::exp(-8.0 * s - 2.0 * s * y) * (2.0 + std::fabs(y) / s);
  return leading;
}

double SBLognormalLeading(const std::vector<double>& x, const Params& q) {
  const double s = q[2];
  double leading = 0.0;
  for (double y : LognormalUnits(x, q)) leading += std::exp(s * (y - 4.0)) * (1.0 + std::fabs(y) / s);
  return leading;
}

double SUNormalLeading(const std::vector<double>& x, const Params& q) {
  double leading = 0.0;
  for (double y : NormalUnits(x, q)) leading += y * y * (0.5 + y * y / 6.0);
  return leading;
}

double SBNormalLeading(const std::vector<double>& x, const Params& q) {
  double leading = 0.0;
  for (double y : NormalUnits(x, q)) leading += y * y * (0.25 + y * y / 12.0);
  return leading;
}

// The lognormal law's log-likelihood derivatives in its lower end, the
// normal law's in its mean: the member's first parameter (SU's location,
// SB's lower end) moves the law as these do.
LawEnd LognormalLowerEnd(const std::vector<double>& x, const Params& q) {
  LawEnd e;
  const double s2 = q[2] * q[2];
  for (double v : x) {
    const double d = v - q[0];
    const double l = std::log(d) - q[1];
    e.slope += (1.0 + l / s2) / d;
    e.slopeSize += (1.0 + std::fabs(l) / s2) / d;
    e.curvature += (1.0 + (l - 1.0) / s2) / (d * d);
    e.curvatureSize += (1.0 + (std::fabs(l) + 1.0) / s2) / (d * d);
  }
  return e;
}

LawEnd NormalMean(const std::vector<double>& x, const Params& q) {
  LawEnd e;
  const double s2 = q[1] * q[1];
  for (double v : x) {
    e.slope += (v - q[0]) / s2;
    e.slopeSize += std::fabs(v - q[0]) / s2;
  }
  e.curvature = -static_cast<double>(x.size()) / s2;
  e.curvatureSize = -e.curvature;
  return e;
}

// The members' gaps to the law (log-likelihood `law`) over x within twice
// their leading term t^2 and the sums' rounding, at t = 0.1 ... 1e-8.
void ExpectGapsFall(int family, const fitframe::LimitRow& row, const std::vector<double>& x, const Params& q,
                    double law, double leading) {
  const double rounding = 1e-12 * std::max(std::fabs(law), static_cast<double>(x.size()));
  for (double t = 0.1; t >= 1e-8 * 0.99; t /= 10.0) {
    Params p{};
    ASSERT_TRUE(row.member(q.data(), t, p.data()));
    likelihood::Local at;
    ASSERT_TRUE(ModelAt(family, x, p, at)) << "t " << t;
    EXPECT_LE(std::fabs(at.value - law), 2.0 * leading * t * t + rounding) << "t " << t;
  }
}

// A limit row's check. Where both ends run away (SB next to the normal
// law) the path moves the lower end and the range by 1 / t spreads each,
// whose Hessian terms, of n / sd^2 in those units, cancel to the value's
// change: the doubles hold the slope and curvature along the path to eps
// / t^2 n, no check at t = 1e-4; and the lower end, 2 sd / t below the
// mean, places the law's centre to its last place, eps |m| (1e-8 sd at t
// = 1e-8), which moves the slope in the end by that much in the law's
// units.
struct JohnsonRow {
  LimitCheck check;
  bool alongPath;
};

// The row's members tend to its law fitted to x by the law's own family
// (the gap within twice its leading term t^2; along the path, its slope
// and curvature at t = 1e-4 twice and four times it: ExpectTendsToLaw),
// the first parameter's derivatives at t = 1e-8 are the law's, the last
// member is as likely as the law as the certification judges, and beside
// the law (t = 1e-4) the derivatives are those of the value.
void ExpectRowOn(int family, const JohnsonRow& johnson, const std::vector<double>& x) {
  const LimitCheck& check = johnson.check;
  SCOPED_TRACE(check.row);
  const fitframe::LimitRow* row = LimitRowNamed(family, check.row);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->family, check.law);
  const Params q = FittedLaw(check.law, x);
  const double law = LogLikelihood(check.law, q, x);
  Params nearest{};
  ASSERT_TRUE(row->member(q.data(), 1e-8, nearest.data()));
  LawEnd end = check.end(x, q);
  if (johnson.alongPath) {
    ExpectTendsToLaw(family, *row, x, q, law, check.leading(x, q));
  } else {
    ExpectGapsFall(family, *row, x, q, law, check.leading(x, q));
    const double centre = 2.0 * kJohnsonEpsilon * std::fabs(nearest[0]) / q[1];
    end.slopeSize += 1e10 * centre * static_cast<double>(x.size()) / q[1];
  }
  ExpectLowerEndAsLaws(family, *row, x, q, end);
  likelihood::Local at;
  ASSERT_TRUE(ModelAt(family, x, nearest, at));
  EXPECT_LE(std::fabs(at.value - law), 1e-9 * std::max(std::fabs(law), static_cast<double>(x.size())));
  Params beside{};
  ASSERT_TRUE(row->member(q.data(), 1e-4, beside.data()));
  ExpectDerivativesAt(family, x, beside);
}

void ExpectRowsOn(int family, const std::vector<JohnsonRow>& rows, const std::string& ownSample) {
  for (const JohnsonRow& row : rows) {
    const char* lawSample = row.check.law == kDistNormal ? "normal" : "lognormal";
    {
      SCOPED_TRACE(lawSample);
      ExpectRowOn(family, row, Sample(lawSample));
    }
    {
      SCOPED_TRACE(ownSample);
      ExpectRowOn(family, row, Sample(ownSample));
    }
  }
}

struct SupportCase {
  Params p;
  bool valued;
};

void ExpectSupport(int family, const std::vector<double>& x, const std::vector<SupportCase>& cases) {
  for (const SupportCase& c : cases) {
    likelihood::Local at;
    EXPECT_EQ(ModelAt(family, x, c.p, at), c.valued) << c.p[0] << " " << c.p[1] << " " << c.p[2] << " " << c.p[3];
  }
}

void ExpectNoPoles(int family) {
  const fitframe::Model* model = fitframe::ModelOf(family);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->lowerPole, -1);
  EXPECT_EQ(model->upperPole, -1);
  for (bool f : model->free) EXPECT_TRUE(f);
}

TEST(JohnsonSUModel, ValueIsTheReferenceSumAndTheDensitys) {
  ExpectReferenceValues(kDistJohnsonSU, "johnsonsu_model.txt");
}

TEST(JohnsonSUModel, DerivativesAreThoseOfTheValue) {
  ExpectTableDerivatives(kDistJohnsonSU, "johnsonsu_model.txt");
  const std::vector<double>& x = Sample("johnsonsu");
  struct Case {
    const char* what;
    Params p;
  };
  const Case cases[] = {
      {"interior", {5.0, 2.0, -1.0, 1.2}},
      {"location above the values", {40.0, 0.5, 3.0, 0.7}},
      {"values 1e150 scales and more away", {0.0, 1e-150, -20.0, 0.05}},
      {"wide scale", {7.0, 1e6, 0.5, 3e5}},
      {"large gamma, small delta", {2.0, 1e-3, -40.0, 0.1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectDerivativesAt(kDistJohnsonSU, x, c.p);
  }
}

TEST(JohnsonSUModel, ValuedForEveryMemberOfTheFamily) {
  const std::vector<double>& x = Sample("johnsonsu");
  ExpectSupport(kDistJohnsonSU, x,
                {{{5.0, 2.0, -1.0, 1.2}, true},
                 {{-1e300, 2.0, -1.0, 1.2}, true},
                 {{5.0, 0.0, -1.0, 1.2}, false},
                 {{5.0, -2.0, -1.0, 1.2}, false},
                 {{5.0, 2.0, -1.0, 0.0}, false},
                 {{5.0, 2.0, NAN, 1.2}, false},
                 {{HUGE_VAL, 2.0, -1.0, 1.2}, false},
                 {{5.0, HUGE_VAL, -1.0, 1.2}, false},
                 {{5.0, 2.0, -1.0, HUGE_VAL}, false}});
  ExpectNoPoles(kDistJohnsonSU);
}

TEST(JohnsonSUModel, MembersTendToTheLognormalAndNormalLaws) {
  ExpectRowsOn(kDistJohnsonSU,
               {{{"lognormal", kDistLognormal, &SULognormalLeading, &LognormalLowerEnd}, true},
                {{"normal", kDistNormal, &SUNormalLeading, &NormalMean}, true}},
               "johnsonsu");
}

TEST(JohnsonSBModel, ValueIsTheReferenceSumAndTheDensitys) {
  ExpectReferenceValues(kDistJohnsonSB, "johnsonsb_model.txt");
}

TEST(JohnsonSBModel, DerivativesAreThoseOfTheValue) {
  ExpectTableDerivatives(kDistJohnsonSB, "johnsonsb_model.txt");
  const std::vector<double>& x = Sample("johnsonsb");
  const double lo = Smallest(x), hi = Largest(x);
  struct Case {
    const char* what;
    Params p;
  };
  const Case cases[] = {
      {"interior", {0.0, 12.0, 0.5, 1.5}},
      {"ends next to the values", {lo - 1e-6, hi - lo + 2e-6, 0.3, 0.4}},
      {"upper end far away", {1.0, 1e12, 30.0, 1.2}},
      {"both ends far away", {-1e7, 2e7 + 11.0, 0.01, 1e6}},
      {"large gamma, small delta", {lo - 1e-3, 1e3, 40.0, 0.1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectDerivativesAt(kDistJohnsonSB, x, c.p);
  }
}

TEST(JohnsonSBModel, ValuedOnlyWithTheValuesBetweenItsEnds) {
  const std::vector<double>& x = Sample("johnsonsb");
  const double lo = Smallest(x), hi = Largest(x);
  ExpectSupport(kDistJohnsonSB, x,
                {{{lo - 1.0, hi - lo + 2.0, 0.5, 1.5}, true},
                 {{lo, hi - lo + 2.0, 0.5, 1.5}, false},
                 {{lo + 0.5, hi - lo + 2.0, 0.5, 1.5}, false},
                 {{lo - 1.0, hi - lo + 1.0, 0.5, 1.5}, false},
                 {{lo - 1.0, hi - lo, 0.5, 1.5}, false},
                 {{lo - 1.0, 0.0, 0.5, 1.5}, false},
                 {{lo - 1.0, hi - lo + 2.0, 0.5, 0.0}, false},
                 {{lo - 1.0, hi - lo + 2.0, NAN, 1.5}, false},
                 {{-HUGE_VAL, HUGE_VAL, 0.5, 1.5}, false}});
  ExpectNoPoles(kDistJohnsonSB);
}

TEST(JohnsonSBModel, MembersTendToTheLognormalAndNormalLaws) {
  ExpectRowsOn(kDistJohnsonSB,
               {{{"lognormal", kDistLognormal, &SBLognormalLeading, &LognormalLowerEnd}, true},
                {{"normal", kDistNormal, &SBNormalLeading, &NormalMean}, false}},
               "johnsonsb");
}

// The row of the lognormal law's mirror image (its end above the values),
// for Johnson SU and SB, on a lognormal sample and the family's own sample
// mirrored: its law is the lognormal law fitted to the values mirrored back
// (the law's own fit and density), which the certification fits for it
// too; its members tend to that law with the lognormal row's gap on the
// mirrored values (twice its leading term t^2) and the rounding of the sums
// and, for SB, of the upper end m + lamda (a millionth of the law's spread
// at most, felt to second order: the law's end is at its optimum), falling
// as t^2 from t = 0.01 down to that rounding; members exist down to t = 1e-3 at least, and the
// nearest is as likely as the law for the certification.
struct MirroredCase {
  int family;
  const char* own;  // the family's own sample
  double (*leading)(const std::vector<double>& x, const Params& q);
};

class MirroredLognormalRow : public testing::TestWithParam<MirroredCase> {};

TEST_P(MirroredLognormalRow, MembersTendToTheMirroredLaw) {
  const MirroredCase& c = GetParam();
  const fitframe::LimitRow* row = LimitRowNamed(c.family, "mirrored lognormal");
  ASSERT_NE(row, nullptr);
  for (const char* sample : {"lognormal", c.own}) {
    SCOPED_TRACE(sample);
    const std::vector<double>& mirrored = Sample(sample);
    MirroredLaw fitted;
    ASSERT_NO_FATAL_FAILURE(MirroredRowLaw(*row, kDistLognormal, 3, mirrored, &fitted));
    const std::vector<double>& x = fitted.x;
    const Params& q = fitted.q;
    const double law = fitted.logLik;
    const double n = static_cast<double>(x.size());

    const double leading = c.leading(mirrored, q);
    const double rounding = 1e-12 * std::max(std::fabs(law), n);
    double nearest = HUGE_VAL;
    for (double t = 0.1; t >= 1e-8 * 0.99; t /= 10.0) {
      Params p{};
      if (!row->member(q.data(), t, p.data())) {
        EXPECT_LT(t, 1e-3 * 0.99);
        continue;
      }
      likelihood::Local at;
      ASSERT_TRUE(ModelAt(c.family, x, p, at)) << "t " << t;
      const double gap = std::fabs(at.value - law);
      EXPECT_LE(gap, 2.0 * leading * t * t + 2.0 * rounding) << "t " << t;
      // Falling as t^2 from t = 0.01 on (the terms after the leading one
      // still count at 0.1), while the gap stands above the sums' rounding.
      if (t < 0.005 && gap > 10.0 * rounding) {
        EXPECT_GT(nearest, 50.0 * gap) << "t " << t;
        EXPECT_LT(nearest, 200.0 * gap) << "t " << t;
      }
      nearest = gap;
    }
    EXPECT_LE(nearest, fitframe::EquallyLikely(law, static_cast<int>(x.size())));
  }
}

INSTANTIATE_TEST_SUITE_P(Johnson, MirroredLognormalRow,
                         testing::Values(MirroredCase{kDistJohnsonSU, "johnsonsu", &SULognormalLeading},
                                         MirroredCase{kDistJohnsonSB, "johnsonsb", &SBLognormalLeading}),
                         [](const testing::TestParamInfo<MirroredCase>& info) {
                           return std::string(info.param.family == kDistJohnsonSU ? "SU" : "SB");
                         });

}  // namespace
