// A click on a progress dialog's Cancel button, queued as the user's click
// arrives: the calculation sees it at the dialog's next turn of events.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>

#include "app/document/ui/progressdialog.h"

inline void QueueCancelClick(ProgressDialog& dialog) {
  wxDialog* window = dialog.GetWindow();
  if (window == nullptr) return;
  wxWindow* button = window->FindWindow(wxID_CANCEL);
  auto* click = new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL);
  click->SetEventObject(button);
  wxQueueEvent(button != nullptr ? static_cast<wxEvtHandler*>(button) : window, click);
}
