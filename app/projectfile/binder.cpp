/*
 * Moves a project between its file image and the live document. ApplyImage fills the document in a
 * fixed order: fit settings, fitted distributions, statistics, graph snapshots, and last the
 * windows, which are opened through a WindowHost. MakeImage goes the other way and uses the
 * calculation state to decide which result sections the image gets. ReplaceOutOfRangeSettings
 * works on an image alone, so it has to run before ApplyImage for its corrections to reach the
 * document. DocumentWindowHost carries out the window calls on the document's own views.
 */
#include "app/projectfile/binder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "app/resources/strings.h"
#include "app/kit/settingkeys.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "errorlog/brclog.h"
#include "graphs/brcgraph.h"
#include "graphs/holder.h"
#include "platform/realtext.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace projectfile {
namespace {

using K = WindowKind;

// A shown-distribution index of the file that a window can show: one of
// the catalogue's (a window looks a distribution up by its name, and an
// index of none has none).
bool NamesDistribution(int index) { return index >= 0 && index < MaxDistributionNumber(); }

// A kind without a row in the table counts as showing no distributions.
bool ShowsDistributions(WindowKind kind) {
  const WindowKindInfo* row = FindWindowKind(kind);
  return row != nullptr && row->showsDistributions;
}

// Both arrays share the size N, so fields of different lengths do not compile. The whole array is
// copied, including what follows the terminator.
template <std::size_t N>
void CopyText(char (&to)[N], const char (&from)[N]) {
  std::memcpy(to, from, N);
}

// Used for whole records, after the settings have been assigned; unlike PartInto it also sets the
// data flag.
void SeriesInto(GraphHolder& h, const SeriesStyle& s) {
  h.dataFlag = s.dataFlag;
  h.graphType = s.graphType;
  h.drawStyle = s.drawStyle;
  h.freqType = s.freqType;
  h.color = s.color;
  h.barshadeColor = s.barshadeColor;
  h.barshade = s.barshade;
  CopyText(h.name, s.name);
  h.fitColor = s.fitColor;
  h.fitDrawStyle = s.fitDrawStyle;
  CopyText(h.fitName, s.fitName);
}

// A version 4096 record: what it carries over the defaults of a new snapshot.
void PartInto(GraphHolder& h, const GraphStyle& style) {
  const graphSettings& g = style.settings;
  h.xMin = g.xMin;
  h.yMin = g.yMin;
  h.xMax = g.xMax;
  h.yMax = g.yMax;
  h.xAxisDefault = g.xAxisDefault;
  h.yAxisDefault = g.yAxisDefault;
  h.xScaleMin = g.xScaleMin;
  h.yScaleMin = g.yScaleMin;
  h.xScaleMax = g.xScaleMax;
  h.yScaleMax = g.yScaleMax;
  h.frame = g.frame;
  h.grid = g.grid;
  h.ticks = g.ticks;
  h.centerLine = g.centerLine;
  h.gridOverlay = g.gridOverlay;
  h.ticksOverlay = g.ticksOverlay;
  h.bandLimit = g.bandLimit;
  CopyText(h.title, g.title);
  CopyText(h.yAxisTitle, g.yAxisTitle);
  CopyText(h.xAxisTitle, g.xAxisTitle);
  h.legend = g.legend;
  h.scaleFactor = g.scaleFactor;
  h.xAxisNumbers = g.xAxisNumbers;
  h.yAxisNumbers = g.yAxisNumbers;
  h.yAxisTitleFormat = g.yAxisTitleFormat;
  // Four fields of a font are taken from the record; the others, such as the character set, keep
  // what the new holder has.
  for (auto [to, from] : {std::pair{&h.mainFont, &g.mainFont}, std::pair{&h.axisFont, &g.axisFont},
                          std::pair{&h.numFont, &g.numFont}}) {
    CopyText(to->lfFaceName, from->lfFaceName);
    to->lfHeight = from->lfHeight;
    to->lfWeight = from->lfWeight;
    to->lfItalic = from->lfItalic;
  }
  h.textColor = g.textColor;
  h.backgroundColor = g.backgroundColor;
  h.frameColor = g.frameColor;
  h.gridColor = g.gridColor;
  h.ticksColor = g.ticksColor;
  // The data flag is not taken from such a record, so the new holder's own stays.
  const SeriesStyle& s = style.series;
  h.graphType = s.graphType;
  h.drawStyle = s.drawStyle;
  h.fitDrawStyle = s.fitDrawStyle;
  h.freqType = s.freqType;
  h.color = s.color;
  h.fitColor = s.fitColor;
  h.barshadeColor = s.barshadeColor;
  h.barshade = s.barshade;
  CopyText(h.name, s.name);
  CopyText(h.fitName, s.fitName);
}

// The reverse of assigning the settings and calling SeriesInto. The cast copies the graphSettings
// part of the holder in one go, and the series fields follow one by one. The `whole` mark is not
// touched and keeps the default of GraphStyle.
GraphStyle StyleOf(const GraphHolder& h) {
  GraphStyle style;
  style.settings = static_cast<const graphSettings&>(h);
  SeriesStyle& s = style.series;
  s.dataFlag = h.dataFlag;
  s.graphType = h.graphType;
  s.drawStyle = h.drawStyle;
  s.freqType = h.freqType;
  s.color = h.color;
  s.barshadeColor = h.barshadeColor;
  s.barshade = h.barshade;
  CopyText(s.name, h.name);
  s.fitColor = h.fitColor;
  s.fitDrawStyle = h.fitDrawStyle;
  CopyText(s.fitName, h.fitName);
  return style;
}

// The record's index is not applied here: the caller has already used the group's index to create
// the distribution. A field added to the record needs a line here and one in RecordOf, or it is
// lost on a round trip.
void RecordInto(Distribution& d, const DistributionRecord& r) {
  d.Type(r.type);
  d.Bound(r.bound);
  d.P1(r.p[0]);
  d.P2(r.p[1]);
  d.P3(r.p[2]);
  d.P4(r.p[3]);
  // Without these two parameters in the record, P5 and P6 keep the values the distribution was
  // created with; the corrected statistics below are treated alike.
  if (r.hasP5P6) {
    d.P5(r.p[4]);
    d.P6(r.p[5]);
  }
  d.EstimateDone(r.estimateDone);
  d.CalcError(r.calcError);
  d.Chibins(r.chibins);
  d.Chisquared(r.chisquared);
  d.Chidf(r.chidf);
  d.Chisquareddf(r.chisquareddf);
  d.Chiresult(r.chiresult);
  d.Chipvalue(r.chipvalue);
  d.Chierr(r.chierr);
  d.ChiCalcError(r.chiCalcError);
  d.Ksstat(r.ksstat);
  d.Ksstatn(r.ksstatn);
  d.Ksresult(r.ksresult);
  d.Kspvalue(r.kspvalue);
  if (r.hasCorrected) {
    d.Kscorrectedstat(r.kscorrectedstat);
    d.Kscorrectedpvalue(r.kscorrectedpvalue);
  }
  d.Kserr(r.kserr);
  d.KsCalcError(r.ksCalcError);
  d.Adpoints(r.adpoints);
  d.Adstat(r.adstat);
  d.Adstatn(r.adstatn);
  d.Adresult(r.adresult);
  d.Adpvalue(r.adpvalue);
  if (r.hasCorrected) {
    d.Adcorrectedstat(r.adcorrectedstat);
    d.Adcorrectedpvalue(r.adcorrectedpvalue);
  }
  d.Aderr(r.aderr);
  d.AdCalcError(r.adCalcError);
  d.Rank(r.rank);
}

// Reads all six parameters and the corrected statistics without conditions. The flags hasP5P6 and
// hasCorrected are not set here and keep the defaults of DistributionRecord.
DistributionRecord RecordOf(const Distribution& d) {
  DistributionRecord r;
  r.type = d.Type();
  r.bound = d.Bound();
  r.index = d.Index();
  r.p[0] = d.P1();
  r.p[1] = d.P2();
  r.p[2] = d.P3();
  r.p[3] = d.P4();
  r.p[4] = d.P5();
  r.p[5] = d.P6();
  r.estimateDone = d.EstimateDone();
  r.calcError = d.CalcError();
  r.chibins = d.Chibins();
  r.chisquared = d.Chisquared();
  r.chidf = d.Chidf();
  r.chisquareddf = d.Chisquareddf();
  r.chiresult = d.Chiresult();
  r.chipvalue = d.Chipvalue();
  r.chierr = d.Chierr();
  r.chiCalcError = d.ChiCalcError();
  r.ksstat = d.Ksstat();
  r.ksstatn = d.Ksstatn();
  r.ksresult = d.Ksresult();
  r.kspvalue = d.Kspvalue();
  r.kscorrectedstat = d.Kscorrectedstat();
  r.kscorrectedpvalue = d.Kscorrectedpvalue();
  r.kserr = d.Kserr();
  r.ksCalcError = d.KsCalcError();
  r.adpoints = d.Adpoints();
  r.adstat = d.Adstat();
  r.adstatn = d.Adstatn();
  r.adresult = d.Adresult();
  r.adpvalue = d.Adpvalue();
  r.adcorrectedstat = d.Adcorrectedstat();
  r.adcorrectedpvalue = d.Adcorrectedpvalue();
  r.aderr = d.Aderr();
  r.adCalcError = d.AdCalcError();
  r.rank = d.Rank();
  return r;
}

// Puts the saved results back without computing them anew. Which optional sections are restored
// depends on their presence in the image and not on the state bits, so image and state have to
// agree, as they do when MakeImage has built both.
void ApplyStatistics(const ProjectImage& image, tallyDoc& t) {
  for (double v : image.values) t.Add(v);
  t.SetState(static_cast<int>(image.state));
  t.IntegerData(image.integerData);
  // An image without this value leaves the document's own setting alone.
  if (image.constantData) t.ConstantData(*image.constantData);
  t.Intervals(image.intervals);
  t.IntervalBox(image.intervalBox);
  t.DistributionType(image.dataType, true);
  t.PrecisionBox(image.precisionBox);
  t.Precision(image.precision);
  t.Classes(image.classes);
  t.ForceDiscreteOff(image.forceDiscreteOff);

  if (const auto& d = image.descriptive) {
    t.InputMaximum(d->maximum);
    t.InputMinimum(d->minimum);
    t.InputMean(d->mean);
    t.InputKurtosis(d->kurtosis);
    t.InputKurtosisCorrected(d->kurtosisCorrected);
    t.InputSkewness(d->skewness);
    t.InputSkewnessCorrected(d->skewnessCorrected);
    t.InputCoefvariation(d->coefvariation);
    t.InputVariance(d->variance);
    t.InputStandardDeviation(d->standardDeviation);
    t.InputMode(d->mode);
    t.InputMedian(d->median);
  }
  if (const auto& e = image.empiricalTests) {
    t.Empkspvalue(e->empkspvalue);
    t.Emppexceed(e->emppexceed);
  }
  if (const auto& h = image.histograms) {
    // The argument's type picks the overload: a double hands a value over, while an int, as in
    // MakeImage, reads the value at that index. The counts are ints themselves and therefore go
    // through SetCounts and SetIcounts. The values are handed over in index order, the order in
    // which MakeImage reads them.
    t.Empintervals(h->empintervals);
    for (double v : h->empposts) t.Empposts(v);
    for (double v : h->empacbuck) t.Empacbuck(v);
    for (double v : h->posts) t.Posts(v);
    for (double v : h->midposts) t.Midposts(v);
    for (int c : h->counts) t.SetCounts(c);
    for (double v : h->buckets) t.Buckets(v);
    for (double v : h->acbuck) t.Acbuck(v);
    for (double v : h->dcbuck) t.Dcbuck(v);
    for (double v : h->nbuckets) t.Nbuckets(v);
    for (double v : h->nacbuck) t.Nacbuck(v);
    for (double v : h->ndcbuck) t.Ndcbuck(v);
    for (double v : h->pickets) t.Pickets(v);
    for (int c : h->icounts) t.SetIcounts(c);
    for (double v : h->pails) t.Pails(v);
    for (double v : h->acpail) t.Acpail(v);
    for (double v : h->dcpail) t.Dcpail(v);
    for (double v : h->npails) t.Npails(v);
    for (double v : h->nacpail) t.Nacpail(v);
    for (double v : h->ndcpail) t.Ndcpail(v);
  }
  const FitOptions& o = image.fitOptions;
  t.MleEstimatesUsed(o.mleEstimatesUsed);
  t.FixedBoundUsed(o.fixedBoundUsed);
  t.FixedBound(o.fixedBound);
  t.FitAccuracy(o.fitAccuracy);
  t.Chi2Test(o.chi2Test);
  t.KsTest(o.ksTest);
  t.AdTest(o.adTest);
  t.IntervalType(o.intervalType);
  t.FitSignificance(o.fitSignificance);
  // Left as the document has it when the image carries no value; the runs significance below works
  // the same way.
  if (o.continuousDistributions) t.ContinuousDistributions(*o.continuousDistributions);
  t.CorrectedTests(o.correctedTests);

  if (const auto& r = image.runs) {
    t.Nabove(r->nabove);
    t.Nbelow(r->nbelow);
    t.Nruns(r->nruns);
    t.Medmean(r->medmean);
    t.Medsigma(r->medsigma);
    t.Medstat(r->medstat);
    t.Medstatn(r->medstatn);
    t.Medpvalue(r->medpvalue);
    t.Medresult(r->medresult);
    t.MedError(r->medError);
    t.Ntpoints(r->ntpoints);
    t.Nturnings(r->nturnings);
    t.Turnmean(r->turnmean);
    t.Turnsigma(r->turnsigma);
    t.Turnstat(r->turnstat);
    t.Turnstatn(r->turnstatn);
    t.Turnpvalue(r->turnpvalue);
    t.Turnresult(r->turnresult);
    t.TurnError(r->turnError);
    if (r->runsSignificance) t.RunsSignificance(*r->runsSignificance);
  }
  if (const auto& a = image.autocorrelation) {
    t.MaxCorr(a->maxCorr);
    t.MinCorr(a->minCorr);
    t.CorrError(a->corrError);
    for (double v : a->posts) t.CorrPosts(v);
    for (double v : a->buckets) t.CorrBuckets(v);
  }
}

// Works through the window list twice: the first pass merges the distributions of repeated
// entries, the second opens, places and fills the windows in list order. The data table is dealt
// with last, because closing it depends on which other windows came up.
void ApplyWindows(const ProjectImage& image, COrvantaDoc& doc, WindowHost& host) {
  // The distributions each graph of fits showed, from all its entries (a
  // version 4096 file has one entry per distribution; a current one lists a
  // window once unless it is damaged). They are given to the window
  // together at its first entry, as one current entry gives them, so that
  // the window shows its curves in the order the project saved now will
  // show them when it opens again.
  std::array<std::vector<bool>, kWindowKindCount> shown;
  for (const WindowEntry& entry : image.windows) {
    const WindowKind kind = WindowOfFileKind(entry.kind);
    if (!ShowsDistributions(kind)) continue;
    std::vector<bool>& flags = shown[static_cast<std::size_t>(entry.kind)];
    // A repeated entry finds the vector at full length already, so the resize leaves the flags
    // gathered before untouched.
    flags.resize(kSelectionBits, false);
    if (image.version == kVersion4096) {
      // The index comes from the file, so it is checked before it is used to write into the flags.
      if (entry.distribution >= 0 && entry.distribution < kSelectionBits) flags[entry.distribution] = true;
    } else {
      // Entries are joined by OR and not overwritten: if one entry shows 0 and a second of the
      // same window shows 2, both flags end up set. The shorter of the two vectors ends the loop.
      for (std::size_t i = 0; i < entry.shown.size() && i < flags.size(); ++i) flags[i] = flags[i] || entry.shown[i];
    }
  }
  // Tells the first entry of a file kind from its repeats, since distributions are added at the
  // first one alone.
  std::array<bool, kWindowKindCount> listed{};
  bool tableListed = false;
  for (const WindowEntry& entry : image.windows) {
    const WindowKind kind = WindowOfFileKind(entry.kind);
    // This test comes before entry.kind is used as an index into `listed`, so a number that maps
    // to no window never gets that far.
    if (kind == K::kOther) continue;
    if (kind == K::kDataTable) {
      tableListed = true;
      // The table, open from the start, comes up at its place in the list,
      // so that the windows listed after it open above it and the one
      // listed last is on top, the table included.
      if (host.HasWindow(doc, kind)) {
        host.PlaceWindow(doc, kind, entry.placement);
        host.RaiseWindow(doc, kind);
      }
      continue;
    }
    const bool first = !listed[static_cast<std::size_t>(entry.kind)];
    listed[static_cast<std::size_t>(entry.kind)] = true;
    // Version 4096 opens its graphs of fits where they are and does not
    // place them.
    const bool placed = image.version != kVersion4096 || !ShowsDistributions(kind);
    // In a version 4096 list with three entries for one graph of fits, say for distributions 3, 7
    // and 9, the first entry opens the window and adds all three; the other two have nothing left
    // to do and stop here.
    if (!placed && !first) continue;
    if (!host.OpenWindow(doc, kind)) continue;
    // A window listed again is opened and placed again, so its last placement is the one that
    // holds. Its distributions are not added a second time.
    if (placed) host.PlaceWindow(doc, kind, entry.placement);
    if (!first || !ShowsDistributions(kind)) continue;
    const std::vector<bool>& flags = shown[static_cast<std::size_t>(entry.kind)];
    for (std::size_t i = 0; i < flags.size(); ++i) {
      // Ascending index order, whatever the order of the entries. Flags beyond the catalogue are
      // passed over, as no distribution exists for them.
      if (flags[i] && NamesDistribution(static_cast<int>(i))) host.AddDistribution(doc, kind, static_cast<int>(i));
    }
    // A window may open with a distribution of its own choice. It stays when the project showed it
    // too and is removed otherwise; by then the saved ones have been added. The range test guards
    // the read of `flags`, and a negative answer also leads to the removal call.
    const int initial = host.InitialDistribution(doc, kind);
    if (initial < 0 || static_cast<std::size_t>(initial) >= flags.size() || !flags[static_cast<std::size_t>(initial)]) {
      host.RemoveInitialDistribution(doc, kind);
    }
  }
  // The project's last window never closes here: that would close the
  // project just read. A window that opened and is closing again (its
  // results refused) does not count.
  bool otherStays = false;
  for (const WindowKindInfo& row : kWindowKindTable) {
    otherStays = otherStays || (row.window != K::kDataTable && host.HasWindow(doc, row.window));
  }
  // A project with an empty window list keeps its table: nothing else is open, so otherStays is
  // false. With one graph listed and no table, the graph stays and the table closes.
  if (!tableListed && otherStays) host.CloseDataTable(doc);
}

}  // namespace

