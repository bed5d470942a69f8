// The one-calculation guard: while a calculation pumps events (its progress
// dialog), requested window opens and closes wait until it is over, and the
// main frame refuses to close.
#pragma once

#include <functional>

class wxWindow;

class CalculationGuard {
 public:
  // Guards from construction to destruction; scopes nest.
  CalculationGuard();
  ~CalculationGuard();
  CalculationGuard(const CalculationGuard&) = delete;
  CalculationGuard& operator=(const CalculationGuard&) = delete;

  // A calculation is running.
  static bool Active();
  // Runs `action` from the event loop once no calculation runs: posted to
  // the loop, and kept back while a guard is active.
  static void Post(std::function<void()> action);

 private:
  wxWindow* m_mainFrame = nullptr;
};

// Asks `window` (a project window's frame) to close from the event loop,
// after any running calculation; nothing when it is gone by then.
void PostClose(wxWindow* window);

// Handles every waiting event, then the idle handlers, in the running event
// loop (none: nothing).
void PumpEvents();
