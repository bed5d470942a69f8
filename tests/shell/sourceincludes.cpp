/*
 * Walks a source tree and turns each include line it finds into a record of file, line number and
 * target, then into printable text. SourceIncludes gathers and sorts the records, with the two
 * filters below deciding which folders and files it reads; IncludeListing renders them for a
 * failure message.
 */
#include "sourceincludes.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Judges by the first component and by prefix, so "build-debug" at the root is left out as "build"
// is.
bool LeftOutFolder(const fs::path& relative) {
  const std::string first = relative.begin()->string();
  return first.empty() || first[0] == '.' || first.rfind("build", 0) == 0;
}

bool CppSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

}  // namespace

std::vector<SourceInclude> SourceIncludes(const fs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<SourceInclude> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory()) {
      // Must come before the loop's ++it, which would otherwise step into the folder.
      if (LeftOutFolder(relative)) it.disable_recursion_pending();
      continue;
    }
    if (!CppSource(relative)) continue;
    std::ifstream in(it->path());
    std::string line;
    std::smatch match;
    for (int n = 1; std::getline(in, line); ++n) {
      if (std::regex_search(line, match, include)) found.push_back({relative.generic_string(), n, match[1].str()});
    }
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(found.begin(), found.end(), [](const SourceInclude& a, const SourceInclude& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  return found;
}

std::string IncludeListing(const std::vector<SourceInclude>& includes) {
  std::string listing;
  for (const SourceInclude& i : includes) {
    listing += i.file + ":" + std::to_string(i.line) + " includes " + i.target + "\n";
  }
  return listing;
}
