#include "platform/desktop/configstore.h"

#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/desktop/filenames.h"
#include "platform/displayname.h"
#include "platform/openfile.h"
#include "platform/replacefile.h"

namespace {

const char kVendor[] = "brindlecot software";
const char kApplication[] = "orvanta";
// The group of the recent-file list.
const char kHistoryGroup[] = "[Recent File List]";
const char kHistorySection[] = "/Recent File List";
// The private-use character a byte that is not UTF-8 is read as
// (BytewiseConversion): this plus the byte.
constexpr wxUint32 kByteCharacter = 0x100000;

wxString FromBytes(const std::string& bytes) {
  static wxCSConv cp1252(wxFONTENCODING_CP1252);
  return wxString(bytes.data(), cp1252, bytes.size());
}

std::string ToBytes(const wxString& text) {
  static wxCSConv cp1252(wxFONTENCODING_CP1252);
  // Characters outside the code page become '?'; a byte of the file that
  // was not UTF-8 (read as a private-use character) is that byte again, so
  // a face name typed in Latin-1 reads as it was meant.
  std::string out;
  for (wxUniChar c : text) {
    const wxUint32 code = c.GetValue();
    if (code >= kByteCharacter && code <= kByteCharacter + 0xFF) {
      out += static_cast<char>(code - kByteCharacter);
      continue;
    }
    char buffer[8];
    const wchar_t wide[2] = {static_cast<wchar_t>(code), 0};
    if (cp1252.FromWChar(buffer, sizeof buffer, wide, 1) == 1) {
      out += buffer[0];
    } else {
      out += '?';
    }
  }
  return out;
}

wxString KeyPath(const std::string& section, const std::string& key) {
  return "/" + FromBytes(section) + "/" + FromBytes(key);
}

}  // namespace

std::string DefaultConfigPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  if (config != nullptr && config[0] == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home != nullptr ? home : "") + "/.config";
  }
  return folder + "/" + kApplication + "/" + kApplication + ".conf";
}

namespace {

// What was read of a settings file: its bytes, at most `most` of them up
// to the end of a line (`cutShort`: the file held more), and the errno of a
// file that is there but could not be read whole (0: read, missing or no
// regular file).
struct ConfigText {
  std::vector<char> bytes;
  bool cutShort = false;
  int error = 0;
};

ConfigText ReadConfigFile(const std::string& path, std::size_t most) {
  ConfigText text;
  int error = 0;
  const int fd = OpenRegularFile(path.c_str(), &error);
  if (fd < 0) {
    if (error != ENOENT && error != kNotRegularFile) text.error = error;
    return text;
  }
  std::vector<char>& bytes = text.bytes;
  char chunk[16384];
  while (bytes.size() <= most) {
    const ssize_t n = read(fd, chunk, std::min(sizeof chunk, most + 1 - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) text.error = errno != 0 ? errno : EIO;
    if (n <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  close(fd);
  if (bytes.size() > most) {
    text.cutShort = true;
    bytes.resize(most);
    while (!bytes.empty() && bytes.back() != '\n') bytes.pop_back();
  }
  return text;
}

// The numbers (from 1) of the lines of `bytes` that are not UTF-8, but for
// those of the recent-file list, whose file names are bytes by nature.
std::vector<std::size_t> LinesNotUtf8(const std::vector<char>& bytes) {
  std::vector<std::size_t> lines;
  std::string_view rest(bytes.data(), bytes.size());
  bool fileNames = false;
  for (std::size_t number = 1; !rest.empty(); ++number) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string_view::npos && line[start] == '[') {
      fileNames = line.substr(start).rfind(kHistoryGroup, 0) == 0;
    }
    if (fileNames) continue;
    for (std::size_t n = 0; !line.empty(); line.remove_prefix(n)) {
      n = Utf8CharLength(line);
      if (n == 0) {
        lines.push_back(number);
        break;
      }
    }
  }
  return lines;
}

// "line 3", "lines 3, 7 and 9", at most ten numbers and how many more.
std::string LineNumbers(const std::vector<std::size_t>& lines) {
  constexpr std::size_t kMostNamed = 10;
  std::string text = lines.size() == 1 ? "line " : "lines ";
  const std::size_t named = std::min(lines.size(), kMostNamed);
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) text += i + 1 == named && named == lines.size() ? " and " : ", ";
    text += std::to_string(lines[i]);
  }
  if (named < lines.size()) text += " and " + std::to_string(lines.size() - named) + " more";
  return text;
}

