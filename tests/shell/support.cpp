/*
 * Makes and removes the tests' temporary folders and reads one section of a configuration file
 * without going through the store.
 */
#include "support.h"

#include <cstdlib>
#include <fstream>

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orv-shell-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern holds the real name only after this call.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  m_path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(m_path, ignored);
}

std::map<std::string, std::string> ReadSection(const std::filesystem::path& file,
                                               const std::string& section) {
  std::map<std::string, std::string> values;
  std::ifstream in(file);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') {
      inside = line == "[" + section + "]";
    } else if (inside) {
      // Splits at the first '=', so a value may contain more of them.
      const std::size_t eq = line.find('=');
      if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return values;
}
