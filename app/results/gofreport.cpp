/*
 * Collects the goodness-of-fit results into a report and lays that report out twice, as placed
 * texts and as clipboard text. BuildGofReport reads the document and fit, sorts the rows by name
 * and computes columns, width and height. GofScreenLayout and GofClipboardText then work from the
 * finished report and the labels alone. The chosen tests, their columns and the test blocks of
 * each row share one order, so a single index reaches matching entries. The line counts made while
 * building have to agree with the lines the screen layout uses.
 */
#include "app/results/gofreport.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "app/results/textreport.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "platform/msgbox.h"
#include "platform/realtext.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

constexpr int kTestDigits = 3;
constexpr int kNameSize = 21;
constexpr int kParameterNameSize = 11;
constexpr int kErrorSize = 101;
constexpr int kFitErrorSize = 256;
constexpr int kTableLines = 18;
// Counted in characters, for the name column of the clipboard text.
constexpr std::size_t kLeastNameWidth = 29;
// The least width of a summary column, in units on the screen and in characters on the clipboard.
constexpr int kTestWidth = 12;
constexpr int kFirstTestColumn = 29;
// With no test chosen, the lines down to the one after the detail heading.
constexpr int kNoTestLines = 17;

std::string Lower(std::string text) {
  // The cast matters: std::tolower is undefined for a negative value, which a plain char above 127
  // can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Digits3(double value) { return RealText(value, kTestDigits); }

// Returns a reference into the labels, so `l` must outlive its use. Chi-squared has a single
// heading, which both heading functions return.
const std::string& Heading(GofTest test, const GofLabels& l) {
  switch (test) {
    case GofTest::kChiSquared: return l.chiHeading;
    case GofTest::kKolmogorovSmirnov: return l.ksHeading;
    case GofTest::kAndersonDarling: return l.adHeading;
  }
  return l.chiHeading;
}

// The detail heading: "Chi Squared", "Kolmogorov-Smirnov", "Anderson-Darling".
std::string LongHeading(GofTest test, const GofLabels& l) {
  switch (test) {
    case GofTest::kChiSquared: return l.chiHeading;
    case GofTest::kKolmogorovSmirnov: return l.ksHeading + "-" + l.ksHeading2;
    case GofTest::kAndersonDarling: return l.adHeading + "-" + l.adHeading2;
  }
  return {};
}

// The second heading line of the summary's column.
const std::string& Heading2(GofTest test, const GofLabels& l) {
  switch (test) {
    case GofTest::kChiSquared: return l.chiHeading;
    case GofTest::kKolmogorovSmirnov: return l.ksHeading2;
    case GofTest::kAndersonDarling: return l.adHeading2;
  }
  return l.chiHeading;
}

// The raw error value, which holds a string id for TestErrorText; 0 means that the test ran.
double TestError(const Distribution& d, GofTest test) {
  switch (test) {
    case GofTest::kChiSquared: return d.ChiCalcError();
    case GofTest::kKolmogorovSmirnov: return d.KsCalcError();
    case GofTest::kAndersonDarling: return d.AdCalcError();
  }
  return 0.0;
}

// The message of a stored test error: the statistics document's text of
// the string id the value holds (its integer part). A value that is not a
// number or lies beyond int's range (a damaged project file) names no
// text, as an id the table does not hold names none.
std::string TestErrorText(tallyDoc& doc, double error) {
  char text[kErrorSize] = {};
  // Widening the limits by one admits values that still truncate into range, such as 2147483647.5.
  // NaN fails both comparisons and leaves the zeroed text empty.
  if (error > static_cast<double>(INT_MIN) - 1.0 && error < static_cast<double>(INT_MAX) + 1.0) {
    doc.GetErrorMessage(static_cast<int>(error), text, kErrorSize);
  }
  return text;
}

// The detail lines of a test that ran.
GofTestBlock TestBlock(Distribution& d, GofTest test, tallyDoc& doc, const FitSet& fit,
                       const GofLabels& l) {
  GofTestBlock block;
  block.test = test;
  block.summary = GofSummaryCell(&d, test);
  const double error = TestError(d, test);
  if (error != 0.0) {
    block.error = TestErrorText(doc, error);
    // Returns before `ok` is set, so the block carries just the summary and the error text.
    return block;
  }
  block.ok = true;
  const std::string alpha = Digits3(doc.FitSignificance());
  const std::string verdict = GofVerdict(d, test);
  switch (test) {
    case GofTest::kChiSquared: {
      const std::string df = std::to_string(d.Chidf());
      // Positions count here: BuildGofReport measures entry 1, the interval type, and the last
      // entry, the verdict. It also counts nine entries plus a heading as 10 lines.
      block.lines = {{l.totalClasses, std::to_string(doc.Intervals())},
                     {l.intervalType, fit.m_nIntervalType == 0 ? l.equalLength : l.equalProbable},
                     {l.netBins, std::to_string(d.Chibins())},
                     {l.chiStat, Digits3(d.Chisquared())},
                     {l.degrees, df},
                     {l.alpha, alpha},
                     {l.chiStat + "(" + df + "," + alpha + ")", Digits3(d.Chisquareddf())},
                     {l.pValue, Digits3(d.Chipvalue())},
                     {l.result, verdict}};
      break;
    }
    case GofTest::kKolmogorovSmirnov: {
      const std::string n = std::to_string(doc.Size());
      // A negative critical value is displayed by its magnitude, so a stored -0.2 appears as 0.2,
      // while GofVerdict has already compared the signed value.
      const double critical = d.Ksstatn() < 0.0 ? -d.Ksstatn() : d.Ksstatn();
      // Six entries, which with the heading make the 7 lines counted for this test.
      block.lines = {{l.dataPoints, n},
                     {l.ksStat, Digits3(d.Ksstat())},
                     {l.alpha, alpha},
                     {l.ksStat + "(" + n + "," + alpha + ")", Digits3(critical)},
                     {l.pValue, Digits3(d.Kspvalue())},
                     {l.result, verdict}};
      break;
    }
    case GofTest::kAndersonDarling: {
      // Anderson-Darling has its own point count, where Kolmogorov-Smirnov shows the document's
      // size.
      const std::string points = std::to_string(d.Adpoints());
      block.lines = {{l.dataPoints, points},
                     {l.adStat, Digits3(d.Adstat())},
                     {l.alpha, alpha},
                     {l.adStat + "(" + alpha + ")", Digits3(d.Adstatn())},
                     {l.pValue, Digits3(d.Adpvalue())},
                     {l.result, verdict}};
      // A second form of the critical value's label, with the point count added; the clipboard
      // text puts it in place of entry 3.
      block.pointsLabel = l.adStat + "(" + points + "," + alpha + ")";
      break;
    }
  }
  return block;
}

}  // namespace

