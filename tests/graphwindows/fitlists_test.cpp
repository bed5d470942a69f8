// The fit lists of the fitted graph windows: the available list from an
// estimate list (unfitted members marked), both kept in order without
// regard to case and searched by prefix; curves added with the next palette
// colour and removed only when their name gives a distribution with a curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/graphwindows/fitlists.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "graphs/brcgraph.h"

namespace {

struct ListDeleter {
  void operator()(DistributionList* list) const { DestroyDistributionList(list); }
};

// A list of the named families, the first `fitted` of them fitted.
std::unique_ptr<DistributionList, ListDeleter> MakeList(const std::vector<std::string>& names, std::size_t fitted) {
  std::unique_ptr<DistributionList, ListDeleter> list(CreateDistributionList());
  for (std::size_t i = 0; i < names.size(); ++i) {
    Distribution* d = CreateDistribution(DistributionIndex(names[i].c_str()));
    d->EstimateDone(i < fitted);
    list->Add(d);
  }
  return list;
}

TEST(FitLists, AvailableEntriesAreSortedAndUnfittedOnesMarked) {
  auto list = MakeList({"Weibull", "Gamma", "Beta", "Normal"}, 2);
  FitLists lists;
  EXPECT_EQ(lists.FillAvailable(list.get()), DistributionIndex("Weibull"));
  EXPECT_EQ(lists.Available(), (std::vector<std::string>{"Beta [no fit]", "Gamma", "Normal [no fit]", "Weibull"}));
  // A prefix search without regard to case: "normal" finds the marked entry.
  EXPECT_EQ(lists.FindAvailable("normal"), 2);
  EXPECT_EQ(lists.FindAvailable("Lognormal"), -1);
  EXPECT_EQ(DistributionIndex("Normal [no fit]"), -1);

  EXPECT_EQ(lists.AddShown("Weibull"), 0);
  EXPECT_EQ(lists.AddShown("beta"), 0);
  EXPECT_EQ(lists.AddShown("Gamma"), 1);
  EXPECT_EQ(lists.AddShown("GAMMA"), 1);  // already there
  EXPECT_EQ(lists.Shown(), (std::vector<std::string>{"beta", "Gamma", "Weibull"}));
  lists.RemoveShown(1);
  lists.RemoveShown(7);
  EXPECT_EQ(lists.Shown(), (std::vector<std::string>{"beta", "Weibull"}));

  // Nothing fitted: no first member.
  auto none = MakeList({"Gamma"}, 0);
  EXPECT_EQ(lists.FillAvailable(none.get()), -1);
  EXPECT_EQ(lists.FillAvailable(nullptr), -1);
  EXPECT_TRUE(lists.Available().empty());
}

// Each curve takes the first free colour from its distribution's own
// palette place on (Gamma black, Beta green), a colour freed goes to the
// next curve that looks for it.
TEST(FitLists, CurvesTakeTheNextColourAndOnlyNamedCurvesAreRemoved) {
  wingraph settings;
  Graph* graph = CreateGraph(6, nullptr, &settings);
  ASSERT_NE(graph, nullptr);
  const Profile none(nullptr, false);
  const GraphSet defaults(&none);
  datagraph* input = CreateDatagraph(-1);
  graph->datagraphList->Add(input);
  const int gamma = DistributionIndex("Gamma");
  const int beta = DistributionIndex("Beta");
  datagraph* first = AddFitSeries(*graph, defaults, gamma, 5, 1, 0);
  datagraph* second = AddFitSeries(*graph, defaults, beta, 5, 1, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->color, PaletteColor(13));
  EXPECT_EQ(second->color, PaletteColor(2));
  EXPECT_EQ(first->drawStyle, 5);
  EXPECT_EQ(first->graphType, 1);
  EXPECT_EQ(first->freqType, 0);
  EXPECT_EQ(graph->datagraphList->Count(), 3);

  // A marked name, a name of no distribution and a distribution without a
  // curve remove nothing, least of all the input series (id -1).
  EXPECT_FALSE(RemoveFitSeries(*graph, "Gamma [no fit]"));
  EXPECT_FALSE(RemoveFitSeries(*graph, "no such family"));
  EXPECT_FALSE(RemoveFitSeries(*graph, "Weibull"));
  EXPECT_EQ(graph->datagraphList->Count(), 3);
  EXPECT_TRUE(RemoveFitSeries(*graph, "Gamma"));
  EXPECT_EQ(graph->datagraphList->Count(), 2);
  EXPECT_TRUE(graph->datagraphList->Absent(gamma));
  // Its colour is free again for the next curve.
  datagraph* third = AddFitSeries(*graph, defaults, gamma, 1, 0, 1);
  EXPECT_EQ(third->color, PaletteColor(13));
  graph->datagraphList->Clear();
  DestroyGraph(graph);
}

// The families look for their colours at 17 palette places in turn, so two
// families 17 catalogue places apart (Erlang and Weibull among them) look
// at the same place first: the curve shown second, and either of the two
// when the curves are given their colours anew, takes the next free colour,
// never the one the other wears.
TEST(FitLists, FamiliesThatLookAtOnePalettePlaceWearTwoColours) {
  constexpr int kApart = 17;
  ASSERT_EQ(kDistWeibull - kDistErlang, kApart);
  const Profile none(nullptr, false);
  const GraphSet defaults(&none);
  for (int first = 0; first + kApart < kDistributionCount; ++first) {
    const int second = first + kApart;
    SCOPED_TRACE(FitLists::NameOf(first) + " and " + FitLists::NameOf(second));
    wingraph settings;
    Graph* graph = CreateGraph(6, nullptr, &settings);
    ASSERT_NE(graph, nullptr);
    datagraph* input = CreateDatagraph(-1);
    input->color = PaletteColor(0);
    graph->datagraphList->Add(input);
    graph->SetColor(nullptr, input->color);
    datagraph* a = AddFitSeries(*graph, defaults, first, 1, 0, 0);
    datagraph* b = AddFitSeries(*graph, defaults, second, 1, 0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->color, b->color) << "as shown one after the other";
    GiveFitColoursAnew(*graph, nullptr);
    EXPECT_NE(a->color, b->color) << "given their colours anew";
    for (const datagraph* fit : {a, b}) EXPECT_NE(fit->color, input->color);
    graph->datagraphList->Clear();
    DestroyGraph(graph);
  }
}

// A reopened window's first curve takes the look its snapshot keeps for the
// first curve, whichever fit it shows: the colour (with its palette slot),
// the draw style and, beside an input series, the graph and frequency type.
TEST(FitLists, TheFirstCurveTakesTheLookTheSnapshotKeepsForIt) {
  wingraph settings;
  Graph* graph = CreateGraph(6, nullptr, &settings);
  ASSERT_NE(graph, nullptr);
  const Profile none(nullptr, false);
  const GraphSet defaults(&none);
  GraphHolder snapshot;
  snapshot.color = PaletteColor(5);
  snapshot.drawStyle = 0;
  snapshot.graphType = 2;
  snapshot.freqType = 0;
  snapshot.fitColor = PaletteColor(3);
  snapshot.fitDrawStyle = 2;
  std::strcpy(snapshot.fitName, "kept");

  datagraph* fit = AddFitSeries(*graph, defaults, DistributionIndex("Gamma"), 1, 0, 1);
  ASSERT_NE(fit, nullptr);
  ASSERT_EQ(fit->color, PaletteColor(13));
  const bool shade = fit->barshade;
  snapshot.barshade = !shade;
  TakeFirstFitLook(*graph, snapshot, *fit, true);
  EXPECT_EQ(fit->color, PaletteColor(3));
  EXPECT_EQ(fit->drawStyle, 2);
  EXPECT_EQ(fit->graphType, 2);
  EXPECT_EQ(fit->freqType, 0);
  EXPECT_STREQ(fit->name, "kept");
  EXPECT_EQ(fit->barshade, shade);
  // Its old slot is free again, the snapshot's taken.
  EXPECT_EQ(TakeFreeFitColour(*graph, DistributionIndex("Gamma")), PaletteColor(13));
  EXPECT_EQ(graph->NextColor(nullptr), PaletteColor(0));
  EXPECT_EQ(graph->NextColor(nullptr), PaletteColor(1));
  EXPECT_EQ(graph->NextColor(nullptr), PaletteColor(2));
  EXPECT_EQ(graph->NextColor(nullptr), PaletteColor(4));

  // Without an input series the snapshot's series style is the curve's.
  TakeFirstFitLook(*graph, snapshot, *fit, false);
  EXPECT_EQ(fit->color, PaletteColor(5));
  EXPECT_EQ(fit->drawStyle, 0);
  EXPECT_EQ(fit->barshade, !shade);
  EXPECT_EQ(fit->id, DistributionIndex("Gamma"));
  EXPECT_EQ(graph->NextColor(nullptr), PaletteColor(3));
  graph->datagraphList->Clear();
  DestroyGraph(graph);
}

// The colours of the curves beside the input series and the curve that
// wears the kept look follow from the distributions shown when each looks
// for its colour at a palette place of its own: two graphs given the same
// fits in opposite orders end with the same colour on each curve, no
// colour worn twice, the kept and input colours untouched.
TEST(FitLists, FitColoursFollowTheDistributionsShownNotTheOrderAdded) {
  const Profile none(nullptr, false);
  const GraphSet defaults(&none);
  const std::vector<int> fits = {kDistNormal, kDistBeta, kDistWeibull, kDistLoglogistic, kDistLognormal};
  auto build = [&](bool reversed) {
    wingraph settings;
    Graph* graph = CreateGraph(6, nullptr, &settings);
    EXPECT_NE(graph, nullptr);
    std::map<int, COLORREF> colours;
    if (graph == nullptr) return colours;
    datagraph* input = CreateDatagraph(-1);
    input->color = PaletteColor(0);
    graph->datagraphList->Add(input);
    datagraph* kept = AddFitSeries(*graph, defaults, kDistGamma, 1, 0, 0);
    kept->color = PaletteColor(2);  // a colour of the user's choosing
    ArrangeFitColours(*graph, kept);
    std::vector<int> order = fits;
    if (reversed) std::reverse(order.begin(), order.end());
    for (int index : order) {
      AddFitSeries(*graph, defaults, index, 1, 0, 0);
      ArrangeFitColours(*graph, kept);
    }
    for (datagraph* d = graph->datagraphList->Next(nullptr); d != nullptr; d = graph->datagraphList->Next(d)) {
      colours[d->id] = d->color;
    }
    graph->datagraphList->Clear();
    DestroyGraph(graph);
    return colours;
  };
  const std::map<int, COLORREF> forward = build(false);
  const std::map<int, COLORREF> backward = build(true);
  ASSERT_EQ(forward.size(), fits.size() + 2);
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(forward.at(-1), PaletteColor(0));
  EXPECT_EQ(forward.at(kDistGamma), PaletteColor(2));
  std::set<COLORREF> worn;
  for (const auto& [id, colour] : forward) EXPECT_TRUE(worn.insert(colour).second) << "id " << id;
}

// Two fits that look for their colour at one palette place: the curve
// shown first keeps its colour when the other comes, when the other goes
// and when the kept curve takes another look; the newcomer takes the next
// free colour.
TEST(FitLists, ACurveShownKeepsItsColourWhenAnotherComesOrGoes) {
  const Profile none(nullptr, false);
  const GraphSet defaults(&none);
  wingraph settings;
  Graph* graph = CreateGraph(6, nullptr, &settings);
  ASSERT_NE(graph, nullptr);
  datagraph* kept = AddFitSeries(*graph, defaults, kDistLognormal, 1, 0, 0);
  ASSERT_NE(kept, nullptr);
  datagraph* johnson = AddFitSeries(*graph, defaults, kDistJohnsonSU, 1, 0, 0);
  ArrangeFitColours(*graph, kept);
  const COLORREF johnsonColour = johnson->color;
  datagraph* gamma = AddFitSeries(*graph, defaults, kDistGamma, 1, 0, 0);
  ArrangeFitColours(*graph, kept);
  EXPECT_EQ(johnson->color, johnsonColour);
  EXPECT_NE(gamma->color, johnsonColour);
  EXPECT_NE(gamma->color, kept->color);
  const COLORREF gammaColour = gamma->color;
  // Johnson SU goes and comes back: Gamma keeps its colour.
  ASSERT_TRUE(RemoveFitSeries(*graph, "Johnson SU"));
  ArrangeFitColours(*graph, kept);
  EXPECT_EQ(gamma->color, gammaColour);
  johnson = AddFitSeries(*graph, defaults, kDistJohnsonSU, 1, 0, 0);
  ArrangeFitColours(*graph, kept);
  EXPECT_EQ(gamma->color, gammaColour);
  EXPECT_NE(johnson->color, gammaColour);
  EXPECT_NE(johnson->color, kept->color);
  // The kept curve takes Gamma's colour: Gamma, the one that wore it, alone
  // takes another; Johnson SU keeps its own.
  const COLORREF johnsonNow = johnson->color;
  graph->ReleaseColor(nullptr, kept->color);
  kept->color = gammaColour;
  ArrangeFitColours(*graph, kept);
  EXPECT_EQ(johnson->color, johnsonNow);
  EXPECT_NE(gamma->color, gammaColour);
  EXPECT_NE(gamma->color, johnsonNow);
  graph->datagraphList->Clear();
  DestroyGraph(graph);
}

// The curve of a distribution moves to the first fitted curve's place:
// after the input series, or to the head in a graph of fits alone.
TEST(FitLists, ACurveMovesToTheFirstFitsPlace) {
  wingraph settings;
  Graph* graph = CreateGraph(6, nullptr, &settings);
  ASSERT_NE(graph, nullptr);
  for (int id : {-1, 4, 9, 2}) graph->datagraphList->Add(CreateDatagraph(id));
  auto ids = [&] {
    std::vector<int> out;
    for (datagraph* d = graph->datagraphList->Next(nullptr); d != nullptr; d = graph->datagraphList->Next(d)) {
      out.push_back(d->id);
    }
    return out;
  };
  EXPECT_TRUE(MoveToFirstFit(*graph, 2, true));
  EXPECT_EQ(ids(), (std::vector<int>{-1, 2, 4, 9}));
  EXPECT_TRUE(MoveToFirstFit(*graph, 2, true));
  EXPECT_EQ(ids(), (std::vector<int>{-1, 2, 4, 9}));
  EXPECT_TRUE(MoveToFirstFit(*graph, 9, false));
  EXPECT_EQ(ids(), (std::vector<int>{9, -1, 2, 4}));
  EXPECT_FALSE(MoveToFirstFit(*graph, 7, true));
  EXPECT_EQ(graph->datagraphList->Count(), 4);
  graph->datagraphList->Clear();
  DestroyGraph(graph);
}

}  // namespace
