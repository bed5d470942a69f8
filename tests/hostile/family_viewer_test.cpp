// Hostile parameters, the viewer's conversions: the moments of a family,
// the parameters from edited moments (a success leaves an admissible member
// of the family, a refusal leaves the parameters as they were) and the
// moments that follow an edit, all numbers.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "tests/hostile/parameter_sets.h"

namespace {

using namespace hostile;

// UpdateMoments after an edit of `edited`: every moment it answers with is
// a number (the markers of a missing moment are numbers too).
void ExpectUpdatedMoments(Distribution* d, const std::array<double, 4>& edited, int which,
                          bool fix, const std::string& at) {
  double u[4] = {edited[0], edited[1], edited[2], edited[3]};
  d->CalcError(kUntouched);
  if (d->UpdateMoments(&u[0], &u[1], &u[2], &u[3], which, fix) != 1) {
    Succeeded(d, at + " update");
    return;
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(std::isfinite(u[k])) << at << " updated moment " << k + 1 << ": " << u[k];
  }
}

class FamilyViewer : public ::testing::TestWithParam<int> {};

TEST_P(FamilyViewer, MomentsAndParametersAreNumbers) {
  const int index = GetParam();
  const int n = DistributionParameterNumber(index);
  for (const Params& p : ParameterSets(index)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    double m[4] = {0, 0, 0, 0};
    d->CalcError(kUntouched);
    const int r = d->CalculateMoments(&m[0], &m[1], &m[2], &m[3]);
    if (r == 1) {
      for (double v : m) EXPECT_TRUE(std::isfinite(v)) << where << " moments " << v;
    } else {
      Succeeded(d.get(), where + " moments");
    }
    std::vector<std::array<double, 4>> edits = {
        {0, 0, 0, 0},          {0, 1, 0, 0},          {1, 2, 3, 4},
        {-1, -1, -1, -1},      {1e15, 1e15, 1e15, 1e15}, {DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX},
        {DBL_MIN, DBL_MIN, DBL_MIN, DBL_MIN}, {kTiny, kTiny, kTiny, kTiny},
        {kNan, kNan, kNan, kNan}, {kInf, kInf, -kInf, kInf}, {5, 1e-300, 0.5, 1e300},
        {-DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX}, {1, 2, kNan, kInf}, {0, kInf, 0, 0}};
    if (r == 1) edits.push_back({m[0], m[1], m[2], m[3]});
    for (const auto& e : edits) {
      for (int which = 1; which <= 4; ++which) {
        for (bool fix : {false, true}) {
          const std::string at = where + " edit (" + Text(e[0]) + ", " + Text(e[1]) + ", " +
                                 Text(e[2]) + ", " + Text(e[3]) + ") which " +
                                 std::to_string(which) + (fix ? " fixed" : "");
          DistPtr v = Make(index, p);
          v->CalcError(kUntouched);
          const int solved = v->CalculateParameters(e[0], e[1], e[2], e[3], which, fix);
          if (solved != 1) {
            EXPECT_EQ(solved, 0) << at;
            Succeeded(v.get(), at);
            const Params now{v->P1(), v->P2(), v->P3(), v->P4()};
            EXPECT_EQ(std::memcmp(now.data(), p.data(), sizeof now), 0)
                << at << " changed the parameters to " << Describe(index, now);
            continue;
          }
          const Params now{v->P1(), v->P2(), v->P3(), v->P4()};
          for (int k = 0; k < n; ++k) {
            EXPECT_TRUE(std::isfinite(now[static_cast<std::size_t>(k)]))
                << at << " gave " << Describe(index, now);
          }
          // The new parameters describe a member of the family: the viewer
          // gets its moments instead of a refusal.
          double check[4];
          v->CalcError(kUntouched);
          const int known = v->CalculateMoments(&check[0], &check[1], &check[2], &check[3]);
          EXPECT_TRUE(known == 1 || v->CalcError() != kUntouched)
              << at << " gave the refused " << Describe(index, now);
          ExpectUpdatedMoments(v.get(), e, which, fix, at);
        }
      }
    }
    // The moments that follow an edit, straight on the hostile parameters.
    for (int which = 1; which <= 4; ++which) {
      ExpectUpdatedMoments(d.get(), {1, 1, 1, 1}, which, false, where);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, FamilyViewer, ::testing::ValuesIn(AllFamilies()),
                         FamilyName);

}  // namespace
