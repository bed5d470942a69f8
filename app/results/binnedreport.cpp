// The binned data report: the histogram tables of the input data.
#include <algorithm>

#include "app/resources/strings.h"
#include "app/results/reports.h"
#include "statistics/tallydoc.h"

namespace {

// The labels in the report's order: title, data points, precision,
// intervals, classes, frequency, relative frequency, continuous, discrete,
// points, end, mid, density, ascending, descending, cumulative.
constexpr unsigned kLabels[] = {163, 169, 165, 164, 173, 171, 172, 174,
                                175, 177, 176, 170, 168, 166, 178, 167};
// Indexes m_labels, which is loaded from kLabels, so both lists must keep the same order: kDensity
// is 12, and kLabels[12] is string 168.
enum Label {
  kTitle, kDataPoints, kPrecision, kIntervals, kClasses, kFrequency, kRelative, kContinuous,
  kDiscrete, kPoints, kEnd, kMid, kDensity, kAscending, kDescending, kCumulative,
};

// Gives 0 for an empty list, so the heading or the least width then decides the column.
int Widest(Surface& surface, const LOGFONT& font, const std::vector<std::string>& texts) {
  int widest = 0;
  for (const std::string& t : texts) widest = std::max(widest, TextWidth(surface, font, t));
  return widest;
}

// Signed, so that a column width minus a text's length can go below zero instead of wrapping
// round.
int Len(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

// Formats every number once and measures the columns in screen pixels; the screen, print and
// clipboard outputs all reuse these strings and offsets. Without a document or data it returns
// before changing anything.
void BinnedReport::Build(const ReportSource& source, Surface& screen, const LOGFONT& font) {
  if (source.doc == nullptr || source.doc->Size() <= 0) return;
  tallyDoc& doc = *source.doc;
  LoadLabels(m_labels, kLabels);
  const FontMetrics m = MeasureScreen(screen, font);
  const int a = m.charWidth, c = m.Unit(), h = m.lineHeight;
  const int d = doc.Precision();
  const int k = doc.Intervals();
  const int classes = doc.Classes();
  m_header = {ReportInteger(doc.Size()), ReportInteger(d), ReportInteger(k), ReportInteger(classes)};
  const int type = doc.DistributionType();
  // Type 0 allows both tables, 1 only the continuous one and 2 only the discrete one. The discrete
  // table also needs integer data and the force-off switch unset.
  m_continuous = type == 0 || type == 1;
  m_discrete = !doc.ForceDiscreteOff() && doc.IntegerData() && (type == 0 || type == 2);
  const int least = 15 * a;
  // A column is as wide as its widest cell or heading plus one unit of gap, but at least 15
  // character widths. With a character width and unit of 8, a widest text of 90 gives 98, raised
  // to 120; one of 130 gives 138.
  auto column = [&](int widest, Label label) {
    return std::max(std::max(widest, TextWidth(screen, font, m_labels[label])) + c, least);
  };
  int width = 0;
  if (m_continuous) {
    m_posts.clear();
    m_mids.clear();
    // The cells are appended to below, so a repeated Build must start from empty columns.
    for (Columns& cells : m_cells) cells = Columns{};
    for (int i = 0; i < k; ++i) {
      m_posts.push_back(ReportReal(doc.Posts(i), d));
      m_mids.push_back(ReportReal(doc.Midposts(i), d));
      // Set 0 is shown under the relative frequency title and set 1 under the frequency title.
      m_cells[0].f.push_back(ReportReal(doc.Buckets(i), d));
      m_cells[0].a.push_back(ReportReal(doc.Acbuck(i), d));
      m_cells[0].d.push_back(ReportReal(doc.Dcbuck(i), d));
      m_cells[1].f.push_back(ReportReal(doc.Nbuckets(i), d));
      m_cells[1].a.push_back(ReportReal(doc.Nacbuck(i), d));
      m_cells[1].d.push_back(ReportReal(doc.Ndcbuck(i), d));
    }
    // k intervals have k + 1 bounds, so the last one is added after the loop.
    m_posts.push_back(ReportReal(doc.Posts(k), d));
    // Offsets run on from the left edge: m_o[2] is where the second column starts and m_o[6] is
    // the right end of the last. Four columns of 120 start the next ones at 120, 240, 360 and 480.
    // The last column needs neither gap nor least width, as nothing follows it.
    m_o[2] = column(Widest(screen, font, m_posts), kPoints);
    m_o[3] = m_o[2] + column(Widest(screen, font, m_mids), kPoints);
    m_o[4] = m_o[3] + column(Widest(screen, font, m_cells[0].f), kDensity);
    m_o[5] = m_o[4] + column(Widest(screen, font, m_cells[0].a), kCumulative);
    m_o[6] = m_o[5] + std::max(Widest(screen, font, m_cells[0].d), TextWidth(screen, font, m_labels[kCumulative]));
    width = std::max(width, 3 * c + m_o[6]);
  }
  if (m_discrete) {
    m_classes.clear();
    for (Columns& cells : m_classCells) cells = Columns{};
    for (int j = 0; j < classes; ++j) {
      m_classes.push_back(ReportReal(doc.Pickets(j), d));
      m_classCells[0].f.push_back(ReportReal(doc.Pails(j), d));
      m_classCells[0].a.push_back(ReportReal(doc.Acpail(j), d));
      m_classCells[0].d.push_back(ReportReal(doc.Dcpail(j), d));
      m_classCells[1].f.push_back(ReportReal(doc.Npails(j), d));
      m_classCells[1].a.push_back(ReportReal(doc.Nacpail(j), d));
      m_classCells[1].d.push_back(ReportReal(doc.Ndcpail(j), d));
    }
    // The same running offsets with one column fewer, since a class has a single value where an
    // interval has bounds and a midpoint.
    m_r[2] = column(Widest(screen, font, m_classes), kClasses);
    m_r[3] = m_r[2] + column(Widest(screen, font, m_classCells[0].f), kDensity);
    m_r[4] = m_r[3] + column(Widest(screen, font, m_classCells[0].a), kCumulative);
    m_r[5] = m_r[4] + std::max(Widest(screen, font, m_classCells[0].d), TextWidth(screen, font, m_labels[kCumulative]));
    width = std::max(width, 3 * c + m_r[5]);
  }
  // Must cover the lines ScreenTexts uses. For k = 10 and 5 classes this is 6 + 40 + 28 = 74
  // lines, while the blocks there end at 6 + 38 + 26 = 70.
  int height = 6 * h;
  if (m_continuous) height += 2 * (k + 10) * h;
  if (m_discrete) height += 2 * (classes + 9) * h;
  SetExtent(width, height, height / std::max(h, 1));
  m_built = true;
}

// Places the stored strings by line and x for both screen and printer; only the layout differs.
// The table sizes come from the stored columns, so the document is not read again.
ReportTexts BinnedReport::Texts(const Layout& layout) const {
  ReportTexts texts;
  if (!m_built) return texts;
  const int k = static_cast<int>(m_mids.size());
  const int classes = static_cast<int>(m_classes.size());
  auto col = [&layout](int offset) {
    // Converts a screen offset to the layout's device. The product is taken in 64 bits before
    // dividing: offset 120 at scale 50/8 gives 750.
    return layout.x0 + static_cast<int>(static_cast<long long>(offset) * layout.scaleNum / layout.scaleDen);
  };
  auto label = [&](int line, int x, Label l) { texts.push_back({line, x, m_labels[l]}); };
  auto value = [&](int line, int x, const std::string& text, bool lower) {
    texts.push_back({line, x, text, true, Place::kLeft, lower});
  };
  texts.push_back({layout.titleLine, layout.titleX, m_labels[kTitle], false,
                   layout.centredTitle ? Place::kCentre : Place::kLeft});
  label(layout.label1Line, layout.x0, kDataPoints);
  value(layout.label1Line, layout.valueX, m_header[0], false);
  label(layout.label1Line + 1, layout.x0, kPrecision);
  value(layout.label1Line + 1, layout.valueX, m_header[1], false);
  int b = layout.blockStart;
  // Captures b by reference, so each title lands on the first line of the block then being built.
  auto blockTitle = [&](Label kind, Label measure) {
    texts.push_back({b, layout.titleX, m_labels[kind] + " " + m_labels[measure]});
  };
  for (int block = 0; m_continuous && block < 2; ++block) {
    const Columns& cells = m_cells[block];
    blockTitle(kContinuous, block == 0 ? kRelative : kFrequency);
    label(b + 2, layout.x0, kIntervals);
    value(b + 2, layout.valueX, m_header[2], false);
    label(b + 4, col(0), kEnd);
    label(b + 4, col(m_o[2]), kMid);
    label(b + 4, col(m_o[4]), kAscending);
    label(b + 4, col(m_o[5]), kDescending);
    label(b + 5, col(0), kPoints);
    label(b + 5, col(m_o[2]), kPoints);
    label(b + 5, col(m_o[3]), kDensity);
    label(b + 5, col(m_o[4]), kCumulative);
    label(b + 5, col(m_o[5]), kCumulative);
    // One line per bound, t = 0 to k. Midpoint and density t - 1 share the line of their upper
    // bound t, but only the bound is flagged lower, which sets the interval's values apart from
    // its bounds. The ascending value t - 1 belongs to bound t and the descending value t starts
    // there, so the first bound has no ascending value and the last no descending one.
    for (int t = 0; t <= k; ++t) {
      const int line = b + 6 + t;
      if (t > 0) {
        value(line, col(m_o[2]), m_mids[t - 1], false);
        value(line, col(m_o[3]), cells.f[t - 1], false);
        value(line, col(m_o[4]), cells.a[t - 1], true);
      }
      value(line, col(0), m_posts[t], true);
      if (t < k) value(line, col(m_o[5]), cells.d[t], true);
    }
    b += layout.continuousStep + k;
  }
  for (int block = 0; m_discrete && block < 2; ++block) {
    const Columns& cells = m_classCells[block];
    blockTitle(kDiscrete, block == 0 ? kRelative : kFrequency);
    label(b + 2, layout.x0, kClasses);
    value(b + 2, layout.valueX, m_header[3], false);
    label(b + 4, col(m_r[3]), kAscending);
    label(b + 4, col(m_r[4]), kDescending);
    label(b + 5, col(0), kClasses);
    label(b + 5, col(m_r[2]), kDensity);
    label(b + 5, col(m_r[3]), kCumulative);
    label(b + 5, col(m_r[4]), kCumulative);
    for (int j = 0; j < classes; ++j) {
      const int line = b + 6 + j;
      value(line, col(0), m_classes[j], true);
      value(line, col(m_r[2]), cells.f[j], true);
      value(line, col(m_r[3]), cells.a[j], true);
      value(line, col(m_r[4]), cells.d[j], true);
    }
    b += layout.classStep + classes;
  }
  return texts;
}

// Repeats how Texts advances b over two blocks of each shown table, without building any text. A
// change to the advance there must be made here too.
int BinnedReport::EndLine(int blockStart, int continuousStep, int classStep) const {
  int b = blockStart;
  if (m_continuous) b += 2 * (continuousStep + static_cast<int>(m_mids.size()));
  if (m_discrete) b += 2 * (classStep + static_cast<int>(m_classes.size()));
  return b;
}

ReportTexts BinnedReport::ScreenTexts() const {
  const int a = Screen().charWidth;
  return Texts(Layout{3 * a, 15 * a, 30 * a, false, 1, 3, 6, 9, 8, 1, 1});
}

// Rebuilds the report as lines of characters padded with blanks, using the widths measured for the
// screen.
std::string BinnedReport::ClipboardText() const {
  if (!m_built) return "";
  const int a = std::max(Screen().charWidth, 1);
  const auto& L = m_labels;
  const std::string in = Blanks(3);
  std::vector<std::string> lines = {"", Blanks(15) + L[kTitle], ""};
  // The label is padded to 30 characters after an indent of 3, so the values line up at column 33
  // whatever the label's length.
  lines.push_back(in + L[kDataPoints] + Blanks(30 - Len(L[kDataPoints])) + m_header[0]);
  lines.push_back(in + L[kPrecision] + Blanks(30 - Len(L[kPrecision])) + m_header[1]);
  lines.push_back("");
  const int k = static_cast<int>(m_mids.size());
  // Pixel offsets become character counts by whole division: 130 pixels at a character width of 8
  // give 16. The gaps between columns are divided separately, because each text is padded from the
  // start of its own column.
  const int o2 = m_o[2] / a, o4 = m_o[4] / a, o5 = m_o[5] / a;
  const int o32 = (m_o[3] - m_o[2]) / a, o42 = (m_o[4] - m_o[2]) / a, o43 = (m_o[4] - m_o[3]) / a,
            o54 = (m_o[5] - m_o[4]) / a;
  for (int block = 0; m_continuous && block < 2; ++block) {
    const Columns& cells = m_cells[block];
    lines.push_back(Blanks(15) + L[kContinuous] + " " + L[block == 0 ? kRelative : kFrequency]);
    lines.push_back("");
    lines.push_back(in + L[kIntervals] + Blanks(30 - Len(L[kIntervals])) + m_header[2]);
    lines.push_back("");
    // Density has no word on this upper heading line, so the padding after the midpoint heading
    // spans two columns.
    lines.push_back(in + L[kEnd] + Blanks(o2 - Len(L[kEnd])) + L[kMid] + Blanks(o42 - Len(L[kMid])) +
                    L[kAscending] + Blanks(o54 - Len(L[kAscending])) + L[kDescending]);
    lines.push_back(in + L[kPoints] + Blanks(o2 - Len(L[kPoints])) + L[kPoints] + Blanks(o32 - Len(L[kPoints])) +
                    L[kDensity] + Blanks(o43 - Len(L[kDensity])) + L[kCumulative] +
                    Blanks(o54 - Len(L[kCumulative])) + L[kCumulative]);
    lines.push_back("");
    // Plain text has no lowered lines, so bounds and midpoints take alternate lines: k = 10 gives
    // 11 bound lines and 10 midpoint lines between them.
    for (int i = 0; i <= k; ++i) {
      const std::string& e = m_posts[i];
      if (i == 0) {
        // The first bound has no ascending value, so the padding runs straight to the descending
        // column.
        lines.push_back(in + e + Blanks(o5 - Len(e)) + cells.d[0]);
      } else if (i < k) {
        const std::string& up = cells.a[i - 1];
        lines.push_back(in + e + Blanks(o4 - Len(e)) + up + Blanks(o54 - Len(up)) + cells.d[i]);
      } else {
        lines.push_back(in + e + Blanks(o4 - Len(e)) + cells.a[k - 1]);
      }
      if (i < k) {
        lines.push_back(in + Blanks(o2) + m_mids[i] + Blanks(o32 - Len(m_mids[i])) + cells.f[i]);
      }
    }
    lines.push_back(in);
  }
  const int r2 = m_r[2] / a, r3 = m_r[3] / a, r32 = (m_r[3] - m_r[2]) / a, r43 = (m_r[4] - m_r[3]) / a;
  for (int block = 0; m_discrete && block < 2; ++block) {
    const Columns& cells = m_classCells[block];
    lines.push_back(Blanks(15) + L[kDiscrete] + " " + L[block == 0 ? kRelative : kFrequency]);
    lines.push_back("");
    lines.push_back(in + L[kClasses] + Blanks(30 - Len(L[kClasses])) + m_header[3]);
    lines.push_back("");
    // Only the two cumulative columns have an upper heading word; the indent of 3 is counted into
    // the blanks.
    lines.push_back(Blanks(3 + r3) + L[kAscending] + Blanks(r43 - Len(L[kAscending])) + L[kDescending]);
    lines.push_back(in + L[kClasses] + Blanks(r2 - Len(L[kClasses])) + L[kDensity] +
                    Blanks(r32 - Len(L[kDensity])) + L[kCumulative] + Blanks(r43 - Len(L[kCumulative])) +
                    L[kCumulative]);
    lines.push_back("");
    for (std::size_t j = 0; j < m_classes.size(); ++j) {
      lines.push_back(in + m_classes[j] + Blanks(r2 - Len(m_classes[j])) + cells.f[j] +
                      Blanks(r32 - Len(cells.f[j])) + cells.a[j] + Blanks(r43 - Len(cells.a[j])) + cells.d[j]);
    }
    lines.push_back("");
  }
  return ClipboardLines(lines);
}

// Keeps one line of the body free and gives at least 1: a body 1000 high with lines of 30 holds
// 33, so 32 are used.
int BinnedReport::PrintLinesPerPage(const PageGeometry&, const RECT& body, int lineHeight) const {
  return std::max((body.bottom - body.top) / std::max(lineHeight, 1) - 1, 1);
}

// The start line and steps must match those in PrintTexts. With k = 10 and 5 classes the count is
// 5 + 36 + 24 = 65.
int BinnedReport::PrintLineCount() const { return EndLine(5, 8, 7); }

ReportTexts BinnedReport::PrintTexts(Surface& printer, const LOGFONT& font, RECT& draw) const {
  const FontMetrics p = MeasureFont(printer, font);
  const int c = std::max(Screen().Unit(), 1);
  // The report's screen width is scaled by the ratio of printer to screen unit, again in 64 bits:
  // 600 at units 50 and 8 becomes 3750.
  CentreIn(draw, static_cast<int>(static_cast<long long>(ScrollWidth()) * p.Unit() / c));
  const int a = p.charWidth;
  // Starts at x 0 without the screen's indent, and its steps are one shorter, leaving one blank
  // line between blocks. Column offsets scale by printer over screen character width, whose
  // divisor is kept at 1 or more.
  return Texts(Layout{0, 12 * a, 27 * a, true, 0, 2, 5, 8, 7, a, std::max(Screen().charWidth, 1)});
}
