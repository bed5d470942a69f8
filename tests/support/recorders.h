// Recorded messages: the status texts a distribution reports to its status
// callback, and the message boxes the libraries show.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "platform/msgbox.h"

// Records the status texts `d` reports while the recorder lives (one
// recorder at a time: the callback is a plain function). After the count-th
// text (counting from 1) `onReport(count)` runs when set; the second form
// cancels `cancelTarget` at report `cancelAt`.
class StatusRecorder {
 public:
  explicit StatusRecorder(Distribution* d, std::function<void(int)> onReport = nullptr);
  StatusRecorder(Distribution* d, Distribution* cancelTarget, int cancelAt);
  ~StatusRecorder();
  StatusRecorder(const StatusRecorder&) = delete;
  StatusRecorder& operator=(const StatusRecorder&) = delete;

  const std::vector<std::string>& Texts() const;
  void Clear();
  // Replaces what runs after each text (null: nothing).
  void OnReport(std::function<void(int)> onReport);
  // Cancels `target` at every report from now on (null: no more).
  void CancelOnReport(Distribution* target);

 private:
  static void Receive(char* text);
};

// The status texts of a fit whose search reports `reports` times: at least
// that many, and every text after the last report is that report again.
// The closing check of a likelihood fit passes over the data after the
// search has ended, and each of its passes shows the fit's last status
// again (so that a cancel reaches it); where the check moves nothing, it
// reports nothing new.
::testing::AssertionResult ReportsThenRepeats(const std::vector<std::string>& texts, std::size_t reports);

// The message boxes shown while it lives, through a hook that records each
// one and answers `answer`; the hook in force before comes back at the end.
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int answer = IDOK);
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  // The boxes so far; Take also empties the list.
  const std::vector<MessageBoxRecord>& Shown() const;
  std::vector<MessageBoxRecord> Take();

 private:
  static int Receive(const char* text, const char* caption, unsigned type);
  MessageBoxHook previous_;
};
