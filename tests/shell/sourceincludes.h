// The #include lines of the checkout's C++ sources, for the tests of the
// include rules (wx only in window code, the areas' layers).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SourceInclude {
  std::string file;    // the including source, relative to the root ("app/shell/ui/mainframe.cpp")
  int line = 0;        // its line number
  std::string target;  // what it includes, as written between <> or ""
};

// Every #include of every .cpp, .h, .hpp and .cc file under `root`, folders
// whose name starts with '.' or "build" left out, sorted by file and line.
std::vector<SourceInclude> SourceIncludes(const std::filesystem::path& root);

// "file:line includes target" of each, one a line.
std::string IncludeListing(const std::vector<SourceInclude>& includes);
