/*
 * Builds a sample project in memory and turns it into the bytes of a project file in several
 * versions. Sample's constructor fills the values, records, styles and windows; EncodeSample
 * writes them in the layout of versions 8480, 8336 and 8192, and EncodeSample4096 in the 16-bit
 * layout of version 4096. Both append through a Builder, whose number writers put the low byte
 * first. The output carries no field names or tags, so the order and width of the calls are the
 * format itself. Flags, state bits and counts written earlier decide which later parts are present
 * and how long they are.
 */
#include "encoder.h"

#include <cstring>

// The cast keeps the value modulo 65536, so negatives come out in two's complement: -13 becomes
// 0xFFF3 and is written as F3 FF.
void Builder::I16(int v) {
  const auto u = static_cast<std::uint16_t>(v);
  U8(u & 0xFF);
  U8(u >> 8);
}

// Taking a long long lets signed ints, sizes and unsigned colours share one writer. Only the low
// 32 bits are kept, so -1 is written as four FF bytes.
void Builder::I32(long long v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) U8((u >> (8 * i)) & 0xFF);
}

// The bits are copied into an integer and shifted out, so the byte order written does not depend
// on how the host stores integers. The copy needs a double of 8 bytes.
void Builder::F64(double v) {
  std::uint64_t u = 0;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) U8(static_cast<unsigned>((u >> (8 * i)) & 0xFF));
}

void Builder::Raw(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  bytes.insert(bytes.end(), p, p + size);
}

// The count includes the closing zero: "Frequency" is written as 10, its nine letters and a zero.
void Builder::Counted(const std::string& text) {
  I32(static_cast<long long>(text.size()) + 1);
  Raw(text.data(), text.size());
  U8(0);
}

// No count goes before the text, so the zero is the one mark of its end, and a zero inside the
// text would end it early.
void Builder::Zero(const std::string& text) {
  Raw(text.data(), text.size());
  U8(0);
}

namespace {

// The doubles are offsets from b, which moves by 10 per seed while the offsets stay below 6, so a
// value read back shows which record it came from. Index 4 with seed 4 gives b = 40.04 and p[0] =
// 40.54.
SampleRecord MakeRecord(int index, int seed) {
  const double b = seed * 10.0 + index / 100.0;
  SampleRecord r{};
  r.type = 1 + seed % 2;
  r.bound = seed % 3;
  r.index = index;
  for (int k = 0; k < 6; ++k) r.p[k] = b + 0.5 + k;
  r.estimateDone = true;
  r.calcError = 200 + seed;
  r.chibins = 7 + seed;
  r.chisquared = b + 0.125;
  r.chidf = 4 + seed;
  r.chisquareddf = b + 0.25;
  r.chiresult = seed % 2 == 0;
  r.chipvalue = b + 0.375;
  r.chierr = seed % 2 == 1;
  r.chiCalcError = b + 0.625;
  r.ksstat = b + 0.75;
  r.ksstatn = b + 0.875;
  r.ksresult = true;
  r.kspvalue = b + 1.125;
  r.kscorrectedstat = b + 1.25;
  r.kscorrectedpvalue = b + 1.375;
  r.kserr = false;
  r.ksCalcError = b + 1.5;
  r.adpoints = 20 + seed;
  r.adstat = b + 1.625;
  r.adstatn = b + 1.75;
  r.adresult = true;
  r.adpvalue = b + 1.875;
  r.adcorrectedstat = b + 2.125;
  r.adcorrectedpvalue = b + 2.25;
  r.aderr = true;
  r.adCalcError = b + 2.375;
  r.rank = b + 2.5;
  return r;
}

// Values differ by seed and mostly by field, so that a style put in the wrong slot or a shifted
// field shows up. Seed 1 gives ranges from 1000.5 and scales from 1010.25.
SampleStyle MakeStyle(int seed) {
  SampleStyle s{};
  const double b = seed * 1000.0;
  for (int k = 0; k < 4; ++k) s.range[k] = b + k + 0.5;
  s.axisDefault[0] = seed % 2 == 0;
  s.axisDefault[1] = true;
  for (int k = 0; k < 4; ++k) s.scale[k] = b + k + 10.25;
  s.frame = seed % 4;
  s.grid = (seed + 1) % 4;
  s.ticks = (seed + 2) % 4;
  s.overlays[0] = true;
  s.overlays[1] = seed % 2 == 1;
  s.overlays[2] = true;
  s.bandLimit = b + 0.0625;
  s.titles[0] = "Title " + std::to_string(seed) + " \xe9t\xe9";  // Windows-1252 bytes
  s.titles[1] = "Frequency";
  // With its closing zero this takes 65 bytes, one short of the length at which Style4096 stops
  // writing a zero.
  s.titles[2] = std::string(64, static_cast<char>('a' + seed));  // the longest title
  s.switches[0] = true;
  s.switches[1] = false;
  s.switches[2] = true;
  s.switches[3] = seed % 2 == 0;
  s.yAxisTitleFormat = seed % 3;
  for (int f = 0; f < 3; ++f) {
    SampleStyle::Font& font = s.fonts[f];
    font.height = -13 - f - seed;
    font.width = f;
    font.escapement = 900 * f;
    font.orientation = 10 + f;
    font.weight = 400 + 300 * (f % 2);
    // The first byte is 0 or 1 and the rest count up from it by font: font 1 gets 1, 11, 12 and so
    // on to 17. Style4096 writes the first byte alone.
    for (int k = 0; k < 8; ++k) font.bytes[k] = static_cast<std::uint8_t>(k == 0 ? f % 2 : 10 * f + k);
    font.face = f == 0 ? "Liberation Sans" : (f == 1 ? "DejaVu Serif" : "Arial");
  }
  s.styles[0] = "Regular";
  s.styles[1] = "Bold Italic";
  s.styles[2] = std::string(31, 'S');
  for (int k = 0; k < 5; ++k) s.colours[k] = 0x00102030u * static_cast<unsigned>(k + 1) + static_cast<unsigned>(seed);
  s.dataFlag = seed % 2;
  s.graphType = seed % 3;
  s.drawStyle = 1 + seed % 5;
  s.freqType = seed % 2;
  s.color = 0x00800000u + static_cast<unsigned>(seed);
  s.barshadeColor = 0x00C0C0C0u;
  s.barshade = true;
  s.name = "Input " + std::to_string(seed);
  s.fitColor = 0x00000080u;
  s.fitDrawStyle = 5;
  s.fitName = "";
  return s;
}

}  // namespace

