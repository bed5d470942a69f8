// The settings store of the program: a configuration file (wxFileConfig's
// text) at $XDG_CONFIG_HOME/orvanta/orvanta.conf (~/.config when the
// variable is unset), one group per section. Texts are Windows-1252 bytes on
// our side and UTF-8 in the file; a byte of the file that is not UTF-8 is
// read as itself (a Latin-1 character) and written back unchanged. The file is replaced whole, atomically
// (platform/replacefile.h), once per change: a write of the value already
// stored changes nothing, and the writes of one change (BeginChange to
// EndChange) are stored together.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/filewriter.h"
#include "platform/profilestore.h"

class wxFileConfig;
class wxFileHistory;

class ConfigFileStore : public ProfileStore {
 public:
  // Opens (or starts) the file at `path`, making its folder when missing.
  // The file is written through `steps` (tests watch or stop them).
  explicit ConfigFileStore(const std::string& path, FileSteps& steps = SystemFileSteps());
  ~ConfigFileStore() override;

  // The file can be written: its folder exists and the file opens for
  // writing. A store that cannot be written is left unused by the program.
  bool Writable() const { return m_writable; }

  // The most of a settings file that is read: a file above it is read up
  // to its last whole line within it, and the rest of the settings take
  // their defaults.
  static constexpr std::size_t kMostBytes = std::size_t{1} << 20;
  // The file held more than kMostBytes (the program says so once).
  bool CutShort() const { return m_cutShort; }
  // A file that was not read whole (above kMostBytes, or a failing read)
  // is copied beside itself under this name's end before anything can be
  // written over it; a file that cannot be copied is not written
  // (Writable() is false).
  static constexpr const char* kKeptSuffix = ".bad";
  // What could not be read of the file, one line for the error log each
  // (the program writes them once): a file cut short, a failing read, the
  // lines that are not UTF-8 (read byte for byte: each such byte is one
  // character, which turns back into the byte, so they are written back as
  // they were), the copy kept beside.
  const std::vector<std::string>& ReadingNotes() const { return m_notes; }

  // The recent-file list, kept in the section "Recent File List" (written
  // and flushed at once by SaveHistory).
  void LoadHistory(wxFileHistory& history);
  void SaveHistory(wxFileHistory& history);

  long GetInt(const std::string& section, const std::string& key, long fallback) override;
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) override;
  bool WriteInt(const std::string& section, const std::string& key, long value) override;
  bool WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;
  void BeginChange() override;
  void EndChange() override;

 private:
  bool Write(const std::string& section, const std::string& key, const std::string& text);
  // Stores the changed settings now, unless a change is still open; false
  // when the file could not be replaced.
  bool Store();
  bool StoreNow();

  std::string m_path;
  FileSteps& m_steps;
  std::unique_ptr<wxFileConfig> m_config;
  bool m_writable = false;
  bool m_cutShort = false;
  std::vector<std::string> m_notes;
  int m_changes = 0;     // open BeginChange calls
  bool m_pending = false;  // changed since the file was last written
};

// The program's configuration file path.
std::string DefaultConfigPath();
