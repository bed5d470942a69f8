// The statistics document's steps from the histograms to the ranking, run
// on a sample of each family with the five families as candidates: the
// family that made the data comes out on top, or next to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "support.h"

namespace {

struct Source {
  const char* what;
  int index;
  double p1, p2;
};

TEST(Pipeline, RanksTheTrueFamilyOnTop) {
  const Source sources[] = {
      {"Normal", kDistNormal, 10.0, 2.5},    {"Uniform", kDistUniform, 2.0, 7.0},
      {"Laplace", kDistLaplace, -3.0, 1.5},  {"Pareto", kDistPareto, 1.5, 3.0},
      {"Rayleigh", kDistRayleigh, 5.0, 2.0},
  };
  const int candidates[] = {kDistNormal, kDistUniform, kDistLaplace, kDistPareto, kDistRayleigh};
  constexpr int kCount = 500;
  for (const Source& s : sources) {
    SCOPED_TRACE(s.what);
    DistPtr source = NewDist(s.index, s.p1, s.p2);
    RannumPtr gen(CreateRannum(0));
    std::vector<double> sample(kCount);
    ASSERT_EQ(source->Variates(sample.data(), kCount, gen.get(), 11), 1);
    DocPtr doc = NewDoc(sample);
    for (int index : candidates) {
      doc->momentList->Add(CreateDistribution(index));
      doc->mleList->Add(CreateDistribution(index));
    }
    doc->Chi2Test(true);
    doc->KsTest(true);
    doc->AdTest(true);
    for (int step : {kCalcHistograms, kCalcMoments, kCalcMle, kCalcGof, kCalcRankwise}) {
      doc->Calculate(step);
    }
    ASSERT_TRUE(doc->IsState(kStateGof | kStateRankwise)) << doc->CalculationState();

    // The ranks order the candidates (a Pareto law cannot be fitted to
    // data below 0, and stays unranked).
    std::vector<std::pair<double, int>> ranks;
    for (Distribution* e = doc->gofList->Next(nullptr); e != nullptr; e = doc->gofList->Next(e)) {
      ranks.emplace_back(e->Rank(), e->Index());
    }
    ASSERT_EQ(ranks.size(), 5u);
    std::sort(ranks.rbegin(), ranks.rend());
    std::string order;
    for (const auto& [rank, index] : ranks) order += std::to_string(index) + ":" + std::to_string(rank) + " ";
    const bool onTop = ranks[0].second == s.index || ranks[1].second == s.index;
    EXPECT_TRUE(onTop) << order;
    // The true family's own fit is close to the law that made the data.
    Distribution* fitted = doc->gofList->GetDistribution(s.index);
    ASSERT_NE(fitted, nullptr);
    EXPECT_TRUE(fitted->EstimateDone()) << fitted->CalcError();
    EXPECT_GT(fitted->Kspvalue(), 0.001);
  }
}

}  // namespace
