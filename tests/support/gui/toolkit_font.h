// The toolkit's font for every window made while one lives (the desktop's
// "gtk-font-name" setting), as a person who chose a larger font has it;
// the font before is set again when it goes. An empty name changes nothing.
#pragma once

#include <dlfcn.h>

#include <string>

class ToolkitFont {
 public:
  explicit ToolkitFont(const std::string& name) {
    if (name.empty() || Settings() == nullptr || Get() == nullptr || Set() == nullptr) return;
    char* before = nullptr;
    Get()(Settings(), "gtk-font-name", &before, nullptr);
    if (before != nullptr) {
      m_before = before;
      Free()(before);
    }
    Set()(Settings(), "gtk-font-name", name.c_str(), nullptr);
    m_changed = true;
  }
  ~ToolkitFont() {
    if (m_changed) Set()(Settings(), "gtk-font-name", m_before.empty() ? nullptr : m_before.c_str(), nullptr);
  }
  ToolkitFont(const ToolkitFont&) = delete;
  ToolkitFont& operator=(const ToolkitFont&) = delete;

 private:
  using Access = void (*)(void*, const char*, ...);
  static void* Settings() {
    using SettingsOf = void* (*)();
    static const auto settings = reinterpret_cast<SettingsOf>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    return settings != nullptr ? settings() : nullptr;
  }
  static Access Get() { return reinterpret_cast<Access>(dlsym(RTLD_DEFAULT, "g_object_get")); }
  static Access Set() { return reinterpret_cast<Access>(dlsym(RTLD_DEFAULT, "g_object_set")); }
  static void (*Free())(void*) { return reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free")); }

  std::string m_before;
  bool m_changed = false;
};
