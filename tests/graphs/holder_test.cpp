// Style snapshots: taking a window's look and giving it back.
#include <cstring>

#include "graphs_support.h"

namespace {

using GraphSnapshots = GraphLibraryTest;

// A settings record whose every field differs from its default, with bytes
// after the zero of each text that must travel too.
void Restyle(wingraph& w) {
  // Values are chosen to differ between neighbouring fields, so a range copied into the wrong
  // place shows up as well: the x axis runs -2.5..40 but its scale -3..45.
  w.xMin = -2.5;
  w.yMin = -1;
  w.xMax = 40;
  w.yMax = 0.25;
  w.xAxisDefault = false;
  w.yAxisDefault = false;
  w.xScaleMin = -3;
  w.yScaleMin = -0.5;
  w.xScaleMax = 45;
  w.yScaleMax = 0.3;
  w.frame = 0;
  w.grid = 1;
  w.ticks = 2;
  w.centerLine = false;
  w.gridOverlay = true;
  w.ticksOverlay = false;
  w.bandLimit = 0.125;
  // The fill has to come before the copy: the text then ends in its own zero with 'T' bytes behind
  // it, and a rebuild that stopped at the zero would fail the byte comparison.
  std::memset(w.title, 'T', sizeof w.title);
  // The t is no hex digit, so it ends the first \xE9 escape and stays a letter of its own.
  std::strcpy(w.title, "Comparison \xE9t\xE9");  // Windows-1252 bytes
  std::strcpy(w.yAxisTitle, "Density");
  std::strcpy(w.xAxisTitle, "Hours");
  w.legend = true;
  w.scaleFactor = false;
  w.xAxisNumbers = false;
  w.yAxisNumbers = false;
  w.yAxisTitleFormat = 2;
  // Filling the whole record first gives each numeric font field a nonzero value; the face name
  // then overwrites the start of its array.
  for (LOGFONT* f : {&w.mainFont, &w.axisFont, &w.numFont}) {
    std::memset(f, 0x33, sizeof *f);
    std::strcpy(f->lfFaceName, "DejaVu Sans");
  }
  // Sets the axis font apart from the other two, so mixing it up with one of them is noticed.
  w.axisFont.lfHeight = 22;
  std::memset(w.numStyle, 'S', sizeof w.numStyle);
  std::strcpy(w.mainStyle, "Bold");
  std::strcpy(w.axisStyle, "Italic");
  std::strcpy(w.numStyle, "Bold Italic");
  w.textColor = 0x00112233;
  w.backgroundColor = 0x00445566;
  w.frameColor = 0x00778899;
  w.gridColor = 0x00AABBCC;
  w.ticksColor = 0x00DDEEFF;
}

// Leaves count, x, y, id and next alone, since those belong to the data and not to the look.
void Restyle(datagraph& d) {
  d.dataFlag = 0;
  d.graphType = 2;
  d.drawStyle = 4;
  d.freqType = 0;
  d.color = 0x00800000;
  d.barshadeColor = 0x00C0C0C0;
  d.barshade = false;
  std::memset(d.name, 'N', sizeof d.name);
  std::strcpy(d.name, "Input");
  d.fitColor = 0x00008000;
  d.fitDrawStyle = 5;
  std::strcpy(d.fitName, "Lognormal");
}

TEST_F(GraphSnapshots, RebuildReproducesEveryStyleField) {
  // Layout 0 takes one more x than y: four bin edges for count 3.
  double x[4] = {1, 2, 3, 4}, y[3] = {0.2, 0.5, 0.3};
  wingraph* settings = CreateWingraph();
  datagraph* series = CreateDatagraph(-1);
  Restyle(*settings);
  Restyle(*series);
  series->count = 3;
  series->x = x;
  series->y = y;
  GraphHolder* holder = CreateGraphHolder();
  holder->SetGraphHolder(settings, series);

  wingraph* freshSettings = CreateWingraph();
  double fx[2] = {9, 8};
  datagraph* freshSeries = CreateDatagraph(11);
  // Count, x, id and next differ from those of the source series, and y stays unset, so a rebuild
  // that carried data over would be caught below.
  freshSeries->count = 2;
  freshSeries->x = fx;
  datagraph link(0);
  freshSeries->next = &link;
  holder->RebuildGraph(freshSettings, freshSeries);

  // Both records began as cleared defaults, so they are equal byte for byte
  // exactly when every field came back, texts and fonts whole.
  EXPECT_EQ(std::memcmp(freshSettings, settings, sizeof(wingraph)), 0);

  // Compared field by field because the two series differ on purpose in their data and id, which
  // rules out one memcmp over the record.
  EXPECT_EQ(freshSeries->dataFlag, series->dataFlag);
  EXPECT_EQ(freshSeries->graphType, series->graphType);
  EXPECT_EQ(freshSeries->drawStyle, series->drawStyle);
  EXPECT_EQ(freshSeries->freqType, series->freqType);
  EXPECT_EQ(freshSeries->color, series->color);
  EXPECT_EQ(freshSeries->barshadeColor, series->barshadeColor);
  EXPECT_EQ(freshSeries->barshade, series->barshade);
  EXPECT_EQ(std::memcmp(freshSeries->name, series->name, sizeof series->name), 0);
  EXPECT_EQ(freshSeries->fitColor, series->fitColor);
  EXPECT_EQ(freshSeries->fitDrawStyle, series->fitDrawStyle);
  EXPECT_EQ(std::memcmp(freshSeries->fitName, series->fitName, sizeof series->fitName), 0);
  // The fresh series keeps its own data.
  EXPECT_EQ(freshSeries->count, 2);
  EXPECT_EQ(freshSeries->x, fx);
  EXPECT_EQ(freshSeries->y, nullptr);
  EXPECT_EQ(freshSeries->id, 11);
  EXPECT_EQ(freshSeries->next, &link);

  GraphHolder copy;
  copy = *holder;
  EXPECT_EQ(std::memcmp(&copy, holder, sizeof copy), 0);

  DestroyGraphHolder(holder);
  DestroyDatagraph(freshSeries);
  DestroyWingraph(freshSettings);
  DestroyDatagraph(series);
  DestroyWingraph(settings);
}

TEST_F(GraphSnapshots, NewSnapshotHoldsTheLookOfNewRecords) {
  GraphHolder* holder = CreateGraphHolder();
  // Stops the test here on null, as the holder is dereferenced below.
  ASSERT_NE(holder, nullptr);
  wingraph w;
  datagraph d(4);
  // Without restyling first, a rebuild that did nothing would pass.
  Restyle(w);
  Restyle(d);
  holder->RebuildGraph(&w, &d);
  const wingraph defaults;
  EXPECT_EQ(std::memcmp(&w, &defaults, sizeof w), 0);
  // Built with the same 4 as d, so that number cannot make the two differ.
  const datagraph fresh(4);
  EXPECT_TRUE(d == fresh);
  DestroyGraphHolder(holder);

  // One in the caller's own storage too.
  GraphHolder local;
  // Each expected number differs from what Restyle sets, such as frame 1 against 0 and drawStyle 3
  // against 4.
  EXPECT_EQ(local.frame, 1);
  EXPECT_EQ(local.drawStyle, 3);
  EXPECT_EQ(local.fitColor, 0x00070000u);
  EXPECT_STREQ(local.mainFont.lfFaceName, "Arial");
}

}  // namespace