// Copies the file at `from` whole to `to` (replaced, through `steps`); 0
// or the errno of the failure.
int CopyFile(const std::string& from, const std::string& to, FileSteps& steps) {
  int error = 0;
  const int fd = OpenRegularFile(from.c_str(), &error);
  if (fd < 0) return error;
  ReplacingFile copy(to.c_str(), steps);
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno != 0 ? errno : EIO;
    if (n <= 0 || !copy.Write(chunk, static_cast<std::size_t>(n))) break;
  }
  close(fd);
  if (error == 0 && copy.Commit()) return 0;
  return error != 0 ? error : copy.Error() != 0 ? copy.Error() : EIO;
}

// The text of a failure for a note: the system's, or the kind of file.
std::string CauseText(int error) {
  return error == kNotRegularFile ? std::string("not a regular file") : std::string(std::strerror(error));
}

// The settings of `bytes`, read byte for byte: a line that is not UTF-8 is
// kept as it is, and only its own values read otherwise than meant.
std::unique_ptr<wxFileConfig> ParseConfig(const std::vector<char>& bytes) {
  wxMemoryInputStream input(bytes.data(), bytes.size());
  // wxFileConfig checks a line without a key ("=1", which a damaged file
  // may hold) with an assertion that would stop the program; such a line is
  // kept too.
  const wxAssertHandler_t checks = wxSetAssertHandler(nullptr);
  auto config = std::make_unique<wxFileConfig>(input, BytewiseConversion());
  wxSetAssertHandler(checks);
  config->SetExpandEnvVars(false);
  return config;
}

std::string FileNamed(const std::string& path) { return "The settings file " + path; }

// The lines of the error log on what could not be read of the file at `path`.
std::vector<std::string> NotesOnReading(const std::string& path, const ConfigText& text) {
  std::vector<std::string> notes;
  const std::string file = FileNamed(path);
  if (text.cutShort) {
    notes.push_back(file + " is larger than a settings file can be (" + std::to_string(ConfigFileStore::kMostBytes) +
                    " bytes): only its start was read, the other settings take their defaults");
  }
  if (text.error != 0) {
    notes.push_back(file + " could not be read whole (" + CauseText(text.error) +
                    "): the settings it holds beyond what was read take their defaults");
  }
  if (const std::vector<std::size_t> lines = LinesNotUtf8(text.bytes); !lines.empty()) {
    notes.push_back(file + " holds bytes that are not UTF-8 on " + LineNumbers(lines) +
                    ": they are read one character each and kept as they are");
  }
  return notes;
}

// Copies the file at `path` beside it (ConfigFileStore::kKeptSuffix), with
// a line in `notes`; false when it could not be copied.
bool KeepAside(const std::string& path, FileSteps& steps, std::vector<std::string>& notes) {
  const std::string kept = path + ConfigFileStore::kKeptSuffix;
  if (const int error = CopyFile(path, kept, steps)) {
    notes.push_back(FileNamed(path) + " could not be kept as " + kept + " (" + CauseText(error) +
                    "): it is not written over, and changed settings are not stored");
    return false;
  }
  notes.push_back(FileNamed(path) + " is kept as it was in " + kept);
  return true;
}

}  // namespace

