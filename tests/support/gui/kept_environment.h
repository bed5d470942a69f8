// The process's environment as a window test found it, given back when the
// test ends: a test that points HOME, the printer or the display's scale
// elsewhere for the program it starts leaves the next test of the same
// process the environment it would have had in a process of its own.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace testfolders {

class KeptEnvironment {
 public:
  KeptEnvironment() : m_kept(Now()) {}
  ~KeptEnvironment() {
    for (const auto& [name, value] : Now()) {
      if (m_kept.count(name) == 0) ::unsetenv(name.c_str());
    }
    for (const auto& [name, value] : m_kept) ::setenv(name.c_str(), value.c_str(), 1);
  }
  KeptEnvironment(const KeptEnvironment&) = delete;
  KeptEnvironment& operator=(const KeptEnvironment&) = delete;

 private:
  static std::map<std::string, std::string> Now() {
    std::map<std::string, std::string> now;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      const std::size_t equals = text.find('=');
      if (equals != std::string::npos && equals > 0) now[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return now;
  }

  std::map<std::string, std::string> m_kept;
};

}  // namespace testfolders
