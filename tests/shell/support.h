// Temporary folders and a reader of the configuration file's text.
#pragma once

#include <filesystem>
#include <map>
#include <string>

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return m_path; }
  std::string Slash() const { return m_path.string() + "/"; }

 private:
  std::filesystem::path m_path;
};

// The values of one section of a configuration file, read as text.
std::map<std::string, std::string> ReadSection(const std::filesystem::path& file,
                                               const std::string& section);
