// The project document's own state: what a new project holds, its window
// slots, and the graph snapshots it owns.
#include <gtest/gtest.h>

#include "app/kit/settings.h"
#include "graphs/brcgraph.h"
#include "statistics/tallydoc.h"
#include "support.h"

namespace {

using K = WindowKind;

TEST(ProjectDocumentTest, ANewProjectHasItsFitSettingsInTheStatisticsDocument) {
  ScriptedDoc doc;
  ASSERT_NE(doc.GetTallyDoc(), nullptr);
  EXPECT_EQ(doc.GetSelectedDistribution(), -1);
  const FitSet& f = *doc.GetFitSet();
  tallyDoc& t = *doc.GetTallyDoc();
  // The statistics document's own defaults differ from the settings' for the
  // Kolmogorov-Smirnov test, so this shows the copy.
  EXPECT_EQ(t.KsTest(), f.m_bKsTest);
  EXPECT_TRUE(t.KsTest());
  EXPECT_EQ(t.Chi2Test(), f.m_bChi2Test);
  EXPECT_EQ(t.AdTest(), f.m_bAdTest);
  EXPECT_EQ(t.MleEstimatesUsed(), f.m_nInitialization == 1);
  EXPECT_EQ(t.FixedBoundUsed(), f.m_nFixedBound == 1);
  EXPECT_EQ(t.FitAccuracy(), f.m_dAccuracy);
  EXPECT_EQ(t.FitSignificance(), f.m_dSignificance);
  EXPECT_EQ(t.IntervalType(), f.m_nIntervalType);
  EXPECT_FALSE(doc.IsModified());
}

TEST(ProjectDocumentTest, TwoProjectsKeepTheirOwnWindowsAndSelections) {
  ScriptedDoc first, second;
  TestView& gof = first.Open(K::kGof);
  first.SetSelectedDistribution(3);
  EXPECT_EQ(first.GetWindow(K::kGof), &gof);
  EXPECT_EQ(second.GetWindow(K::kGof), nullptr);
  EXPECT_EQ(second.GetSelectedDistribution(), -1);
  // A window that goes away leaves its slot and the view list.
  first.windows.clear();
  EXPECT_EQ(first.GetWindow(K::kGof), nullptr);
  EXPECT_TRUE(first.Views().empty());
  // Kinds outside the slots are ignored.
  first.SetWindow(K::kOther, &gof);
  EXPECT_EQ(first.GetWindow(K::kOther), nullptr);
}

TEST(ProjectDocumentTest, TheDocumentDestroysItsSnapshots) {
  // Each of the nine made here is destroyed once with the document (the
  // sanitizer build reports a leak or a second destroy).
  auto doc = std::make_unique<ScriptedDoc>();
  for (int k = 0; k < kSnapshotKinds; ++k) {
    doc->SetSnapshot(static_cast<SnapshotKind>(k), CreateGraphHolder());
  }
  GraphHolder* replaced = doc->GetSnapshot(SnapshotKind::kQQ);
  ASSERT_NE(replaced, nullptr);
  // Setting a snapshot does not destroy the one it replaces.
  doc->SetSnapshot(SnapshotKind::kQQ, CreateGraphHolder());
  DestroyGraphHolder(replaced);
  doc.reset();
}

}  // namespace
