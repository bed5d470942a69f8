// The configuration, state and runtime folders of a program started by a
// window test: made fresh for each test and removed after it.
#pragma once

#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/msgbox.h"

namespace testfolders {

// A new folder made from a mkdtemp pattern; a test cannot go on without it.
inline std::string MakeTemp(const char* pattern) {
  std::string path = pattern;
  if (::mkdtemp(path.data()) == nullptr) std::abort();
  return path;
}

// Gives a test its own configuration, state and runtime folders, in the
// environment the program reads them from, the toolkit's settings in
// memory, no message boxes recorded yet; a failed wx check then fails the test instead of waiting in a dialog.
inline void UseOwnFolders(std::string& config, std::string& state, std::string& runtime) {
  config = MakeTemp("/tmp/orv-cfg-XXXXXX");
  state = MakeTemp("/tmp/orv-st-XXXXXX");
  runtime = MakeTemp("/tmp/orv-XXXXXX");
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  ::setenv("XDG_STATE_HOME", state.c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // The toolkit's own settings (the file chooser's last folder and size)
  // kept in memory: never written to the user's settings, and no complaint
  // where no settings service runs, whichever earlier test of the process
  // opened a chooser.
  ::setenv("GSETTINGS_BACKEND", "memory", 1);
  TakeRecordedMessageBoxes();
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    ADD_FAILURE() << "wx check failed: " << cond << " " << msg << " in " << func << " at " << file
                  << ":" << line;
  });
}

inline void RemoveOwnFolders(const std::string& config, const std::string& state, const std::string& runtime) {
  std::error_code ignored;
  for (const std::string& d : {config, state, runtime}) std::filesystem::remove_all(d, ignored);
}

}  // namespace testfolders
