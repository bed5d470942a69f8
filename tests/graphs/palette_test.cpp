// The graph base: its colour palette, copies and comparison.
#include "graphs_support.h"
#include "tests/support/recording_surface.h"

namespace {

using GraphPalette = GraphLibraryTest;

// The palette in slot order, as (R, G, B).
const unsigned kRgb[21][3] = {
    {0, 0, 128},     {128, 0, 0},     {0, 128, 0},     {128, 0, 128},   {128, 128, 0},
    {0, 128, 128},   {128, 128, 128}, {128, 255, 128}, {128, 128, 255}, {255, 128, 128},
    {255, 128, 255}, {128, 255, 255}, {255, 255, 128}, {0, 0, 0},       {224, 15, 15},
    {15, 224, 15},   {15, 15, 224},   {224, 15, 224},  {224, 224, 15},  {15, 224, 224},
    {224, 224, 224}};

// RGB puts red in the lowest byte and blue in the third, so slot 0, (0, 0, 128), is 0x00800000 and
// slot 1, (128, 0, 0), is 0x00000080.
COLORREF Slot(int i) { return RGB(kRgb[i][0], kRgb[i][1], kRgb[i][2]); }

// A device that shows only black and white.
class TwoColourSurface : public RecordingSurface {
 public:
  TwoColourSurface() : RecordingSurface(100, 100) {}
  COLORREF NearestColor(COLORREF c) const override {
    const unsigned sum = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF);
    // The limit itself counts as black: slot 6, (128, 128, 128), sums to exactly 384 and shows
    // black, while slot 7, (128, 255, 128), sums to 511 and shows white.
    return sum > 384 ? 0x00FFFFFF : 0x00000000;
  }
};

TEST_F(GraphPalette, HandsOutTheSlotsInOrderThenTheFallback) {
  wingraph settings;
  RecordingSurface window(400, 240);
  Graph* g = CreateGraph(6, &window, &settings);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(PaletteColor(i), Slot(i)) << i;
    EXPECT_EQ(g->NextColor(&window), Slot(i)) << i;
  }
  // With all 21 slots taken, each further call answers the same dark grey. It belongs to no slot,
  // so the count stays at 21 however often it is handed out.
  EXPECT_EQ(g->NextColor(&window), RGB(10, 10, 10));
  EXPECT_EQ(g->NextColor(&window), 0x000A0A0Au);
  EXPECT_EQ(g->colorSlots->Count(), 21);
  DestroyGraph(g);
}

// NextColor takes the lowest free slot. Slots 0 to 7 are in use, 4 and 6 are freed and refilled in
// that order, and only then does 8 follow.
TEST_F(GraphPalette, ReleasedSlotIsHandedOutFirst) {
  Graph g;
  RecordingSurface window(400, 240);
  for (int i = 0; i < 8; ++i) g.NextColor(&window);
  g.ReleaseColor(&window, Slot(4));
  g.ReleaseColor(&window, Slot(6));
  EXPECT_EQ(g.NextColor(&window), Slot(4));
  EXPECT_EQ(g.NextColor(&window), Slot(6));
  EXPECT_EQ(g.NextColor(&window), Slot(8));
  g.ReleaseColor(&window, 0x00123456);  // in no slot: nothing changes
  EXPECT_EQ(g.colorSlots->Count(), 9);
}

// Slot 13 is the black one. Once it is marked, 20 slots remain, so the loop uses them up and the
// next call already gets the fallback.
TEST_F(GraphPalette, SetColorMarksBlackSoItIsSkipped) {
  Graph g;
  RecordingSurface window(400, 240);
  g.SetColor(&window, 0x00000000);
  EXPECT_TRUE(g.colorSlots->Test(13));
  EXPECT_EQ(g.colorSlots->Count(), 1);
  for (int i = 0; i < 20; ++i) EXPECT_NE(g.NextColor(&window), 0x00000000u) << i;
  EXPECT_EQ(g.NextColor(&window), 0x000A0A0Au);
  g.SetColor(&window, 0x00ABCDEF);  // in no slot
  EXPECT_EQ(g.colorSlots->Count(), 21);
}

