// A step that can run long on much data (reading a data file, describing
// or sorting many values): once it has run for about half a second, its
// next report shows the progress dialog, whose Cancel stops it. Inside a
// calculation that shows a progress dialog already, its reports go to that
// dialog. One step is current at a time (steps nest: the inner one is).
#pragma once

#include <chrono>
#include <memory>
#include <string>

class ProgressDialog;
class tallyDoc;

class LongStep {
 public:
  // `doc`: the statistics document whose calculation Cancel stops (null:
  // the step asks Report's answer); `caption`: the dialog's caption.
  LongStep(tallyDoc* doc, std::string caption);
  // Closes its dialog, if it showed one.
  ~LongStep();
  LongStep(const LongStep&) = delete;
  LongStep& operator=(const LongStep&) = delete;

  // The step goes on; `text` (null: none) is its status text. False once
  // the user has cancelled.
  bool Report(const char* text);
  bool Cancelled() const { return m_cancelled; }
  // Its dialog (null: none shown).
  ProgressDialog* Dialog() const { return m_dialog.get(); }

  // The statistics document's status callback: the text goes to the
  // current step, else to the current progress dialog.
  static void StatusCallback(char* text);
  // How long a step runs before a report shows its dialog: kUsualDelay
  // unless a test sets it (zero: at the first report; very long: never);
  // Delay answers the one in force.
  static constexpr std::chrono::milliseconds kUsualDelay{500};
  static void SetDelay(std::chrono::milliseconds delay);
  static std::chrono::milliseconds Delay();

 private:
  tallyDoc* m_doc;
  std::string m_caption;
  std::chrono::steady_clock::time_point m_start;
  std::unique_ptr<ProgressDialog> m_dialog;
  LongStep* m_outer;
  bool m_cancelled = false;
};
