// The distribution viewer as a document type of its own: a document that
// holds nothing and is never saved, a child frame captioned "Distribution
// Viewer", and the view that owns the form panel. Utilities > Distribution
// Viewer opens a new one each time.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <string>

#include "app/graphwindows/stylesheet.h"
#include "app/kit/services.h"
#include "platform/desktop/childframe.h"

class CViewerPanel;
class wxImage;

class CViewDoc : public wxDocument {
 public:
  // Without the application's services: the default graph settings, no
  // data-exchange server.
  CViewDoc();
  // `services` must outlive the document.
  explicit CViewDoc(const AppServices& services);

  const AppServices& Services() const { return *m_services; }

  // A path handed to the viewer's template (its filter is the project's) is
  // opened the program's way instead; no viewer is made for it.
  bool OnCreate(const wxString& path, long flags) override;
  // Never modified: closing asks nothing.
  bool IsModified() const override { return false; }
  // Nothing to write: Save and Save As are disabled and write nothing.
  bool Save() override { return false; }
  bool SaveAs() override { return false; }
  bool OnSaveDocument(const wxString&) override { return false; }

 private:
  AppServices m_ownServices;  // when made without the application's
  const AppServices* m_services = &m_ownServices;

  wxDECLARE_DYNAMIC_CLASS(CViewDoc);
};

using CViewFrameBase = CChildFrameBase;

class CViewFrame : public CViewFrameBase {
 public:
  CViewFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent);
};

class CViewGraph : public wxView, public GraphicsStyleOwner {
 public:
  CViewGraph() = default;

  // ---- GraphicsStyleOwner ----
  int StyleOwnerKind() const override;
  // "Save & Apply": the sheet's values into the viewer and, in memory
  // only, into the graph defaults of its kind; then the rebuild.
  void ApplyGraphicsStyle(GraphicsStyleSheet& sheet) override;

  // ---- commands (always enabled) ----
  // Export Fit of the distribution shown.
  void ExportFit();
  // Graphics Style: the sheet loaded from the viewer; on OK every page is
  // stored back and the graph rebuilt. True for OK.
  bool GraphicsStyle();
  // Copy: the graph area's picture on the clipboard (an empty area copies
  // nothing).
  bool CopyGraph();
  // Save As with the file dialog (or the test's chooser).
  void SaveAsCommand();
  // Writes the graph area's picture as a BMP file at `path`.
  bool SaveGraphAs(const std::string& path);

  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  bool OnClose(bool deleteWindow) override;
  void OnChangeFilename() override;

  CViewerPanel* GetPanel() const { return m_panel; }

 private:
  wxImage RenderGraph() const;
  // After a stored style: the graph rebuilt and repainted (a fault closes
  // the viewer).
  void RebuildForStyle();

  CViewerPanel* m_panel = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CViewGraph);
};

// Binds Utilities > Distribution Viewer on the document manager: each use
// opens a new viewer from the viewer's template.
void BindViewerCommand(wxDocManager& manager);
// Opens a new viewer; null when none could be made.
CViewGraph* OpenViewer(wxDocManager& manager);
// Closes every open viewer without a question (at exit, before the other
// documents and the templates go).
void CloseViewers(wxDocManager& manager);
