// The data table window of a project: the view of the project template,
// painting the display-free table (app/datatable/tablemodel.h) as one
// virtual list of 19 rows under a band with the interval and point counts,
// with its scroll bar, its in-place editor, the Edit commands and the
// context menu.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <memory>

#include "app/document/projectview.h"
#include "app/document/ui/projectwindow.h"
#include "platform/desktop/childframe.h"

class CDataTableCanvas;
class CProjectDocument;
class DataTableModel;

using CDataFrameBase = CChildFrameBase;

class CDataTableView : public wxView, public ProjectViewOwner {
 public:
  CDataTableView();
  ~CDataTableView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC* dc) override;
  void OnUpdate(wxView* sender, wxObject* hint) override;
  bool OnClose(bool deleteWindow) override;
  void OnChangeFilename() override;

  DataTableModel* GetTable() const;
  ProjectView* GetProjectView() override;
  CDataTableCanvas* GetCanvas() const { return m_canvas; }

  // Cut (`cut`) or Copy: the selected values to the clipboard; a clipboard
  // that cannot be written is reported and nothing is cut.
  void CopyToClipboard(bool cut);
  void PasteFromClipboard();
  // Asks, then empties the data.
  void ClearData();

  // File/Print (the print dialog only while the print type is 0) and Print Preview.
  PrintResult Print();
  void PrintPreview();
  // A new printout of the table for one job (null: nothing to print).
  std::unique_ptr<PagedPrintout> NewPrintout();

 private:
  class Table;
  void BindEditCommands();

  std::unique_ptr<Table> m_table;
  CDataTableCanvas* m_canvas = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CDataTableView);
};
