// The autocorrelation window's own progress dialog "Autocorrelation
// Calculation": the status text of the latest lag (shown at most about 20
// times a second, as in every progress dialog: StatusThrottle), Cancel
// (button, Escape, close box) stops the calculation. While it exists the
// program's other windows are disabled and the one-calculation guard holds,
// so the project cannot be closed under the calculation. After Cancel it
// shows no more texts and no longer handles events; destroyed, it is no
// longer the current dialog, so texts that still arrive through its status
// callback are dropped.
#pragma once

#include <memory>

#include "app/document/statusthrottle.h"
#include "app/document/ui/calcguard.h"

class tallyDoc;
class wxDialog;
class wxStaticText;
class wxWindowDisabler;

class CCorrGoing {
 public:
  // Shows the dialog for `doc`'s calculation (null: Cancel stops nothing).
  explicit CCorrGoing(tallyDoc* doc);
  ~CCorrGoing();
  CCorrGoing(const CCorrGoing&) = delete;
  CCorrGoing& operator=(const CCorrGoing&) = delete;

  // Cancel: the calculation is told to stop and the dialog window goes.
  void OnCancel();
  // A status report: `text` becomes the text waiting; at the dialog's turn
  // it is shown and the waiting events are handled. Nothing after Cancel.
  void SetStatusText(const char* text);

  bool Cancelled() const { return m_bCancelled; }
  wxDialog* GetWindow() const { return m_window; }
  wxStaticText* GetStatusControl() const { return m_status; }
  // The reports so far, the dialog's turns and the time they took.
  const StatusThrottle& Throttle() const { return m_throttle; }

  // With a dialog: makes it current (the text is ignored). Without one: the
  // text goes to the current dialog, or nowhere.
  static void RelayStatus(const char* text, CCorrGoing* dialog);
  // The statistics document's status callback.
  static void StatusCallback(char* text);
  static CCorrGoing* Current();

  // Called when the dialog has been shown (text null), at each of its turns
  // with the text it shows before its events are handled, and with the last
  // text when the dialog shows it as it ends.
  using Listener = void (*)(CCorrGoing& dialog, const char* text);
  static void SetListener(Listener listener);

 private:
  void CloseWindow();
  void Show(const char* text);

  tallyDoc* m_pTallyDoc;
  bool m_bCancelled = false;
  StatusThrottle m_throttle;
  CalculationGuard m_guard;
  std::unique_ptr<wxWindowDisabler> m_disabler;
  wxDialog* m_window = nullptr;
  wxStaticText* m_status = nullptr;
};
