// The settings record and the data series: defaults, copies and equality.
#include <cstring>

#include "graphs_support.h"

namespace {

using GraphRecords = GraphLibraryTest;

// The first two checks name the field that is wrong. The byte comparison then covers the rest of
// the record, including the bytes of the face name behind the closing zero, so a font filled in
// over stale memory fails.
void ExpectFont(const LOGFONT& f, int height) {
  EXPECT_EQ(f.lfHeight, height);
  EXPECT_STREQ(f.lfFaceName, "Arial");
  LOGFONT expected{};
  expected.lfHeight = height;
  std::strcpy(expected.lfFaceName, "Arial");
  EXPECT_EQ(std::memcmp(&f, &expected, sizeof f), 0) << "every other byte is zero";
}

// Each default is checked by itself, so a changed one is reported under its field's name. A
// default altered on purpose has to be altered here too.
TEST_F(GraphRecords, NewSettingsHoldTheDefaults) {
  wingraph* w = CreateWingraph();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->xMin, 0.0);
  EXPECT_EQ(w->yMin, 0.0);
  EXPECT_EQ(w->xMax, 1.0);
  EXPECT_EQ(w->yMax, 1.0);
  EXPECT_TRUE(w->xAxisDefault);
  EXPECT_TRUE(w->yAxisDefault);
  EXPECT_EQ(w->xScaleMin, 0.0);
  EXPECT_EQ(w->yScaleMin, 0.0);
  EXPECT_EQ(w->xScaleMax, 1.0);
  EXPECT_EQ(w->yScaleMax, 1.0);
  EXPECT_EQ(w->frame, 1);
  EXPECT_EQ(w->grid, 3);
  EXPECT_EQ(w->ticks, 0);
  EXPECT_TRUE(w->centerLine);
  EXPECT_FALSE(w->gridOverlay);
  EXPECT_TRUE(w->ticksOverlay);
  EXPECT_EQ(w->bandLimit, 0.0);
  EXPECT_STREQ(w->title, "");
  EXPECT_STREQ(w->yAxisTitle, "");
  EXPECT_STREQ(w->xAxisTitle, "");
  EXPECT_FALSE(w->legend);
  EXPECT_TRUE(w->scaleFactor);
  EXPECT_TRUE(w->xAxisNumbers);
  EXPECT_TRUE(w->yAxisNumbers);
  EXPECT_EQ(w->yAxisTitleFormat, 1);
  ExpectFont(w->mainFont, 18);
  ExpectFont(w->axisFont, 14);
  ExpectFont(w->numFont, 14);
  EXPECT_STREQ(w->mainStyle, "Regular");
  EXPECT_STREQ(w->axisStyle, "Regular");
  EXPECT_STREQ(w->numStyle, "Regular");
  EXPECT_EQ(w->textColor, 0x00000000u);
  EXPECT_EQ(w->backgroundColor, 0x00FFFFFFu);
  EXPECT_EQ(w->frameColor, 0x00000000u);
  EXPECT_EQ(w->gridColor, 0x00000000u);
  EXPECT_EQ(w->ticksColor, 0x00C0C0C0u);
  DestroyWingraph(w);
}

TEST_F(GraphRecords, InitRestoresDefaultsOverEveryByte) {
  wingraph fresh;
  wingraph w;
  // A byte that InitWingraph does not write keeps 0x5A and fails the comparison, and so do unused
  // bytes of the text fields. The fill also means that the record must hold plain data: a member
  // owning memory would be destroyed by it.
  std::memset(static_cast<void*>(&w), 0x5A, sizeof w);
  w.InitWingraph();
  EXPECT_EQ(std::memcmp(&w, &fresh, sizeof w), 0);
}

TEST_F(GraphRecords, SettingsCopyKeepsFontsWhole) {
  wingraph a;
  std::strcpy(a.title, "Weights");
  // Bytes after the face name's zero belong to the record too.
  std::memset(a.mainFont.lfFaceName, 0x7E, sizeof a.mainFont.lfFaceName);
  // Only the first five bytes change, the name and its zero; the rest stay 0x7E. An assignment
  // that copied the name as a string would lose them and fail the byte comparison.
  std::strcpy(a.mainFont.lfFaceName, "Sans");
  a.mainFont.lfQuality = 3;
  wingraph b;
  b = a;
  EXPECT_EQ(std::memcmp(&b.mainFont, &a.mainFont, sizeof(LOGFONT)), 0);
  EXPECT_STREQ(b.title, "Weights");
  // Assigning the record to itself must leave the texts and the font as they were.
  wingraph& self = b;
  b = self;
  EXPECT_EQ(std::memcmp(&b.mainFont, &a.mainFont, sizeof(LOGFONT)), 0);
  EXPECT_STREQ(b.title, "Weights");
}

