// The progress dialog of a long calculation: shows the status texts the
// statistics document reports, pumps events after each, and cancels the
// calculation. While it exists the program's other windows are disabled
// and the one-calculation guard holds.
#pragma once

#include <memory>

#include "app/document/ui/calcguard.h"

class tallyDoc;
class wxDialog;
class wxStaticText;
class wxWindowDisabler;
class wxBitmap;
class wxSize;

// The progress dialogs' picture: three bars under a curve.
wxBitmap GoingPicture(const wxSize& size);

class CGoing {
 public:
  // Shows the dialog for `doc`'s calculation; `title` (null: "Calculation")
  // becomes its caption and `text` (null: "Working...") its status text.
  CGoing(tallyDoc* doc, const char* title, const char* text);
  // Closes the dialog and withdraws it as the current one.
  ~CGoing();
  CGoing(const CGoing&) = delete;
  CGoing& operator=(const CGoing&) = delete;

  // Enables the other windows again and removes the dialog window; later
  // calls do nothing.
  void Close();
  // Shows `text` (when the window exists and the text is not null), then
  // handles the waiting events.
  void SetStatusText(const char* text);

  // The window (null once closed), its status text and Cancel button.
  wxDialog* GetWindow() const { return m_window; }
  wxStaticText* GetStatusControl() const { return m_status; }

  // With a dialog, or with neither argument: makes `dialog` current. With a
  // text only: the text goes to the current dialog, if any.
  static void RelayStatus(const char* text, CGoing* dialog);
  // The statistics document's status callback: the text goes to the
  // current dialog; a null text shows nothing but still handles events.
  static void StatusCallback(char* text);
  static CGoing* Current();

  // Called when a dialog has been shown (text null) and after each status
  // text it shows, before its events are handled.
  using Listener = void (*)(CGoing& dialog, const char* text);
  static void SetListener(Listener listener);

 private:
  void Cancel();

  tallyDoc* m_doc;
  CalculationGuard m_guard;
  std::unique_ptr<wxWindowDisabler> m_disabler;
  wxDialog* m_window = nullptr;
  wxStaticText* m_status = nullptr;
};
