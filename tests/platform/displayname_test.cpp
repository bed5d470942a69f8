// File names as the desktop shows them, against GLib's own
// g_filename_display_name (loaded from the system's GLib, which the
// desktop's programs show names through): names that are UTF-8, bytes that
// are not (Latin-1, stray continuation bytes, overlong forms, surrogates,
// code points above U+10FFFF, characters cut short), and random byte
// strings.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/displayname.h"

namespace {

// GLib's display name of `bytes`, through the system's library.
class GlibDisplayName {
 public:
  GlibDisplayName() {
    // Names are UTF-8 to GLib unless the environment says otherwise.
    ::unsetenv("G_FILENAME_ENCODING");
    ::unsetenv("G_BROKEN_FILENAMES");
    m_library = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (m_library == nullptr) return;
    m_display = reinterpret_cast<Display>(dlsym(m_library, "g_filename_display_name"));
    m_free = reinterpret_cast<Free>(dlsym(m_library, "g_free"));
  }
  ~GlibDisplayName() {
    if (m_library != nullptr) dlclose(m_library);
  }
  bool Loaded() const { return m_display != nullptr && m_free != nullptr; }
  std::string operator()(const std::string& bytes) const {
    char* shown = m_display(bytes.c_str());
    std::string text(shown != nullptr ? shown : "");
    m_free(shown);
    return text;
  }

 private:
  using Display = char* (*)(const char*);
  using Free = void (*)(void*);
  void* m_library = nullptr;
  Display m_display = nullptr;
  Free m_free = nullptr;
};

TEST(DisplayName, ShowsANameAsGlibDoes) {
  const GlibDisplayName glib;
  if (!glib.Loaded()) GTEST_SKIP() << "no GLib to compare with";
  const std::string kNames[] = {
      "plain.ovp",
      "caf\xC3\xA9.ovp",                 // UTF-8
      "caf\xE9.ovp",                     // Latin-1
      "\xFF\xFE picture.bmp",            // bytes no UTF-8 starts with
      "a\x80\xBF z",                     // continuation bytes alone
      "\xC0\xAF\xC1\xBF",                // overlong forms of one byte
      "\xE0\x80\xAF \xF0\x80\x80\xAF",   // overlong forms of three and four bytes
      "\xED\xA0\x80\xED\xBF\xBF",        // surrogates
      "\xF4\x90\x80\x80 \xF5\x80\x80\x80",  // above U+10FFFF
      "\xF4\x8F\xBF\xBF\xEF\xBF\xBF",    // U+10FFFF and U+FFFF
      "\xF0\x9F\x98\x80 smile",          // four bytes
      "cut \xE2\x82",                    // a character cut short at the end
      "cut \xE2\x82 between",            // and in the middle
      "\xC2",                            // a lead byte alone
      "\xEF\xBF\xBD",                    // U+FFFD itself
      "",
  };
  for (const std::string& name : kNames) EXPECT_EQ(DisplayName(name), glib(name)) << name;
  // Random names, most bytes above 0x7F.
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> length(1, 12);
  std::uniform_int_distribution<int> byte(1, 255);
  for (int i = 0; i < 20000; ++i) {
    std::string name(static_cast<std::size_t>(length(random)), 'x');
    for (char& c : name) c = static_cast<char>(byte(random));
    ASSERT_EQ(DisplayName(name), glib(name)) << i;
  }
}

// Utf8CharLength tells a whole character from a start that is none.
TEST(DisplayName, Utf8CharLengths) {
  const struct {
    const char* bytes;
    std::size_t length;
  } kCases[] = {
      {"a", 1}, {"\xC3\xA9x", 2}, {"\xE2\x82\xAC", 3}, {"\xF0\x9F\x98\x80", 4}, {"\xE9", 0},
      {"\xC3", 0}, {"\xE2\x82", 0}, {"\xC0\x80", 0}, {"\xED\xA0\x80", 0}, {"\xF4\x90\x80\x80", 0},
      {"", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(Utf8CharLength(c.bytes), c.length) << c.bytes;
}

}  // namespace
