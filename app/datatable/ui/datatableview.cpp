/*
 * Puts a project's data table on screen as a wx document view: the view owns the table model, and
 * a canvas in its frame shows that model. Edit and clipboard commands enter through handlers bound
 * on the view and go to the model, whose Changed() leads back to the canvas's Sync(). OnCreate has
 * to build the model before the canvas, which is constructed on a reference to it, and OnClose
 * sets both pointers to null. Methods that can run outside that span therefore test m_table or
 * m_canvas first. Printing goes through a separate printout that looks the data up again for each
 * page.
 */
#include "app/datatable/ui/datatableview.h"

#include <wx/app.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/weakref.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <string>

#include "app/datatable/tablemodel.h"
#include "app/datatable/tableprint.h"
#include "app/datatable/ui/datatablecanvas.h"
#include "app/datatable/ui/inputdialogs.h"
#include "app/document/ui/projectdocument.h"
#include "app/document/ui/projectwindow.h"
#include "app/printing/ui/pagedprintout.h"
#include "app/resources/strings.h"
#include "app/kit/settings.h"
#include "app/kit/windowkindinfo.h"
#include "app/kit/ui/commandids.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/wxsurface.h"
#include "statistics/tallydoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDataTableView, wxView);

namespace {

// The table's values laid out on pages; it holds the window weakly.
class TablePrintout : public PagedPrintout {
 public:
  TablePrintout(CDataTableView* view, const wxString& title) : PagedPrintout(title), m_view(view) {}

 protected:
  int BeginJob(Surface& printer, const PrinterPage& page, int pixelsPerInchY) override {
    // Starting from a fresh job means a layout from an earlier run cannot be reused when the
    // statistics are gone. PrintPage draws from the job filled in here.
    m_job = TablePrintJob{};
    if (tallyDoc* doc = Statistics()) {
      m_job = BeginTablePrint(printer, page, pixelsPerInchY, ProjectPrintSet(m_view.get()), doc->Size());
    }
    return m_job.pages;
  }

  bool PrintPage(Surface& printer, int page) override {
    tallyDoc* doc = Statistics();
    // Statistics() gives null once the view is gone, so passing this test also proves that m_view
    // can be dereferenced below.
    if (doc == nullptr) return false;
    PrintTablePage(printer, m_job, ProjectPrintSet(m_view.get()), *doc, HeaderTitle(m_view->GetDocument()), page);
    return true;
  }

 private:
  // Looked up on each call instead of being kept, because the window can close while a printout
  // still exists; the weak reference then reads as null and the lookup ends there.
  tallyDoc* Statistics() const {
    auto* project = m_view ? dynamic_cast<CProjectDocument*>(m_view->GetDocument()) : nullptr;
    return project != nullptr ? project->GetTallyDoc() : nullptr;
  }

  wxWeakRef<CDataTableView> m_view;
  TablePrintJob m_job;
};

}  // namespace

// The table of this window: repaints the canvas after every change, and
// closes and raises the frame.
class CDataTableView::Table : public DataTableModel, public PrintableWindow {
 public:
  Table(COrvantaDoc& doc, CDataTableView& view) : DataTableModel(doc), m_view(view) {}

  void Changed() override {
    // The canvas is null while OnCreate is still building the window and again after OnClose, and
    // a change in those spans has nothing to repaint.
    if (m_view.m_canvas != nullptr) m_view.m_canvas->Sync();
  }
  void CommitEdit() override {
    // The text as typed in the window's editor.
    if (IsEditing() && m_view.m_canvas != nullptr) {
      // The typed text lives in the wx control until now, so it has to reach the model before the
      // base class commits, or the commit would work on older text.
      SetEditorText(m_view.m_canvas->GetEditor()->GetValue().utf8_string());
    }
    DataTableModel::CommitEdit();
  }
  PrintResult Print() override { return m_view.Print(); }
  std::unique_ptr<PagedPrintout> NewPrintout() override { return m_view.NewPrintout(); }
  void PrintPreview() override { m_view.PrintPreview(); }
  void Raise() override {
    if (wxWindow* frame = m_view.GetFrame()) {
      // For a tabbed MDI child, Activate() is what selects its tab; Raise() follows for whatever
      // kind of frame this is.
      if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(frame)) child->Activate();
      frame->Raise();
    }
  }

 protected:
  void EditingChanged() override {
    // Menus and tool bars show the editing state at once.
    if (wxWindow* top = wxTheApp->GetTopWindow()) top->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  }
  void PostClose() override {
    // The close is put off to the event loop because closing leads to OnClose, which destroys this
    // table while one of its own methods could still be running. The lambda holds the frame alone
    // and so does not touch the table later.
    if (wxWindow* frame = m_view.GetFrame()) frame->CallAfter([frame] { frame->Close(); });
  }

 private:
  CDataTableView& m_view;
};

CDataTableView::CDataTableView() = default;

DataTableModel* CDataTableView::GetTable() const { return m_table.get(); }

// Defined here, where Table is a complete type, because unique_ptr needs the full definition to
// delete it and the header has just a forward declaration.
CDataTableView::~CDataTableView() = default;

ProjectView* CDataTableView::GetProjectView() { return m_table.get(); }

