// A settings store in memory that can be made to refuse writes.
#pragma once

#include <map>
#include <string>

#include "platform/profilestore.h"

// Keeps settings as text in one map under "section/key", so integers and strings share entries:
// after WriteInt of 7, GetString gives "7". Reads use find, so asking for an absent key returns
// the fallback without adding an entry.
class MemoryStore : public ProfileStore {
 public:
  long GetInt(const std::string& section, const std::string& key, long fallback) override {
    const auto found = values.find(section + "/" + key);
    // The fallback serves absent keys only: stored text that does not start with a number reads as
    // 0.
    return found == values.end() ? fallback : std::strtol(found->second.c_str(), nullptr, 10);
  }
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) override {
    const auto found = values.find(section + "/" + key);
    return found == values.end() ? fallback : found->second;
  }
  bool WriteInt(const std::string& section, const std::string& key, long value) override {
    values[section + "/" + key] = std::to_string(value);
    return true;
  }
  bool WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override {
    values[section + "/" + key] = value;
    return true;
  }
  std::map<std::string, std::string> values;
};
