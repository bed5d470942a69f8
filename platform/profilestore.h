// The settings store: sections of named integers and texts, every write
// stored at once, except that the writes made between BeginChange and the
// matching EndChange are stored together at the outermost EndChange (one
// change, one rewrite of the file). The program's store is a configuration
// file (platform/desktop); tests may give their own.
#pragma once

#include <string>

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;
  // The stored integer, or `fallback` when the value is absent or not an
  // integer.
  virtual long GetInt(const std::string& section, const std::string& key, long fallback) = 0;
  // The stored text, or `fallback` when the value is absent.
  virtual std::string GetString(const std::string& section, const std::string& key,
                                const std::string& fallback) = 0;
  // Writes and flushes; false when the value could not be stored.
  virtual bool WriteInt(const std::string& section, const std::string& key, long value) = 0;
  virtual bool WriteString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
  // Brackets the writes of one change; the pairs may nest.
  virtual void BeginChange() {}
  virtual void EndChange() {}
};
