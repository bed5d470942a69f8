/*
 * Collects the status texts of a distribution and the message boxes of the libraries in lists at
 * file scope, since both callbacks are plain functions that carry no object. A recorder's
 * constructor empties its list and installs its static Receive, which appends each message. One
 * set of lists serves every recorder, so a new one discards what the last of its kind gathered.
 */
#include "recorders.h"

#include <utility>

namespace {

std::vector<std::string> g_statusTexts;
std::function<void(int)> g_onReport;

std::vector<MessageBoxRecord> g_boxes;
int g_answer = IDOK;

}  // namespace

StatusRecorder::StatusRecorder(Distribution* d, std::function<void(int)> onReport) {
  g_statusTexts.clear();
  g_onReport = std::move(onReport);
  d->GetStatus(&StatusRecorder::Receive);
}

StatusRecorder::StatusRecorder(Distribution* d, Distribution* cancelTarget, int cancelAt)
    : StatusRecorder(d, [cancelTarget, cancelAt](int count) {
        if (count == cancelAt) cancelTarget->UserCancel(true);
      }) {}

StatusRecorder::~StatusRecorder() { g_onReport = nullptr; }

const std::vector<std::string>& StatusRecorder::Texts() const { return g_statusTexts; }

void StatusRecorder::Clear() { g_statusTexts.clear(); }

void StatusRecorder::OnReport(std::function<void(int)> onReport) {
  g_onReport = std::move(onReport);
}

void StatusRecorder::CancelOnReport(Distribution* target) {
  if (target == nullptr) {
    g_onReport = nullptr;
  } else {
    g_onReport = [target](int) { target->UserCancel(true); };
  }
}

void StatusRecorder::Receive(char* text) {
  g_statusTexts.push_back(text != nullptr ? text : "");
  // The count is the length of the list, so Clear makes the next text number 1 again, and a cancel
  // set for report 3 then waits for three more.
  if (g_onReport) g_onReport(static_cast<int>(g_statusTexts.size()));
}

MessageBoxRecorder::MessageBoxRecorder(int answer) {
  g_boxes.clear();
  g_answer = answer;
  // The list and the answer are set first, so a box shown once the hook is in force finds both
  // ready.
  previous_ = SetMessageBoxHook(&MessageBoxRecorder::Receive);
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHook(previous_); }

const std::vector<MessageBoxRecord>& MessageBoxRecorder::Shown() const { return g_boxes; }

std::vector<MessageBoxRecord> MessageBoxRecorder::Take() { return std::exchange(g_boxes, {}); }

int MessageBoxRecorder::Receive(const char* text, const char* caption, unsigned type) {
  g_boxes.push_back({text != nullptr ? text : "", caption != nullptr ? caption : "", type});
  return g_answer;
}

::testing::AssertionResult ReportsThenRepeats(const std::vector<std::string>& texts, std::size_t reports) {
  if (texts.size() < reports) {
    return ::testing::AssertionFailure() << texts.size() << " texts where the search reports " << reports << " times";
  }
  // With 2 reports, "a", "b", "b" passes, while "a", "b", "c" fails at k = 2 and is named text 3.
  // The test for reports > 0 keeps reports - 1 from wrapping round.
  for (std::size_t k = reports; k < texts.size() && reports > 0; ++k) {
    if (texts[k] != texts[reports - 1]) {
      return ::testing::AssertionFailure() << "text " << k + 1 << " (" << texts[k] << ") after the last report ("
                                           << texts[reports - 1] << ") reports something new";
    }
  }
  if (reports == 0 && !texts.empty()) return ::testing::AssertionFailure() << "a text where the search reports none";
  return ::testing::AssertionSuccess();
}