// A number without a row in the table becomes kOther, which ApplyWindows skips, so an unknown
// entry does not stop the rest of the list from opening.
WindowKind WindowOfFileKind(int kind) {
  const WindowKindInfo* row = FindFileKind(kind);
  return row != nullptr ? row->window : K::kOther;
}

// Answers -1 for a kind the file has no number for; MakeImage leaves such windows out of the list.
int FileKindOfWindow(WindowKind kind) {
  const WindowKindInfo* row = FindWindowKind(kind);
  return row != nullptr ? row->fileIndex : -1;
}

// The document must already have its fit set and its tally document, as both are dereferenced at
// once. Nothing is cleared here before values and distributions are added, so it is meant for a
// document that holds no data yet.
void ApplyImage(const ProjectImage& image, COrvantaDoc& doc, WindowHost& host) {
  doc.SetFileVersion(image.fileVersion);
  FitSet& f = *doc.GetFitSet();
  const FitSetup& s = image.fitSetup;
  for (int i = 0; i < kSelectionBits; ++i) f.m_pSelection->Set(i, s.selection[static_cast<std::size_t>(i)]);
  f.m_bChi2Test = s.chi2Test;
  f.m_bKsTest = s.ksTest;
  f.m_bAdTest = s.adTest;
  f.m_nInitialization = s.initialization;
  f.m_nIntervalType = s.intervalType;
  f.m_dAccuracy = s.accuracy;
  f.m_dSignificance = s.significance;
  f.m_nFixedBound = s.fixedBound;
  f.m_dBound = s.bound;
  f.m_bUserSetBound = s.userSetBound;
  f.m_bCorrectedTests = s.correctedTests;

  tallyDoc& t = *doc.GetTallyDoc();
  for (const DistributionGroup& g : image.groups) {
    // Pairs the three lists with their records, so that a group gives one distribution to the
    // moment, the maximum likelihood and the goodness-of-fit list.
    const std::pair<DistributionList*, const DistributionRecord*> lists[] = {
        {t.momentList, &g.moment}, {t.mleList, &g.mle}, {t.gofList, &g.gof}};
    for (const auto& [list, record] : lists) {
      // Each list gets an object of its own, created anew from the same index. An index for which
      // none can be created adds nothing and the loop goes on.
      if (Distribution* d = CreateDistribution(g.index)) {
        RecordInto(*d, *record);
        list->Add(d);
      }
    }
  }
  ApplyStatistics(image, t);

  for (int k = 0; k < kGraphSections; ++k) {
    const auto& style = image.styles[static_cast<std::size_t>(k)];
    if (!style) continue;
    GraphHolder* holder = CreateGraphHolder();
    // Without a new holder, the snapshot the document already has stays in place.
    if (holder == nullptr) continue;
    // A whole record replaces the settings altogether; a partial one is laid over the defaults of
    // the new holder, so what it does not carry keeps a usable value.
    if (style->whole) {
      static_cast<graphSettings&>(*holder) = style->settings;
      SeriesInto(*holder, style->series);
    } else {
      PartInto(*holder, *style);
    }
    // Relies on a row for each section number below kGraphSections; MakeImage does the same.
    const SnapshotKind snapshot = FindStyleSection(k)->snapshot;
    // The old snapshot is destroyed while the document still points to it, because that pointer is
    // lost once the new holder is set.
    DestroyGraphHolder(doc.GetSnapshot(snapshot));
    doc.SetSnapshot(snapshot, holder);
  }
  // Comes last so that windows opening now find the settings, results and snapshots of the project
  // in the document.
  ApplyWindows(image, doc, host);
}

