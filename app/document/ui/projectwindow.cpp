#include "app/document/ui/projectwindow.h"

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/print.h>

#include "app/document/orvantadoc.h"
#include "app/kit/settings.h"
#include "app/document/ui/projectdocument.h"
#include "platform/desktop/printing.h"
#include "statistics/tallydoc.h"

namespace {

constexpr int kFewestValues = 10;

// A print preview whose Print button prints as File/Print does: the job
// holds the windows it prints, shows its window with Cancel, and a problem
// is reported.
class ProjectPrintPreview : public wxPrintPreview {
 public:
  using wxPrintPreview::wxPrintPreview;

  bool Print(bool interactive) override {
    wxPrintout* printout = GetPrintoutForPrinting();
    if (printout == nullptr || PrintRunning()) return false;
    const PrintResult result = PrintFromWindow(GetFrame(), *printout, interactive);
    ReportPrintProblem(result);
    return result == PrintResult::kPrinted;
  }
};

}  // namespace

ProjectView* ProjectViewOf(wxView* view) {
  if (auto* owner = dynamic_cast<ProjectViewOwner*>(view)) return owner->GetProjectView();
  return dynamic_cast<ProjectView*>(view);
}

void NoteProjectViewRaised(wxView& view) {
  auto* doc = dynamic_cast<CProjectDocument*>(view.GetDocument());
  if (ProjectView* window = ProjectViewOf(&view); doc != nullptr && window != nullptr) doc->WindowRaised(window);
}

bool CloseProjectView(wxView& view) {
  // A print running holds the windows it prints and their project.
  if (PrintRunning()) return false;
  wxDocument* doc = view.GetDocument();
  if (doc == nullptr) return true;
  bool others = false;
  for (wxObject* other : doc->GetViews()) others = others || other != static_cast<wxObject*>(&view);
  if (!others) return doc->Close();
  view.Activate(false);
  return true;
}

void RetitleProjectView(wxView& view, const wxString& caption) {
  if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view.GetFrame())) child->SetTitle(caption);
}

void RaiseProjectView(wxView& view) {
  if (wxWindow* frame = view.GetFrame()) {
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(frame)) child->Activate();
    frame->Raise();
  }
}

bool ProjectCommandsEnabled(const COrvantaDoc* doc) {
  if (doc == nullptr) return false;
  if (const ProjectView* table = doc->GetWindow(WindowKind::kDataTable); table != nullptr && table->IsEditing()) {
    return false;
  }
  tallyDoc* statistics = doc->GetTallyDoc();
  return statistics != nullptr && statistics->Size() >= kFewestValues && !statistics->CalculationActive();
}

PrintResult PrintProjectView(wxView& view, wxPrintout& printout, bool prompt) {
  return PrintFromWindow(view.GetFrame(), printout, prompt);
}

PrintResult PrintFromWindow(wxWindow* parent, wxPrintout& printout, bool prompt) {
  switch (PrintThroughPlatform(parent, printout, prompt)) {
    case PrintOutcome::kPrinted: return PrintResult::kPrinted;
    case PrintOutcome::kCancelled: return PrintResult::kCancelled;
    case PrintOutcome::kNoPrinter: return PrintResult::kNoPrinter;
    case PrintOutcome::kUnreachable: return PrintResult::kUnreachable;
    case PrintOutcome::kFailed: break;
  }
  return PrintResult::kFailed;
}

void PreviewProjectView(wxPrintout* preview, wxPrintout* printing, const wxString& caption) {
  auto* job = new ProjectPrintPreview(preview, printing);
  if (!job->IsOk()) {
    delete job;
    return;
  }
  auto* frame = new wxPreviewFrame(job, wxTheApp->GetTopWindow(), caption);
  frame->Initialize();
  // Neither the window manager nor the toolkit lays it out smaller than
  // its buttons need: a button squeezed below its least height makes the
  // toolkit complain.
  const wxSize bar = frame->GetControlBar()->GetBestSize();
  frame->SetMinClientSize(wxSize(bar.x, bar.y + frame->FromDIP(120)));
  // The page is drawn before the frame shows. Drawing it writes the page
  // number into the frame's status bar, which repaints that field: once
  // shown, and before the toolkit has given it its size (a window manager
  // answers a new frame later), the field's rectangle is negative, which
  // the pixel library reports as a bug. Unshown, nothing is repainted, and
  // the shown frame paints its page and status bar whole.
  job->UpdatePageRendering();
  frame->Show();
}

const PrintSet& ProjectPrintSet(const wxView* view) {
  const auto* doc = view != nullptr ? dynamic_cast<const CProjectDocument*>(view->GetDocument()) : nullptr;
  static const AppServices none;
  return (doc != nullptr ? doc->Services() : none).PrintSettings();
}