// Fetches the label texts once, so that building and both layouts use the same wording and the
// measured widths fit what is drawn.
GofLabels GofLabels::Load() {
  GofLabels l;
  l.title = ProgramString(IDS_GOF_TITLE);
  l.fixedMark = " [fixed]";
  l.equals = "=";
  l.chiHeading = ProgramString(IDS_GOF_CHI_HEADING);
  l.ksHeading = ProgramString(IDS_GOF_KS_HEADING);
  l.adHeading = ProgramString(IDS_GOF_AD_HEADING);
  l.ksHeading2 = ProgramString(IDS_GOF_KS_HEADING2);
  l.adHeading2 = ProgramString(IDS_GOF_AD_HEADING2);
  l.pValue = ProgramString(IDS_GOF_PVALUE);
  l.intervalType = ProgramString(IDS_GOF_INTERVAL_TYPE);
  l.equalLength = ProgramString(IDS_GOF_EQUAL_LENGTH);
  l.equalProbable = ProgramString(IDS_GOF_EQUAL_PROBABLE);
  l.noTest = ProgramString(IDS_GOF_NO_TEST);
  l.alpha = ProgramString(IDS_GOF_ALPHA);
  l.totalClasses = ProgramString(IDS_GOF_TOTAL_CLASSES);
  l.dataPoints = ProgramString(IDS_GOF_DATA_POINTS);
  l.estimates = ProgramString(IDS_GOF_ESTIMATES);
  l.accuracy = ProgramString(IDS_GOF_ACCURACY);
  l.significance = ProgramString(IDS_GOF_SIGNIFICANCE);
  l.momentEstimates = ProgramString(IDS_GOF_MOMENT_ESTIMATES);
  l.mleEstimates = ProgramString(IDS_GOF_MLE_ESTIMATES);
  l.netBins = ProgramString(IDS_GOF_NET_BINS);
  l.degrees = ProgramString(IDS_GOF_DEGREES);
  l.result = ProgramString(IDS_GOF_RESULT);
  l.distribution = ProgramString(IDS_GOF_DISTRIBUTION);
  l.summary = ProgramString(IDS_GOF_SUMMARY);
  l.detail = ProgramString(IDS_GOF_DETAIL);
  l.chiStat = ProgramString(IDS_GOF_CHI_STAT);
  l.ksStat = ProgramString(IDS_GOF_KS_STAT);
  l.adStat = ProgramString(IDS_GOF_AD_STAT);
  l.noFit = ProgramString(IDS_GOF_NO_FIT);
  return l;
}

