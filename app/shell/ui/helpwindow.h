// The user guide (HTML, installed with the program) in a program window.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxHtmlWindow;

// The guide's first page: share/orvanta/guide/index.html beside the
// program's folder (bin/), as installed and as in the build tree.
wxString UserGuidePage();
// A page of the guide by its file name, with an anchor after '#' when
// given ("input.html#generate").
wxString UserGuidePage(const wxString& page);

// The guide's window. Opened from the main window it stays beside the
// program's windows; asked for from a dialog it comes as a modal window over
// that dialog, so that it can be read and scrolled while the dialog waits.
class CHelpFrame : public wxDialog {
 public:
  // Shows the guide's first page; a guide that is missing is reported
  // ("FILE ERROR") and the window stays closed.
  static CHelpFrame* ShowGuide(wxWindow* parent);
  // Shows the guide at `page` ("input.html#generate"). From a dialog it
  // returns once the person has closed the guide, with null.
  static CHelpFrame* ShowGuide(wxWindow* parent, const wxString& page);

  wxHtmlWindow* GetPage() const { return m_html; }

 private:
  CHelpFrame(wxWindow* parent, const wxString& name);

  wxHtmlWindow* m_html = nullptr;
};
