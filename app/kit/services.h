// What the application hands its documents when a template makes one, and
// what their windows take from it instead of asking the application object:
// the settings store, the print and graph settings, the default output
// directory, the data-exchange server, the recent-file list and the opening
// of a file. A document made outside the program has an empty record, and
// its windows work on the defaults of an unusable settings store.
#pragma once

#include <functional>
#include <string>

class DdeServer;
class DefaultDirectory;
class GraphSet;
class PrintSet;
class Profile;

struct AppServices {
  const Profile* profile = nullptr;
  PrintSet* printSet = nullptr;
  GraphSet* graphSet = nullptr;
  DefaultDirectory* defaultDirectory = nullptr;
  // Made after the main window; null when the exchange does not run.
  DdeServer* exchangeServer = nullptr;
  // Puts a path at the head of the recent-file list.
  std::function<void(const std::string& path)> addRecentFile;
  // Opens a file as the kind its extension names, once the caller is done.
  std::function<void(const std::string& path)> openFile;

  // The settings store, or an unusable one.
  const Profile& Settings() const;
  // The print settings, or the defaults.
  PrintSet& PrintSettings() const;
  // The graph settings, or the defaults.
  GraphSet& GraphSettings() const;
  // The default output directory with its trailing '/' (empty: none).
  std::string DefaultFolder() const;
  void AddRecentFile(const std::string& path) const;
};
