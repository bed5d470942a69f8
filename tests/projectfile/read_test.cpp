// Project files of the four versions, made by the test's own encoder, read
// into a new project: data, settings, results, records, snapshots and the
// window list; a current file read and saved again is the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <cmath>

#include "app/projectfile/codec.h"
#include "app/results/gofreport.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "app/kit/settings.h"
#include "encoder.h"
#include "graphs/holder.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "support.h"

namespace {

using projectfile::ReadStatus;

// Reads `bytes` and applies them to `doc` through `host`.
ReadStatus Load(const Bytes& bytes, COrvantaDoc& doc, FakeHost& host) {
  projectfile::ProjectImage image;
  // The largest number in the catalogue goes along as a limit for the reader. Reading fills the
  // image alone and is given neither doc nor host, so a refused file leaves both as they were.
  const auto result = projectfile::ReadProject(bytes.data(), bytes.size(), image, MaxDistributionNumber());
  if (result.status == ReadStatus::kRead) projectfile::ApplyImage(image, doc, host);
  return result.status;
}

// Compares a distribution from a loaded file with the record the encoder was given. Equality is
// exact even for the real numbers, because a load must bring back the stored values and not
// recalculate them. The version decides which fields the file could carry; for the others the
// expected value is that of a newly created distribution.
void ExpectRecord(const Distribution& d, const SampleRecord& r, int version) {
  EXPECT_EQ(d.Index(), r.index);
  EXPECT_EQ(d.Type(), r.type);
  EXPECT_EQ(d.Bound(), r.bound);
  const double p[] = {d.P1(), d.P2(), d.P3(), d.P4(), d.P5(), d.P6()};
  // A version 4096 record holds four parameters, so the loop stops after P4 there; P5 is compared
  // with a new distribution's value further down.
  const int carried = version == 4096 ? 4 : 6;
  for (int k = 0; k < carried; ++k) EXPECT_EQ(p[k], r.p[k]) << k;
  EXPECT_EQ(d.EstimateDone(), r.estimateDone);
  EXPECT_EQ(d.CalcError(), r.calcError);
  EXPECT_EQ(d.Chibins(), r.chibins);
  EXPECT_EQ(d.Chisquared(), r.chisquared);
  EXPECT_EQ(d.Chidf(), r.chidf);
  EXPECT_EQ(d.Chisquareddf(), r.chisquareddf);
  EXPECT_EQ(d.Chiresult(), r.chiresult);
  EXPECT_EQ(d.Chipvalue(), r.chipvalue);
  EXPECT_EQ(d.Chierr(), r.chierr);
  EXPECT_EQ(d.ChiCalcError(), r.chiCalcError);
  EXPECT_EQ(d.Ksstat(), r.ksstat);
  EXPECT_EQ(d.Ksstatn(), r.ksstatn);
  EXPECT_EQ(d.Ksresult(), r.ksresult);
  EXPECT_EQ(d.Kspvalue(), r.kspvalue);
  EXPECT_EQ(d.Kserr(), r.kserr);
  EXPECT_EQ(d.KsCalcError(), r.ksCalcError);
  EXPECT_EQ(d.Adpoints(), r.adpoints);
  EXPECT_EQ(d.Adstat(), r.adstat);
  EXPECT_EQ(d.Adstatn(), r.adstatn);
  EXPECT_EQ(d.Adresult(), r.adresult);
  EXPECT_EQ(d.Adpvalue(), r.adpvalue);
  EXPECT_EQ(d.Aderr(), r.aderr);
  EXPECT_EQ(d.AdCalcError(), r.adCalcError);
  EXPECT_EQ(d.Rank(), r.rank);
  // The corrected statistics exist from 8480 on; before, the distribution
  // keeps what it was made with.
  Distribution* fresh = CreateDistribution(r.index);
  // A failed ASSERT in a helper returns from the helper alone; the calling test goes on with its
  // next check.
  ASSERT_NE(fresh, nullptr);
  // Versions 8336 and 8192 take the other branch together with 4096, since their records end
  // without the corrected statistics.
  if (version == 8480) {
    EXPECT_EQ(d.Kscorrectedstat(), r.kscorrectedstat);
    EXPECT_EQ(d.Kscorrectedpvalue(), r.kscorrectedpvalue);
    EXPECT_EQ(d.Adcorrectedstat(), r.adcorrectedstat);
    EXPECT_EQ(d.Adcorrectedpvalue(), r.adcorrectedpvalue);
  } else {
    EXPECT_EQ(d.Kscorrectedstat(), fresh->Kscorrectedstat());
    EXPECT_EQ(d.Adcorrectedpvalue(), fresh->Adcorrectedpvalue());
  }
  if (version == 4096) {
    EXPECT_EQ(d.P5(), fresh->P5());
  }
  // The comparison object belongs to this function and goes back through the catalogue that
  // created it, not through delete.
  DestroyDistribution(fresh);
}

// Takes the getter as a member pointer, so one loop serves all the statistics tables. The expected
// vector sets how many entries are read; the name and index in the message tell which table and
// entry differ.
void ExpectTable(const std::vector<double>& expected, double (tallyDoc::*get)(int), tallyDoc& t,
                 const char* name) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((t.*get)(static_cast<int>(i)), expected[i]) << name << " " << i;
  }
}

