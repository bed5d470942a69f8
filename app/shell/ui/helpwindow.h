// The user guide (HTML, installed with the program) in a program window.
#pragma once

#include <wx/frame.h>
#include <wx/string.h>

class wxHtmlWindow;

// The guide's first page: share/orvanta/guide/index.html beside the
// program's folder (bin/), as installed and as in the build tree.
wxString UserGuidePage();

class CHelpFrame : public wxFrame {
 public:
  // Shows the guide's first page; a guide that is missing is reported
  // ("FILE ERROR") and the window stays closed.
  static CHelpFrame* ShowGuide(wxWindow* parent);

  wxHtmlWindow* GetPage() const { return m_html; }

 private:
  explicit CHelpFrame(wxWindow* parent);

  wxHtmlWindow* m_html = nullptr;
};
