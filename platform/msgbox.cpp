#include "platform/msgbox.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

std::atomic<MessageBoxHook> g_hook{nullptr};
std::mutex g_recordLock;
std::vector<MessageBoxRecord> g_records;

// The default: keep the call for TakeRecordedMessageBoxes, echo it to stderr
// and answer OK at once.
// A record that cannot be kept (memory exhausted) is dropped: showing a box
// never throws into the library that shows it.
int DefaultMessageBox(const char* text, const char* caption, unsigned type) {
  try {
    std::lock_guard<std::mutex> lock(g_recordLock);
    g_records.push_back(MessageBoxRecord{text, caption, type});
  } catch (...) {
  }
  std::fprintf(stderr, "%s: %s\n", caption, text);
  return IDOK;
}

}  // namespace

int ShowMessageBox(const char* text, const char* caption, unsigned type) {
  if (text == nullptr) text = "";
  if (caption == nullptr) caption = "";
  // The hook runs outside every lock: a real dialog may take its time or
  // show another box.
  const MessageBoxHook hook = g_hook.load();
  if (hook != nullptr) return hook(text, caption, type);
  return DefaultMessageBox(text, caption, type);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  return g_hook.exchange(hook);
}

std::vector<MessageBoxRecord> TakeRecordedMessageBoxes() {
  std::lock_guard<std::mutex> lock(g_recordLock);
  std::vector<MessageBoxRecord> taken;
  taken.swap(g_records);
  return taken;
}
