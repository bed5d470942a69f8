// The window kinds' rows against the fixed numbers others hold them to: the
// project file's window list and style sections, the program's document
// templates, the graph library's kinds and the graph defaults' keys. Each
// file index, section, snapshot, template and title key belongs to one kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "app/kit/windowkindinfo.h"
#include "app/graphwindows/stylesheet.h"
#include "app/projectfile/image.h"
#include "app/shell/templates.h"

namespace {

using K = WindowKind;

// The project file's window list, kinds 0 to 16, as every version since
// 8192 numbers them.
const K kFileOrder[] = {K::kInputGraph, K::kStats,   K::kScatter,  K::kCorrelation, K::kRuns,    K::kMoments,
                        K::kMle,        K::kGof,     K::kDensity,  K::kDifference,  K::kQQ,      K::kPP,
                        K::kDataTable,  K::kBinned,  K::kRankwise, K::kBoxPlot,     K::kDistribution};

// The file's graph style sections, in file order.
const K kSectionOrder[] = {K::kScatter, K::kInputGraph,   K::kCorrelation, K::kQQ,     K::kPP,
                           K::kDensity, K::kDistribution, K::kDifference,  K::kBoxPlot};

// The window-list kinds whose entries carry the shown distributions' flags.
const std::set<int> kFlaggedEntries = {8, 9, 10, 11, 15, 16};

TEST(WindowKindRows, OneRowPerKindAndEachFileIndexSectionAndSnapshotOnce) {
  std::set<K> kinds;
  std::set<int> fileIndexes, sections, snapshots, titleKeys;
  for (const WindowKindInfo& row : kWindowKindTable) {
    EXPECT_TRUE(kinds.insert(row.window).second) << static_cast<int>(row.window);
    if (row.fileIndex >= 0) {
      EXPECT_TRUE(fileIndexes.insert(row.fileIndex).second) << row.fileIndex;
    }
    if (row.styleSection >= 0) {
      EXPECT_TRUE(sections.insert(row.styleSection).second) << row.styleSection;
    }
    if (row.snapshot != SnapshotKind::kNone) {
      EXPECT_TRUE(snapshots.insert(static_cast<int>(row.snapshot)).second) << static_cast<int>(row.snapshot);
    }
    if (row.defaultTitle != nullptr) {
      EXPECT_TRUE(titleKeys.insert(row.titleKey).second) << row.titleKey;
    }
    // A style section, a snapshot and a default title belong to a graph,
    // which opens in a graph window; only the data table opens as a table.
    const bool graph = row.graphKind != 0;
    EXPECT_EQ(row.shape == WindowShape::kGraph, graph) << static_cast<int>(row.window);
    EXPECT_EQ(row.shape == WindowShape::kTable, row.window == K::kDataTable) << static_cast<int>(row.window);
    if (!graph) {
      EXPECT_LT(row.styleSection, 0) << static_cast<int>(row.window);
      EXPECT_EQ(row.snapshot, SnapshotKind::kNone) << static_cast<int>(row.window);
      EXPECT_EQ(row.defaultTitle, nullptr) << static_cast<int>(row.window);
    }
    // A section keeps the snapshot the document holds for it.
    if (row.styleSection >= 0) {
      EXPECT_NE(row.snapshot, SnapshotKind::kNone) << static_cast<int>(row.window);
    }
    EXPECT_TRUE(std::string_view(row.caption).starts_with(": ")) << row.caption;
    EXPECT_EQ(FindWindowKind(row.window), &row);
  }
  EXPECT_EQ(static_cast<int>(kinds.size()), kWindowKinds);
  EXPECT_EQ(FindWindowKind(K::kOther), nullptr);
  // The indexes run without a gap from 0.
  EXPECT_EQ(*fileIndexes.begin(), 0);
  EXPECT_EQ(*fileIndexes.rbegin(), projectfile::kWindowKindCount - 1);
  EXPECT_EQ(static_cast<int>(sections.size()), projectfile::kGraphSections);
  EXPECT_EQ(*sections.rbegin(), projectfile::kGraphSections - 1);
  EXPECT_EQ(static_cast<int>(snapshots.size()), kSnapshotKinds);
  EXPECT_EQ(*snapshots.rbegin(), kSnapshotKinds - 1);
}

// The rules the table is held to while compiling, on a table of the
// mistakes a new row can make: two kinds kept out of project files (file
// index -1) are no clash and are found by no file index; two kinds drawing
// one graph kind are a clash, and so are two with one template.
TEST(WindowKindRows, TheRulesRefuseASharedGraphKindAndFindNoKindForNone) {
  static constexpr WindowKindInfo kRows[] = {
      {.window = K::kQQ, .shape = WindowShape::kGraph, .templateId = 116, .fileIndex = 3, .graphKind = 4},
      {.window = K::kPP, .shape = WindowShape::kGraph, .templateId = 900, .graphKind = 4},
      {.window = K::kBoxPlot, .shape = WindowShape::kGraph, .templateId = 900, .graphKind = 9},
  };
  EXPECT_EQ(FindRowIn(kRows, &WindowKindInfo::fileIndex, 3), &kRows[0]);
  EXPECT_EQ(FindRowIn(kRows, &WindowKindInfo::fileIndex, -1), nullptr) << "a kind kept out of project files";
  EXPECT_TRUE(EachValueOnce(kRows, &WindowKindInfo::fileIndex)) << "-1 twice is no clash";
  EXPECT_FALSE(EachValueOnce(kRows, &WindowKindInfo::graphKind, 1)) << "two kinds share graph kind 4";
  EXPECT_FALSE(EachValueOnce(kRows, &WindowKindInfo::templateId, 1)) << "two kinds share template 900";
  EXPECT_TRUE(EachValueOnce(std::span(kRows).first(1), &WindowKindInfo::graphKind, 1));
  EXPECT_TRUE(RowsAreWhole(kRows));
  static constexpr WindowKindInfo kTextWithSection[] = {{.window = K::kStats, .styleSection = 2}};
  EXPECT_FALSE(RowsAreWhole(kTextWithSection)) << "a style section without a graph";
  static constexpr WindowKindInfo kOtherRow[] = {{.window = K::kOther}};
  EXPECT_FALSE(RowsAreWhole(kOtherRow)) << "a row of no project kind";
  // The program's table passes them (checked while compiling too).
  EXPECT_TRUE(EachValueOnce(kWindowKindTable, &WindowKindInfo::graphKind, 1));
  EXPECT_TRUE(RowsAreWhole(kWindowKindTable));
}

TEST(WindowKindRows, AgreeWithTheProjectFilesFixedOrders) {
  ASSERT_EQ(static_cast<int>(std::size(kFileOrder)), projectfile::kWindowKindCount);
  for (int i = 0; i < projectfile::kWindowKindCount; ++i) {
    const WindowKindInfo* row = FindFileKind(i);
    ASSERT_NE(row, nullptr) << i;
    EXPECT_EQ(row->window, kFileOrder[i]) << "window list kind " << i;
    EXPECT_EQ(row->showsDistributions, kFlaggedEntries.count(i) == 1) << "window list kind " << i;
  }
  EXPECT_EQ(FindFileKind(-1), nullptr);
  EXPECT_EQ(FindFileKind(projectfile::kWindowKindCount), nullptr);
  ASSERT_EQ(static_cast<int>(std::size(kSectionOrder)), projectfile::kGraphSections);
  for (int k = 0; k < projectfile::kGraphSections; ++k) {
    const WindowKindInfo* row = FindStyleSection(k);
    ASSERT_NE(row, nullptr) << k;
    EXPECT_EQ(row->window, kSectionOrder[k]) << "style section " << k;
  }
  EXPECT_EQ(FindStyleSection(-1), nullptr);
}

TEST(WindowKindRows, AgreeWithTheTemplatesGraphKindsAndGraphDefaults) {
  const struct {
    K kind;
    TemplateId templateId;
    int graphKind;
    unsigned titleKey;
  } cases[] = {
      {K::kDataTable, kTemplateProject, 0, 0},
      {K::kStats, kTemplateStatistics, 0, 0},
      {K::kBinned, kTemplateBinned, 0, 0},
      {K::kRuns, kTemplateRuns, 0, 0},
      {K::kMoments, kTemplateMoments, 0, 0},
      {K::kMle, kTemplateLikelihood, 0, 0},
      {K::kGof, kTemplateGoodnessOfFit, 0, 0},
      {K::kRankwise, kTemplateRanking, 0, 0},
      {K::kScatter, kTemplateScatter, kGraphScatter, 265},
      {K::kInputGraph, kTemplateInputGraph, kGraphInput, 260},
      {K::kCorrelation, kTemplateAutocorrelation, kGraphAutocorrelation, 266},
      {K::kQQ, kTemplateQQ, kGraphQQ, 263},
      {K::kPP, kTemplatePP, kGraphPP, 264},
      {K::kDensity, kTemplateDensity, kGraphComparison, 261},
      {K::kDistribution, kTemplateDistribution, kGraphDistribution, 346},
      {K::kDifference, kTemplateDifference, kGraphDifference, 262},
      {K::kBoxPlot, kTemplateBoxPlots, kGraphBoxPlot, 348},
  };
  for (const auto& c : cases) {
    const WindowKindInfo& row = *FindWindowKind(c.kind);
    EXPECT_EQ(row.templateId, c.templateId) << static_cast<int>(c.kind);
    EXPECT_EQ(row.graphKind, c.graphKind) << static_cast<int>(c.kind);
    EXPECT_EQ(row.titleKey, c.titleKey) << static_cast<int>(c.kind);
    if (c.graphKind != 0) {
      EXPECT_EQ(FindGraphKind(c.graphKind), &row);
    }
  }
  // Each kind has its own template among the program's, made once (the
  // data table's is the project's).
  for (const WindowKindInfo& row : kWindowKindTable) {
    const auto made = std::count_if(kTemplates.begin(), kTemplates.end(),
                                    [&](const TemplateInfo& t) { return t.id == row.templateId; });
    EXPECT_EQ(made, 1) << row.templateId;
  }
  EXPECT_EQ(FindGraphKind(0), nullptr);
  EXPECT_EQ(FindGraphKind(10), nullptr);
}

// The graph defaults' titles the settings load and save (in the kit) are the
// rows' own: each titled row's graph kind has the kit's title, with the same
// field, key and default, and each of the kit's titles titles one row.
TEST(WindowKindRows, TheirTitlesAreTheGraphDefaultsTitles) {
  std::set<int> titledKinds;
  for (const WindowKindInfo& row : kWindowKindTable) {
    if (row.defaultTitle == nullptr) continue;
    titledKinds.insert(row.graphKind);
    const auto* title = std::find_if(std::begin(kGraphTitleSettings), std::end(kGraphTitleSettings),
                                     [&](const GraphTitleSetting& t) { return t.graphKind == row.graphKind; });
    ASSERT_NE(title, std::end(kGraphTitleSettings)) << row.graphKind;
    EXPECT_EQ(title->title, row.defaultTitle) << row.graphKind;
    EXPECT_EQ(title->key, row.titleKey) << row.graphKind;
    EXPECT_EQ(title->byDefault, row.titleDefault) << row.graphKind;
  }
  EXPECT_EQ(titledKinds.size(), std::size(kGraphTitleSettings));
  EXPECT_TRUE(std::is_sorted(std::begin(kGraphTitleSettings), std::end(kGraphTitleSettings),
                             [](const GraphTitleSetting& a, const GraphTitleSetting& b) { return a.key < b.key; }));
}

TEST(WindowKindRows, TheProgramsTemplatesInStartUpOrder) {
  const std::vector<int> order = {434, 101, 102, 109, 110, 111, 123, 126, 127, 108, 115,
                                  116, 340, 343, 345, 351, 353, 355, 119, 401, 436};
  // The templates of these kinds come in this order (a kind added later
  // adds its own among them).
  std::vector<int> ids;
  for (const TemplateInfo& t : kTemplates) {
    if (std::find(order.begin(), order.end(), t.id) != order.end()) ids.push_back(t.id);
  }
  EXPECT_EQ(ids, order);
  EXPECT_EQ(kTemplates.back().id, kTemplateBitmap);
}

}  // namespace
