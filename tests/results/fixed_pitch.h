// The recording surface's fixed-pitch text as the report tests measure it: a
// column unit of one character and a line.
#pragma once

#include <string>

inline constexpr int kUnit = 7;
inline constexpr int kLine = 15;
inline int Fixed(const std::string& text) { return kUnit * static_cast<int>(text.size()); }
