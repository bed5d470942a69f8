#include "app/document/ui/progressdialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/kit/commandtable.h"
#include "statistics/tallydoc.h"

namespace {

ProgressDialog* g_current = nullptr;
ProgressDialog::Listener g_listener = nullptr;
StatusThrottle::Now g_turnClock;

constexpr int kPictureId = 150;

// Each side the larger of the two.
wxSize Larger(const wxSize& a, const wxSize& b) { return wxSize(std::max(a.x, b.x), std::max(a.y, b.y)); }

// The prompt field of the main window's status bar (none: nothing).
void ShowInStatusBar(const wxString& text) {
  auto* frame = wxTheApp != nullptr ? dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow()) : nullptr;
  if (frame != nullptr && frame->GetStatusBar() != nullptr) frame->SetStatusText(text, 0);
}

}  // namespace

wxBitmap ProgressPicture(const wxSize& size) {
  wxBitmap bitmap(size.x, size.y, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(240, 240, 240)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(0, 0, 127)));
  dc.SetBrush(wxBrush(wxColour(150, 170, 220)));
  const int w = size.x / 4;
  const int heights[3] = {size.y / 3, size.y * 3 / 4, size.y / 2};
  for (int i = 0; i < 3; ++i) {
    dc.DrawRectangle(w / 2 + i * w, size.y - heights[i], w, heights[i]);
  }
  dc.SetPen(wxPen(wxColour(160, 30, 30), 2));
  const wxPoint curve[] = {{0, size.y - 2},
                           {size.x / 4, size.y / 2},
                           {size.x / 2, size.y / 5},
                           {size.x * 3 / 4, size.y / 2},
                           {size.x - 1, size.y - 2}};
  dc.DrawSpline(5, curve);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

StatusLine::StatusLine(wxWindow* parent, int id, const wxString& text, const wxPoint& at, const wxSize& size)
    : wxWindow(parent, id, at, size, wxBORDER_NONE), m_text(text) {
  SetBackgroundColour(parent->GetBackgroundColour());
  SetMinSize(Larger(size, GetTextExtent(text)));
  Bind(wxEVT_PAINT, &StatusLine::OnPaint, this);
}

void StatusLine::SetLabel(const wxString& text) {
  if (text == m_text) return;
  m_text = text;
  Refresh();
  // A text longer than the line: the line, and its dialog, grow to hold it.
  const wxSize needed = GetTextExtent(text);
  const wxSize room = GetMinSize();
  if (needed.x <= room.x && needed.y <= room.y) return;
  SetMinSize(Larger(room, needed));
  wxWindow* top = wxGetTopLevelParent(this);
  if (top == nullptr || top->GetSizer() == nullptr) return;
  top->GetSizer()->SetSizeHints(top);
  top->Layout();
}

void StatusLine::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  m_painted = true;
  dc.SetFont(GetFont());
  dc.SetTextForeground(GetForegroundColour());
  dc.DrawText(m_text, 0, 0);
}

