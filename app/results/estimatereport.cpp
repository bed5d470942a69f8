// The estimate report of the moment and likelihood windows.
#include <algorithm>
#include <strings.h>

#include "app/resources/strings.h"
#include "app/results/reports.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

// Parameter k (1-4) of `d`.
double Parameter(const Distribution& d, int k) {
  // Cases 1 to 3 pick their own value and anything else falls to P4, so callers must keep k within
  // 1 to 4.
  switch (k) {
    case 1: return d.P1();
    case 2: return d.P2();
    case 3: return d.P3();
    default: return d.P4();
  }
}

// The lines a row takes on the screen and on paper: name, parameters, blank.
int RowLines(const ReportRow& row) {
  // Must agree with what BuildEstimateRows adds to its line total: two parameters give 4 lines, a
  // failed row gives 3 (name, error, blank).
  return row.estimateOk ? DistributionParameterNumber(row.index) + 2 : 3;
}

}  // namespace

// Walks the catalogue indexes, turns each selected distribution present in `list` into a row, and
// gathers the line total and widest text on the way. The rows come out sorted by name, because
// each one is inserted at its place. A null document or fit gives an empty result.
EstimateRows BuildEstimateRows(const ReportSource& source, DistributionList& list,
                               const std::string& failure, const std::string& fixedMark,
                               Surface& screen, const LOGFONT& font, int unit) {
  EstimateRows out;
  if (source.doc == nullptr || source.fit == nullptr) return out;
  const int digits = source.doc->Precision();
  const std::string notEstimated = ProgramString(IDS_NOT_ESTIMATED);
  const int count = MaxDistributionNumber();
  // One row object serves the whole loop, so it has to be cleared for each distribution or texts
  // of the previous one would remain.
  ReportRow row;
  char buffer[128];
  for (int i = 0; i < count; ++i) {
    if (!source.fit->m_pSelection->Test(i)) continue;
    Distribution* d = list.GetDistribution(i);
    if (d == nullptr) continue;
    row.Clear();
    row.name.Set(d->Name(buffer, 20));
    row.index = d->Index();
    if (d->CalcError() != 0 || !d->EstimateDone()) {
      // A failed fit shows why; one that never ran says so instead of
      // showing the parameters it was made with.
      row.estimateOk = false;
      if (d->CalcError() == 0) {
        row.estimateError.Set(notEstimated);
      } else if (failure.empty()) {
        // Without a common failure text the distribution's own message is shown; Build passes a
        // common text for moments and an empty one for likelihood.
        d->GetLastCalcError(buffer, 100);
        row.estimateError.Set(buffer);
      } else {
        row.estimateError.Set(failure);
      }
      // Six units are the error's left edge: Texts puts names at 3 units and the error 3 further
      // in.
      out.widest = std::max(out.widest, 6 * unit + TextWidth(screen, font, row.estimateError.Text()));
      out.lines += 3;
    } else {
      row.estimateOk = true;
      // The name and the blank line; each parameter adds its own line below.
      out.lines += 2;
      const int n = d->ParameterNumber();
      for (int k = 1; k <= n; ++k) {
        out.lines += 1;
        // A fifth or later parameter still counts as a line, but a row has only four slots to
        // store names and values in.
        if (k > 4) continue;
        row.parameterName[k - 1].Set(DistributionParameterName(row.index, k, buffer, 10));
        std::string value = ReportReal(Parameter(*d, k), digits);
        // The mark goes on the first parameter alone, and only when the fit fixes the bound and
        // the distribution has type 1 and a positive Bound().
        if (k == 1 && source.fit->m_nFixedBound == 1 && d->Type() == 1 && d->Bound() > 0) {
          value += fixedMark;
        }
        row.parameterValue[k - 1].Set(value);
        // Values start at 16 units: the name's 3 plus the 13 that Texts adds.
        out.widest =
            std::max(out.widest, 16 * unit + TextWidth(screen, font, row.parameterValue[k - 1].Text()));
      }
    }
    // Before the first row whose name is not less, ignoring case.
    const auto at = std::find_if(out.rows.begin(), out.rows.end(), [&row](const ReportRow& r) {
      // A name equal apart from case also stops the search, so the later of two such rows ends up
      // first.
      return strcasecmp(r.name.Text().c_str(), row.name.Text().c_str()) >= 0;
    });
    out.rows.insert(at, row);
  }
  return out;
}

