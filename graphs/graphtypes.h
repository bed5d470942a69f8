// The plain drawing types of the graph library: colours, rectangles, points
// and the 60-byte font description kept whole in the settings records.
#pragma once

#include <cstdint>

// A colour 0x00BBGGRR.
using COLORREF = std::uint32_t;

inline constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}

struct RECT {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

struct POINT {
  std::int32_t x;
  std::int32_t y;
};

// A font description, field by field as the project file stores it (60
// bytes). The painters read face, height, weight, italic and escapement (the
// angle of the text line in tenths of a degree, counter-clockwise); the other
// fields are kept and written back unchanged.
struct LOGFONT {
  std::int32_t lfHeight;
  std::int32_t lfWidth;
  std::int32_t lfEscapement;
  std::int32_t lfOrientation;
  std::int32_t lfWeight;
  std::uint8_t lfItalic;
  std::uint8_t lfUnderline;
  std::uint8_t lfStrikeOut;
  std::uint8_t lfCharSet;
  std::uint8_t lfOutPrecision;
  std::uint8_t lfClipPrecision;
  std::uint8_t lfQuality;
  std::uint8_t lfPitchAndFamily;
  char lfFaceName[32];  // Windows-1252 bytes, zero-terminated
};
static_assert(sizeof(LOGFONT) == 60, "a font description is 60 bytes");