// Replaces invalid settings in the image by their defaults and answers the messages to show, an
// empty list when nothing was replaced. The state bits of results that depended on a replaced
// value are cleared with it.
std::vector<std::string> ReplaceOutOfRangeSettings(ProjectImage& image) {
  std::vector<std::string> lines;
  // Replaces `value` when it fails `valid`, clearing the state bits `stale`.
  auto check = [&](double& value, bool (*valid)(double), double fallback, int digits,
                   const std::string& key, std::uint32_t stale) {
    if (valid(value)) return;
    const std::string line = OutOfRangeText(IDS_PROJECT_SETTING_OUT_OF_RANGE, key, RealText(value, 15),
                                            RealText(fallback, digits));
    // Several settings are stored twice, in the fit setup and in the fit options. The same bad
    // value in both gives identical lines, of which one is kept, while both copies are still
    // replaced.
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    value = fallback;
    // Clears the bits alone; the result sections themselves stay in the image.
    image.state &= ~stale;
  };
  // Accuracy and bound act on the estimates, so replacing one makes the fits stale as well as the
  // tests. A significance level acts on the test verdicts, so the moment and maximum likelihood
  // bits survive its replacement.
  const std::uint32_t fits = kStateMoments | kStateMle | kStateGof | kStateRankwise;
  const std::uint32_t tests = kStateGof | kStateRankwise;
  // A fit setting's value: the setting's key, default and digits.
  auto checkSetting = [&](double& value, bool (*valid)(double), const RealSetting& setting, std::uint32_t stale) {
    check(value, valid, setting.byDefault, setting.digits, ProgramString(setting.key), stale);
  };
  using settings::kAccuracy, settings::kSignificance, settings::kBound;
  checkSetting(image.fitSetup.accuracy, FitSet::ValidAccuracy, kAccuracy, fits);
  checkSetting(image.fitOptions.fitAccuracy, FitSet::ValidAccuracy, kAccuracy, fits);
  checkSetting(image.fitSetup.significance, FitSet::ValidSignificance, kSignificance, tests);
  checkSetting(image.fitOptions.fitSignificance, FitSet::ValidSignificance, kSignificance, tests);
  checkSetting(image.fitSetup.bound, FitSet::ValidBound, kBound, fits);
  checkSetting(image.fitOptions.fixedBound, FitSet::ValidBound, kBound, fits);
  // The level is optional inside an optional section; when either is absent there is nothing to
  // check.
  if (image.runs && image.runs->runsSignificance) {
    check(*image.runs->runsSignificance, FitSet::ValidSignificance, 0.05, 1, "RunsSignificance", kStateRuns);
  }
  return lines;
}

