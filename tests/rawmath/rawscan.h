// Finds raw calls of the <cmath> functions that the calculating libraries
// must reach through the checked mx:: wrappers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct RawMathCall {
  int line;          // 1-based
  std::string name;  // as written: "log", "std::log" or "::log"
};

// The raw calls in one source text. Comments, string and character literals
// are skipped. A listed name counts when it is written `std::name` or
// `::name` (called or not: a function pointer escapes the checks as well), or
// unqualified and followed by "(". Member calls (`a.log(`, `p->log(`) and
// names qualified by any other scope (`mx::log`) are allowed.
std::vector<RawMathCall> ScanForRawMath(std::string_view source);

// Scans every C++ source and header below each of `folders` (relative to
// `root`; missing folders are skipped) and returns "path:line: name" for each
// raw call, paths relative to `root`, in a stable order.
std::vector<std::string> ScanTreeForRawMath(const std::string& root,
                                            const std::vector<std::string>& folders);