void EstimateReport::Build(const ReportSource& source, Surface& screen, const LOGFONT& font) {
  if (source.doc == nullptr) return;
  const bool moments = m_kind == EstimateKind::kMoments;
  // The title, the fixed mark and the equals sign are read from three consecutive string ids, so
  // both groups must keep that order.
  const unsigned first = moments ? IDS_MOMENTS_TITLE : IDS_MLE_TITLE;
  m_title = ProgramString(first);
  const std::string fixedMark = ProgramString(first + 1);
  m_equals = ProgramString(first + 2);
  const FontMetrics m = MeasureScreen(screen, font);
  const int c = m.Unit();
  DistributionList& list = moments ? *source.doc->momentList : *source.doc->mleList;
  // With a document but no fit this yields no rows, and the extent below then comes from the title
  // alone.
  EstimateRows built = BuildEstimateRows(
      source, list, moments ? ProgramString(IDS_MOMENTS_NOT_CALCULATED) : std::string(), fixedMark,
      screen, font, c);
  m_rows = std::move(built.rows);
  const int width = std::max(built.widest, 6 * c + TextWidth(screen, font, m_title));
  SetExtent(width, built.lines * m.lineHeight, built.lines);
}

// Shared by screen and paper, which differ in title, first line, name position and unit. The
// offsets 3, 11 and 13 units are those of parameter name, equals sign and value.
ReportTexts EstimateReport::Texts(const ReportText& title, int firstLine, int nameX, int unit) const {
  ReportTexts texts = {title};
  int line = firstLine;
  for (const ReportRow& row : m_rows) {
    texts.push_back({line, nameX, row.name.Text()});
    if (row.estimateOk) {
      for (int k = 0; k < 4; ++k) {
        // A slot without a name draws nothing, yet its line stays reserved because the position is
        // computed from k.
        if (row.parameterName[k].Empty()) continue;
        texts.push_back({line + 1 + k, nameX + 3 * unit, row.parameterName[k].Text()});
        texts.push_back({line + 1 + k, nameX + 11 * unit, m_equals});
        texts.push_back({line + 1 + k, nameX + 13 * unit, row.parameterValue[k].Text(), true});
      }
    } else {
      texts.push_back({line + 1, nameX + 3 * unit, row.estimateError.Text()});
    }
    // Advances by the row's full height, including parameters that are not drawn, so the rows keep
    // step with the line total given to SetExtent.
    line += RowLines(row);
  }
  return texts;
}

ReportTexts EstimateReport::ScreenTexts() const {
  const int c = Screen().Unit();
  return Texts({1, 6 * c, m_title}, 3, 3 * c, c);
}

std::string EstimateReport::ClipboardText() const {
  std::vector<std::string> lines = {"", Blanks(6) + m_title, ""};
  for (const ReportRow& row : m_rows) {
    lines.push_back(Blanks(3) + row.name.Text());
    if (row.estimateOk) {
      const int n = DistributionParameterNumber(row.index);
      for (int k = 0; k < n; ++k) {
        // Parameters beyond the fourth have no stored text and become empty lines, which keeps the
        // row as tall as on the screen.
        lines.push_back(k < 4 ? Blanks(6) + Padded(row.parameterName[k].Text(), 8) + Padded(m_equals, 2) +
                                    row.parameterValue[k].Text()
                              : std::string());
      }
    } else {
      lines.push_back(Blanks(6) + row.estimateError.Text());
    }
    lines.push_back("");
  }
  lines.push_back("");
  return ClipboardLines(lines);
}

ReportTexts EstimateReport::PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const {
  const int u = MeasureFont(printer, font).Unit();
  const int c = std::max(Screen().Unit(), 1);
  // Scales the screen width to printer units: 400 pixels at c = 8 and u = 40 become 2000. The
  // product is formed in long long because it can exceed int, and c is at least 1 so the division
  // is defined.
  CentreIn(draw, static_cast<int>(static_cast<long long>(ScrollWidth()) * u / c));
  return Texts({0, 0, m_title, false, Place::kCentre}, 2, 0, u);
}
