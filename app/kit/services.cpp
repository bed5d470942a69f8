/*
 * Gives windows working settings objects even when the application supplied none, by falling back
 * to objects shared for the whole run.
 */
#include "app/kit/services.h"

#include "app/kit/defaultdir.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"

namespace {

const Profile& NoSettingsStore() {
  static const Profile none(nullptr, false);
  return none;
}

}  // namespace

const Profile& AppServices::Settings() const { return profile != nullptr ? *profile : NoSettingsStore(); }

PrintSet& AppServices::PrintSettings() const {
  if (printSet != nullptr) return *printSet;
  // Built at the first call and then shared: changes made through the reference last until the
  // program ends, but are never stored.
  static PrintSet defaults(&NoSettingsStore());
  return defaults;
}

GraphSet& AppServices::GraphSettings() const {
  if (graphSet != nullptr) return *graphSet;
  static GraphSet defaults(&NoSettingsStore());
  return defaults;
}

std::string AppServices::DefaultFolder() const {
  return defaultDirectory != nullptr ? defaultDirectory->Get() : std::string();
}

void AppServices::AddRecentFile(const std::string& path) const {
  // An empty std::function would throw when called.
  if (addRecentFile) addRecentFile(path);
}
