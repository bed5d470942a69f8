// The user guide holds together: every link and picture of docs/guide/ names
// a page or picture that is there and, after '#', a place that page marks;
// so does every page and place of the guide the program's Help buttons ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = ORV_SOURCE_ROOT;
const fs::path kGuide = kRoot / "docs" / "guide";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The places each page marks: <a name="x"> and id="x".
std::map<std::string, std::set<std::string>> Places() {
  static const std::regex kPlace(R"re((?:<a\s+name|\sid)\s*=\s*"([^"]+)")re", std::regex::icase);
  std::map<std::string, std::set<std::string>> places;
  for (const fs::directory_entry& entry : fs::directory_iterator(kGuide)) {
    if (entry.path().extension() != ".html") continue;
    std::set<std::string>& marks = places[entry.path().filename().string()];
    const std::string page = ReadAll(entry.path());
    for (std::sregex_iterator m(page.begin(), page.end(), kPlace), end; m != end; ++m) marks.insert((*m)[1]);
  }
  return places;
}

// Whether `target` ("page.html#place", "#place", "images/x.png") is there,
// seen from page `from`.
bool Resolves(const std::map<std::string, std::set<std::string>>& places, const std::string& from,
              const std::string& target) {
  const std::size_t hash = target.find('#');
  const std::string file = hash == std::string::npos ? target : target.substr(0, hash);
  const std::string page = file.empty() ? from : file;
  if (!fs::is_regular_file(kGuide / page)) return false;
  if (hash == std::string::npos) return true;
  const auto found = places.find(page);
  return found != places.end() && found->second.count(target.substr(hash + 1)) == 1;
}

TEST(UserGuide, EveryLinkAndPictureResolves) {
  static const std::regex kTarget(R"re((?:href|src)\s*=\s*"([^"]+)")re", std::regex::icase);
  const auto places = Places();
  ASSERT_GE(places.size(), 8u);
  int links = 0;
  for (const auto& [page, marks] : places) {
    const std::string text = ReadAll(kGuide / page);
    for (std::sregex_iterator m(text.begin(), text.end(), kTarget), end; m != end; ++m) {
      const std::string target = (*m)[1];
      if (target.rfind("http:", 0) == 0 || target.rfind("https:", 0) == 0 || target.rfind("mailto:", 0) == 0) {
        continue;
      }
      ++links;
      EXPECT_TRUE(Resolves(places, page, target)) << page << " links to " << target;
    }
  }
  EXPECT_GT(links, 50);
  // Every page is reached from the contents.
  const std::string contents = ReadAll(kGuide / "index.html");
  for (const auto& [page, marks] : places) {
    if (page != "index.html") {
      EXPECT_NE(contents.find("href=\"" + page), std::string::npos) << page;
    }
  }
}

TEST(UserGuide, EveryPlaceTheProgramOpensIsThere) {
  static const std::regex kAsked(R"re("([a-z-]+\.html(?:#[a-z-]+)?)")re");
  const auto places = Places();
  int asked = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / "app")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    const std::string text = ReadAll(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), kAsked), end; m != end; ++m) {
      ++asked;
      EXPECT_TRUE(Resolves(places, "index.html", (*m)[1])) << entry.path() << " opens " << (*m)[1];
    }
  }
  EXPECT_GT(asked, 10);
}

}  // namespace
