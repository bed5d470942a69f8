#include "tests/support/paths.h"

#include <mutex>
#include <set>
#include <string>

namespace orvtest {
namespace {

// A set's nodes never move, so the texts handed out stay where they are.
const char* Kept(std::string path) {
  static std::mutex guard;
  static std::set<std::string> kept;
  const std::lock_guard<std::mutex> lock(guard);
  return kept.insert(std::move(path)).first->c_str();
}

const char* Under(const char* root, const char* relative) {
  std::string path = root;
  if (relative != nullptr && *relative != '\0') path.append("/").append(relative);
  return Kept(std::move(path));
}

}  // namespace

const char* SourcePath(const char* relative) { return Under(ORV_SOURCE_DIR, relative); }

const char* BuildPath(const char* relative) { return Under(ORV_BUILD_DIR, relative); }

}  // namespace orvtest
