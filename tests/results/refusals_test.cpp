// What every result text window says when it cannot show its results: the
// message and caption with which it refuses to open when a result it needs
// is missing (the first missing one in the window's order decides), and the
// message it shows, captioned "MATH ERROR", when a recalculation left its
// results missing. One table for the seven windows, the texts written out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resources/strings.h"
#include "app/results/textwindows.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "tests/support/documents.h"

namespace {

constexpr int kEveryResult = kStateIntervals | kStateBaseStatistics | kStateHistograms | kStateMoments |
                             kStateMle | kStateGof | kStateCorrelation | kStateRuns | kStateRankwise;

constexpr const char* kNoBasicStatistics = "Math error, basic statistics not calculated";
constexpr const char* kConstantData = "Constant data, statistics are worthless";

struct OpenRefusalCase {
  WindowKind kind;
  int missing;  // the state bits cleared
  const char* text;
  const char* caption;
  unsigned icon;
};

const OpenRefusalCase kOpenRefusals[] = {
    {WindowKind::kStats, kStateBaseStatistics, kNoBasicStatistics, "BAD STATISTICS", 0},
    {WindowKind::kBinned, kStateBaseStatistics, kNoBasicStatistics, "BAD STATISTICS", 0},
    {WindowKind::kBinned, kStateHistograms, "Math error, input histograms not calculated", "MATH ERROR", 0},
    {WindowKind::kBinned, kStateBaseStatistics | kStateHistograms, kNoBasicStatistics, "BAD STATISTICS", 0},
    {WindowKind::kRuns, kStateBaseStatistics, kNoBasicStatistics, "BAD STATISTICS", 0},
    {WindowKind::kRuns, kStateRuns, "Math error, runs test not calculated", "BAD RUNS CALCULATION", 0},
    {WindowKind::kRuns, kStateBaseStatistics | kStateRuns, kNoBasicStatistics, "BAD STATISTICS", 0},
    {WindowKind::kMoments, kStateMoments, "Math error, moment estimates not calculated", "BAD STATISTICS", 0},
    // The likelihood window opens without its estimates: each distribution
    // then shows its own message.
    {WindowKind::kMle, kStateBaseStatistics, kNoBasicStatistics, "BAD STATISTICS", 0},
    {WindowKind::kGof, kStateGof, "Math error, goodness of fit not calculated", "BAD STATISTICS", 0},
    {WindowKind::kRankwise, kStateRankwise, "The goodness of fit tests could not be calculated!", "GOODNESS OF FIT",
     MB_ICONEXCLAMATION},
};

// The message after a recalculation that left the window's results missing.
struct RecalculationCase {
  WindowKind kind;
  const char* text;
};

const RecalculationCase kRecalculationMessages[] = {
    {WindowKind::kStats, kNoBasicStatistics},
    {WindowKind::kBinned, "Math error, input histograms not calculated"},
    {WindowKind::kRuns, "Math error, runs test not calculated"},
    {WindowKind::kMoments, "Math error, moment estimates not calculated"},
    {WindowKind::kMle, kNoBasicStatistics},
    {WindowKind::kGof, "Math error, goodness of fit not calculated"},
    {WindowKind::kRankwise, "Math error, rankwise not calculated"},
};

std::vector<double> VariedValues() {
  std::vector<double> values;
  for (int i = 1; i <= 20; ++i) values.push_back(i % 7 + 0.5 * i);
  return values;
}

TEST(TextWindowRefusals, EachWindowRefusesAMissingResultWithItsOwnMessageAndCaption) {
  for (const OpenRefusalCase& c : kOpenRefusals) {
    SCOPED_TRACE(testing::Message() << "window " << static_cast<int>(c.kind) << ", missing " << c.missing);
    const TextWindowKind* kind = FindTextWindowKind(c.kind);
    ASSERT_NE(kind, nullptr);
    DocPtr doc = NewDoc(VariedValues());
    doc->SetState(kEveryResult);
    EXPECT_FALSE(CheckOpen(*doc, *kind).has_value()) << "every result there";
    doc->ClearState(c.missing);
    const auto refusal = CheckOpen(*doc, *kind);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(ProgramString(refusal->message), c.text);
    EXPECT_STREQ(refusal->caption, c.caption);
    EXPECT_EQ(refusal->icon, c.icon);
  }
}

TEST(TextWindowRefusals, ConstantDataAreRefusedFirstByEveryWindow) {
  for (const RecalculationCase& c : kRecalculationMessages) {
    SCOPED_TRACE(testing::Message() << "window " << static_cast<int>(c.kind));
    const TextWindowKind* kind = FindTextWindowKind(c.kind);
    ASSERT_NE(kind, nullptr);
    for (int state : {kEveryResult, 0}) {
      DocPtr doc = NewDoc(std::vector<double>(20, 4.25));
      doc->Calculate(kCalcBaseStatistics);
      ASSERT_TRUE(doc->IsState(kStateBaseStatistics));
      doc->ClearState(kEveryResult);
      doc->SetState(state);
      const auto refusal = CheckOpen(*doc, *kind);
      ASSERT_TRUE(refusal.has_value());
      EXPECT_EQ(ProgramString(refusal->message), kConstantData);
      EXPECT_STREQ(refusal->caption, "BAD STATISTICS");
      EXPECT_EQ(refusal->icon, 0u);
    }
  }
}

TEST(TextWindowRefusals, AfterARecalculationEachWindowNamesTheResultItMisses) {
  for (const RecalculationCase& c : kRecalculationMessages) {
    const TextWindowKind* kind = FindTextWindowKind(c.kind);
    ASSERT_NE(kind, nullptr) << static_cast<int>(c.kind);
    EXPECT_EQ(ProgramString(kind->recalcMessage), c.text) << static_cast<int>(c.kind);
  }
}

}  // namespace