// An entry depends only on the table's number and its position, so nothing has to be stored and a
// test can ask for the same table again. Table 5 starts 500.25, 501.25; tables stay distinct while
// count is at most 100.
std::vector<double> Sample::table(int which, int count) const {
  std::vector<double> t;
  for (int i = 0; i < count; ++i) t.push_back(which * 100.0 + i + 0.25);
  return t;
}

Sample::Sample() {
  for (int i = 0; i < 24; ++i) values.push_back(i % 7 + 1.0);
  // Every state bit the encoders test is set, so each optional section is written unless a test
  // clears its bit.
  state = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100;
  integerData = true;
  constantData = false;
  intervals = 5;
  intervalBox = 2;
  // Type 0 meets both conditions on the table groups, so with integerData set and forceDiscreteOff
  // clear, the interval tables and the class tables are both written.
  dataType = 0;
  precision = 10;
  precisionBox = 0;
  classes = 3;
  forceDiscreteOff = false;
  for (bool& bit : selection) bit = false;
  // The same two indexes return in the records, in the flags of the window of kind 8 and in the
  // style loop of EncodeSample4096; change them together.
  selection[4] = selection[13] = true;
  chi2 = true;
  ks = true;
  ad = false;
  initialization = 0;
  intervalType = 1;
  accuracy = 0.0003;
  significance = 0.1;
  fixedBound = 1;
  bound = -2.5;
  userSetBound = true;
  corrected = true;
  // Three records for each selected index, with seeds 4, 5, 6 and 13, 14, 15. Within each group
  // the bound takes all three values 0, 1 and 2.
  for (int index : {4, 13}) {
    for (int seed = 0; seed < 3; ++seed) records.push_back(MakeRecord(index, seed + index));
  }
  for (int k = 0; k < 12; ++k) descriptive[k] = 1.5 + k * 2.25;
  empks = 0.625;
  emppexceed = 0.375;
  empintervals = 4;
  mleUsed = false;
  fixedBoundUsed = true;
  fixedBoundValue = -2.5;
  fitAccuracy = 0.0003;
  tChi2 = true;
  tKs = true;
  tAd = false;
  tIntervalType = 1;
  fitSignificance = 0.1;
  continuous = false;
  tCorrected = true;
  for (int k = 0; k < 5; ++k) runInts[k] = 11 + k;
  for (int k = 0; k < 11; ++k) runReals[k] = 0.5 + k * 1.125;
  runReals[10] = 0.025;  // the runs tests' level of significance
  runBools[0] = true;
  runBools[1] = false;
  runBools[2] = false;
  runBools[3] = true;
  maxCorr = 0.875;
  minCorr = -0.5;
  corrError = false;
  // Each slot holds a position in styles, or -1 for a graph without a style.
  for (int& s : styleOf) s = -1;
  styleOf[1] = 0;  // input graph
  styleOf[5] = 1;  // density comparison
  styleOf[7] = 2;  // difference graph
  for (int seed = 0; seed < 3; ++seed) styles.push_back(MakeStyle(seed + 1));
  // The placement holds flags, length, maximum x y, minimum x y, the normal rectangle and showCmd.
  // The last window has four different corner values, so swapping the minimum and maximum points
  // would show.
  windows.push_back({12, {0, 44, -1, -1, -1, -1, 10, 20, 610, 420, 1}, {}});
  windows.push_back({1, {0, 44, -1, -1, -1, -1, 30, 40, 530, 440, 1}, {}});
  windows.push_back({8, {2, 44, -1, -1, -1, -1, 50, 60, 850, 660, 3}, {4, 13}});
  windows.push_back({13, {0, 44, 1, 2, 3, 4, 70, 80, 470, 380, 1}, {}});
}

