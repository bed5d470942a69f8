// The program's start-up as a sequence of steps that do not need a display:
// the window-making steps are the host's (the wx application, or a test).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/defaultdir.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"
#include "platform/api.h"

// The program's first step: a write past the process's file-size limit
// (RLIMIT_FSIZE) fails with EFBIG, reported as "disk full" like any full
// disk, instead of ending the program with SIGXFSZ and losing its projects.
void IgnoreFileSizeSignal();

// One library handshake and the identifier it is called with.
struct Handshake {
  int (*open)(const GUID& id);
  const GUID* id;
};

// Calls every handshake in order, whatever the earlier answers, and answers
// whether all succeeded.
bool CallHandshakes(const std::vector<Handshake>& handshakes);

// The program's handshakes: translators, distributions, graphs, numerics,
// random numbers, statistics document, error log.
std::vector<Handshake> ProgramHandshakes();

enum class StartupResult {
  kRun,   // the main loop runs
  kExit,  // ends at once with exit code 0 (a switch of the left-out server,
          // or the printing asked for is done)
  kFail,  // ends with a failure
};

enum class CommandLineResult { kContinue, kExit, kFail };

// The steps of start-up that make windows.
class StartupHost {
 public:
  virtual ~StartupHost() = default;
  virtual void MakeTemplates() = 0;
  // Makes the main frame; false stops start-up.
  virtual bool MakeMainWindow() = 0;
  // Opens the file named on the command line or makes a new project.
  virtual CommandLineResult ProcessCommandLine() = 0;
  virtual void ShowMainWindow() = 0;
  // The default directory's folder dialog.
  virtual std::optional<std::string> ChooseFolder(const std::string& initial) = 0;
  virtual void ShowSplash() = 0;
};

// The display-free state of the application: settings store, process-wide
// settings, default directory.
class ShellCore {
 public:
  // `store` (not owned) may be null; `writable` tells whether it can be written.
  ShellCore(ProfileStore* store, bool writable) : m_profile(store, writable) {}

  // Runs start-up. `documents` is the folder the default directory starts
  // from on a first start.
  StartupResult Start(StartupHost& host, const std::vector<Handshake>& handshakes,
                      const std::string& documents);

  const Profile& GetProfile() const { return m_profile; }
  DefaultDirectory& GetDefaultDirectory() { return m_directory; }

  std::unique_ptr<PrintSet> m_pPrintSet;
  std::unique_ptr<GraphSet> m_pGraphSet;

 private:
  Profile m_profile;
  DefaultDirectory m_directory;
};
