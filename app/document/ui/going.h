// The progress dialog of a long calculation: shows the status texts the
// statistics document reports and handles the waiting events (the latest
// text, at most about 20 times a second: StatusThrottle), and cancels the
// calculation. While it exists the program's other windows are disabled
// and the one-calculation guard holds.
#pragma once

#include <memory>

#include "app/document/statusthrottle.h"
#include "app/document/ui/calcguard.h"

class tallyDoc;
class wxDialog;
class wxStaticText;
class wxWindowDisabler;
class wxBitmap;
class wxSize;

// The progress dialogs' picture: three bars under a curve.
wxBitmap GoingPicture(const wxSize& size);
// Shows `text` in a progress dialog's status line at once.
void ShowStatusLine(wxStaticText& status, const char* text);

class CGoing {
 public:
  // Shows the dialog for `doc`'s calculation; `title` (null: "Calculation")
  // becomes its caption and `text` (null: "Working...") its status text.
  CGoing(tallyDoc* doc, const char* title, const char* text);
  // Closes the dialog and withdraws it as the current one.
  ~CGoing();
  CGoing(const CGoing&) = delete;
  CGoing& operator=(const CGoing&) = delete;

  // Shows the last text reported when its turn had not come yet, enables
  // the other windows again and removes the dialog window; later calls do
  // nothing.
  void Close();
  // A status report (null: no text): `text` becomes the text waiting; at
  // the dialog's turn the text waiting is shown (while the window exists)
  // and the waiting events are handled.
  void SetStatusText(const char* text);

  // The window (null once closed), its status text and Cancel button.
  wxDialog* GetWindow() const { return m_window; }
  wxStaticText* GetStatusControl() const { return m_status; }
  // The reports so far, the dialog's turns and the time they took.
  const StatusThrottle& Throttle() const { return m_throttle; }

  // With a dialog, or with neither argument: makes `dialog` current. With a
  // text only: the text goes to the current dialog, if any.
  static void RelayStatus(const char* text, CGoing* dialog);
  // The statistics document's status callback: the text goes to the
  // current dialog; a null text shows nothing but still handles events.
  static void StatusCallback(char* text);
  static CGoing* Current();

  // Called when a dialog has been shown (text null), at each of its turns
  // with the text it shows (null: none) before its events are handled, and
  // with the last text when Close shows it.
  using Listener = void (*)(CGoing& dialog, const char* text);
  static void SetListener(Listener listener);

 private:
  void Cancel();
  void CloseWindow();
  void Show(const char* text);

  tallyDoc* m_doc;
  StatusThrottle m_throttle;
  CalculationGuard m_guard;
  std::unique_ptr<wxWindowDisabler> m_disabler;
  wxDialog* m_window = nullptr;
  wxStaticText* m_status = nullptr;
};
