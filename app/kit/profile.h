// The settings store as the settings classes use it: reads give their
// fallback and writes do nothing while the store is unusable.
#pragma once

#include <string>

#include "platform/profilestore.h"

// The settings store the program runs with. Unusable (no store, or a store
// that cannot be written): every read gives its fallback, nothing is
// written, and a save reports the unusable store.
class Profile {
 public:
  // `store` may be null; it is not owned. `usable` is false when the store
  // cannot be written.
  Profile(ProfileStore* store, bool usable) : m_store(store), m_usable(store != nullptr && usable) {}

  bool Usable() const { return m_usable; }

  long GetInt(const std::string& section, const std::string& key, long fallback) const {
    return m_usable ? m_store->GetInt(section, key, fallback) : fallback;
  }
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) const {
    return m_usable ? m_store->GetString(section, key, fallback) : fallback;
  }
  void WriteInt(const std::string& section, const std::string& key, long value) const {
    if (m_usable) m_store->WriteInt(section, key, value);
  }
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) const {
    if (m_usable) m_store->WriteString(section, key, value);
  }

  // Brackets the writes of one change (see ProfileChange).
  void BeginChange() const {
    if (m_usable) m_store->BeginChange();
  }
  void EndChange() const {
    if (m_usable) m_store->EndChange();
  }

  // Shows the unusable-store message (OK button). Answers whether the store
  // is usable, so a save can begin `if (!profile.CheckUsable()) return;`.
  bool CheckUsable() const;

 private:
  ProfileStore* m_store;
  bool m_usable;
};

// The writes made while one of these lives are one change: the store's
// file is rewritten once, when the outermost one ends.
class ProfileChange {
 public:
  explicit ProfileChange(const Profile& profile) : m_profile(profile) { m_profile.BeginChange(); }
  ~ProfileChange() { m_profile.EndChange(); }
  ProfileChange(const ProfileChange&) = delete;
  ProfileChange& operator=(const ProfileChange&) = delete;

 private:
  const Profile& m_profile;
};

// The program's caption of the framework-style message boxes.
inline constexpr const char* kProgramCaption = "Orvanta";