bool CDataTableView::OnCreate(wxDocument* doc, long flags) {
  auto* project = dynamic_cast<CProjectDocument*>(doc);
  // A project has at most one data table window; a request for a second one is refused before
  // anything is built.
  if (project == nullptr || project->GetWindow(WindowKind::kDataTable) != nullptr) return false;
  if (!wxView::OnCreate(doc, flags)) return false;
  auto* parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxAuiMDIParentFrame);
  if (parent == nullptr) return false;
  m_table = std::make_unique<Table>(*project, *this);
  auto* frame = new CDataFrameBase(doc, this, parent, wxID_ANY, "");
  // A plain pointer is enough here: the frame is the canvas's wx parent and destroys it, so the
  // view must not delete it.
  m_canvas = new CDataTableCanvas(frame, *m_table, *this);
  // Has to come before OnChangeFilename, which finds the frame through GetFrame() and would
  // otherwise leave the caption empty.
  SetFrame(frame);
  OnChangeFilename();
  BindEditCommands();
  m_canvas->Sync();
  frame->Show();
  Activate(true);
  m_canvas->SetFocus();
  return true;
}

void CDataTableView::OnChangeFilename() {
  // The base class sets the frame's label from the document name, so it runs first; called later,
  // it would overwrite the longer caption set below.
  wxView::OnChangeFilename();
  if (wxWindow* frame = GetFrame()) {
    frame->SetLabel(GetDocument()->GetUserReadableName() + wxString::FromUTF8(FindWindowKind(WindowKind::kDataTable)->caption));
  }
}

// wxView requires this override, but the canvas does the painting, so there is nothing to draw
// here.
void CDataTableView::OnDraw(wxDC*) {}

void CDataTableView::OnUpdate(wxView*, wxObject*) {
  if (m_canvas != nullptr) m_canvas->Sync();
}

bool CDataTableView::OnClose(bool) {
  // A value still typed in a cell is stored first, never dropped with the
  // window; then only this window closes, unless it is the project's last.
  if (m_table) m_table->CommitEdit();
  // A refusal leaves the view, its canvas and its model in place, so the window goes on working;
  // the cell edit committed above stays committed.
  if (!CloseProjectView(*this)) return false;
  Activate(false);
  // With both pointers null, update and menu events that still arrive before the view is destroyed
  // return early.
  m_canvas = nullptr;
  m_table.reset();
  return true;
}

// ---------------------------------------------------------------------------
// Edit commands

void CDataTableView::BindEditCommands() {
  using C = DataTableModel::EditCommand;
  struct Entry {
    int id;
    C command;
  };
  // Static, so the table is built once; each row yields an update handler and a menu handler that
  // share one command value.
  static const Entry kEntries[] = {
      {kIdEditInsert, C::kInsert}, {wxID_CUT, C::kCut},       {wxID_COPY, C::kCopy},
      {wxID_PASTE, C::kPaste},     {wxID_DELETE, C::kDelete}, {wxID_CLEAR, C::kClear},
  };
  for (const Entry& entry : kEntries) {
    const C command = entry.command;
    Bind(wxEVT_UPDATE_UI, [this, command](wxUpdateUIEvent& event) {
      if (!m_table) return;
      // The clipboard is looked at for Paste alone, as the && stops before ClipboardHasText() for
      // the other commands; update events come often, so this spares needless clipboard access.
      event.Enable(m_table->EditEnabled(command, command == C::kPaste && ClipboardHasText()));
      if (command == C::kInsert) event.Check(m_table->InsertMode());
    }, entry.id);
    Bind(wxEVT_MENU, [this, command](wxCommandEvent&) {
      // Enabling is tested again at the moment of the command. Paste is taken to have text here,
      // and PasteFromClipboard does nothing if the clipboard turns out to hold none.
      if (!m_table || !m_table->EditEnabled(command, command == C::kPaste)) return;
      switch (command) {
        case C::kInsert: m_table->ToggleInsertMode(); break;
        case C::kCut: CopyToClipboard(true); break;
        case C::kCopy: CopyToClipboard(false); break;
        case C::kPaste: PasteFromClipboard(); break;
        case C::kDelete: m_table->DeleteSelected(); break;
        case C::kClear: ClearData(); break;
      }
    }, entry.id);
  }
}

void CDataTableView::CopyToClipboard(bool cut) {
  if (!m_table) return;
  wxBusyCursor busy;
  m_table->CopySelection(cut, WriteClipboardText);
}

void CDataTableView::PasteFromClipboard() {
  if (!m_table) return;
  wxBusyCursor busy;
  if (std::optional<std::string> text = ReadClipboardText()) m_table->Paste(*text);
}

void CDataTableView::ClearData() {
  if (!m_table) return;
  if (AskClearData(GetFrame())) m_table->ClearData();
}

// ---------------------------------------------------------------------------
// Printing

std::unique_ptr<PagedPrintout> CDataTableView::NewPrintout() {
  // A negative count gives no printout, and Print then answers kNotPrinted without opening a
  // dialog. A count of zero still gives one.
  if (!m_table || m_table->Values() < 0) return nullptr;
  const wxString title = GetFrame() != nullptr ? GetFrame()->GetLabel() : wxString();
  return std::make_unique<TablePrintout>(this, title);
}

PrintResult CDataTableView::Print() {
  const std::unique_ptr<PagedPrintout> printout = NewPrintout();
  if (!printout) return PrintResult::kNotPrinted;
  return PrintProjectView(*this, *printout, ProjectPrintSet(this).m_nPrintType == 0);
}

void CDataTableView::PrintPreview() {
  if (!m_table) return;
  const wxString title = GetFrame() != nullptr ? GetFrame()->GetLabel() : wxString();
  // wx previews work with two printouts, one drawn on screen and one sent to the printer. Each has
  // its own m_job, so the page layout for one device does not overwrite the other's.
  PreviewProjectView(new TablePrintout(this, title), new TablePrintout(this, title), title);
}
