// Every report of a long calculation is its progress dialog's turn while
// one lives: the dialog shows the text and handles the waiting events (a
// Cancel click among them) at each report, as a slow machine has it at
// every report that comes a wait after the last. The dialogs' clock then
// runs an hour ahead at each reading. Gives the dialogs the steady clock
// back.
#pragma once

#include <chrono>

#include "app/document/ui/progressdialog.h"

class TurnAtEveryReport {
 public:
  TurnAtEveryReport() {
    ProgressDialog::SetTurnClock([read = StatusThrottle::Clock::time_point{}]() mutable {
      return read += std::chrono::hours(1);
    });
  }
  ~TurnAtEveryReport() { ProgressDialog::SetTurnClock(nullptr); }
  TurnAtEveryReport(const TurnAtEveryReport&) = delete;
  TurnAtEveryReport& operator=(const TurnAtEveryReport&) = delete;
};
