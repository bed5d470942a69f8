// The owning list of distributions.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "distributions/continuous/dist_normal.h"
#include "support.h"

namespace {

// Lets a unique_ptr return the list through DestroyDistributionList, the counterpart of
// CreateDistributionList, instead of a plain delete.
struct ListDeleter {
  void operator()(DistributionList* l) const { DestroyDistributionList(l); }
};
using ListPtr = std::unique_ptr<DistributionList, ListDeleter>;

// Walks the list in order: Next(nullptr) gives the first member, and Next of the last gives null,
// which ends the loop.
std::vector<int> Indices(const DistributionList& list) {
  std::vector<int> out;
  for (Distribution* d = list.Next(nullptr); d != nullptr; d = list.Next(d)) {
    out.push_back(d->Index());
  }
  return out;
}

// The same walk, keeping the pointers so that tests can compare identity. The list still owns the
// objects, so the pointers are valid only while it keeps them.
std::vector<Distribution*> Members(const DistributionList& list) {
  std::vector<Distribution*> out;
  for (Distribution* d = list.Next(nullptr); d != nullptr; d = list.Next(d)) out.push_back(d);
  return out;
}

// Builds a list in the given order; the list takes ownership of each object. The library must be
// open, since both creators answer null while it is closed.
ListPtr ListOf(const std::vector<int>& indices) {
  ListPtr list(CreateDistributionList());
  for (int i : indices) list->Add(CreateDistribution(i));
  return list;
}

TEST(DistributionList, EmptyList) {
  ListPtr list(CreateDistributionList());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Next(nullptr), nullptr);
  EXPECT_TRUE(list->Empty());
  EXPECT_EQ(list->Count(), 0);
  EXPECT_FALSE(list->Delete(13));
  EXPECT_TRUE(list->Absent(13));
  EXPECT_EQ(list->GetDistribution(13), nullptr);
  ListPtr other(CreateDistributionList());
  EXPECT_TRUE(*list == *other);
  // Adding null is ignored, so the count stays 0.
  list->Add(nullptr);
  EXPECT_EQ(list->Count(), 0);
}

// The rows remove the head, a middle member, the tail and an index that is not there, the cases in
// which relinking a chain differs.
TEST(DistributionList, DeleteKeepsTheOrderOfTheOthers) {
  const struct {
    int removed;
    std::vector<int> left;
  } cases[] = {
      {13, {4, 20, 0}},
      {20, {13, 4, 0}},
      {0, {13, 4, 20}},
      {5, {13, 4, 20, 0}},
  };
  for (const auto& c : cases) {
    ListPtr list = ListOf({13, 4, 20, 0});
    // 5 is the one index missing from the list, so it is the one Delete that must answer false.
    EXPECT_EQ(list->Delete(c.removed), c.removed != 5);
    EXPECT_EQ(Indices(*list), c.left) << c.removed;
    EXPECT_EQ(list->Count(), static_cast<int>(c.left.size()));
    EXPECT_EQ(list->Absent(c.removed), true);
  }
}

// Lookup and deletion both take the earliest match, so deleting 13 once uncovers the second
// Normal.
TEST(DistributionList, SameIndexTwiceActsOnTheFirstInOrder) {
  ListPtr list(CreateDistributionList());
  Distribution* first = CreateDistribution(kDistNormal);
  Distribution* second = CreateDistribution(kDistNormal);
  list->Add(first);
  list->Add(CreateDistribution(kDistExponential));
  list->Add(second);
  EXPECT_EQ(list->GetDistribution(13), first);
  EXPECT_TRUE(list->Delete(13));
  EXPECT_EQ(list->GetDistribution(13), second);
  EXPECT_TRUE(list->Delete(13));
  EXPECT_TRUE(list->Absent(13));
  EXPECT_EQ(Indices(*list), std::vector<int>{4});
  // Adding an object that is already a member would make a cycle: ignored.
  Distribution* only = list->Next(nullptr);
  list->Add(only);
  EXPECT_EQ(list->Count(), 1);
  // A member linked to itself would answer itself here, and a walk would never end.
  EXPECT_EQ(list->Next(only), nullptr);
}