// Compares a snapshot with the encoded style by picking single members out of its arrays, a
// different position from one array to the next, so that swapped or shifted fields show up. With
// `whole` false the last fields are expected to hold the defaults of a new holder instead of the
// encoded values.
void ExpectStyle(const GraphHolder* h, const SampleStyle& s, bool whole) {
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->xMin, s.range[0]);
  EXPECT_EQ(h->yMax, s.range[3]);
  EXPECT_EQ(h->xAxisDefault, s.axisDefault[0]);
  EXPECT_EQ(h->yScaleMax, s.scale[3]);
  EXPECT_EQ(h->frame, s.frame);
  EXPECT_EQ(h->ticks, s.ticks);
  EXPECT_EQ(h->gridOverlay, s.overlays[1]);
  EXPECT_EQ(h->bandLimit, s.bandLimit);
  EXPECT_STREQ(h->title, s.titles[0].c_str());
  EXPECT_STREQ(h->xAxisTitle, s.titles[2].c_str());
  EXPECT_EQ(h->yAxisNumbers, s.switches[3]);
  EXPECT_EQ(h->yAxisTitleFormat, s.yAxisTitleFormat);
  EXPECT_STREQ(h->axisFont.lfFaceName, s.fonts[1].face.c_str());
  EXPECT_EQ(h->numFont.lfHeight, s.fonts[2].height);
  EXPECT_EQ(h->mainFont.lfWeight, s.fonts[0].weight);
  EXPECT_EQ(h->axisFont.lfItalic, s.fonts[1].bytes[0]);
  EXPECT_EQ(h->gridColor, s.colours[3]);
  EXPECT_EQ(h->graphType, s.graphType);
  EXPECT_EQ(h->freqType, s.freqType);
  EXPECT_EQ(h->color, s.color);
  EXPECT_EQ(h->fitColor, s.fitColor);
  EXPECT_EQ(h->barshade, s.barshade);
  EXPECT_STREQ(h->name, s.name.c_str());
  EXPECT_EQ(h->fitDrawStyle, s.fitDrawStyle);
  const GraphHolder fresh;
  if (whole) {
    EXPECT_EQ(h->dataFlag, s.dataFlag);
    EXPECT_STREQ(h->axisStyle, s.styles[1].c_str());
    EXPECT_EQ(h->mainFont.lfEscapement, s.fonts[0].escapement);
    EXPECT_EQ(h->numFont.lfQuality, s.fonts[2].bytes[6]);
  } else {
    // What a version 4096 record lacks keeps a new snapshot's values.
    EXPECT_EQ(h->dataFlag, fresh.dataFlag);
    EXPECT_STREQ(h->axisStyle, fresh.axisStyle);
    EXPECT_EQ(h->numFont.lfEscapement, fresh.numFont.lfEscapement);
  }
}

// The parameter is the file version as a positive number; the file itself stores it negated.
class ReadVersions : public ::testing::TestWithParam<int> {};

