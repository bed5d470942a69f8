#include "platform/desktop/configstore.h"

#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

ConfigFileStore::ConfigFileStore(const std::string& path) {
  wxLogNull quiet;  // failures are answered by Writable(), not logged
  const wxFileName name(wxString::FromUTF8(path));
  const bool folder = name.DirExists() || wxFileName::Mkdir(name.GetPath(), 0700, wxPATH_MKDIR_FULL);
  if (folder) {
    // Opening for appending proves the file can be written without touching it.
    if (std::FILE* f = std::fopen(path.c_str(), "a")) {
      m_writable = std::fclose(f) == 0;
    }
  }
  m_config = std::make_unique<wxFileConfig>(kApplication, kVendor, name.GetFullPath(), wxString(),
                                            wxCONFIG_USE_LOCAL_FILE);
  m_config->SetExpandEnvVars(false);
}

ConfigFileStore::~ConfigFileStore() {
  wxLogNull quiet;
  m_config.reset();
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
  m_config->Flush();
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
  return m_config->Write(KeyPath(section, key), FromBytes(text)) && m_config->Flush();
}
