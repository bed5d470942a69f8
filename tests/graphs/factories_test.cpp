// The handshake, the module handle and the factories.
#include <typeinfo>

#include "graphs_support.h"
#include "tests/support/recording_surface.h"
#include "tests/support/failing_heap.h"

namespace {

using GraphFactories = GraphLibraryTest;

// Every factory's answer: true when it made something (which is then freed).
struct Answers {
  bool supported, graph, graphList, wingraph, datagraph, datagraphList, holder, scale;
};

// Each object goes back to its destroy function before the next factory is asked, so a round
// leaves nothing behind when the library is open. When it is closed the pointers are null and the
// destroy calls receive null. The settings are a local that outlives the graph made with them.
Answers AskEveryFactory() {
  wingraph settings;
  Answers a{};
  a.supported = GraphSupported(0);
  Graph* g = CreateGraph(1, nullptr, &settings);
  a.graph = g != nullptr;
  DestroyGraph(g);
  GraphList* gl = CreateGraphList();
  a.graphList = gl != nullptr;
  DestroyGraphList(gl);
  wingraph* w = CreateWingraph();
  a.wingraph = w != nullptr;
  DestroyWingraph(w);
  datagraph* d = CreateDatagraph(-1);
  a.datagraph = d != nullptr;
  DestroyDatagraph(d);
  DatagraphList* dl = CreateDatagraphList();
  a.datagraphList = dl != nullptr;
  DestroyDatagraphList(dl);
  GraphHolder* h = CreateGraphHolder();
  a.holder = h != nullptr;
  DestroyGraphHolder(h);
  graphScale* s = CreateGraphScale(0, 1);
  a.scale = s != nullptr;
  DestroyGraphScale(s);
  return a;
}

// One expected value serves all eight answers, because the handshake opens or closes everything
// together. A single factory that ignored it would fail here on its own line.
void ExpectAll(const Answers& a, bool made) {
  EXPECT_EQ(a.supported, made);
  EXPECT_EQ(a.graph, made);
  EXPECT_EQ(a.graphList, made);
  EXPECT_EQ(a.wingraph, made);
  EXPECT_EQ(a.datagraph, made);
  EXPECT_EQ(a.datagraphList, made);
  EXPECT_EQ(a.holder, made);
  EXPECT_EQ(a.scale, made);
}

// Asked while the test program starts, before any handshake.
const Answers kBeforeHandshake = AskEveryFactory();

// A plain TEST, not the fixture, since the fixture's SetUp would open the library before the first
// check.
TEST(GraphHandshake, FactoriesAnswerNothingUntilOpenedAndAfterAWrongIdentifier) {
  // These answers were taken during static initialization, so tests that ran earlier and opened
  // the library cannot change them.
  ExpectAll(kBeforeHandshake, false);

  GUID wrong = kBrcgraphInterfaceId;
  // Flips only the lowest bit of the last byte, so a comparison that stopped short of the full
  // identifier would wrongly accept it.
  wrong.Data4[7] ^= 1;
  EXPECT_EQ(OpenBrcgraphInterface(wrong), 0);
  ExpectAll(AskEveryFactory(), false);

  EXPECT_EQ(OpenBrcgraphInterface(kBrcgraphInterfaceId), 1);
  ExpectAll(AskEveryFactory(), true);

  EXPECT_EQ(OpenBrcgraphInterface(wrong), 0) << "a later wrong identifier closes it again";
  ExpectAll(AskEveryFactory(), false);

  // While closed the destroy functions do nothing, even with an object.
  datagraph* kept = nullptr;
  ASSERT_EQ(OpenBrcgraphInterface(kBrcgraphInterfaceId), 1);
  kept = CreateDatagraph(3);
  ASSERT_EQ(OpenBrcgraphInterface(wrong), 0);
  DestroyDatagraph(kept);
  // Reading the id is valid only because the closed destroy call left the object alive.
  EXPECT_EQ(kept->id, 3);
  // Reopened so that the next destroy call really frees the object.
  ASSERT_EQ(OpenBrcgraphInterface(kBrcgraphInterfaceId), 1);
  DestroyDatagraph(kept);
}

TEST_F(GraphFactories, ModuleHandleHasNoTexts) {
  ASSERT_NE(g_hBrcgraphModule, nullptr);
  // Starts as "x" so that the empty string below shows the failed load wrote a terminator.
  char buf[16] = "x";
  EXPECT_EQ(LoadStringA(g_hBrcgraphModule, 1, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(GraphFactories, SupportedKindsAreZeroToNine) {
  for (int kind = 0; kind <= 9; ++kind) EXPECT_TRUE(GraphSupported(kind)) << kind;
  EXPECT_FALSE(GraphSupported(10));
  EXPECT_FALSE(GraphSupported(-1));
}

TEST_F(GraphFactories, EachKindMakesItsClass) {
  wingraph settings;
  RecordingSurface window(400, 240);
  // Indexed by kind, so the order is part of the check: entry 5 is probgraph, the class
  // CreateGraph(5, ...) must make.
  const std::type_info* kClasses[] = {
      &typeid(Graph),      &typeid(scattergraph), &typeid(histograph), &typeid(diffgraph),
      &typeid(pointgraph), &typeid(probgraph),    &typeid(multigraph), &typeid(distgraph),
      &typeid(deltagraph), &typeid(boxplot)};
  for (int kind = 0; kind <= 9; ++kind) {
    Graph* g = CreateGraph(kind, &window, &settings);
    ASSERT_NE(g, nullptr) << kind;
    // Compares the exact dynamic type; a class derived from the expected one would not pass.
    EXPECT_EQ(typeid(*g), *kClasses[kind]) << kind;
    EXPECT_EQ(g->GetWindow(), &window);
    EXPECT_EQ(g->GetWingraph(), &settings);
    EXPECT_EQ(g->GetIndex(), 0);
    EXPECT_TRUE(g->datagraphList->Empty());
    EXPECT_EQ(g->colorSlots->Count(), 0);
    DestroyGraph(g);
  }
  EXPECT_EQ(CreateGraph(10, &window, &settings), nullptr);
  EXPECT_EQ(CreateGraph(-1, &window, &settings), nullptr);
}

TEST_F(GraphFactories, WithoutSettingsAGraphIsPlainAndWindowless) {
  RecordingSurface window(400, 240);
  // With settings, kind 5 would give a probgraph; null settings override both the kind and the
  // window passed in.
  Graph* g = CreateGraph(5, &window, nullptr);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(typeid(*g), typeid(Graph));
  EXPECT_EQ(g->GetWindow(), nullptr);
  EXPECT_EQ(g->GetWingraph(), nullptr);
  DestroyGraph(g);
}

TEST_F(GraphFactories, ScaleIsMadeEvenForARefusedRange) {
  // Equal ends make a range of no width. The refusal shows in GoodData, not in a null pointer.
  graphScale* s = CreateGraphScale(3.0, 3.0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GoodData(), 0);
  DestroyGraphScale(s);
}

// The fixture has opened the library, so null itself is tested here and not the closed state.
TEST_F(GraphFactories, DestroyingNullDoesNothing) {
  DestroyGraph(nullptr);
  DestroyGraphList(nullptr);
  DestroyWingraph(nullptr);
  DestroyDatagraph(nullptr);
  DestroyDatagraphList(nullptr);
  DestroyGraphHolder(nullptr);
  DestroyGraphScale(nullptr);
}

TEST_F(GraphFactories, ExhaustedHeapGivesNull) {
  wingraph settings;
  // A graph takes three blocks (itself, its list, its colour set and the
  // set's words): each failure gives null, and nothing leaks.
  for (long n = 1; n <= 4; ++n) {
    // Scoped to one pass, so each n starts with a fresh count.
    failing_heap::Scope fail(n);
    EXPECT_EQ(CreateGraph(2, nullptr, &settings), nullptr) << n;
  }
  {
    failing_heap::Scope fail(1);
    EXPECT_EQ(CreateWingraph(), nullptr);
  }
  {
    failing_heap::Scope fail(1);
    EXPECT_EQ(CreateDatagraph(0), nullptr);
  }
  {
    failing_heap::Scope fail(1);
    EXPECT_EQ(CreateDatagraphList(), nullptr);
  }
  {
    failing_heap::Scope fail(1);
    EXPECT_EQ(CreateGraphList(), nullptr);
  }
  {
    failing_heap::Scope fail(1);
    EXPECT_EQ(CreateGraphHolder(), nullptr);
  }
  {
    failing_heap::Scope fail(1);
    EXPECT_EQ(CreateGraphScale(0, 1), nullptr);
  }
}

}  // namespace