TEST_F(GraphPalette, ColoursAreMatchedAsTheDeviceShowsThem) {
  Graph g;
  TwoColourSurface window;
  // NextColor answers the colour as the device shows it, not the palette's own value, so two
  // different slots can hand out the same colour here.
  EXPECT_EQ(g.NextColor(&window), 0x00000000u) << "slot 0 shown black";
  EXPECT_EQ(g.NextColor(&window), 0x00000000u) << "slot 1 shown black";
  // Black now stands for slots 0, 1, 2, ...: the lowest is released.
  g.ReleaseColor(&window, 0x00000000);
  EXPECT_FALSE(g.colorSlots->Test(0));
  EXPECT_TRUE(g.colorSlots->Test(1));
  // White is shown for slot 7 first.
  g.SetColor(&window, 0x00FFFFFF);
  // Slots 0 to 6 all show black on this device, so 7 is the lowest that matches white.
  EXPECT_TRUE(g.colorSlots->Test(7));
}

TEST_F(GraphPalette, CopiesCompareByIndexAndSettings) {
  wingraph settings, other;
  RecordingSurface window(400, 240);
  Graph* a = CreateGraph(2, &window, &settings);
  Graph* b = CreateGraph(7, &window, &settings);
  // The kinds, 2 and 7, differ and the graphs are still equal: the kind takes no part in the
  // comparison.
  EXPECT_TRUE(*a == *b) << "same settings record, same index";
  Graph* c = CreateGraph(2, &window, &other);
  // Both records hold the same defaults, so it is the identity of the record that counts, not its
  // contents.
  EXPECT_FALSE(*a == *c);

  // Takes slot 0, so that the copy can be seen to carry the used slots along.
  a->NextColor(&window);
  datagraph* series = CreateDatagraph(-1);
  a->datagraphList->Add(series);
  Graph copy(*a);
  EXPECT_TRUE(copy == *a);
  EXPECT_EQ(copy.GetWindow(), nullptr) << "a copy has no window";
  EXPECT_EQ(copy.GetWingraph(), &settings);
  EXPECT_TRUE(copy.colorSlots->Test(0));
  EXPECT_EQ(copy.datagraphList->Count(), 1);
  EXPECT_NE(copy.datagraphList->Next(nullptr), series);
  copy.datagraphList->Clear();

  // Before the assignment c differs from a in index and in settings record; both must come over
  // for the equality below to hold.
  c->index = 5;
  *c = *a;
  EXPECT_TRUE(*c == *a);
  EXPECT_EQ(c->GetIndex(), 0);
  EXPECT_EQ(c->GetWindow(), &window) << "assignment keeps the window";
  EXPECT_EQ(c->datagraphList->Count(), 1);
  // Assigning a graph to itself must not clear its series before copying them, or the count would
  // drop to 0.
  Graph& self = *c;
  *c = self;
  EXPECT_EQ(c->datagraphList->Count(), 1);
  c->datagraphList->Clear();

  // Destroying a graph leaves its series to the caller.
  DestroyGraph(a);
  EXPECT_EQ(series->id, -1);
  // The series outlived its graph and is in no other list, as copy and c hold copies of their own.
  // It therefore has to be destroyed by itself.
  DestroyDatagraph(series);
  DestroyGraph(b);
  DestroyGraph(c);
}

// size() asks the window for a refresh and draws nothing itself: the log holds that single line.
TEST_F(GraphPalette, SizeRepaintsTheWindow) {
  wingraph settings;
  RecordingSurface window(400, 240);
  Graph* g = CreateGraph(0, &window, &settings);
  g->size();
  EXPECT_EQ(window.Take(), std::vector<std::string>{"refresh"});
  DestroyGraph(g);
}

}  // namespace
