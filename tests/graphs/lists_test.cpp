// The series and graph lists.
#include <cstring>
#include <typeinfo>

#include "graphs_support.h"
#include "tests/support/failing_heap.h"

namespace {

using GraphLists = GraphLibraryTest;

// Builds a series that keeps only the pointers x and y, so the arrays must outlive every use of
// it; y may be null. strcpy does no bounds check, so the name must fit the field with its closing
// zero.
datagraph* Series(int id, double* x, double* y, int count, const char* name) {
  datagraph* d = CreateDatagraph(id);
  d->x = x;
  d->y = y;
  d->count = count;
  std::strcpy(d->name, name);
  return d;
}

TEST_F(GraphLists, AddKeepsOrderAndWalksFromTheHead) {
  DatagraphList list;
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.Absent(-1)) << "an empty list has no series";
  // Next(nullptr) answers the head, so on an empty list it gives null and a walk such as the one
  // below runs no step.
  EXPECT_EQ(list.Next(nullptr), nullptr);
  const int ids[] = {-1, 13, 6};
  for (int id : ids) list.Add(CreateDatagraph(id));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_FALSE(list.Empty());
  // i picks the expected id and counts the steps, so the check after the loop catches a walk that
  // ends early.
  int i = 0;
  for (datagraph* d = list.Next(nullptr); d != nullptr; d = list.Next(d)) {
    EXPECT_EQ(d->id, ids[i++]);
  }
  EXPECT_EQ(i, 3);
  EXPECT_FALSE(list.Absent(13));
  EXPECT_TRUE(list.Absent(0));
  EXPECT_EQ(list.GetDatagraph(6)->id, 6);
  EXPECT_EQ(list.GetDatagraph(7), nullptr);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Next(nullptr), nullptr);
}

// With ids -1, 4, -1 the first Delete(-1) takes the head and leaves 4, -1. As both outer series
// share an id, only the pointers can show which of them went.
TEST_F(GraphLists, DeleteRemovesOnlyTheFirstMatch) {
  DatagraphList list;
  datagraph* first = CreateDatagraph(-1);
  datagraph* fit = CreateDatagraph(4);
  datagraph* second = CreateDatagraph(-1);
  list.Add(first);
  list.Add(fit);
  list.Add(second);
  EXPECT_TRUE(list.Delete(-1));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Next(nullptr), fit);
  EXPECT_EQ(list.Next(fit), second);
  EXPECT_EQ(list.GetDatagraph(-1), second);
  EXPECT_FALSE(list.Delete(9)) << "an absent id changes nothing";
  EXPECT_EQ(list.Count(), 2);
  // This time the match is the tail; deleting 4 afterwards removes the only series left.
  EXPECT_TRUE(list.Delete(-1));
  EXPECT_TRUE(list.Delete(4));
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(list.Delete(4));
}

TEST_F(GraphLists, CopyHoldsEqualSeriesSharingTheArrays) {
  double x[3] = {1, 2, 3}, y[3] = {0.1, 0.2, 0.3}, z[2] = {5, 6};
  DatagraphList list;
  list.Add(Series(-1, x, y, 3, "Input"));
  list.Add(Series(13, x, z, 2, "Normal"));
  list.Add(Series(20, z, nullptr, 2, "Weibull"));

  DatagraphList copy(list);
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_TRUE(copy == list);
  // The loop runs while either list still has a series, so lists of unequal length stop at the
  // assertion instead of ending unnoticed or reading through null.
  for (datagraph *a = list.Next(nullptr), *b = copy.Next(nullptr); a != nullptr || b != nullptr;
       a = list.Next(a), b = copy.Next(b)) {
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_NE(a, b) << "each series is copied";
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(a->x, b->x);
    EXPECT_EQ(a->y, b->y);
    EXPECT_STREQ(a->name, b->name);
  }

  DatagraphList assigned;
  // The target already holds a series with id 2. Assignment has to drop it: the count afterwards
  // is 3, not 4.
  assigned.Add(CreateDatagraph(2));
  assigned = list;
  EXPECT_TRUE(assigned == list);
  EXPECT_EQ(assigned.Count(), 3);

  EXPECT_TRUE(DatagraphList() == DatagraphList());
  EXPECT_FALSE(DatagraphList() == list);
  copy.Delete(20);
  EXPECT_FALSE(copy == list) << "a shorter list differs";
  // This brings the count back to 3, so the lists now differ only in the first letter of one name:
  // the comparison heeds case.
  copy.Add(Series(20, z, nullptr, 2, "weibull"));
  EXPECT_FALSE(copy == list) << "a different name differs";
}

TEST_F(GraphLists, CopyOnAnExhaustedHeapHoldsWhatItCopied) {
  DatagraphList list;
  for (int id = 0; id < 3; ++id) list.Add(CreateDatagraph(id));
  // The sources are made before the scope begins, so the failure can only hit the copying. Series
  // 0 is copied, series 1 fails, and series 2 is not tried or kept: the copy ends as a valid list
  // of one.
  failing_heap::Scope fail(2);  // the second series copy
  DatagraphList copy(list);
  EXPECT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.Next(nullptr)->id, 0);
  EXPECT_FALSE(copy == list);
}

TEST_F(GraphLists, GraphListCopiesArePlainGraphsEqualToTheirSources) {
  // Graphs point to their settings and copies share that pointer. Declared first, the two records
  // are destroyed last and outlive both lists.
  wingraph settingsA, settingsB;
  GraphList list;
  Graph* hist = CreateGraph(2, nullptr, &settingsA);
  Graph* scat = CreateGraph(1, nullptr, &settingsB);
  // The list finds graphs by this index, and hist keeps 0. Without a different number here
  // GetGraph(1) below would find nothing.
  scat->index = 1;
  hist->datagraphList->Add(CreateDatagraph(-1));
  list.Add(hist);
  list.Add(scat);

  GraphList copy(list);
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_TRUE(copy == list);
  Graph* c0 = copy.Next(nullptr);
  Graph* c1 = copy.Next(c0);
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(typeid(*c0), typeid(Graph));
  EXPECT_EQ(typeid(*c1), typeid(Graph));
  EXPECT_TRUE(*c0 == *hist);
  EXPECT_TRUE(*c1 == *scat);
  EXPECT_EQ(c0->GetWingraph(), &settingsA);
  EXPECT_EQ(c0->GetWindow(), nullptr);
  EXPECT_EQ(c0->datagraphList->Count(), 1);
  EXPECT_NE(c0->datagraphList->Next(nullptr), hist->datagraphList->Next(nullptr));

  EXPECT_EQ(list.GetGraph(1), scat);
  EXPECT_FALSE(list.Absent(0));
  hist->datagraphList->Clear();
  // The argument is the index, not the position: scat moves up to the head, yet index 0 is absent
  // afterwards.
  EXPECT_TRUE(list.Delete(0));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.Absent(0));
  // Destroying a graph leaves its series to the caller: clear them first.
  for (Graph* g = copy.Next(nullptr); g != nullptr; g = copy.Next(g)) g->datagraphList->Clear();
  copy.Clear();
  EXPECT_TRUE(copy.Empty());
}

}  // namespace