namespace {

// The rest of a record: version 8480, or 8336 and 8192 (`older`: no
// corrected statistics, the Anderson-Darling group in its old order with
// two doubles not used).
void Rest(Builder& b, const SampleRecord& r, bool older) {
  for (double p : r.p) b.F64(p);
  b.Bool(r.estimateDone);
  b.I32(r.calcError);
  b.I32(r.chibins);
  b.F64(r.chisquared);
  b.I32(r.chidf);
  b.F64(r.chisquareddf);
  b.Bool(r.chiresult);
  b.F64(r.chipvalue);
  b.Bool(r.chierr);
  b.F64(r.chiCalcError);
  b.F64(r.ksstat);
  b.F64(r.ksstatn);
  b.Bool(r.ksresult);
  b.F64(r.kspvalue);
  // These two fields exist only in version 8480; writing them for an older version would shift
  // everything after them by 16 bytes.
  if (!older) {
    b.F64(r.kscorrectedstat);
    b.F64(r.kscorrectedpvalue);
  }
  b.Bool(r.kserr);
  b.F64(r.ksCalcError);
  b.I32(r.adpoints);
  if (older) {
    // Negative, unlike any value MakeRecord gives here, so a reader that takes this slot for a
    // statistic is caught. The real adstat follows the second filler.
    b.F64(-777.0);  // not used
    b.F64(r.adstatn);
    b.Bool(r.adresult);
    b.F64(-888.0);  // not used
    b.F64(r.adstat);
    b.F64(r.adpvalue);
  } else {
    b.F64(r.adstat);
    b.F64(r.adstatn);
    b.Bool(r.adresult);
    b.F64(r.adpvalue);
    b.F64(r.adcorrectedstat);
    b.F64(r.adcorrectedpvalue);
  }
  b.Bool(r.aderr);
  b.F64(r.adCalcError);
  b.F64(r.rank);
}

// Carries four of the six p values, groups the error fields and flags ahead of the results, and
// has no corrected statistics. The runs of zeros hold places in the layout and must keep their
// sizes, or later fields shift.
void Rest4096(Builder& b, const SampleRecord& r) {
  for (int k = 0; k < 4; ++k) b.F64(r.p[k]);
  b.I16(r.calcError);
  b.Bool16(r.chierr);
  b.F64(r.chiCalcError);
  b.Bool16(r.kserr);
  b.F64(r.ksCalcError);
  b.Bool16(r.aderr);
  b.F64(r.adCalcError);
  b.Bool16(r.estimateDone);
  b.Zeros(12);
  b.I16(r.chibins);
  b.F64(r.chisquared);
  b.I16(r.chidf);
  b.F64(r.chisquareddf);
  b.Bool16(r.chiresult);
  b.F64(r.chipvalue);
  b.F64(r.ksstat);
  b.F64(r.ksstatn);
  b.Bool16(r.ksresult);
  b.F64(r.kspvalue);
  b.I16(r.adpoints);
  b.Zeros(8);
  b.F64(r.adstatn);
  b.Bool16(r.adresult);
  b.Zeros(8);
  b.F64(r.adstat);
  b.F64(r.adpvalue);
  b.F64(r.rank);
}

void Style8480(Builder& b, const SampleStyle& s) {
  for (double v : s.range) b.F64(v);
  for (bool v : s.axisDefault) b.Bool(v);
  for (double v : s.scale) b.F64(v);
  b.I32(s.frame);
  b.I32(s.grid);
  b.I32(s.ticks);
  for (bool v : s.overlays) b.Bool(v);
  b.F64(s.bandLimit);
  for (const std::string& t : s.titles) b.Counted(t);
  for (bool v : s.switches) b.Bool(v);
  b.I32(s.yAxisTitleFormat);
  for (const SampleStyle::Font& f : s.fonts) {
    b.I32(f.height);
    b.I32(f.width);
    b.I32(f.escapement);
    b.I32(f.orientation);
    b.I32(f.weight);
    b.Raw(f.bytes, 8);
    // The face goes into a fixed field of 32 zeroed bytes. The copy does not check the length, so
    // a face must be short enough to leave a zero before the marker byte set next, at position 27
    // to 31. "DejaVu Serif", 12 characters, puts the marker at 29.
    char face[32] = {};
    std::memcpy(face, f.face.data(), f.face.size());
    face[31 - (f.face.size() % 5)] = 'z';  // bytes after the zero are kept whole
    b.Raw(face, 32);
  }
  for (const std::string& t : s.styles) b.Counted(t);
  for (std::uint32_t c : s.colours) b.I32(c);
  b.I32(s.dataFlag);
  b.I32(s.graphType);
  b.I32(s.drawStyle);
  b.I32(s.freqType);
  b.I32(s.color);
  b.I32(s.barshadeColor);
  b.Bool(s.barshade);
  b.Counted(s.name);
  b.I32(s.fitColor);
  b.I32(s.fitDrawStyle);
  b.Counted(s.fitName);
}

// Narrower than Style8480: a font is just its face, height, weight and first byte, and the style
// names and dataFlag are left out. The draw styles and colours also come in another order.
void Style4096(Builder& b, const SampleStyle& s) {
  for (double v : s.range) b.F64(v);
  for (bool v : s.axisDefault) b.Bool16(v);
  for (double v : s.scale) b.F64(v);
  b.I16(s.frame);
  b.I16(s.grid);
  b.I16(s.ticks);
  for (bool v : s.overlays) b.Bool16(v);
  b.F64(s.bandLimit);
  // A text of 66 bytes or more is written as the 66 a reader takes, with
  // no zero among them.
  for (const std::string& t : s.titles) {
    if (t.size() >= 66) {
      b.Raw(t.data(), 66);
    } else {
      b.Zero(t);
    }
  }
  for (bool v : s.switches) b.Bool16(v);
  b.I16(s.yAxisTitleFormat);
  for (const SampleStyle::Font& f : s.fonts) {
    b.Zero(f.face);
    b.I16(f.height);
    b.I16(f.weight);
    b.U8(f.bytes[0]);
  }
  for (std::uint32_t c : s.colours) b.I32(c);
  b.I16(s.graphType);
  b.I16(s.drawStyle);
  b.I16(s.fitDrawStyle);
  b.I16(s.freqType);
  b.I32(s.color);
  b.I32(s.fitColor);
  b.I32(s.barshadeColor);
  b.Bool16(s.barshade);
  b.Zero(s.name);
  b.Zero(s.fitName);
}

// Windows of these kinds have a count and 48 flags after their placement in EncodeSample, telling
// which distributions they show.
bool ShowsFlags(int kind) { return (kind >= 8 && kind <= 11) || kind == 15 || kind == 16; }

}  // namespace

