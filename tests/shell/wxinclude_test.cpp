// The window toolkit stays in the window code: wx headers are included only
// in a ui/ folder, in platform/desktop/, and in the window tests (gui/ and
// the scenarios of the whole program).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool MayUseWx(const fs::path& relative) {
  const std::string text = relative.generic_string();
  if (text.rfind("platform/desktop/", 0) == 0 || text.rfind("tests/scenarios/", 0) == 0) return true;
  const bool test = text.rfind("tests/", 0) == 0;
  for (const fs::path& part : relative.parent_path()) {
    if (part == "ui" || (test && part == "gui")) return true;
  }
  return false;
}

bool SkippedFolder(const fs::path& relative) {
  const std::string first = relative.begin()->string();
  return first.empty() || first[0] == '.' || first.rfind("build", 0) == 0;
}

// "path:line" of every wx include outside the allowed folders.
std::vector<std::string> WxIncludesOutsideWindowCode(const fs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]wx/)");
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory()) {
      if (SkippedFolder(relative)) it.disable_recursion_pending();
      continue;
    }
    const std::string ext = relative.extension().string();
    if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc") continue;
    if (MayUseWx(relative)) continue;
    std::ifstream in(it->path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (std::regex_search(line, include)) found.push_back(relative.generic_string() + ":" + std::to_string(n));
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(WxIncludes, AllowedFolders) {
  EXPECT_TRUE(MayUseWx("app/shell/ui/mainframe.cpp"));
  EXPECT_TRUE(MayUseWx("platform/desktop/configstore.cpp"));
  EXPECT_TRUE(MayUseWx("tests/shell/gui/smoke_test.cpp"));
  EXPECT_TRUE(MayUseWx("tests/scenarios/scenario_steps.cpp"));
  EXPECT_FALSE(MayUseWx("app/shell/settings.cpp"));
  EXPECT_FALSE(MayUseWx("app/gui/x.cpp"));
  EXPECT_FALSE(MayUseWx("platform/strings.cpp"));
  EXPECT_FALSE(MayUseWx("app/shell/ui.cpp"));
}

TEST(WxIncludes, OnlyInWindowCode) {
  const std::vector<std::string> found = WxIncludesOutsideWindowCode(ORV_SOURCE_ROOT);
  std::string listing;
  for (const std::string& f : found) listing += f + "\n";
  EXPECT_TRUE(found.empty()) << "wx included outside ui/ and platform/desktop/:\n" << listing;
}

}  // namespace