TEST(DistributionList, DeepCopyMakesNewObjects) {
  ListPtr source = ListOf({13, 4, 17});
  Distribution* normal = source->GetDistribution(13);
  normal->P1(10.5);
  normal->P2(2.25);
  // State beyond the parameters is set too, so that a copy that recreated only type and parameters
  // would fail.
  normal->EstimateDone(true);
  normal->Chisquared(4.5);
  source->GetDistribution(17)->CalcError(232);

  // By the copy constructor and by assignment (over existing members).
  DistributionList constructed(*source);
  // Starts with other members, so the assignment has to drop them before it takes over the three
  // of the source.
  ListPtr assigned = ListOf({0, 1});
  *assigned = *source;
  for (DistributionList* copy : {&constructed, assigned.get()}) {
    EXPECT_EQ(Indices(*copy), (std::vector<int>{13, 4, 17}));
    EXPECT_EQ(copy->Count(), 3);
    // Equality here goes by identity, not value: a faithful copy still compares unequal to its
    // source.
    EXPECT_FALSE(*copy == *source);
    std::vector<Distribution*> a = Members(*copy);
    std::vector<Distribution*> b = Members(*source);
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_NE(a[i], b[i]);
      EXPECT_FALSE(*a[i] == *b[i]);
    }
    Distribution* n = copy->GetDistribution(13);
    EXPECT_EQ(n->P1(), 10.5);
    EXPECT_EQ(n->P2(), 2.25);
    EXPECT_TRUE(n->EstimateDone());
    EXPECT_EQ(n->Chisquared(), 4.5);
    EXPECT_EQ(copy->GetDistribution(17)->CalcError(), 232);
    char name[32];
    EXPECT_STREQ(n->Name(name, sizeof name), "Normal");
  }
  // The source is untouched.
  EXPECT_EQ(Indices(*source), (std::vector<int>{13, 4, 17}));

  // Self-assignment keeps the same objects; an empty source empties.
  std::vector<Distribution*> before = Members(*source);
  *source = *source;
  // Compares pointers: emptying the list before copying would lose the members or replace them
  // with new objects.
  EXPECT_EQ(Members(*source), before);
  ListPtr empty(CreateDistributionList());
  *assigned = *empty;
  EXPECT_TRUE(assigned->Empty());
  EXPECT_EQ(assigned->Count(), 0);
}

TEST(DistributionList, DestroyingFreesEachMemberOnce) {
  // The counter is shared by all Probe objects, so it is reset before each count.
  Probe::destroyed = 0;
  {
    ListPtr list(CreateDistributionList());
    list->Add(new Probe);
    list->Add(new Probe);
    list->Add(new Probe);
    // Probe answers to the Uniform index. This destroys one object at once, and the end of the
    // block destroys the other two, giving 3.
    EXPECT_TRUE(list->Delete(kDistUniform));
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(list->Count(), 2);
  }
  EXPECT_EQ(Probe::destroyed, 3);

  Probe::destroyed = 0;
  ListPtr list(CreateDistributionList());
  list->Add(new Probe);
  list->Add(new Probe);
  list->Clear();
  EXPECT_EQ(Probe::destroyed, 2);
  EXPECT_TRUE(list->Empty());
  EXPECT_EQ(list->Count(), 0);
}

TEST(DistributionList, ACopiedObjectStartsOutsideAnyList) {
  ListPtr a = ListOf({13, 4});
  // The factory makes a DistNormal for 13; the concrete type is needed to call its copy
  // constructor below.
  auto* listed = static_cast<DistNormal*>(a->GetDistribution(13));
  listed->P1(3);
  auto* copy = new DistNormal(*listed);
  EXPECT_EQ(copy->P1(), 3);
  ListPtr b(CreateDistributionList());
  // Had the copy kept its link to the Exponential in a, that object would turn up in b and belong
  // to two lists.
  b->Add(copy);
  b->Add(CreateDistribution(kDistWeibull));
  EXPECT_EQ(Indices(*a), (std::vector<int>{13, 4}));
  EXPECT_EQ(Indices(*b), (std::vector<int>{13, 20}));
}

// The factory answers null while the library is closed, so the copy must come out empty, with
// neither null members nor a wrong count.
TEST(DistributionList, CopyWhileTheLibraryIsClosedLeavesNoHoles) {
  ListPtr source = ListOf({13, 4});
  const GUID wrong = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  // Closed only after the source is built, and opened again before the checks, so that a failure
  // cannot leave the library closed for later tests.
  OpenBrcdistInterface(wrong);
  DistributionList copy(*source);
  OpenBrcdistInterface(kBrcdistInterfaceId);
  EXPECT_TRUE(copy.Empty());
  EXPECT_EQ(copy.Count(), 0);
}

}  // namespace