GofReport BuildGofReport(tallyDoc& doc, const FitSet& fit, const GofLabels& l,
                         const TextMeasure& measure, int c, int h) {
  GofReport report;
  // Rows, tests and columns stay empty in this case, so the loops of the layouts add nothing for
  // them.
  if (fit.NoTestSelected()) {
    report.noTest = true;
    report.scrollWidth = 6 * c + measure(l.title);
    // The summary, distribution and detail headings stay under the message:
    // the extent reaches the line after the detail heading, so that they
    // can be scrolled into view.
    report.scrollHeight = kNoTestLines * h;
    report.lines = 5;
    return report;
  }
  const std::string kind = fit.m_nInitialization != 0 ? l.mleEstimates : l.momentEstimates;
  report.head = {{l.dataPoints, std::to_string(doc.Size())},
                 {l.estimates, kind},
                 {l.accuracy, Digits3(fit.m_dAccuracy)},
                 {l.significance, Digits3(fit.m_dSignificance)}};
  // Head values stand at column 27. The estimate kind is the one text among them; the three
  // numbers are not measured.
  const int headWidth = 27 * c + measure(kind);

  // The order of these three lines fixes the column order everywhere. The clipboard text relies on
  // Anderson-Darling being last, since it leaves that column unpadded.
  if (fit.m_bChi2Test) report.tests.push_back(GofTest::kChiSquared);
  if (fit.m_bKsTest) report.tests.push_back(GofTest::kKolmogorovSmirnov);
  if (fit.m_bAdTest) report.tests.push_back(GofTest::kAndersonDarling);
  int right = 0;

  int lines = kTableLines;
  const int count = MaxDistributionNumber();
  for (int i = 0; i < count; ++i) {
    if (!fit.m_pSelection->Test(i)) continue;
    GofRow row;
    row.index = i;
    Distribution* d = doc.gofList->GetDistribution(i);
    if (d == nullptr) {
      // A chosen index without its entry: a row that reads "no fit".
      char name[kNameSize] = {};
      DistributionName(name, i, kNameSize);
      row.name = name;
      row.fitError = l.noFit;
    } else {
      char name[kNameSize] = {};
      d->Name(name, kNameSize);
      row.name = name;
      row.fitted = d->CalcError() == 0;
    }
    // The null check keeps the "no fit" text that a missing entry was given above.
    if (d != nullptr && !row.fitted) {
      char error[kFitErrorSize] = {};
      d->GetLastCalcError(error, kFitErrorSize);
      row.fitError = error;
    }
    // An unfitted row gets its blocks too, because the summary table reads one cell per chosen
    // test from every row.
    for (GofTest test : report.tests) {
      GofTestBlock block;
      block.test = test;
      // Passing null for a failed fit makes each cell read "no fit".
      block.summary = GofSummaryCell(row.fitted ? d : nullptr, test);
      row.tests.push_back(block);
    }
    if (!row.fitted) {
      right = std::max(right, 6 * c + measure(row.fitError));
      // One line in the summary table, then name, error and blank line in the details.
      lines += 4;
    } else {
      const int n = DistributionParameterNumber(i);
      // A summary line, the name and the closing blank, plus the parameters. With two parameters
      // and chi-squared alone a row takes 2 + 3 + 10 = 15 lines, for a total of 33.
      lines += n + 3;
      for (GofTestBlock& block : row.tests) {
        // Replaces the placeholder made above with the full block; the reference writes it
        // straight into the row.
        block = TestBlock(*d, block.test, doc, fit, l);
        if (!block.ok) {
          // The test's heading and its error message.
          lines += 2;
          continue;
        }
        lines += block.test == GofTest::kChiSquared ? 10 : 7;
        // Test values start at column 36. The verdict, and for chi-squared the interval type, are
        // measured because they are words rather than short numbers.
        right = std::max(right, 36 * c + measure(block.lines.back().second));
        if (block.test == GofTest::kChiSquared) right = std::max(right, 36 * c + measure(block.lines[1].second));
      }
      // Four values are all that can be read, so the count is capped to keep the index within the
      // array.
      const int shown = std::min(d->ParameterNumber(), 4);
      const double values[4] = {d->P1(), d->P2(), d->P3(), d->P4()};
      for (int k = 1; k <= shown; ++k) {
        char parameter[kParameterNameSize] = {};
        DistributionParameterName(i, k, parameter, kParameterNameSize);
        std::string value = RealText(values[k - 1], doc.Precision());
        // Same condition as in BuildEstimateRows: a fixed bound marks the first parameter of a
        // type 1 distribution with a positive Bound().
        if (k == 1 && fit.m_nFixedBound == 1 && d->Bound() > 0 && d->Type() == 1) value += l.fixedMark;
        right = std::max(right, 24 * c + measure(value));
        // A parameter without a name is left out, except the first, which is kept with an empty
        // label.
        if (parameter[0] != '\0' || k == 1) row.parameters.emplace_back(parameter, value);
      }
    }
    // By name, letter case aside; a later equal name goes first.
    const std::string key = Lower(row.name);
    auto at = std::find_if(report.rows.begin(), report.rows.end(),
                           [&](const GofRow& r) { return Lower(r.name) >= key; });
    // Insertion comes after the search and after the key was copied, as the move empties the row.
    report.rows.insert(at, std::move(row));
  }
  // The summary columns: a test's column takes the room of its widest
  // heading or cell and one unit of space, at least 12 units.
  int column = kFirstTestColumn;
  // Runs after the row loop because a column's width depends on the summary cells of every row.
  for (std::size_t k = 0; k < report.tests.size(); ++k) {
    const GofTest test = report.tests[k];
    int widest = std::max(measure(Heading(test, l)), measure(Heading2(test, l)));
    for (const GofRow& row : report.rows) widest = std::max(widest, measure(row.tests[k].summary));
    report.columns.push_back(column);
    right = std::max(right, column * c + widest);
    // Rounds up to whole units and adds one for space: 90 pixels at c = 8 give 12, then 13. A unit
    // of 0 falls back to the least width instead of dividing by zero.
    const int units = c > 0 ? (widest + c - 1) / c + 1 : kTestWidth;
    column += std::max(kTestWidth, units);
  }
  // The widest of details, summary columns and head values decides the scroll width.
  report.scrollWidth = std::max(right, headWidth);
  report.scrollHeight = lines * h;
  report.lines = lines;
  return report;
}

