// A project file as plain values: everything a project file of any version
// holds, checked and complete, before any of it reaches a document. The
// codec fills it from the bytes of a file and writes the current version
// from it; the binder applies it to a new project and builds it from one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/document/placement.h"
#include "app/kit/windowkindinfo.h"
#include "graphs/graphtypes.h"
#include "graphs/records.h"

namespace projectfile {

using ::kSelectionBits;  // the fit settings' choice of distributions
// One graph style section per graph window kind, and the kinds of the
// window list (0 to 16): the window kinds' rows (app/kit/windowkindinfo.h).
inline constexpr int kGraphSections = CountRows(&WindowKindInfo::styleSection);
inline constexpr int kWindowKindCount = CountRows(&WindowKindInfo::fileIndex);

// The file's versions; only the current one is written.
enum Version : int { kVersion4096 = 4096, kVersion8192 = 8192, kVersion8336 = 8336, kVersion8480 = 8480 };

// One fitted distribution as a project file stores it. The older versions
// lack some fields: those stay unset in the new distribution.
struct DistributionRecord {
  int type = 0;
  int bound = 0;
  int index = 0;
  double p[6] = {};
  bool hasP5P6 = true;  // false in version 4096
  bool estimateDone = false;
  int calcError = 0;
  int chibins = 0;
  double chisquared = 0;
  int chidf = 0;
  double chisquareddf = 0;
  bool chiresult = false;
  double chipvalue = 0;
  bool chierr = false;
  double chiCalcError = 0;
  double ksstat = 0;
  double ksstatn = 0;
  bool ksresult = false;
  double kspvalue = 0;
  bool hasCorrected = true;  // the corrected statistics: false before 8480
  double kscorrectedstat = 0;
  double kscorrectedpvalue = 0;
  bool kserr = false;
  double ksCalcError = 0;
  int adpoints = 0;
  double adstat = 0;
  double adstatn = 0;
  bool adresult = false;
  double adpvalue = 0;
  double adcorrectedstat = 0;
  double adcorrectedpvalue = 0;
  bool aderr = false;
  double adCalcError = 0;
  double rank = 0;
};

// The three fitted versions of one chosen distribution.
struct DistributionGroup {
  int index = 0;
  DistributionRecord moment;
  DistributionRecord mle;
  DistributionRecord gof;
};

// The project's fit settings.
struct FitSetup {
  std::array<bool, kSelectionBits> selection{};
  bool chi2Test = false;
  bool ksTest = false;
  bool adTest = false;
  int initialization = 0;
  int intervalType = 0;
  double accuracy = 0.0003;
  double significance = 0.05;
  int fixedBound = 0;
  double bound = 0;
  bool userSetBound = false;
  bool correctedTests = false;
};

// The twelve descriptive statistics (the older versions give the plain
// skewness and kurtosis to the corrected ones too).
struct Descriptive {
  double maximum = 0, minimum = 0, mean = 0, kurtosis = 0, kurtosisCorrected = 0, skewness = 0,
         skewnessCorrected = 0, coefvariation = 0, variance = 0, standardDeviation = 0, mode = 0,
         median = 0;
};

// The empirical distribution's test values (version 4096 keeps them apart
// from the tables, under the ranking's state bit).
struct EmpiricalTests {
  double empkspvalue = 0;
  double emppexceed = 0;
};

struct Histograms {
  int empintervals = 0;
  std::vector<double> empposts, empacbuck;  // E + 1 each
  bool hasContinuous = false;
  std::vector<double> posts;  // I + 1
  std::vector<double> midposts;
  std::vector<int> counts;
  std::vector<double> buckets, acbuck, dcbuck, nbuckets, nacbuck, ndcbuck;
  bool hasClasses = false;
  std::vector<double> pickets;
  std::vector<int> icounts;
  std::vector<double> pails, acpail, dcpail, npails, nacpail, ndcpail;
};

// The fit options the statistics document keeps.
struct FitOptions {
  bool mleEstimatesUsed = false;
  bool fixedBoundUsed = false;
  double fixedBound = 0;
  double fitAccuracy = 0.0003;
  bool chi2Test = false;
  bool ksTest = false;
  bool adTest = false;
  int intervalType = 0;
  double fitSignificance = 0.05;
  std::optional<bool> continuousDistributions;  // absent in version 4096
  bool correctedTests = false;
};

struct Runs {
  int nabove = 0, nbelow = 0, nruns = 0;
  double medmean = 0, medsigma = 0, medstat = 0, medstatn = 0, medpvalue = 0;
  bool medresult = false, medError = false;
  int ntpoints = 0, nturnings = 0;
  double turnmean = 0, turnsigma = 0, turnstat = 0, turnstatn = 0, turnpvalue = 0;
  bool turnresult = false, turnError = false;
  std::optional<double> runsSignificance;  // absent in version 4096
};

struct Autocorrelation {
  double maxCorr = 0, minCorr = 0;
  bool corrError = false;
  std::vector<double> posts, buckets;
};

// The series style of a graph style record.
struct SeriesStyle {
  int dataFlag = 0, graphType = 0, drawStyle = 0, freqType = 0;
  COLORREF color = 0, barshadeColor = 0;
  bool barshade = false;
  char name[kGraphTextSize] = {};
  COLORREF fitColor = 0;
  int fitDrawStyle = 0;
  char fitName[kGraphTextSize] = {};
};

// One graph window's look. A version 4096 record carries only part of it:
// the binder then keeps the defaults of a new snapshot for the rest (the
// style names, the data flag, every font field but face, height, weight
// and italic).
struct GraphStyle {
  bool whole = true;
  graphSettings settings{};
  SeriesStyle series;
};

// One entry of the window list.
struct WindowEntry {
  int kind = 0;                // 0 to 16; any other kind carries nothing more
  int distribution = -1;       // version 4096: the distribution the entry is for
  WindowPlacement placement;
  std::vector<bool> shown;     // kinds 8-11, 15, 16: the distributions shown
};

struct ProjectImage {
  double fileVersion = -8480.0;  // minus the version, as the header holds it
  int version = kVersion8480;
  FitSetup fitSetup;
  std::vector<DistributionGroup> groups;  // in rising index order
  // Section 4.
  std::vector<double> values;
  std::uint32_t state = 0;
  bool integerData = false;
  std::optional<bool> constantData;  // absent in version 4096
  int intervals = 1;
  int intervalBox = 0;
  int dataType = 0;
  int precision = 6;
  int precisionBox = 1;
  int classes = 1;
  bool forceDiscreteOff = false;
  std::optional<Descriptive> descriptive;
  std::optional<EmpiricalTests> empiricalTests;
  std::optional<Histograms> histograms;
  FitOptions fitOptions;
  std::optional<Runs> runs;
  std::optional<Autocorrelation> autocorrelation;
  // In the file's order: scatter, input, autocorrelation, Q-Q, P-P, density
  // comparison, distribution, difference, box plot.
  std::array<std::optional<GraphStyle>, kGraphSections> styles;
  std::vector<WindowEntry> windows;  // bottom of the stacking order first
};

}  // namespace projectfile
