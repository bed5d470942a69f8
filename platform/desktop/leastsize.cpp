/*
 * Walks a window's children recursively and enlarges cramped check boxes and radio buttons, from a
 * hook run before a modal dialog shows.
 */
#include "platform/desktop/leastsize.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/window.h>

#include <algorithm>

void GiveButtonsTheirLeastSize(wxWindow& window) {
  for (wxWindow* child : window.GetChildren()) {
    if (dynamic_cast<wxCheckBox*>(child) != nullptr || dynamic_cast<wxRadioButton*>(child) != nullptr) {
      const wxSize size = child->GetSize();
      const wxSize least = child->GetBestSize();
      if (size.x < least.x || size.y < least.y) {
        // Width and height grow separately: 80x10 with a best size of 60x17 becomes 80x17.
        child->SetSize(wxSize(std::max(size.x, least.x), std::max(size.y, least.y)));
      }
    }
    if (!child->IsTopLevel()) GiveButtonsTheirLeastSize(*child);
  }
}

int LeastSizeDialogs::Enter(wxDialog* dialog) {
  if (dialog != nullptr) GiveButtonsTheirLeastSize(*dialog);
  // wxID_NONE lets the dialog show; another value would become ShowModal's result without showing
  // it.
  return wxID_NONE;
}
