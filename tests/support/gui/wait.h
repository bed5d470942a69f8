// Waiting in window tests for the state a test checks, not for a time: the
// loop both window-test fixtures share, each with its own way of handling
// events for a moment (`pump`).
#pragma once

#include <chrono>
#include <functional>

namespace guiwait {

// The longest a test waits for a state it expects: only a stop for a
// program that hangs, never a time the test counts on. The test's own check
// then fails it with its message.
constexpr std::chrono::seconds kWaitLimit{120};

// Calls `pump` until `done` holds or `limit` has passed; answers `done()`.
// With `pumpFirst`, events are handled before every look at `done` (a
// picture of the screen taken before a newly shown window has handled its
// events keeps the window from being drawn).
inline bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done,
                      std::chrono::seconds limit, bool pumpFirst = false) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    if (pumpFirst) pump();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    if (!pumpFirst) pump();
  }
}

}  // namespace guiwait
