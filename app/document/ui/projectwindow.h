// What the views of a project's windows share: the closing rule of the
// project's last window, the caption and raising of their frames, the
// enabling of their Copy-like commands, and printing with its preview.
#pragma once

#include <wx/string.h>

#include <memory>

#include "app/document/projectview.h"

class COrvantaDoc;
class PagedPrintout;
class PrintSet;
class wxPrintout;
class wxView;
class wxWindow;

// A window whose project view is a part of it rather than the window itself.
class ProjectViewOwner {
 public:
  virtual ProjectView* GetProjectView() = 0;

 protected:
  ~ProjectViewOwner() = default;
};

// A project window that prints: a new printout of it for one job (null:
// nothing to print now). File/Print of every window chains them.
class PrintableWindow {
 public:
  virtual std::unique_ptr<PagedPrintout> NewPrintout() = 0;

 protected:
  ~PrintableWindow() = default;
};

// The project window of a view (null for a view of no project window).
ProjectView* ProjectViewOf(wxView* view);
// The view's project window came to the top of its project's stacking order.
void NoteProjectViewRaised(wxView& view);
// wxView::OnClose of a project window: closing the project's last window
// closes the project (with its save question, which may keep it open); any
// other closes only itself. Nothing closes while a print runs.
bool CloseProjectView(wxView& view);
// The view's frame takes `caption` (after the project was renamed).
void RetitleProjectView(wxView& view, const wxString& caption);
// Brings the view's frame to the top.
void RaiseProjectView(wxView& view);
// A window's commands that read the results: off while a data table cell
// is being edited, on with at least 10 values and no calculation running.
bool ProjectCommandsEnabled(const COrvantaDoc* doc);
// Prints `printout` from the view's frame, with the print dialog when
// `prompt` is set (and no printing from the command line runs).
PrintResult PrintProjectView(wxView& view, wxPrintout& printout, bool prompt);
// Prints `printout` from `parent` in the same way.
PrintResult PrintFromWindow(wxWindow* parent, wxPrintout& printout, bool prompt);
// Shows a print preview of the two printouts (taken over) captioned `caption`.
void PreviewProjectView(wxPrintout* preview, wxPrintout* printing, const wxString& caption);
// The print settings the window's project was handed (the defaults for a
// window on no project, or on one made outside the program).
const PrintSet& ProjectPrintSet(const wxView* view);