TEST_F(GraphRecords, NewSeriesHoldsTheDefaults) {
  datagraph* d = CreateDatagraph(-1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->id, -1);
  EXPECT_EQ(d->dataFlag, 1);
  EXPECT_EQ(d->graphType, 0);
  EXPECT_EQ(d->drawStyle, 3);
  EXPECT_EQ(d->freqType, 1);
  // In a COLORREF the low byte is red, so this is red 7 with no green or blue; fitColor below,
  // 0x00070000, is blue 7.
  EXPECT_EQ(d->color, 0x00000007u);
  EXPECT_EQ(d->barshadeColor, 0x00000000u);
  EXPECT_TRUE(d->barshade);
  // A new series has count 1 while both arrays are still null, so count alone does not tell
  // whether there are values to read.
  EXPECT_EQ(d->count, 1);
  EXPECT_EQ(d->x, nullptr);
  EXPECT_EQ(d->y, nullptr);
  EXPECT_STREQ(d->name, "");
  EXPECT_EQ(d->fitColor, 0x00070000u);
  EXPECT_EQ(d->fitDrawStyle, 1);
  EXPECT_STREQ(d->fitName, "");
  EXPECT_EQ(d->next, nullptr);
  DestroyDatagraph(d);

  datagraph fitted(13);
  EXPECT_EQ(fitted.id, 13);
  // 5 differs from the default 3, so the reset below is visible.
  fitted.drawStyle = 5;
  fitted.InitDatagraph();
  EXPECT_EQ(fitted.id, 13) << "InitDatagraph keeps the id";
  EXPECT_EQ(fitted.drawStyle, 3);
}

TEST_F(GraphRecords, SeriesEqualityComparesArrayPointersNotContents) {
  double x1[] = {1, 2, 3}, y1[] = {4, 5, 6};
  double x2[] = {1, 2, 3};
  datagraph a(4), b(4);
  a.count = b.count = 3;
  a.x = b.x = x1;
  a.y = b.y = y1;
  EXPECT_TRUE(a == b);
  x1[1] = 99;  // both see the change: still equal
  EXPECT_TRUE(a == b);
  b.x = x2;  // equal contents once more, but another array
  // Undoes the change to x1: the two arrays again hold 1, 2, 3, and the address is the only
  // difference left.
  x1[1] = 2;
  EXPECT_FALSE(a == b);
}

// The table covers the fields that equality looks at apart from x and y, which the test before
// this one handles. A field added to the comparison needs an entry here, with a value unlike the
// one base holds; setting count to 1, for instance, would change nothing.
TEST_F(GraphRecords, SeriesEqualityCoversEveryStyleField) {
  datagraph base(2);
  std::strcpy(base.name, "Gamma");
  // Each change alone makes the series differ.
  void (*const changes[])(datagraph&) = {
      [](datagraph& d) { d.dataFlag = 0; },      [](datagraph& d) { d.graphType = 1; },
      [](datagraph& d) { d.drawStyle = 5; },     [](datagraph& d) { d.freqType = 0; },
      [](datagraph& d) { d.color = 0xFF; },      [](datagraph& d) { d.barshadeColor = 1; },
      [](datagraph& d) { d.barshade = false; },  [](datagraph& d) { d.count = 2; },
      [](datagraph& d) { d.name[0] = 'g'; },     [](datagraph& d) { d.id = 3; },
      [](datagraph& d) { d.fitColor = 0; },      [](datagraph& d) { d.fitDrawStyle = 0; },
      [](datagraph& d) { d.fitName[0] = 'f'; },
  };
  for (auto change : changes) {
    // A fresh copy for each entry keeps the changes from adding up, so a field that the comparison
    // ignores cannot hide behind an earlier change.
    datagraph other(base);
    EXPECT_TRUE(other == base);
    change(other);
    EXPECT_FALSE(other == base);
  }
  // Equality has to ignore the link, or a series held in a list would differ from its copy in
  // another list merely because of its neighbour.
  datagraph linked(base);
  linked.next = &base;
  EXPECT_TRUE(linked == base) << "the link is not compared";
}

// The copy takes the pointers x and y, not the values, so both series depend on the same arrays
// staying alive.
TEST_F(GraphRecords, SeriesCopySharesArraysAndKeepsItsLink) {
  double x[] = {1, 2}, y[] = {3, 4};
  datagraph a(7);
  a.count = 2;
  a.x = x;
  a.y = y;
  std::strcpy(a.fitName, "Weibull");
  datagraph b(a);
  EXPECT_TRUE(b == a);
  EXPECT_EQ(b.x, x);
  EXPECT_EQ(b.next, nullptr);

  datagraph held(-1), after(-1);
  // The source's link is null. If assignment copied it, held would lose its successor, and in a
  // list everything behind it would drop out.
  held.next = &after;
  held = a;
  EXPECT_TRUE(held == a);
  EXPECT_EQ(held.next, &after) << "assignment leaves the list link alone";
}

}  // namespace