// Positions are lines and columns in units, not pixels, which lets GofTextReport use the same
// layout for screen and printer with its own scaling.
std::vector<PlacedText> GofScreenLayout(const GofReport& report, const GofLabels& l) {
  std::vector<PlacedText> out;
  out.push_back({1, 6, l.title, false});
  // With no test chosen the message takes the head's place; the summary
  // and detail headings stay, over empty tables.
  if (report.noTest) out.push_back({3, 3, l.noTest, false});
  for (std::size_t k = 0; k < report.head.size(); ++k) {
    const int line = 3 + static_cast<int>(k);
    out.push_back({line, 3, report.head[k].first, false});
    out.push_back({line, 27, report.head[k].second, true});
  }
  out.push_back({9, 6, l.summary, false});
  out.push_back({12, 3, l.distribution, false});
  for (std::size_t k = 0; k < report.tests.size(); ++k) {
    const int x = report.columns[k];
    // The chi-squared heading appears on the lower line only; writing it here as well would show
    // it twice.
    if (report.tests[k] != GofTest::kChiSquared) out.push_back({11, x, Heading(report.tests[k], l), false});
    out.push_back({12, x, Heading2(report.tests[k], l), false});
  }
  const int rows = static_cast<int>(report.rows.size());
  for (int r = 0; r < rows; ++r) {
    const GofRow& row = report.rows[static_cast<std::size_t>(r)];
    out.push_back({14 + r, 3, row.name, false});
    for (std::size_t k = 0; k < row.tests.size(); ++k) {
      // Cells and headings use the same column entry, so they line up.
      out.push_back({14 + r, report.columns[k], row.tests[k].summary, true});
    }
  }
  out.push_back({16 + rows, 6, l.detail, false});
  int line = 18 + rows;
  for (const GofRow& row : report.rows) {
    out.push_back({line++, 3, row.name, false});
    if (!row.fitted) {
      out.push_back({line++, 6, row.fitError, false});
      // Leaves the blank line after an unfitted row, which is the fourth line counted for it.
      ++line;
      continue;
    }
    for (const LabelValue& p : row.parameters) {
      out.push_back({line, 6, p.first, false});
      out.push_back({line, 14, l.equals, false});
      // The line advances on the value, the last of the three texts, so label, equals sign and
      // value share one line.
      out.push_back({line++, 24, p.second, true});
    }
    for (const GofTestBlock& block : row.tests) {
      out.push_back({line++, 6, LongHeading(block.test, l), false});
      if (!block.ok) {
        out.push_back({line++, 9, block.error, false});
        continue;
      }
      for (const LabelValue& entry : block.lines) {
        out.push_back({line, 9, entry.first, false});
        out.push_back({line++, 36, entry.second, true});
      }
    }
    // The blank line between distributions.
    ++line;
  }
  return out;
}