TEST_P(ReadVersions, TheSampleComesBackWhole) {
  const int version = GetParam();
  const Sample s;
  // Version 4096 has an encoder of its own, while the three later versions share one that takes
  // the version as an argument.
  const Bytes bytes = version == 4096 ? EncodeSample4096(s) : EncodeSample(s, version);
  PlainDoc doc;
  FakeHost host;
  // Everything below looks into the loaded document, so a failed read must end the test here.
  ASSERT_EQ(Load(bytes, doc, host), ReadStatus::kRead);
  tallyDoc& t = *doc.GetTallyDoc();
  // For version 8480 the document is expected to report -8480.0, the same negative number that
  // stands in the file.
  EXPECT_EQ(doc.GetFileVersion(), -static_cast<double>(version));

  // The size is settled first because the loop uses the document's count to index the sample's
  // values.
  ASSERT_EQ(t.Size(), static_cast<int>(s.values.size()));
  for (int i = 0; i < t.Size(); ++i) EXPECT_EQ(t.InputData(i), s.values[static_cast<std::size_t>(i)]);
  EXPECT_EQ(t.CalculationState(), s.state);
  EXPECT_EQ(t.IntegerData(), s.integerData);
  EXPECT_EQ(t.Intervals(), s.intervals);
  EXPECT_EQ(t.IntervalBox(), s.intervalBox);
  EXPECT_EQ(t.DistributionType(), s.dataType);
  EXPECT_EQ(t.PrecisionBox(), 0);
  EXPECT_EQ(t.Precision(), 10);  // own precision kept with setting 0
  EXPECT_EQ(t.Classes(), s.classes);

  // Descriptive statistics; before 8480 the plain skewness and kurtosis
  // stand for the corrected ones.
  EXPECT_EQ(t.InputMaximum(), s.descriptive[0]);
  EXPECT_EQ(t.InputMinimum(), s.descriptive[1]);
  EXPECT_EQ(t.InputKurtosis(), s.descriptive[3]);
  EXPECT_EQ(t.InputKurtosisCorrected(), s.descriptive[version == 8480 ? 4 : 3]);
  EXPECT_EQ(t.InputSkewnessCorrected(), s.descriptive[version == 8480 ? 6 : 5]);
  EXPECT_EQ(t.InputMedian(), s.descriptive[11]);

  // Histogram tables: E + 1, I + 1 and I values.
  EXPECT_EQ(t.Empintervals(), s.empintervals);
  ExpectTable(s.table(1, 5), &tallyDoc::Empposts, t, "Empposts");
  ExpectTable(s.table(2, 5), &tallyDoc::Empacbuck, t, "Empacbuck");
  ExpectTable(s.table(3, 6), &tallyDoc::Posts, t, "Posts");
  ExpectTable(s.table(11, 5), &tallyDoc::Ndcbuck, t, "Ndcbuck");
  ExpectTable(s.table(12, 3), &tallyDoc::Pickets, t, "Pickets");
  ExpectTable(s.table(19, 3), &tallyDoc::Ndcpail, t, "Ndcpail");
  EXPECT_EQ(t.Counts(4), 504);
  EXPECT_EQ(t.Icounts(2), 1302);
  EXPECT_EQ(t.Empkspvalue(), s.empks);
  // 24 values give autocorrelation tables of 4.
  ExpectTable(s.table(21, 4), &tallyDoc::CorrBuckets, t, "CorrBuckets");
  EXPECT_EQ(t.MaxCorr(), s.maxCorr);
  EXPECT_EQ(t.Nturnings(), s.runInts[4]);
  EXPECT_EQ(t.Turnpvalue(), s.runReals[9]);
  EXPECT_EQ(t.TurnError(), s.runBools[3]);
  // The significance of the runs tests does not come from a version 4096 file: 0.05 is expected
  // there, whatever the sample holds.
  EXPECT_EQ(t.RunsSignificance(), version == 4096 ? 0.05 : s.runReals[10]);

  // Fit settings: the project's and the statistics document's.
  const FitSet& f = *doc.GetFitSet();
  for (int i = 0; i < 48; ++i) EXPECT_EQ(f.m_pSelection->Test(i), s.selection[i]) << i;
  EXPECT_EQ(f.m_bChi2Test, s.chi2);
  EXPECT_EQ(f.m_nIntervalType, s.intervalType);
  EXPECT_EQ(f.m_dSignificance, s.significance);
  EXPECT_EQ(f.m_dBound, s.bound);
  EXPECT_EQ(f.m_bUserSetBound, s.userSetBound);
  // Both corrected-test switches exist from 8336 on. For 8192 and 4096 the comparison is false, so
  // the switch must be off even when the sample turns it on.
  EXPECT_EQ(f.m_bCorrectedTests, version >= 8336 && s.corrected);
  EXPECT_EQ(t.CorrectedTests(), version >= 8336 && s.tCorrected);
  EXPECT_EQ(t.FixedBoundUsed(), true);
  EXPECT_EQ(t.FitSignificance(), s.fitSignificance);
  // A version 4096 load must leave this on, independent of the sample's own setting.
  EXPECT_EQ(t.ContinuousDistributions(), version == 4096 ? true : s.continuous);

  // The three lists hold the records of distributions 4 and 13.
  ASSERT_EQ(t.momentList->Count(), 2);
  ASSERT_EQ(t.mleList->Count(), 2);
  ASSERT_EQ(t.gofList->Count(), 2);
  const DistributionList* lists[] = {t.momentList, t.mleList, t.gofList};
  for (int g = 0; g < 2; ++g) {
    for (int l = 0; l < 3; ++l) {
      // Records are grouped by distribution, three in a row in the order moment, likelihood,
      // goodness of fit. With g = 1 and l = 2 the index is 5, the goodness-of-fit record of the
      // second distribution.
      const SampleRecord& r = s.records[static_cast<std::size_t>(3 * g + l)];
      const Distribution* d = lists[l]->GetDistribution(r.index);
      ASSERT_NE(d, nullptr);
      ExpectRecord(*d, r, version);
    }
  }

  // Snapshots: input, density comparison, difference (draw style 2 in 4096).
  ExpectStyle(doc.GetSnapshot(SnapshotKind::kInput), s.styles[0], version != 4096);
  ExpectStyle(doc.GetSnapshot(SnapshotKind::kDensity), s.styles[1], version != 4096);
  // From a version 4096 file the difference snapshot is checked for its presence and draw style
  // alone, not against the sample's third style.
  if (version == 4096) {
    ASSERT_NE(doc.GetSnapshot(SnapshotKind::kDifference), nullptr);
    EXPECT_EQ(doc.GetSnapshot(SnapshotKind::kDifference)->drawStyle, 2);
  } else {
    ExpectStyle(doc.GetSnapshot(SnapshotKind::kDifference), s.styles[2], true);
  }
  // The sample has no style for these two kinds, and a load must not make up a snapshot for them.
  EXPECT_EQ(doc.GetSnapshot(SnapshotKind::kScatter), nullptr);
  EXPECT_EQ(doc.GetSnapshot(SnapshotKind::kBoxPlot), nullptr);

  // Windows, in file order.
  const std::vector<std::string> current = {"place 12 10,20,610,420", "open 1",  "place 1 30,40,530,440",
                                            "open 8",  "place 8 50,60,850,660", "add 8 4",
                                            "add 8 13", "remove 8",  "open 13", "place 13 70,80,470,380"};
  // Version 4096: one density entry per distribution, never placed; the
  // window takes them together at its first entry, as from a current file.
  const std::vector<std::string> old = {"place 12 10,20,610,420", "open 1", "place 1 30,40,530,440",
                                        "open 8", "add 8 4", "add 8 13", "remove 8", "open 13",
                                        "place 13 70,80,470,380"};
  // The whole call log is compared, so the order counts as well as the calls. In the density
  // window, 4 and 13 are added before the distribution it opened with is removed, which keeps the
  // window from being empty in between.
  EXPECT_EQ(host.calls, version == 4096 ? old : current);
  // The end state confirms the log: the distribution shown on opening is gone and the two from the
  // file remain.
  EXPECT_EQ(host.windows[WindowKind::kDensity].shown, (std::set<int>{4, 13}));
}

