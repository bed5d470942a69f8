/*
 * Counts the live guards and holds posted actions back while there is one. Post sends an action
 * through the event loop to RunOrWait, which runs or queues it; the last guard's end posts the
 * queue again.
 */
#include "app/document/ui/calcguard.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <utility>
#include <vector>

namespace {

int g_depth = 0;
std::vector<std::function<void()>> g_waiting;

void RefuseClose(wxCloseEvent& event) {
  if (CalculationGuard::Active() && event.CanVeto()) {
    event.Veto();
  } else {
    // Skip lets the frame's own close handling run.
    event.Skip();
  }
}

void RunOrWait(const std::function<void()>& action) {
  if (CalculationGuard::Active()) {
    g_waiting.push_back(action);
  } else {
    action();
  }
}

}  // namespace

CalculationGuard::CalculationGuard() {
  // Only the outermost guard binds the handler; in nested ones m_mainFrame stays null, so their
  // destructors unbind nothing.
  if (g_depth++ == 0 && wxTheApp != nullptr) {
    m_mainFrame = wxTheApp->GetTopWindow();
    if (m_mainFrame != nullptr) m_mainFrame->Bind(wxEVT_CLOSE_WINDOW, &RefuseClose);
  }
}

CalculationGuard::~CalculationGuard() {
  if (m_mainFrame != nullptr) m_mainFrame->Unbind(wxEVT_CLOSE_WINDOW, &RefuseClose);
  if (--g_depth == 0) {
    // What waited goes back to the loop, to run after the calculation's caller.
    std::vector<std::function<void()>> waiting;
    waiting.swap(g_waiting);
    // Each action meets RunOrWait again, so it waits once more if another calculation has begun by
    // then.
    for (auto& action : waiting) Post(std::move(action));
  }
}

bool CalculationGuard::Active() { return g_depth > 0; }

void CalculationGuard::Post(std::function<void()> action) {
  if (wxTheApp == nullptr) return;
  wxTheApp->CallAfter([action = std::move(action)] { RunOrWait(action); });
}

void PumpEvents() {
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_ALL);
}

void PostClose(wxWindow* window) {
  CalculationGuard::Post([frame = wxWeakRef<wxWindow>(window)] {
    if (frame) frame->Close();
  });
}
