#include "platform/desktop/configstore.h"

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
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/openfile.h"
#include "platform/replacefile.h"

namespace {

const char kVendor[] = "brindlecot software";
const char kApplication[] = "orvanta";

wxString FromBytes(const std::string& bytes) {
  static wxCSConv cp1252(wxFONTENCODING_CP1252);
  return wxString(bytes.data(), cp1252, bytes.size());
}

std::string ToBytes(const wxString& text) {
  static wxCSConv cp1252(wxFONTENCODING_CP1252);
  // Characters outside the code page become '?'.
  std::string out;
  for (wxUniChar c : text) {
    char buffer[8];
    const wchar_t wide[2] = {static_cast<wchar_t>(c.GetValue()), 0};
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

// The file's bytes, at most `most` of them up to the end of a line
// (`cutShort` tells when the file held more); nothing for a file that is
// missing or no regular file.
std::vector<char> ReadConfigFile(const std::string& path, std::size_t most, bool* cutShort) {
  std::vector<char> bytes;
  *cutShort = false;
  int error = 0;
  const int fd = OpenRegularFile(path.c_str(), &error);
  if (fd < 0) return bytes;
  char chunk[16384];
  while (bytes.size() <= most) {
    const ssize_t n = read(fd, chunk, std::min(sizeof chunk, most + 1 - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  close(fd);
  if (bytes.size() > most) {
    *cutShort = true;
    bytes.resize(most);
    while (!bytes.empty() && bytes.back() != '\n') bytes.pop_back();
  }
  return bytes;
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
  const std::vector<char> text = ReadConfigFile(path, kMostBytes, &m_cutShort);
  wxMemoryInputStream input(text.data(), text.size());
  m_config = std::make_unique<wxFileConfig>(input, wxConvUTF8);
  m_config->SetExpandEnvVars(false);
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
  if (!m_config->Save(text, wxConvUTF8)) return false;
  std::vector<char> bytes(text.GetLength());
  if (!bytes.empty()) text.CopyTo(bytes.data(), bytes.size());
  ReplacingFile file(m_path.c_str(), m_steps);
  if (!file.Write(bytes.data(), bytes.size()) || !file.Commit()) return false;
  m_pending = false;
  return true;
}

namespace {

const char kHistorySection[] = "/Recent File List";

}  // namespace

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