Bytes EncodeSample(const Sample& s, int version) {
  Builder b;
  b.F64(-8567.0);
  // The version is stored negated, so 8480 is written as -8480.0.
  b.F64(-static_cast<double>(version));
  // Section 2.
  b.I32(48);
  for (bool bit : s.selection) b.Bool(bit);
  b.Bool(s.chi2);
  b.Bool(s.ks);
  b.Bool(s.ad);
  b.I32(s.initialization);
  b.I32(s.intervalType);
  b.F64(s.accuracy);
  b.F64(s.significance);
  b.I32(s.fixedBound);
  b.F64(s.bound);
  b.Bool(s.userSetBound);
  // Version 8192 has no such flag, here or at the end of section 7.
  if (version != 8192) b.Bool(s.corrected);
  // Section 3.
  for (const SampleRecord& r : s.records) {
    b.I32(r.type);
    b.I32(r.bound);
    b.I32(r.index);
    Rest(b, r, version != 8480);
  }
  // Section 4.
  b.I32(static_cast<long long>(s.values.size()));
  for (double v : s.values) b.F64(v);
  b.I32(s.state);
  b.Bool(s.integerData);
  b.Bool(s.constantData);
  b.I32(s.intervals);
  b.I32(s.intervalBox);
  b.I32(s.dataType);
  b.I32(s.precision);
  b.I32(s.precisionBox);
  b.I32(s.classes);
  b.Bool(s.forceDiscreteOff);
  // Section 5.
  if (s.state & 0x2) {
    if (version == 8480) {
      for (double v : s.descriptive) b.F64(v);
    } else {
      // Older versions hold ten of the twelve statistics; 4 and 6 are left out.
      for (int k : {0, 1, 2, 3, 5, 7, 8, 9, 10, 11}) b.F64(s.descriptive[k]);
    }
  }
  // Section 6.
  if (s.state & 0x4) {
    b.F64(s.empks);
    b.F64(s.emppexceed);
    b.I32(s.empintervals);
    for (int t : {1, 2}) {
      for (double v : s.table(t, s.empintervals + 1)) b.F64(v);
    }
    if (s.dataType == 0 || s.dataType == 1) {
      // Table 3 has one entry more than the other interval tables: 6 for 5 intervals. Table 5 is
      // written as whole numbers, its fractions cut off, so 500.25 becomes 500.
      for (double v : s.table(3, s.intervals + 1)) b.F64(v);
      for (double v : s.table(4, s.intervals)) b.F64(v);
      for (double v : s.table(5, s.intervals)) b.I32(static_cast<long long>(v));
      for (int t = 6; t <= 11; ++t) {
        for (double v : s.table(t, s.intervals)) b.F64(v);
      }
    }
    if (!s.forceDiscreteOff && s.integerData && (s.dataType == 0 || s.dataType == 2)) {
      for (double v : s.table(12, s.classes)) b.F64(v);
      for (double v : s.table(13, s.classes)) b.I32(static_cast<long long>(v));
      for (int t = 14; t <= 19; ++t) {
        for (double v : s.table(t, s.classes)) b.F64(v);
      }
    }
  }
  // Section 7.
  b.Bool(s.mleUsed);
  b.Bool(s.fixedBoundUsed);
  b.F64(s.fixedBoundValue);
  b.F64(s.fitAccuracy);
  b.Bool(s.tChi2);
  b.Bool(s.tKs);
  b.Bool(s.tAd);
  b.I32(s.tIntervalType);
  b.F64(s.fitSignificance);
  b.Bool(s.continuous);
  if (version != 8192) b.Bool(s.tCorrected);
  // Section 8.
  if (s.state & 0x80) {
    b.I32(s.runInts[0]);
    b.I32(s.runInts[1]);
    b.I32(s.runInts[2]);
    for (int k = 0; k < 5; ++k) b.F64(s.runReals[k]);
    b.Bool(s.runBools[0]);
    b.Bool(s.runBools[1]);
    b.I32(s.runInts[3]);
    b.I32(s.runInts[4]);
    for (int k = 5; k < 10; ++k) b.F64(s.runReals[k]);
    b.Bool(s.runBools[2]);
    b.Bool(s.runBools[3]);
    b.F64(s.runReals[10]);
  }
  // Section 9.
  if (s.state & 0x40) {
    b.F64(s.maxCorr);
    b.F64(s.minCorr);
    b.Bool(s.corrError);
    // The length of these tables is not written, so it has to follow from the number of values: 24
    // values give 4 entries each.
    const int l = static_cast<int>(s.values.size()) / 5;
    for (int t : {20, 21}) {
      for (double v : s.table(t, l)) b.F64(v);
    }
  }
  // Section 10.
  for (int section : s.styleOf) {
    // Every slot writes its flag, and a style follows only a true one; the sample has styles in
    // slots 1, 5 and 7.
    b.Bool(section >= 0);
    if (section >= 0) Style8480(b, s.styles[static_cast<std::size_t>(section)]);
  }
  // Section 11.
  b.I32(static_cast<long long>(s.windows.size()));
  for (const SampleWindow& w : s.windows) {
    b.I32(w.kind);
    // A kind outside 0 to 16 is written alone, with no placement or flags, yet still counts in the
    // number of windows.
    if (w.kind < 0 || w.kind > 16) continue;
    for (int v : w.placement) b.I32(v);
    if (ShowsFlags(w.kind)) {
      b.I32(48);
      for (int i = 0; i < 48; ++i) {
        bool shown = false;
        for (int d : w.shown) shown = shown || d == i;
        b.Bool(shown);
      }
    }
  }
  return b.bytes;
}