// Builds the image from the live document and the windows the host reports. The version fields are
// not set here and keep the defaults of ProjectImage. A setting added to the image has to be read
// here and written in ApplyImage.
ProjectImage MakeImage(COrvantaDoc& doc, WindowHost& host) {
  ProjectImage image;
  const FitSet& f = *doc.GetFitSet();
  tallyDoc& t = *doc.GetTallyDoc();
  FitSetup& s = image.fitSetup;
  s.chi2Test = f.m_bChi2Test;
  s.ksTest = f.m_bKsTest;
  s.adTest = f.m_bAdTest;
  s.initialization = f.m_nInitialization;
  s.intervalType = f.m_nIntervalType;
  s.accuracy = f.m_dAccuracy;
  s.significance = f.m_dSignificance;
  s.fixedBound = f.m_nFixedBound;
  s.bound = f.m_dBound;
  s.userSetBound = f.m_bUserSetBound;
  s.correctedTests = f.m_bCorrectedTests;
  for (int i = 0; i < kSelectionBits; ++i) {
    if (!f.m_pSelection->Test(i)) continue;
    const Distribution* d[3] = {t.momentList->GetDistribution(i), t.mleList->GetDistribution(i),
                                t.gofList->GetDistribution(i)};
    // A group holds three records, so one absent entry drops the distribution altogether. Its
    // selection bit then stays unset as well, which keeps the bits and the groups in step.
    if (d[0] == nullptr || d[1] == nullptr || d[2] == nullptr) {
      const std::string line = "Project file: distribution " + std::to_string(i) +
                               " is chosen but lacks a fitted entry; written as not chosen";
      ErrorLog(line.c_str());
      continue;
    }
    s.selection[static_cast<std::size_t>(i)] = true;
    image.groups.push_back({i, RecordOf(*d[0]), RecordOf(*d[1]), RecordOf(*d[2])});
  }

  // The sample size is needed again below, where it sets the length of the autocorrelation tables.
  const int m = t.Size();
  for (int i = 0; i < m; ++i) image.values.push_back(t.InputData(i));
  image.state = t.CalculationState();
  image.integerData = t.IntegerData();
  image.constantData = t.ConstantData();
  image.intervals = t.Intervals();
  image.intervalBox = t.IntervalBox();
  image.dataType = t.DistributionType();
  image.precision = t.Precision();
  image.precisionBox = t.PrecisionBox();
  image.classes = t.Classes();
  image.forceDiscreteOff = t.ForceDiscreteOff();

  // Results are read when their state bit is set; otherwise the section stays empty and
  // ApplyStatistics passes over it.
  if (t.IsState(kStateBaseStatistics)) {
    // The members are filled by position, so these calls must follow the order of the fields in
    // the struct. The same holds for the empirical tests and the runs below.
    image.descriptive = Descriptive{t.InputMaximum(),           t.InputMinimum(),
                                    t.InputMean(),              t.InputKurtosis(),
                                    t.InputKurtosisCorrected(), t.InputSkewness(),
                                    t.InputSkewnessCorrected(), t.InputCoefvariation(),
                                    t.InputVariance(),          t.InputStandardDeviation(),
                                    t.InputMode(),              t.InputMedian()};
  }
  if (t.IsState(kStateHistograms)) {
    image.empiricalTests = EmpiricalTests{t.Empkspvalue(), t.Emppexceed()};
    Histograms h;
    h.empintervals = t.Empintervals();
    // Tables of up to a million values each: room for each at once.
    const auto room = [](std::initializer_list<std::vector<double>*> tables, int n) {
      // A negative count is taken as 0: converted to size_t it would become a huge number, and
      // reserve would throw.
      for (auto* table : tables) table->reserve(static_cast<std::size_t>(std::max(n, 0)));
    };
    room({&h.empposts, &h.empacbuck}, h.empintervals + 1);
    room({&h.posts, &h.midposts, &h.buckets, &h.acbuck, &h.dcbuck, &h.nbuckets, &h.nacbuck, &h.ndcbuck},
         image.intervals + 1);
    room({&h.pickets, &h.pails, &h.acpail, &h.dcpail, &h.npails, &h.nacpail, &h.ndcpail}, image.classes);
    // The upper end is included, so 100 empirical intervals write 101 posts and 101 accumulated
    // values, matching the room made above.
    for (int i = 0; i <= h.empintervals; ++i) {
      h.empposts.push_back(t.Empposts(i));
      h.empacbuck.push_back(t.Empacbuck(i));
    }
    const int count = image.intervals;
    // Intervals have one more boundary than there are intervals: 10 intervals give 11 posts, but
    // 10 midposts, counts and buckets.
    for (int i = 0; i <= count; ++i) h.posts.push_back(t.Posts(i));
    for (int i = 0; i < count; ++i) {
      h.midposts.push_back(t.Midposts(i));
      h.counts.push_back(t.Counts(i));
      h.buckets.push_back(t.Buckets(i));
      h.acbuck.push_back(t.Acbuck(i));
      h.dcbuck.push_back(t.Dcbuck(i));
      h.nbuckets.push_back(t.Nbuckets(i));
      h.nacbuck.push_back(t.Nacbuck(i));
      h.ndcbuck.push_back(t.Ndcbuck(i));
    }
    // The class tables are read class by class and have no extra closing boundary, unlike the
    // posts.
    for (int i = 0; i < image.classes; ++i) {
      h.pickets.push_back(t.Pickets(i));
      h.icounts.push_back(t.Icounts(i));
      h.pails.push_back(t.Pails(i));
      h.acpail.push_back(t.Acpail(i));
      h.dcpail.push_back(t.Dcpail(i));
      h.npails.push_back(t.Npails(i));
      h.nacpail.push_back(t.Nacpail(i));
      h.ndcpail.push_back(t.Ndcpail(i));
    }
    image.histograms = std::move(h);
  }
  FitOptions& o = image.fitOptions;
  o.mleEstimatesUsed = t.MleEstimatesUsed();
  o.fixedBoundUsed = t.FixedBoundUsed();
  o.fixedBound = t.FixedBound();
  o.fitAccuracy = t.FitAccuracy();
  o.chi2Test = t.Chi2Test();
  o.ksTest = t.KsTest();
  o.adTest = t.AdTest();
  o.intervalType = t.IntervalType();
  o.fitSignificance = t.FitSignificance();
  o.continuousDistributions = t.ContinuousDistributions();
  o.correctedTests = t.CorrectedTests();
  if (t.IsState(kStateRuns)) {
    image.runs = Runs{t.Nabove(),     t.Nbelow(),    t.Nruns(),      t.Medmean(),    t.Medsigma(),
                      t.Medstat(),    t.Medstatn(),  t.Medpvalue(),  t.Medresult(),  t.MedError(),
                      t.Ntpoints(),   t.Nturnings(), t.Turnmean(),   t.Turnsigma(),  t.Turnstat(),
                      t.Turnstatn(),  t.Turnpvalue(), t.Turnresult(), t.TurnError(),
                      t.RunsSignificance()};
  }
  if (t.IsState(kStateCorrelation)) {
    Autocorrelation a;
    a.maxCorr = t.MaxCorr();
    a.minCorr = t.MinCorr();
    a.corrError = t.CorrError();
    // The tables hold a fifth of the sample size, rounded down: 103 values give 20 entries, and
    // fewer than 5 values give none.
    for (int i = 0; i < m / 5; ++i) {
      a.posts.push_back(t.CorrPosts(i));
      a.buckets.push_back(t.CorrBuckets(i));
    }
    image.autocorrelation = std::move(a);
  }

  // An open graph window writes its present look; one without its graph,
  // and a closed one, the project's snapshot when there is one.
  for (int k = 0; k < kGraphSections; ++k) {
    const WindowKindInfo& section = *FindStyleSection(k);
    // A new holder for each section, so nothing from the section before, or from a window that
    // failed to give its style, gets into the image.
    GraphHolder present;
    if (host.HasWindow(doc, section.window) && host.WindowStyle(doc, section.window, present)) {
      image.styles[static_cast<std::size_t>(k)] = StyleOf(present);
    } else if (const GraphHolder* snapshot = doc.GetSnapshot(section.snapshot)) {
      image.styles[static_cast<std::size_t>(k)] = StyleOf(*snapshot);
    }
  }

  // The host's order is kept, because ApplyWindows opens the windows in list order and the one
  // listed last ends on top.
  for (const WindowHost::Listed& listed : host.ListWindows(doc)) {
    const int kind = FileKindOfWindow(listed.kind);
    if (kind < 0) continue;
    WindowEntry entry;
    entry.kind = kind;
    entry.placement = listed.placement;
    if (ShowsDistributions(listed.kind)) {
      entry.shown = listed.shown;
      // Brings the flags to the fixed length of the selection; a shorter list is filled up with
      // distributions not shown.
      entry.shown.resize(kSelectionBits, false);
    }
    image.windows.push_back(std::move(entry));
  }
  return image;
}

