// The user guide (HTML, installed with the program) in a program window.
#pragma once

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/string.h>

#include <wx/html/htmlwin.h>

// The guide's first page: share/orvanta/guide/index.html beside the
// program's folder (bin/), as installed and as in the build tree.
wxString UserGuidePage();
// A page of the guide by its file name, with an anchor after '#' when
// given ("input.html#generate").
wxString UserGuidePage(const wxString& page);

// A page of the guide, opened at the part its address names (after '#').
// Every new layout of the page (the window shown, its size given late by a
// busy screen) moves the part's heading while the lines on show stay where
// they were: the part is scrolled to again after each one, whenever it
// comes, until the reader scrolls the page.
class CGuidePage : public wxHtmlWindow {
 public:
  explicit CGuidePage(wxWindow* parent);
  // Opens `path` ("input.html#generate").
  void Open(const wxString& path);
  bool LoadPage(const wxString& location) override;

 private:
  // Scrolls to the part kept, once after each layout of the page on show
  // (nothing once the reader has scrolled).
  void KeepPartInView();

  wxString m_keptAnchor;     // empty once the reader scrolled
  bool m_layoutScrolled = false;  // the part was scrolled to after the last layout
};

// The guide's window beside the program's windows, opened from the main
// window (Help, F1). Asked for from a dialog, the guide comes instead as a
// CHelpDialog, modal over that dialog, so that it can be read and scrolled
// while the dialog waits. Escape closes either.
class CHelpFrame : public wxFrame {
 public:
  // Shows the guide's first page; a guide that is missing is reported
  // ("FILE ERROR") and the window stays closed.
  static CHelpFrame* ShowGuide(wxWindow* parent);
  // Shows the guide at `page` ("input.html#generate"). From a dialog it
  // returns once the person has closed the guide, with null.
  static CHelpFrame* ShowGuide(wxWindow* parent, const wxString& page);

  CGuidePage* GetPage() const { return m_html; }

 private:
  explicit CHelpFrame(wxWindow* parent);

  CGuidePage* m_html = nullptr;
};

// The guide over a dialog, shown modally.
class CHelpDialog : public wxDialog {
 public:
  explicit CHelpDialog(wxWindow* parent);

  CGuidePage* GetPage() const { return m_html; }

 private:
  CGuidePage* m_html = nullptr;
};
