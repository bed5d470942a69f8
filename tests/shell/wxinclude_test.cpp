// The window toolkit stays in the window code: wx headers are included only
// in a ui/ folder, in platform/desktop/, and in the window tests (gui/ and
// the scenarios of the whole program).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sourceincludes.h"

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

// Every wx include outside the allowed folders.
std::vector<SourceInclude> WxIncludesOutsideWindowCode(const fs::path& root) {
  std::vector<SourceInclude> found;
  for (const SourceInclude& include : SourceIncludes(root)) {
    if (include.target.rfind("wx/", 0) == 0 && !MayUseWx(include.file)) found.push_back(include);
  }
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
  const std::vector<SourceInclude> found = WxIncludesOutsideWindowCode(ORV_SOURCE_ROOT);
  EXPECT_TRUE(found.empty()) << "wx included outside ui/ and platform/desktop/:\n" << IncludeListing(found);
}

}  // namespace
