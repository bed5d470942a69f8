/*
 * Turns a long step's reports into a progress display and a cancel answer. Steps form a stack
 * through g_step and m_outer, so they must be destroyed in reverse order of construction.
 */
#include "app/document/ui/longstep.h"

#include <utility>

#include "app/document/ui/progressdialog.h"

namespace {

LongStep* g_step = nullptr;
std::chrono::milliseconds g_delay = LongStep::kUsualDelay;

}  // namespace

LongStep::LongStep(tallyDoc* doc, std::string caption)
    : m_doc(doc), m_caption(std::move(caption)), m_start(std::chrono::steady_clock::now()), m_outer(g_step) {
  g_step = this;
}

LongStep::~LongStep() {
  g_step = m_outer;
  if (m_dialog != nullptr) m_dialog->Close();
}

bool LongStep::Report(const char* text) {
  if (m_cancelled) return false;
  if (m_dialog == nullptr) {
    // A dialog of another calculation shows the text and cancels the step.
    if (ProgressDialog* running = ProgressDialog::Current()) {
      running->SetStatusText(text);
      m_cancelled = running->Cancelled();
      return !m_cancelled;
    }
    // With the usual delay, a report at 499 ms only lets the step go on; one at 500 ms makes the
    // dialog.
    if (std::chrono::steady_clock::now() - m_start < g_delay) return true;
    m_dialog = std::make_unique<ProgressDialog>(m_doc, m_caption.c_str(), nullptr);
    // Made current so that a step nested in this one finds this dialog and reports to it instead
    // of opening its own.
    ProgressDialog::RelayStatus(nullptr, m_dialog.get());
  }
  m_dialog->SetStatusText(text);
  m_cancelled = m_dialog->Cancelled();
  return !m_cancelled;
}

void LongStep::StatusCallback(char* text) {
  if (g_step != nullptr) {
    g_step->Report(text);
  } else {
    ProgressDialog::StatusCallback(text);
  }
}

void LongStep::SetDelay(std::chrono::milliseconds delay) { g_delay = delay; }

std::chrono::milliseconds LongStep::Delay() { return g_delay; }
