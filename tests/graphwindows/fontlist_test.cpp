/*
 * Checks the model behind a font page: a sorted list of faces without duplicates, the fixed styles
 * and sizes, and a chooser that edits an array of font slots. The chooser works on the caller's
 * array, so the tests compare the slots before and after. It is opened with a face list, then
 * changed by list index or by typed text, and StoreCurrentFont writes the current choice back.
 * Much of what is checked is that a font the user did not touch, or one the lists do not hold,
 * comes back as it was.
 */
#include "app/graphwindows/fontlist.h"

#include <gtest/gtest.h>

#include <array>

namespace {

FontFaceList Faces() {
  // Two of the five names differ only in case, so the sorted list has four entries: DejaVu Sans,
  // DejaVu Serif, Liberation Mono, Liberation Serif.
  FontFaceList faces;
  for (const char* face : {"Liberation Serif", "DejaVu Sans", "dejavu sans", "Liberation Mono",
                           "DejaVu Serif"}) {
    faces.Add(face);
  }
  faces.Sort();
  return faces;
}

// Each face, style and size here is one the lists offer, so opening and storing a slot has no
// reason to alter it. Tests that need a misfit change a field first.
std::array<FontChoice, 3> ThreeFonts() {
  return {FontChoice{"DejaVu Serif", "Bold", "14", "700", false},
          FontChoice{"Liberation Mono", "Italic", "10", "400", true},
          FontChoice{"DejaVu Sans", "Regular", "8", "400", false}};
}

void ExpectSame(const FontChoice& a, const FontChoice& b) {
  EXPECT_EQ(a.face, b.face);
  EXPECT_EQ(a.style, b.style);
  EXPECT_EQ(a.size, b.size);
  EXPECT_EQ(a.weight, b.weight);
  EXPECT_EQ(a.italic, b.italic);
}

}  // namespace

TEST(FontEntry, ComparesFacesIgnoringCaseAndKeepsItsOwnFaceOnAssignment) {
  FontEntry a("DejaVu Sans", kFontDevice);
  const FontEntry b("dejavu SANS", kFontScalable);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_TRUE(FontEntry("abc", 4) < FontEntry("ABD", 4));
  a = b;  // the same face: unchanged
  EXPECT_EQ(a.flags, kFontDevice);
  EXPECT_EQ(a.Face(), "DejaVu Sans");
  a = FontEntry("Liberation Sans", kFontScalable);
  EXPECT_EQ(a.flags, kFontScalable);
  EXPECT_EQ(a.Face(), "Liberation Sans");
  // A face is cut to 31 characters, which with the closing zero fills the 32 places of a Windows
  // face name.
  EXPECT_EQ(FontEntry(std::string(40, 'x'), 4).Face().size(), 31u);
}

TEST(FontFaceList, KeepsOneEntryPerFaceWithTheLargerTypeSortedIgnoringCase) {
  FontFaceList faces;
  faces.Add("Zeta", kFontRaster);
  faces.Add("alpha", kFontScalable);
  // The device type replaces the raster type, and the raster entry that follows does not bring it
  // back down. The spelling stays that of the first entry, "Zeta".
  faces.Add("ZETA", kFontDevice);
  faces.Add("zeta", kFontRaster);
  faces.Add("Beta", kFontScalable);
  faces.Sort();
  ASSERT_EQ(faces.Size(), 3u);
  EXPECT_EQ(faces.Entries()[0].Face(), "alpha");
  EXPECT_EQ(faces.Entries()[1].Face(), "Beta");
  EXPECT_EQ(faces.Entries()[2].Face(), "Zeta");
  EXPECT_EQ(faces.Entries()[2].flags, kFontDevice);
  EXPECT_EQ(faces.Find("BETA"), 1);
  EXPECT_EQ(faces.Find("Arial"), -1);
  EXPECT_EQ(FontTypeNote(kFontScalable), "This is a TrueType font.");
  EXPECT_EQ(FontTypeNote(kFontDevice), "This is a scalable device font.");
  EXPECT_EQ(FontTypeNote(kFontRaster), "This is a screen font.");
}

TEST(FontFaceList, EveryFaceOffersFourStylesAndFifteenSizes) {
  ASSERT_EQ(StandardStyles().size(), 4u);
  const char* texts[] = {"Regular", "Italic", "Bold", "Bold Italic"};
  const int weights[] = {400, 400, 700, 700};
  const bool italics[] = {false, true, false, true};
  // The order matters as well as the contents, since a style is chosen by its index: 3 is Bold
  // Italic.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(StandardStyles()[i].text, texts[i]);
    EXPECT_EQ(StandardStyles()[i].weight, weights[i]);
    EXPECT_EQ(StandardStyles()[i].italic, italics[i]);
  }
  EXPECT_EQ(StandardSizes(), (std::vector<int>{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72}));
}

TEST(FontChooser, KeepsEverySlotWhenNeverOpenedOrSwitchedWithoutChanges) {
  const std::array<FontChoice, 3> loaded = ThreeFonts();
  std::array<FontChoice, 3> slots = loaded;
  FontChooser never(slots.data(), 3);
  // Before Open the chooser has no current font, so storing must leave the slot alone and not
  // write blank fields over it.
  never.StoreCurrentFont();  // the page was never shown
  for (std::size_t i = 0; i < 3; ++i) ExpectSame(slots[i], loaded[i]);

  const FontFaceList faces = Faces();
  FontChooser chooser(slots.data(), 3);
  chooser.Open(&faces);
  EXPECT_EQ(chooser.Slot(), 0);
  // The round trip leaves each slot once and comes back to the first, so anything lost in loading
  // or storing a slot would show in the comparison below.
  chooser.SwitchSlot(1);
  chooser.SwitchSlot(2);
  chooser.SwitchSlot(0);
  chooser.StoreCurrentFont();
  for (std::size_t i = 0; i < 3; ++i) ExpectSame(slots[i], loaded[i]);
}

