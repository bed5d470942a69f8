// What a user guide opened over a dialog showed: the dialog it is over
// (and that dialog's caption, which outlives it), its page, the part of the page it opened at and the page's text. A window
// test that presses a dialog's Help reads the guide with this when the
// guide's modal dialog comes up.
#pragma once

#include <wx/dialog.h>
#include <wx/html/htmlwin.h>

#include "app/kit/ui/helpwindow.h"

struct GuideSeen {
  wxWindow* over = nullptr;
  wxString overCaption;
  wxString page;
  wxString anchor;
  wxString text;

  // Reads `dialog` where it is the guide; false otherwise.
  bool Read(wxDialog* dialog) {
    auto* guide = dynamic_cast<CHelpDialog*>(dialog);
    if (guide == nullptr) return false;
    over = guide->GetParent();
    overCaption = over != nullptr ? over->GetLabel() : wxString();
    page = guide->GetPage()->GetOpenedPage();
    anchor = guide->GetPage()->GetOpenedAnchor();
    text = guide->GetPage()->ToText();
    return true;
  }
  // The page's file name without its folder or part.
  wxString File() const { return page.BeforeFirst('#').AfterLast('/'); }
};