// ---------------------------------------------------------------------------

bool DocumentWindowHost::HasWindow(COrvantaDoc& doc, WindowKind kind) {
  // A window that has been asked to close counts as gone, although the document still has it.
  // ApplyWindows depends on this when it decides whether the data table may close.
  const ProjectView* view = doc.GetWindow(kind);
  return view != nullptr && !view->CloseRequested();
}

// Success means that the document has the window afterwards, even one that is already closing;
// HasWindow is the stricter question.
bool DocumentWindowHost::OpenWindow(COrvantaDoc& doc, WindowKind kind) {
  doc.OpenOrRaise(kind);
  return doc.GetWindow(kind) != nullptr;
}

// Without such a window the call does nothing; adding and removing distributions, raising, and
// closing the table behave alike.
void DocumentWindowHost::PlaceWindow(COrvantaDoc& doc, WindowKind kind, const WindowPlacement& placement) {
  if (ProjectView* view = doc.GetWindow(kind)) view->SetPlacement(placement);
}

void DocumentWindowHost::AddDistribution(COrvantaDoc& doc, WindowKind kind, int index) {
  if (ProjectView* view = doc.GetWindow(kind)) view->AddDistribution(index);
}

// The answer -1 for an absent window lies outside the distribution indexes, so callers can test
// for it by sign.
int DocumentWindowHost::InitialDistribution(COrvantaDoc& doc, WindowKind kind) {
  const ProjectView* view = doc.GetWindow(kind);
  return view != nullptr ? view->GetInitialDistribution() : -1;
}

