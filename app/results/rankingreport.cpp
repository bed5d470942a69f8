/*
 * Turns the fitted candidates of a document into a ranked table and answers mouse questions about
 * it. Building walks the goodness-of-fit list once, gives each entry a row, and lets the rank
 * rules decide its kind, verdict and final place. The finished report then feeds the clipboard
 * text and the hit test, so both see rows best first. The pointer state is kept apart: it knows
 * row numbers only, which the hit test can supply.
 */
#include "app/results/rankingreport.h"

#include <algorithm>
#include <string>

#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "app/results/rankwise_rules.h"
#include "app/results/textreport.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "platform/msgbox.h"
#include "platform/realtext.h"
#include "statistics/tallydoc.h"

namespace {

constexpr int kNameSize = 120;
constexpr int kFullNameSize = 256;
constexpr int kRankDigits = 3;
constexpr int kFullNameDigits = 3;
// The name column's room, between x = 3c and the rank column at 35c.
constexpr int kNameColumns = 32;
constexpr int kRankColumn = 35;
constexpr int kVerdictColumn = 46;
constexpr std::size_t kLeastNameWidth = 35;
constexpr std::size_t kRankWidth = 11;

}  // namespace


// The initializers fill the members by position, and all are strings, so a swapped pair would
// compile and show the wrong label.
RankingLabels RankingLabels::Load() {
  return {ProgramString(IDS_RANK_TITLE),         ProgramString(IDS_RANK_DISTRIBUTION),
          ProgramString(IDS_RANK_RANK),          ProgramString(IDS_RANK_ACCEPTANCE),
          ProgramString(IDS_RANK_DO_NOT_REJECT), ProgramString(IDS_RANK_REJECT),
          ProgramString(IDS_RANK_NO_FIT),        ProgramString(IDS_RANK_BAD_TEST)};
}

RankingReport BuildRanking(tallyDoc& doc, const RankingLabels& labels, const TextMeasure& measure,
                           int columnUnit, int lineHeight) {
  RankingReport report;
  const double minimum = doc.InputMinimum();
  const double maximum = doc.InputMaximum();
  std::vector<RankingRow> inList;
  std::vector<double> ranks;
  const DistributionList& list = *doc.gofList;
  int position = 0;
  for (Distribution* d = list.Next(nullptr); d != nullptr; d = list.Next(d), ++position) {
    RankingRow row;
    row.index = d->Index();
    row.position = position;
    const RankRowKind kind = RankwiseRowKind(*d);
    if (kind == RankRowKind::kFitted) {
      char full[kFullNameSize] = {};
      d->FullName(full, kFullNameSize, kFullNameDigits);
      row.name = full;
      // One column unit stays blank before the next column: with a unit of 8 pixels a name may
      // measure 248, since 248 + 8 just reaches 256. The empty check ends the loop whatever the
      // measurer returns.
      while (!row.name.empty() && measure(row.name) + columnUnit > kNameColumns * columnUnit) {
        row.name.pop_back();
      }
      row.rank = RealText(d->Rank(), kRankDigits);
      row.rangeValue = RankwiseRangeValue(*d, minimum, maximum);
      row.accepted = RankwiseAccepted(*d, row.rangeValue, doc.Empkspvalue(), doc.Emppexceed());
    } else {
      char name[kNameSize] = {};
      d->Name(name, kNameSize);
      row.name = name;
      row.rank = kind == RankRowKind::kNoFit ? labels.noFit : labels.badTest;
    }
    // Rows without a usable fit never had `accepted` set, so they read as rejected.
    row.verdict = row.accepted ? labels.doNotReject : labels.reject;
    // Unfitted rows add their rank too, which keeps `ranks` and `inList` parallel; the positions
    // from RankOrder index both.
    ranks.push_back(d->Rank());
    inList.push_back(std::move(row));
  }
  for (int at : RankOrder(ranks)) report.rows.push_back(inList[static_cast<std::size_t>(at)]);

  const int n = static_cast<int>(report.rows.size());
  report.scrollWidth = kVerdictColumn * columnUnit + measure(labels.doNotReject);
  report.scrollHeight = (n + 5) * lineHeight;
  report.lines = n + 5;
  return report;
}

// The front row counts whatever its verdict, so the index may belong to a rejected candidate.
int TopDistributionIndex(const RankingReport& report) {
  return report.rows.empty() ? -1 : report.rows.front().index;
}

std::string RankingClipboardText(const RankingReport& report, const RankingLabels& labels) {
  std::size_t width = kLeastNameWidth;
  for (const RankingRow& row : report.rows) width = std::max(width, row.name.size());
  const std::string end = "\r\n";
  std::string text = end;
  text += "      " + labels.title + end + end;
  text += "   " + Padded(labels.distribution, static_cast<int>(width + 2)) + Padded(labels.rank, static_cast<int>(kRankWidth)) +
          labels.acceptance + end + end;
  for (const RankingRow& row : report.rows) {
    text += "   " + Padded(row.name, static_cast<int>(width + 2)) + Padded(row.rank, static_cast<int>(kRankWidth)) + row.verdict + end;
  }
  text += end;
  return text;
}

// With a line height of 16 the rows begin at y = 80; y = 95 is row 0 and y = 96 row 1.
int RankingRowAt(const RankingReport& report, int columnUnit, int lineHeight, int x, int y) {
  constexpr int kFirstRowLine = 5;
  if (lineHeight <= 0 || x < 3 * columnUnit || x > report.scrollWidth) return -1;
  const long top = static_cast<long>(kFirstRowLine) * lineHeight;
  // Must come before the division, which truncates toward zero: y = 79 would otherwise give row 0.
  if (y < top) return -1;
  const long row = (y - top) / lineHeight;
  return row < static_cast<long>(report.rows.size()) ? static_cast<int>(row) : -1;
}

RankingPointer::Repaint RankingPointer::Move(int row, bool focused) {
  Repaint repaint;
  if (!focused) return repaint;
  if (row < 0) return Leave();
  m_tracking = true;
  if (row != m_hovered) {
    // Going from row 2 to row 3 returns plain 2 and lit 3; staying on a row returns -1 for both,
    // so nothing is painted.
    repaint.plain = m_hovered;
    repaint.lit = row;
    m_hovered = row;
  }
  return repaint;
}

void RankingPointer::Press(int row) {
  if (row < 0) return;
  // The first click into a window that does not track the pointer yet
  // only starts tracking.
  if (m_tracking) {
    m_pressed = true;
  } else {
    m_tracking = true;
  }
}

// The choice is the row under the release, which may differ from the pressed one. Tracking ends
// here, so another click needs a focused move over the rows, or a first click, before it can
// choose.
int RankingPointer::Release(int row) {
  if (!m_pressed) return -1;
  m_pressed = false;
  m_tracking = false;
  return row;
}

RankingPointer::Repaint RankingPointer::Leave() {
  Repaint repaint;
  // Read before the reset, or the old highlight would stay painted.
  repaint.plain = m_hovered;
  m_hovered = -1;
  m_tracking = false;
  m_pressed = false;
  return repaint;
}
