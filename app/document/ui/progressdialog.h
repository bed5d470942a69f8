// The progress dialog of a long calculation of the statistics document:
// drawn whole when shown (the calculation may report its first text late),
// it shows the status texts the calculation reports and handles the waiting
// events (the latest text, at most about 20 times a second: StatusThrottle),
// and its Cancel (button, Escape, close box where it has one) stops the
// calculation. The main window's status bar shows its caption and status
// text while it is open, and "Ready" once it closes. While it exists the program's other windows are disabled
// and the one-calculation guard holds, so the project cannot be closed
// under the calculation; the disabled windows' menus and tools are not
// asked for their state, nor their idle handlers run, at each turn (they
// are once the dialog is gone).
// One dialog at a time is current: the statistics document's status
// callback reaches it; destroyed, it is current no more.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <memory>

#include "app/document/statusthrottle.h"
#include "app/document/ui/calcguard.h"

class tallyDoc;
class wxBitmap;
class wxDialog;
class wxSize;
class wxWindowDisabler;

// The dialog's window and what it does after Cancel.
struct ProgressLook {
  int dialogId;
  int statusId;         // the status line
  const char* caption;  // when the caller gives none
  const char* text;     // the status line's first text, when the caller gives none
  bool closeBox;        // with a system menu and a close box
  int height;           // dialog units
  // After Cancel, reports show nothing and handle no events; otherwise they
  // still handle events.
  bool quietAfterCancel;
};

// A calculation's dialog: "Calculation" with "Working...", no close box.
inline constexpr ProgressLook kCalculationProgress{1198, 1149, "Calculation", "Working...", false, 42, false};

// The progress dialogs' picture: three bars under a curve.
wxBitmap ProgressPicture(const wxSize& size);

// The status line: one line of text, drawn by the line itself. A new text
// repaints the line alone (a label of the toolkit would have the whole
// dialog measured and drawn again at each text); only a text wider than the
// line has the line and its dialog grow to hold it.
class StatusLine : public wxWindow {
 public:
  StatusLine(wxWindow* parent, int id, const wxString& text, const wxPoint& at, const wxSize& size);
  void SetLabel(const wxString& text) override;
  wxString GetLabel() const override { return m_text; }
  // Drawn on the screen at least once.
  bool Painted() const { return m_painted; }

 private:
  void OnPaint(wxPaintEvent& event);
  wxString m_text;
  bool m_painted = false;
};

class ProgressDialog {
 public:
  // Shows the dialog for `doc`'s calculation (null: Cancel stops nothing);
  // `title` (null: the look's caption) becomes its caption and `text` (null:
  // the look's text) its status text.
  explicit ProgressDialog(tallyDoc* doc, const char* title = nullptr, const char* text = nullptr,
                          const ProgressLook& look = kCalculationProgress);
  // Closes the dialog and withdraws it as the current one.
  ~ProgressDialog();
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  // Shows the last text reported when its turn had not come yet, enables
  // the other windows again and removes the dialog window; later calls do
  // nothing.
  void Close();
  // Cancel: the calculation is told to stop, the other windows are enabled
  // again and the dialog window goes.
  void Cancel();
  // A status report (null: no text): `text` becomes the text waiting; at
  // the dialog's turn the text waiting is shown (while the window exists)
  // and the waiting events are handled. After Cancel, nothing at all when
  // the look says so.
  void SetStatusText(const char* text);

  bool Cancelled() const { return m_cancelled; }
  // The window (null once closed), its status text.
  wxDialog* GetWindow() const { return m_window; }
  StatusLine* GetStatusControl() const { return m_status; }
  // The reports so far, the dialog's turns and the time they took.
  const StatusThrottle& Throttle() const { return m_throttle; }
  // The time the dialog took to be drawn when shown.
  StatusThrottle::Clock::duration Drawn() const { return m_drawn; }

  // With a dialog, or with neither argument: makes `dialog` current. With a
  // text only: the text goes to the current dialog, if any.
  static void RelayStatus(const char* text, ProgressDialog* dialog);
  // The statistics document's status callback: the text goes to the
  // current dialog; a null text shows nothing but still handles events.
  static void StatusCallback(char* text);
  static ProgressDialog* Current();

  // Called when a dialog has been shown (text null), at each of its turns
  // with the text it shows (null: none) before its events are handled, and
  // with the last text when Close shows it.
  using Listener = void (*)(ProgressDialog& dialog, const char* text);
  static void SetListener(Listener listener);
  // The clock whose time decides the turns of the dialogs made from now on
  // (null: the steady clock). A window test that needs a turn at every
  // report, whatever the machine's speed, gives one that runs ahead of
  // every wait.
  static void SetTurnClock(StatusThrottle::Now clock);

 private:
  void CloseWindow();
  void Show(const char* text);
  // The caption and status text into the main window's status bar.
  void ShowState();

  tallyDoc* m_doc;
  ProgressLook m_look;
  bool m_cancelled = false;
  StatusThrottle m_throttle;
  CalculationGuard m_guard;
  std::unique_ptr<wxWindowDisabler> m_disabler;
  // The windows' update interval and idle mode before the dialog.
  long m_updateInterval = 0;
  wxIdleMode m_idleMode = wxIDLE_PROCESS_ALL;
  StatusThrottle::Clock::duration m_drawn{};
  wxDialog* m_window = nullptr;
  StatusLine* m_status = nullptr;
  // This dialog while its window is open, null after: what the window's
  // Cancel handlers reach.
  std::shared_ptr<ProgressDialog*> m_alive = std::make_shared<ProgressDialog*>(this);
};