// Lays the report out with blanks instead of positions, so the columns line up in a fixed-width
// font. Widths are therefore counted in characters, and the measured columns of the report are not
// used.
std::string GofClipboardText(const GofReport& report, const GofLabels& l) {
  // Windows clipboard text ends its lines with a carriage return and a line feed.
  const std::string end = "\r\n";
  std::string text = end + "      " + l.title + end + end;
  if (report.noTest) text += "   " + l.noTest + end + end + end + end;
  for (const LabelValue& head : report.head) text += "   " + Padded(head.first, 24) + head.second + end;
  text += end + "      " + l.summary + end + end;

  std::size_t o = kLeastNameWidth;
  // Two blanks at least separate the longest name from the first test column.
  for (const GofRow& row : report.rows) o = std::max(o, row.name.size() + 2);
  // Each test's column is as wide as its longest heading or cell and one
  // space, at least 12 characters.
  std::vector<int> widths;
  for (std::size_t k = 0; k < report.tests.size(); ++k) {
    const GofTest test = report.tests[k];
    std::size_t longest = std::max(Heading(test, l).size(), Heading2(test, l).size());
    for (const GofRow& row : report.rows) longest = std::max(longest, row.tests[k].summary.size());
    // A longest text of 14 characters gives a width of 15, while one of 9 gives the minimum of 12.
    widths.push_back(std::max(kTestWidth, static_cast<int>(longest) + 1));
  }
  // The 3 extra blanks match the indent that the second heading line writes out, so both lines
  // start their columns at the same place.
  std::string first(o + 3, ' ');
  std::string second = "   " + Padded(l.distribution, static_cast<int>(o));
  for (std::size_t k = 0; k < report.tests.size(); ++k) {
    const int width = widths[k];
    switch (report.tests[k]) {
      case GofTest::kChiSquared:
        // Chi-squared has nothing on the upper heading line, but its width must be filled or the
        // following headings would shift left.
        first += std::string(static_cast<std::size_t>(width), ' ');
        second += Padded(l.chiHeading, width);
        break;
      case GofTest::kKolmogorovSmirnov:
        first += Padded(l.ksHeading, width);
        second += Padded(l.ksHeading2, width);
        break;
      case GofTest::kAndersonDarling:
        // As the last column it needs no padding, so the line ends without trailing blanks.
        first += l.adHeading;
        second += l.adHeading2;
        break;
    }
  }
  text += first + end + second + end + end;
  for (const GofRow& row : report.rows) {
    text += "   " + Padded(row.name, static_cast<int>(o));
    for (std::size_t k = 0; k < row.tests.size(); ++k) {
      const GofTestBlock& block = row.tests[k];
      // Padded to the width its heading used, except for the last column.
      text += block.test == GofTest::kAndersonDarling ? block.summary : Padded(block.summary, widths[k]);
    }
    text += end;
  }
  text += end + "      " + l.detail + end + end;
  for (const GofRow& row : report.rows) {
    text += "   " + row.name + end;
    if (!row.fitted) {
      text += "      " + row.fitError + end;
      // An unfitted row ends with its error line and goes straight on to the next name; the
      // closing blank line belongs to fitted rows.
      continue;
    }
    for (const LabelValue& p : row.parameters) {
      text += "      " + Padded(p.first, 14) + Padded(l.equals, 24) + p.second + end;
    }
    for (const GofTestBlock& block : row.tests) {
      text += "      " + LongHeading(block.test, l) + end;
      if (!block.ok) {
        text += "         " + block.error + end;
        // A failed test has no entries, so its message stands in for them.
        continue;
      }
      for (std::size_t k = 0; k < block.lines.size(); ++k) {
        // The copied Anderson-Darling critical label names the points too.
        const std::string& label = (block.test == GofTest::kAndersonDarling && k == 3)
                                       ? block.pointsLabel
                                       : block.lines[k].first;
        text += "         " + Padded(label, 36) + block.lines[k].second + end;
      }
    }
    text += end;
  }
  return text;
}
