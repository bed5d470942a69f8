// The default output directory: the folder the save dialogs open in. Kept in
// the settings store, tested for writing at start-up and whenever the user
// picks a new one.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/kit/profile.h"

// Asks the user for a folder, starting in `initial`; nothing when cancelled.
using FolderChooser = std::function<std::optional<std::string>(const std::string& initial)>;

// Files can be made in `folder` (a path ending in '/', or empty for the
// current directory): "orvanta.tst" is created exclusively and removed again,
// or, when it is there already, opened for reading and writing and left.
bool FolderWritable(const std::string& folder);

class DefaultDirectory {
 public:
  // The directory with its trailing '/'.
  const std::string& Get() const { return m_folder; }

  // Start-up: `initial` (the user's documents folder) unless the store holds
  // another; the initial folder is stored when none was; then the directory
  // is tested. With an unusable store the initial folder stays, untested.
  void Initialise(const Profile& profile, const std::string& initial, const FolderChooser& choose);

  // File/Default Directory: asks for a folder and tests it (the
  // unusable-store message when the store cannot be written).
  void Choose(const Profile& profile, const FolderChooser& choose) { Test(profile, false, choose); }

 private:
  // Tests the directory (current) or a chosen folder; a folder that fails is
  // reported and the user asked again, until one passes or the user cancels.
  // A folder that passes becomes the directory and is stored.
  void Test(const Profile& profile, bool current, const FolderChooser& choose);

  std::string m_folder;
};

// `folder` with exactly one trailing '/' (empty stays empty).
std::string WithTrailingSlash(const std::string& folder);