ProgressDialog::ProgressDialog(tallyDoc* doc, const char* title, const char* text, const ProgressLook& look)
    : m_doc(doc),
      m_look(look),
      m_throttle(g_turnClock ? g_turnClock : StatusThrottle::Now(&StatusThrottle::Clock::now)) {
  // Every window that exists now is disabled; the dialog, made after, is not.
  m_disabler = std::make_unique<wxWindowDisabler>();
  // Their menus and tools would answer at every turn: every command's
  // enabling rule, for windows that take no input now.
  m_updateInterval = wxUpdateUIEvent::GetUpdateInterval();
  wxUpdateUIEvent::SetUpdateInterval(-1);
  // Nor do their idle handlers run (the status bar's key indicators ask
  // the display for the keyboard's state).
  m_idleMode = wxIdleEvent::GetMode();
  wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
  wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
  const long style = m_look.closeBox ? wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX : wxCAPTION;
  m_window = new wxDialog(parent, m_look.dialogId, wxString(title != nullptr ? title : m_look.caption),
                          wxDefaultPosition, wxDefaultSize, style);
  auto du = [this](int x, int y) { return m_window->ConvertDialogToPixels(wxSize(x, y)); };
  auto at = [&du](int x, int y) {
    const wxSize p = du(x, y);
    return wxPoint(p.x, p.y);
  };
  new wxStaticText(m_window, wxID_ANY, "", at(0, 0), du(77, m_look.height));
  auto* cancel = new wxButton(m_window, wxID_CANCEL, "Cancel");
  auto* picture = new wxStaticBitmap(m_window, kPictureId, ProgressPicture(du(27, 25)));
  m_status = new StatusLine(m_window, m_look.statusId, wxString(text != nullptr ? text : m_look.text), wxPoint(),
                            du(148, 9));
  // The look's places in a row, each control at least its look's size and
  // as large as its text needs; the status line takes what the row has
  // over, and the dialog grows when a later text needs more.
  cancel->SetMinSize(Larger(du(50, 14), cancel->GetBestSize()));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, du(14, 0).x);
  row->Add(m_status, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, du(23, 0).x);
  row->Add(picture, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, du(11, 0).x);
  row->AddSpacer(du(5, 0).x);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->AddStretchSpacer();
  column->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM, du(0, 4).y);
  column->AddStretchSpacer();
  column->SetMinSize(du(289, m_look.height));
  m_window->SetSizerAndFit(column);
  m_window->SetEscapeId(wxID_CANCEL);
  // A click still queued when the dialog is gone (the window is destroyed
  // later, from the event loop) reaches no dialog.
  auto cancelIfOpen = [alive = m_alive] {
    if (*alive != nullptr) (*alive)->Cancel();
  };
  cancel->Bind(wxEVT_BUTTON, [cancelIfOpen](wxCommandEvent&) { cancelIfOpen(); });
  m_window->Bind(wxEVT_CLOSE_WINDOW, [cancelIfOpen](wxCloseEvent&) { cancelIfOpen(); });
  if (parent != nullptr) m_window->CentreOnParent();
  m_window->Show();
  // The status bar tells what runs, not the prompt of the command that
  // started it.
  ShowState();
  // The dialog drawn whole, and the disabled windows in their new look,
  // before the calculation starts: it may report its first text late.
  // (At most half a second: a display that draws nothing holds no
  // calculation back.)
  const StatusThrottle::Clock::time_point drawing = StatusThrottle::Clock::now();
  PumpEvents();
  while (m_window != nullptr && !m_status->Painted() &&
         StatusThrottle::Clock::now() - drawing < std::chrono::milliseconds(500)) {
    wxMilliSleep(1);
    PumpEvents();
  }
  m_drawn = StatusThrottle::Clock::now() - drawing;
  if (g_listener != nullptr) g_listener(*this, nullptr);
}

ProgressDialog::~ProgressDialog() {
  Close();
  if (g_current == this) g_current = nullptr;
}

void ProgressDialog::Close() {
  if (m_window == nullptr) return;
  // The last text reported, held back when its turn had not come.
  if (const char* last = m_throttle.TakeText()) Show(last);
  CloseWindow();
}

void ProgressDialog::CloseWindow() {
  if (m_window == nullptr) return;
  m_disabler.reset();
  wxUpdateUIEvent::SetUpdateInterval(m_updateInterval);
  wxIdleEvent::SetMode(m_idleMode);
  *m_alive = nullptr;
  m_window->Hide();
  m_window->Destroy();
  m_window = nullptr;
  m_status = nullptr;
  ShowInStatusBar(kIdlePrompt);
}

void ProgressDialog::ShowState() {
  if (m_window == nullptr || m_status == nullptr) return;
  ShowInStatusBar(m_window->GetTitle() + ": " + m_status->GetLabel());
}

void ProgressDialog::Cancel() {
  m_cancelled = true;
  if (m_doc != nullptr) m_doc->UserCancel(true);
  CloseWindow();
}

void ProgressDialog::Show(const char* text) {
  // Painted by the turn's events: painting it at once costs a round trip
  // to the display.
  if (m_status != nullptr && text != nullptr) {
    m_status->SetLabel(wxString::FromUTF8(text));
    ShowState();
  }
  if (g_listener != nullptr) g_listener(*this, text);
}

void ProgressDialog::SetStatusText(const char* text) {
  if (m_cancelled && m_look.quietAfterCancel) return;
  const StatusThrottle::Report report(m_throttle, text);
  if (!report.Turn()) return;
  Show(m_throttle.TakeText());
  // Everything waiting, then the idle handlers: the program's windows
  // repaint and Cancel works; the guard keeps opens and closes back.
  PumpEvents();
}

void ProgressDialog::RelayStatus(const char* text, ProgressDialog* dialog) {
  if (dialog != nullptr || text == nullptr) {
    g_current = dialog;
  } else if (g_current != nullptr) {
    g_current->SetStatusText(text);
  }
}

void ProgressDialog::StatusCallback(char* text) {
  // The statistics document also reports a null text (after each tested
  // distribution); it keeps the dialog current and still handles events.
  if (g_current != nullptr) g_current->SetStatusText(text);
}

ProgressDialog* ProgressDialog::Current() { return g_current; }

void ProgressDialog::SetListener(Listener listener) { g_listener = listener; }

void ProgressDialog::SetTurnClock(StatusThrottle::Now clock) { g_turnClock = std::move(clock); }
