// Controls placed at fixed places and sizes (dialog units) that the toolkit
// cannot lay out in the room given: a check box or radio button whose text,
// in the desktop's font, needs more than its box.
#pragma once

#include <wx/modalhook.h>

class wxWindow;

// Grows every check box and radio button inside `window` that is smaller
// than the least size the toolkit lays it out in to that size; the others
// keep theirs. The toolkit would otherwise squeeze the control's parts into
// less than they need (and complain of it on the standard error).
void GiveButtonsTheirLeastSize(wxWindow& window);

// Every modal dialog, before it shows, gives its check boxes and radio
// buttons the room their texts need.
class LeastSizeDialogs : public wxModalDialogHook {
 public:
  ~LeastSizeDialogs() override { Stop(); }
  void Start() {
    if (!m_on) Register();
    m_on = true;
  }
  void Stop() {
    if (m_on) Unregister();
    m_on = false;
  }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

 private:
  bool m_on = false;
};
