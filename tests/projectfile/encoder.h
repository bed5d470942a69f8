// The test side's own project-file writer, written from the format's tables
// field by field (not from the program's codec): a sample project in each of
// the four versions, and the byte builder the damaged files are made with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Little-endian fields appended one after the other.
struct Builder {
  Bytes bytes;
  void U8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
  void I16(int v);
  void I32(long long v);
  void F64(double v);
  void Bool(bool v) { U8(v ? 1 : 0); }
  void Bool16(bool v) { I16(v ? 1 : 0); }
  void Raw(const void* data, std::size_t size);
  void Zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
  // A counted text: n = length + 1, the characters and a zero.
  void Counted(const std::string& text);
  // A zero-terminated text.
  void Zero(const std::string& text);
};

// One fitted distribution's fields.
struct SampleRecord {
  int type, bound, index;
  double p[6];
  bool estimateDone;
  int calcError, chibins;
  double chisquared;
  int chidf;
  double chisquareddf;
  bool chiresult;
  double chipvalue;
  bool chierr;
  double chiCalcError, ksstat, ksstatn;
  bool ksresult;
  double kspvalue, kscorrectedstat, kscorrectedpvalue;
  bool kserr;
  double ksCalcError;
  int adpoints;
  double adstat, adstatn;
  bool adresult;
  double adpvalue, adcorrectedstat, adcorrectedpvalue;
  bool aderr;
  double adCalcError, rank;
};

// A graph style with every field distinct.
struct SampleStyle {
  double range[4];     // xMin, yMin, xMax, yMax
  bool axisDefault[2];
  double scale[4];     // xScaleMin, yScaleMin, xScaleMax, yScaleMax
  int frame, grid, ticks;
  bool overlays[3];    // centerLine, gridOverlay, ticksOverlay
  double bandLimit;
  std::string titles[3];  // title, yAxisTitle, xAxisTitle
  bool switches[4];    // legend, scaleFactor, xAxisNumbers, yAxisNumbers
  int yAxisTitleFormat;
  struct Font {
    int height, width, escapement, orientation, weight;
    std::uint8_t bytes[8];
    std::string face;
  } fonts[3];
  std::string styles[3];
  std::uint32_t colours[5];
  int dataFlag, graphType, drawStyle, freqType;
  std::uint32_t color, barshadeColor;
  bool barshade;
  std::string name;
  std::uint32_t fitColor;
  int fitDrawStyle;
  std::string fitName;
};

struct SampleWindow {
  int kind;
  int placement[11];  // flags, length, maxX, maxY, minX, minY, left, top, right, bottom, showCmd
  std::vector<int> shown;  // comparison graphs
};

// A project with every section present: 24 values (data type 0, integer
// data, 5 intervals, 3 classes, 4 empirical intervals), distributions 4 and
// 13 chosen, all results computed, three graph styles, four windows.
struct Sample {
  Sample();
  std::vector<double> values;
  unsigned state;
  bool integerData, constantData;
  int intervals, intervalBox, dataType, precision, precisionBox, classes;
  bool forceDiscreteOff;
  bool selection[48];
  bool chi2, ks, ad;
  int initialization, intervalType;
  double accuracy, significance;
  int fixedBound;
  double bound;
  bool userSetBound, corrected;
  std::vector<SampleRecord> records;  // three per chosen index, in order
  double descriptive[12];  // in the 8480 order
  double empks, emppexceed;
  int empintervals;
  std::vector<double> table(int which, int count) const;  // a distinct table
  bool mleUsed, fixedBoundUsed;
  double fixedBoundValue, fitAccuracy;
  bool tChi2, tKs, tAd;
  int tIntervalType;
  double fitSignificance;
  bool continuous, tCorrected;
  int runInts[5];     // nabove, nbelow, nruns, ntpoints, nturnings
  double runReals[11];  // medmean..medpvalue, turnmean..turnpvalue, runsSignificance
  bool runBools[4];   // medresult, medError, turnresult, turnError
  double maxCorr, minCorr;
  bool corrError;
  int corrLags = -1;  // version 4096: the lag count written (-1: the values' count / 5)
  // Graph style sections in file order (scatter ... box plot); -1 none.
  int styleOf[9];
  std::vector<SampleStyle> styles;
  std::vector<SampleWindow> windows;
};

// The sample in a version: 8480, 8336 or 8192.
Bytes EncodeSample(const Sample& s, int version);
// The sample in version 4096 (its own layout).
Bytes EncodeSample4096(const Sample& s);