// One run per version, so a failure names the version it belongs to.
INSTANTIATE_TEST_SUITE_P(Versions, ReadVersions, ::testing::Values(8480, 8336, 8192, 4096));

TEST(ProjectFileRoundTrip, ACurrentFileReadAndSavedIsTheSameFile) {
  const Sample s;
  const Bytes bytes = EncodeSample(s, 8480);
  PlainDoc doc;
  FakeHost host;
  ASSERT_EQ(Load(bytes, doc, host), ReadStatus::kRead);
  // The image is built from the document and the same host that was loaded, since the open windows
  // and their places are known to the host and not to the document.
  const std::vector<std::uint8_t> again = projectfile::WriteProject(projectfile::MakeImage(doc, host));
  // Equal sizes are required before the loop, which indexes both buffers with one counter.
  ASSERT_EQ(again.size(), bytes.size());
  // ASSERT stops at the first differing byte; after one inserted or dropped field nearly all the
  // later bytes would differ too.
  for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(again[i], bytes[i]) << "byte " << i;
}

TEST(ProjectFileRoundTrip, AnOlderFileIsSavedAsTheCurrentVersion) {
  for (const Bytes& old : {EncodeSample4096(Sample()), EncodeSample(Sample(), 8192)}) {
    PlainDoc doc;
    FakeHost host;
    ASSERT_EQ(Load(old, doc, host), ReadStatus::kRead);
    const auto again = projectfile::WriteProject(projectfile::MakeImage(doc, host));
    double version = 0;
    // The version is a real number in bytes 8 to 15. It is copied out because a byte buffer
    // promises no alignment for a double.
    std::memcpy(&version, again.data() + 8, 8);
    EXPECT_EQ(version, -8480.0);
    PlainDoc reread;
    FakeHost second;
    // The saved bytes must also be readable again, not merely carry the new version number.
    EXPECT_EQ(Load(again, reread, second), ReadStatus::kRead);
    EXPECT_EQ(reread.GetTallyDoc()->Size(), 24);
  }
}