ConfigFileStore::ConfigFileStore(const std::string& path, FileSteps& steps) : m_path(path), m_steps(steps) {
  wxLogNull quiet;  // failures are answered by Writable(), not logged
  const wxFileName name(wxString::FromUTF8(path));
  const bool folder = name.DirExists() || wxFileName::Mkdir(name.GetPath(), 0700, wxPATH_MKDIR_FULL);
  if (folder) {
    // Opening for appending proves the file can be written without touching
    // it; it must be a regular file (a pipe in its place is not waited on),
    // and its folder must take the new file that replaces it.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      struct stat st;
      m_writable = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
      m_writable = close(fd) == 0 && m_writable;
    }
    m_writable = m_writable && access(name.GetPath().utf8_string().c_str(), W_OK) == 0;
  }
  // Made from the file's text, not from its name: wxFileConfig never writes
  // the file itself (its own way deletes the old file before the new one
  // takes its place); Store does.
  const ConfigText text = ReadConfigFile(path, kMostBytes);
  m_cutShort = text.cutShort;
  m_config = ParseConfig(text.bytes);
  m_notes = NotesOnReading(path, text);
  // A file that was not read whole is never written over without a copy.
  if ((text.cutShort || text.error != 0) && m_writable) m_writable = KeepAside(path, steps, m_notes);
}

ConfigFileStore::~ConfigFileStore() {
  wxLogNull quiet;
  if (m_pending) StoreNow();
  m_config.reset();
}

void ConfigFileStore::BeginChange() { ++m_changes; }

void ConfigFileStore::EndChange() {
  if (m_changes > 0) --m_changes;
  Store();
}

bool ConfigFileStore::Store() {
  if (m_changes > 0 || !m_pending) return true;
  return StoreNow();
}

bool ConfigFileStore::StoreNow() {
  if (!m_writable) return false;
  wxMemoryOutputStream text;
  if (!m_config->Save(text, BytewiseConversion())) return false;
  std::vector<char> bytes(text.GetLength());
  if (!bytes.empty()) text.CopyTo(bytes.data(), bytes.size());
  ReplacingFile file(m_path.c_str(), m_steps);
  if (!file.Write(bytes.data(), bytes.size()) || !file.Commit()) return false;
  m_pending = false;
  return true;
}

void ConfigFileStore::LoadHistory(wxFileHistory& history) {
  m_config->SetPath(kHistorySection);
  history.Load(*m_config);
  m_config->SetPath("/");
}

void ConfigFileStore::SaveHistory(wxFileHistory& history) {
  if (!m_writable) return;
  wxLogNull quiet;
  m_config->DeleteGroup(kHistorySection);
  m_config->SetPath(kHistorySection);
  history.Save(*m_config);
  m_config->SetPath("/");
  m_pending = true;
  Store();
}

long ConfigFileStore::GetInt(const std::string& section, const std::string& key, long fallback) {
  wxString text;
  if (!m_config->Read(KeyPath(section, key), &text)) return fallback;
  long value = 0;
  return text.ToLong(&value) ? value : fallback;
}

std::string ConfigFileStore::GetString(const std::string& section, const std::string& key,
                                       const std::string& fallback) {
  wxString text;
  if (!m_config->Read(KeyPath(section, key), &text)) return fallback;
  return ToBytes(text);
}

bool ConfigFileStore::WriteInt(const std::string& section, const std::string& key, long value) {
  return Write(section, key, std::to_string(value));
}

bool ConfigFileStore::WriteString(const std::string& section, const std::string& key,
                                  const std::string& value) {
  return Write(section, key, value);
}

bool ConfigFileStore::Write(const std::string& section, const std::string& key,
                            const std::string& text) {
  wxLogNull quiet;
  const wxString path = KeyPath(section, key);
  const wxString value = FromBytes(text);
  wxString stored;
  if (m_config->Read(path, &stored) && stored == value) return true;  // nothing changes
  if (!m_config->Write(path, value)) return false;
  m_pending = true;
  return Store();
}