Bytes EncodeSample4096(const Sample& s) {
  Builder b;
  b.F64(-8567.0);
  b.F64(-4096.0);
  b.Zeros(200);
  b.I16(static_cast<int>(s.values.size()));
  for (double v : s.values) b.F64(v);
  // The state goes out as separate flags in this order, with 0x100 ahead of 0x40 and 0x80; bit 0x1
  // is not written.
  for (unsigned bit : {0x2u, 0x4u, 0x8u, 0x10u, 0x20u, 0x100u, 0x40u, 0x80u}) b.Bool16((s.state & bit) != 0);
  b.Bool16(s.mleUsed);
  b.I16(s.precision);
  b.I16(s.intervalBox);
  b.I16(s.precisionBox);
  b.I16(s.intervals);
  b.I16(s.dataType);
  b.Bool16(s.integerData);
  b.Bool16(s.forceDiscreteOff);
  b.I16(s.classes);
  b.I16(48);
  for (bool bit : s.selection) b.Bool16(bit);
  b.Bool16(s.chi2);
  b.Bool16(s.ks);
  b.Bool16(s.ad);
  b.I16(s.initialization);
  b.I16(s.intervalType);
  b.F64(s.accuracy);
  b.F64(s.significance);
  b.I16(s.fixedBound);
  b.F64(s.bound);
  b.Bool16(s.userSetBound);
  if (s.state & 0x2) {
    // Minimum, maximum, mean, median, mode, deviation, variance, coefficient
    // of variation, skewness, kurtosis.
    for (int k : {1, 0, 2, 11, 10, 9, 8, 7, 5, 3}) b.F64(s.descriptive[k]);
  }
  if (s.state & 0x4) {
    b.I16(0);
    b.I16(s.empintervals);
    const auto posts = s.table(1, s.empintervals + 1), acbuck = s.table(2, s.empintervals + 1);
    // Tables are written row by row here, not one after another as in EncodeSample: 100.25,
    // 200.25, 101.25, 201.25 and so on.
    for (int i = 0; i <= s.empintervals; ++i) {
      b.F64(posts[static_cast<std::size_t>(i)]);
      b.F64(acbuck[static_cast<std::size_t>(i)]);
    }
    if (s.dataType == 0 || s.dataType == 1) {
      for (int i = 0; i < s.intervals; ++i) {
        b.F64(s.table(3, s.intervals + 1)[static_cast<std::size_t>(i)]);
        b.F64(s.table(4, s.intervals)[static_cast<std::size_t>(i)]);
        b.I16(static_cast<int>(s.table(5, s.intervals)[static_cast<std::size_t>(i)]));
        for (int t = 6; t <= 11; ++t) b.F64(s.table(t, s.intervals)[static_cast<std::size_t>(i)]);
      }
      // The extra last entry of table 3 has no row of its own and follows the rows: 305.25 after
      // five intervals.
      b.F64(s.table(3, s.intervals + 1)[static_cast<std::size_t>(s.intervals)]);
    }
    if (!s.forceDiscreteOff && s.integerData && (s.dataType == 0 || s.dataType == 2)) {
      for (int i = 0; i < s.classes; ++i) {
        b.F64(s.table(12, s.classes)[static_cast<std::size_t>(i)]);
        b.I16(static_cast<int>(s.table(13, s.classes)[static_cast<std::size_t>(i)]));
        for (int t = 14; t <= 19; ++t) b.F64(s.table(t, s.classes)[static_cast<std::size_t>(i)]);
      }
    }
  }
  // These two depend on their own bit here, while EncodeSample writes them with the tables under
  // 0x4.
  if (s.state & 0x100) {
    b.F64(s.empks);
    b.F64(s.emppexceed);
  }
  if (s.state & 0x40) {
    // A corrLags of zero or more sets the length directly; a negative one means a fifth of the
    // number of values. Unlike in EncodeSample, the length is written before the data.
    const int l = s.corrLags >= 0 ? s.corrLags : static_cast<int>(s.values.size()) / 5;
    b.I16(l);
    b.F64(s.maxCorr);
    b.F64(s.minCorr);
    for (int i = 0; i < l; ++i) {
      b.F64(s.table(20, l)[static_cast<std::size_t>(i)]);
      b.F64(s.table(21, l)[static_cast<std::size_t>(i)]);
    }
  }
  // The same order as section 8 of EncodeSample, but without the closing level of significance,
  // runReals[10].
  if (s.state & 0x80) {
    b.I16(s.runInts[0]);
    b.I16(s.runInts[1]);
    b.I16(s.runInts[2]);
    for (int k = 0; k < 5; ++k) b.F64(s.runReals[k]);
    b.Bool16(s.runBools[0]);
    b.Bool16(s.runBools[1]);
    b.I16(s.runInts[3]);
    b.I16(s.runInts[4]);
    for (int k = 5; k < 10; ++k) b.F64(s.runReals[k]);
    b.Bool16(s.runBools[2]);
    b.Bool16(s.runBools[3]);
  }
  // Graph styles: input; density, difference, Q-Q, P-P with one flag per
  // selection flag (a second density record at index 13, dropped);
  // scatter; autocorrelation.
  auto optional = [&](int section) {
    b.Bool16(s.styleOf[section] >= 0);
    if (s.styleOf[section] >= 0) Style4096(b, s.styles[static_cast<std::size_t>(s.styleOf[section])]);
  };
  optional(1);
  for (int section : {5, 7, 3, 4}) {
    for (int i = 0; i < 48; ++i) {
      const bool first = s.styleOf[section] >= 0 && i == 4;
      // The extra style is styles[0], not the density style at index 4, so a reader that kept the
      // wrong one would show different values. It is written even when slot 5 has no style.
      const bool dropped = section == 5 && i == 13;
      b.Bool16(first || dropped);
      if (first) Style4096(b, s.styles[static_cast<std::size_t>(s.styleOf[section])]);
      if (dropped) Style4096(b, s.styles[0]);
    }
  }
  optional(0);
  optional(2);
  for (const SampleRecord& r : s.records) {
    b.I16(r.type);
    b.I16(r.bound);
    b.I16(r.index);
    Rest4096(b, r);
  }
  // The window list: one entry per distribution a comparison graph shows.
  int count = 0;
  // The count must match the entries written by the loop below. The sample's four windows give 1 +
  // 1 + 2 + 1 = 5.
  for (const SampleWindow& w : s.windows) count += w.shown.empty() ? 1 : static_cast<int>(w.shown.size());
  b.I16(count);
  for (const SampleWindow& w : s.windows) {
    // A window that shows no distribution gets one entry with index -1. The window of kind 8
    // becomes two entries, for 4 and 13, with the same placement.
    const std::vector<int> entries = w.shown.empty() ? std::vector<int>{-1} : w.shown;
    for (int d : entries) {
      b.I16(w.kind);
      b.I16(d);
      const int* p = w.placement;
      // length, flags, showCmd, min x y, max x y, normal left top right bottom
      for (int v : {p[1], p[0], p[10], p[4], p[5], p[2], p[3], p[6], p[7], p[8], p[9]}) b.I16(v);
    }
  }
  return b.bytes;
}