// A test's stored error is a string id of the statistics document held as a
// real number; one that is not a number or lies beyond int's range (only a
// damaged or crafted file holds it) names no message, as an unknown id does.
TEST(ProjectFileRoundTrip, StoredTestErrorsThatNameNoIdShowNoMessage) {
  Sample s;
  s.chi2 = s.ks = s.ad = true;
  // A reference into the sample, so what is set here and in the loop below goes into the next
  // encoding.
  SampleRecord& gof = s.records[2];  // distribution 4's goodness-of-fit record
  gof.calcError = 0;
  gof.chierr = gof.kserr = gof.aderr = true;
  gof.chiCalcError = std::nan("");
  gof.ksCalcError = 1e300;
  gof.adCalcError = 401.0;
  // The cases lie around the conversion to int. 4294967697 is 2^32 + 401, so a conversion that
  // kept the low 32 bits would wrongly give 401 and show the anderson-darling message. 401.75
  // loses its fraction and names 401; rounding would make it 402.
  const struct {
    double error;
    const char* message;
  } kinds[] = {{std::nan(""), ""}, {1e300, ""}, {-1e300, ""}, {HUGE_VAL, ""}, {4294967697.0, ""},
               {376.0, "GOODNESS OF FIT: too few intervals for a good chi-squared test"},
               {401.75, "GOODNESS OF FIT: the anderson-darling test is inexact for discrete distributions"}};
  for (const auto& kind : kinds) {
    // Only the chi-squared error changes from case to case. The other two stay at 1e300 and 401,
    // which shows that an unusable id in one test does not disturb the messages of the rest.
    gof.chiCalcError = kind.error;
    PlainDoc doc;
    FakeHost host;
    ASSERT_EQ(Load(EncodeSample(s, 8480), doc, host), ReadStatus::kRead);
    const GofReport report = BuildGofReport(*doc.GetTallyDoc(), *doc.GetFitSet(), GofLabels::Load(),
                                            [](const std::string& text) { return static_cast<int>(text.size()); },
                                            1, 1);
    // The row is looked up by distribution number, so the test does not depend on the order in
    // which the report lists them.
    const auto row = std::find_if(report.rows.begin(), report.rows.end(), [](const GofRow& r) { return r.index == 4; });
    ASSERT_NE(row, report.rows.end());
    // The entries stand in the order chi-squared, kolmogorov-smirnov, anderson-darling, and the
    // checks below index them by that order.
    ASSERT_EQ(row->tests.size(), 3u);
    EXPECT_FALSE(row->tests[0].ok);
    EXPECT_EQ(row->tests[0].error, kind.message) << kind.error;
    EXPECT_EQ(row->tests[1].error, "") << "1e300";
    EXPECT_EQ(row->tests[2].error, "GOODNESS OF FIT: the anderson-darling test is inexact for discrete distributions");
  }
}

}  // namespace
