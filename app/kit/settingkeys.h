// The settings the program keeps, each named once with its key (a program
// string) and its default. A text's or a colour's default is a program
// string; a real has the significant digits it is stored with.
#pragma once

#include "app/resources/strings.h"

struct FlagSetting {
  unsigned key;
  bool byDefault;
};
struct IntSetting {
  unsigned key;
  long byDefault;
};
struct TextSetting {
  unsigned key;
  unsigned byDefault;  // a program string
};
struct RealSetting {
  unsigned key;
  double byDefault;
  int digits;
};
// A graph font: its face, style (its default a program string), height,
// weight and italic keys, and its default height.
struct FontSetting {
  TextSetting face;
  TextSetting style;
  IntSetting height;
  IntSetting weight;
  unsigned italic;
};

namespace settings {

// The fit settings.
inline constexpr FlagSetting kChiSquaredTest{236, false};
inline constexpr FlagSetting kKsTest{237, true};
inline constexpr FlagSetting kAdTest{238, false};
inline constexpr IntSetting kIntervalType{239, 1};
inline constexpr RealSetting kAccuracy{240, 0.0003, 1};
inline constexpr IntSetting kInitialization{241, 1};
inline constexpr RealSetting kSignificance{242, 0.05, 1};
inline constexpr RealSetting kBound{243, 0.0, 6};
inline constexpr IntSetting kFixedBound{244, 1};
inline constexpr FlagSetting kUserSetBound{245, false};
inline constexpr IntSetting kCorrectedTests{449, 0};  // never carried over from one run to the next

// The print settings (the font's height in points).
inline constexpr IntSetting kPrintType{209, 0};
inline constexpr IntSetting kPrintLabel{210, 1};
inline constexpr IntSetting kHeaderTitle{211, 1};
inline constexpr IntSetting kHeaderDate{212, 0};
inline constexpr IntSetting kHeaderPage{213, 0};
inline constexpr IntSetting kFooterTitle{214, 0};
inline constexpr IntSetting kFooterDate{215, 0};
inline constexpr IntSetting kFooterPage{216, 0};
inline constexpr TextSetting kPrintFace{217, IDS_PRINT_DEFAULT_FACE};
inline constexpr IntSetting kPrintHeight{218, 14};
inline constexpr IntSetting kPrintWeight{220, 400};
inline constexpr IntSetting kPrintItalic{221, 0};
inline constexpr TextSetting kPrintStyle{234, IDS_PRINT_DEFAULT_STYLE};

// The graph defaults (their titles: kGraphTitleSettings, settings.h).
inline constexpr FlagSetting kXAxisDefault{274, true};
inline constexpr FlagSetting kYAxisDefault{275, true};
inline constexpr FlagSetting kCentreLine{276, true};
inline constexpr FlagSetting kGridOverlay{277, false};
inline constexpr FlagSetting kTicksOverlay{278, true};
inline constexpr IntSetting kFrame{279, 1};
inline constexpr IntSetting kGrid{280, 3};
inline constexpr IntSetting kTicks{281, 0};
inline constexpr FlagSetting kLegend{282, false};
inline constexpr FlagSetting kScaleFactor{283, false};
inline constexpr FlagSetting kXAxisNumbers{284, true};
inline constexpr FlagSetting kYAxisNumbers{285, true};
inline constexpr IntSetting kYAxisTitleFormat{286, 1};
inline constexpr unsigned kGraphFaceDefault = 299;
inline constexpr long kGraphWeightDefault = 700;
inline constexpr FontSetting kMainFont{{287, kGraphFaceDefault}, {326, 329}, {288, 18}, {289, kGraphWeightDefault}, 290};
inline constexpr FontSetting kAxisFont{{291, kGraphFaceDefault}, {327, 330}, {292, 14}, {293, kGraphWeightDefault}, 294};
inline constexpr FontSetting kNumberFont{{295, kGraphFaceDefault}, {328, 331}, {296, 14}, {297, kGraphWeightDefault}, 298};
inline constexpr TextSetting kTextColor{300, 308};
inline constexpr TextSetting kBackgroundColor{301, 309};
inline constexpr TextSetting kFrameColor{302, 310};
inline constexpr TextSetting kGridColor{303, 311};
inline constexpr TextSetting kTicksColor{304, 312};
inline constexpr TextSetting kInputColor{305, 313};
inline constexpr TextSetting kFitColor{306, 314};
inline constexpr TextSetting kBarShadeColor{307, 315};
inline constexpr TextSetting kInputLegend{316, 318};
inline constexpr TextSetting kFitLegend{317, 319};
inline constexpr IntSetting kGraphType{320, 0};
inline constexpr IntSetting kInputType{321, 3};
inline constexpr IntSetting kFitType{322, 1};
inline constexpr IntSetting kFreqType{323, 1};
inline constexpr FlagSetting kBarShade{324, true};

}  // namespace settings
