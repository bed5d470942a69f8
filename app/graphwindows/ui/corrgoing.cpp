/*
 * Runs a modeless progress dialog beside a calculation that keeps the thread busy. Status texts
 * enter through the static callback, go to the current dialog and pass its throttle; at a turn the
 * text is shown and waiting events are handled, which is when a Cancel click gets through. The
 * constructor does not make the dialog current: RelayStatus must be called with it before texts
 * arrive.
 */
#include "app/graphwindows/ui/corrgoing.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/document/ui/going.h"
#include "statistics/tallydoc.h"

namespace {

CCorrGoing* g_current = nullptr;
CCorrGoing::Listener g_listener = nullptr;

constexpr int kStatusId = 1111;
constexpr int kPictureId = 150;

}  // namespace

CCorrGoing::CCorrGoing(tallyDoc* doc) : m_pTallyDoc(doc) {
  // Every window that exists now is disabled; the dialog, made after, is not.
  m_disabler = std::make_unique<wxWindowDisabler>();
  wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
  m_window = new wxDialog(parent, 146, "Autocorrelation Calculation", wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  auto du = [this](int x, int y) { return m_window->ConvertDialogToPixels(wxSize(x, y)); };
  auto at = [&du](int x, int y) {
    const wxSize p = du(x, y);
    return wxPoint(p.x, p.y);
  };
  new wxStaticText(m_window, wxID_ANY, "", at(0, 0), du(77, 41));
  auto* cancel = new wxButton(m_window, wxID_CANCEL, "Cancel", at(14, 13), du(50, 14));
  new wxStaticBitmap(m_window, kPictureId, GoingPicture(du(27, 25)), at(246, 8), du(27, 25));
  m_status = new wxStaticText(m_window, kStatusId, "", at(87, 16), du(148, 9), wxST_NO_AUTORESIZE);
  m_window->SetClientSize(du(289, 41));
  m_window->SetEscapeId(wxID_CANCEL);
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
  m_window->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  if (parent != nullptr) m_window->CentreOnParent();
  m_window->Show();
  // Paints at once, since the calculation may not return to the event loop for a while.
  m_window->Update();
  if (g_listener != nullptr) g_listener(*this, nullptr);
}

// The members go after this body, so the other windows stay disabled until the dialog is closed,
// even after an earlier Cancel.
CCorrGoing::~CCorrGoing() {
  // The last lag's text, held back when its turn had not come.
  if (!m_bCancelled && m_window != nullptr) {
    if (const char* last = m_throttle.TakeText()) Show(last);
  }
  CloseWindow();
  if (g_current == this) g_current = nullptr;
}

// Clearing both pointers makes a second call do nothing, as when the destructor runs after Cancel.
void CCorrGoing::CloseWindow() {
  if (m_window == nullptr) return;
  m_window->Hide();
  m_window->Destroy();
  m_window = nullptr;
  m_status = nullptr;
}

void CCorrGoing::OnCancel() {
  m_bCancelled = true;
  if (m_pTallyDoc != nullptr) m_pTallyDoc->UserCancel(true);
  CloseWindow();
}

void CCorrGoing::Show(const char* text) {
  if (m_status != nullptr && text != nullptr) ShowStatusLine(*m_status, text);
  if (g_listener != nullptr) g_listener(*this, text);
}

// The report lives until the return, so it spans the drawing and the event handling. PumpEvents
// can run OnCancel, after which m_window and m_status are null.
void CCorrGoing::SetStatusText(const char* text) {
  if (m_bCancelled) return;
  const StatusThrottle::Report report(m_throttle, text);
  if (!report.Turn()) return;
  Show(m_throttle.TakeText());
  PumpEvents();
}

void CCorrGoing::RelayStatus(const char* text, CCorrGoing* dialog) {
  if (dialog != nullptr) {
    g_current = dialog;
  } else if (g_current != nullptr) {
    g_current->SetStatusText(text);
  }
}

void CCorrGoing::StatusCallback(char* text) { RelayStatus(text, nullptr); }

CCorrGoing* CCorrGoing::Current() { return g_current; }

void CCorrGoing::SetListener(Listener listener) { g_listener = listener; }