void DocumentWindowHost::RemoveInitialDistribution(COrvantaDoc& doc, WindowKind kind) {
  if (ProjectView* view = doc.GetWindow(kind)) view->RemoveInitialDistribution();
}

// Asks the table to close and does not destroy it here, so the view may still exist when this
// returns.
void DocumentWindowHost::CloseDataTable(COrvantaDoc& doc) {
  if (ProjectView* table = doc.GetWindow(K::kDataTable)) table->RequestClose();
}

void DocumentWindowHost::RaiseWindow(COrvantaDoc& doc, WindowKind kind) {
  if (ProjectView* view = doc.GetWindow(kind)) {
    view->Raise();
    // The document is told too, because ListWindows takes the stacking order from the document and
    // not from the windows.
    doc.WindowRaised(view);
  }
}

// Lists the windows in the document's stacking order, leaving out those of kind kOther. Windows
// that show no distributions get an empty list of flags; the others get one flag for each
// selection bit.
std::vector<WindowHost::Listed> DocumentWindowHost::ListWindows(COrvantaDoc& doc) {
  std::vector<Listed> windows;
  for (ProjectView* view : doc.StackingOrder()) {
    if (view->Kind() == K::kOther) continue;
    Listed listed{view->Kind(), view->Placement(), {}};
    if (ShowsDistributions(view->Kind())) {
      for (int i = 0; i < kSelectionBits; ++i) listed.shown.push_back(view->IsDistributionShown(i));
    }
    windows.push_back(std::move(listed));
  }
  return windows;
}

// Fills `into` from the window's present graph. False means that there is no window or that it
// gave no style, and MakeImage then falls back on the snapshot.
bool DocumentWindowHost::WindowStyle(COrvantaDoc& doc, WindowKind kind, GraphHolder& into) {
  const ProjectView* view = doc.GetWindow(kind);
  return view != nullptr && view->GetGraphStyle(into);
}

}  // namespace projectfile