TEST(FontChooser, ANewFaceKeepsTheSizeAndTakesTheFirstStyle) {
  std::array<FontChoice, 3> slots = ThreeFonts();
  const FontFaceList faces = Faces();
  FontChooser chooser(slots.data(), 3);
  chooser.Open(&faces);
  EXPECT_EQ(chooser.Current().size, "14");
  // The index is the place in the sorted list. The size of 14 carries over, but Bold with weight
  // 700 gives way to the first style, Regular with 400.
  chooser.ChooseFace(faces.Find("Liberation Serif"));
  EXPECT_EQ(chooser.Current().face, "Liberation Serif");
  EXPECT_EQ(chooser.Current().size, "14");
  EXPECT_EQ(chooser.Current().style, "Regular");
  EXPECT_EQ(chooser.Current().weight, "400");
  std::string face;
  int points = 0, weight = 0;
  // Starts as true so that the false expected below can only come from Preview.
  bool italic = true;
  ASSERT_TRUE(chooser.Preview(&face, &points, &weight, &italic));
  EXPECT_EQ(points, 14);
  EXPECT_FALSE(italic);
  // The style's text, weight and slant change together. The slot is read only after the store that
  // writes the choice back.
  chooser.ChooseStyle(3);
  chooser.StoreCurrentFont();
  EXPECT_EQ(slots[0].style, "Bold Italic");
  EXPECT_EQ(slots[0].weight, "700");
  EXPECT_TRUE(slots[0].italic);
}

TEST(FontChooser, AStoredSizeOrStyleNotOfferedBecomesTheFirst) {
  std::array<FontChoice, 3> slots = ThreeFonts();
  // Neither 13 nor "Oblique" is in the lists. As the face itself is listed, both fall back to the
  // first entry, 8 and Regular.
  slots[0].size = "13";
  slots[0].style = "Oblique";
  const FontFaceList faces = Faces();
  FontChooser chooser(slots.data(), 3);
  chooser.Open(&faces);
  chooser.StoreCurrentFont();
  EXPECT_EQ(slots[0].size, "8");
  EXPECT_EQ(slots[0].style, "Regular");
}

TEST(FontChooser, AFaceTheDesktopDoesNotListGoesBackUnchanged) {
  std::array<FontChoice, 3> slots = {FontChoice{"Arial", "Bold", "13", "700", false},
                                   FontChoice{"Arial", "Regular", "10", "400", false},
                                   FontChoice{"Arial", "Italic", "8", "400", true}};
  const std::array<FontChoice, 3> loaded = slots;
  const FontFaceList faces = Faces();
  FontChooser chooser(slots.data(), 3);
  chooser.Open(&faces);
  // With no listed face there is nothing to preview, and the fallback to the first size and style
  // must not happen either: the first slot keeps its 13.
  EXPECT_EQ(chooser.FaceIndex(), -1);
  EXPECT_EQ(chooser.Current().face, "Arial");
  std::string face;
  int points = 0, weight = 0;
  bool italic = false;
  EXPECT_FALSE(chooser.Preview(&face, &points, &weight, &italic));
  chooser.SwitchSlot(2);
  chooser.SwitchSlot(1);
  chooser.StoreCurrentFont();
  for (std::size_t i = 0; i < 3; ++i) ExpectSame(slots[i], loaded[i]);
}

TEST(FontChooser, ATypedSizeStaysWhileThePreviewTakesAListedOne) {
  std::array<FontChoice, 1> slot = {FontChoice{"DejaVu Sans", "Regular", "10", "400", false}};
  const FontFaceList faces = Faces();
  FontChooser chooser(slot.data(), 1);
  chooser.Open(&faces);
  chooser.TypeSize("13");
  std::string face;
  int points = 0, weight = 0;
  bool italic = false;
  ASSERT_TRUE(chooser.Preview(&face, &points, &weight, &italic));
  // 13 is not offered, so the preview shows the first size, 8, while the typed text stays. 12 is
  // offered and is shown as it is, but 300 gives no preview at all.
  EXPECT_EQ(points, 8);
  chooser.TypeSize("12");
  ASSERT_TRUE(chooser.Preview(&face, &points, &weight, &italic));
  EXPECT_EQ(points, 12);
  chooser.TypeSize("300");
  EXPECT_FALSE(chooser.Preview(&face, &points, &weight, &italic));
  // A typed face is looked up without regard to case. One that is not found stays as the current
  // text.
  chooser.TypeFace("dejavu serif");
  EXPECT_EQ(chooser.FaceIndex(), faces.Find("DejaVu Serif"));
  chooser.TypeFace("No Such Face");
  EXPECT_EQ(chooser.Current().face, "No Such Face");
  chooser.TypeSize("13");
  // Typed text is stored as it stands, listed or not, unlike an unlisted size that was loaded from
  // a slot with a listed face.
  chooser.StoreCurrentFont();
  EXPECT_EQ(slot[0].size, "13");
  EXPECT_EQ(slot[0].face, "No Such Face");
}
