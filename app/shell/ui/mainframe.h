// The main window: an AUI multiple-document frame over the document
// manager, with six toolbars in one row and a four-field status bar.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <array>

using DocAuiParentFrame = wxDocParentFrameAny<wxAuiMDIParentFrame>;

class CMainFrame : public DocAuiParentFrame {
 public:
  // The toolbars' resource numbers, also their pane names ("toolbar435").
  static constexpr std::array<int, 6> kToolbarIds = {435, 154, 156, 160, 165, 162};

  CMainFrame(wxDocManager* manager);
  ~CMainFrame() override;

  wxAuiManager& GetAuiManager() { return m_mgr; }
  wxAuiToolBar* GetToolbar(std::size_t index) const { return m_toolbars[index]; }

 private:
  void MakeMenu();
  void MakeToolbars();
  void OnViewToolbar(wxCommandEvent& event);
  void OnUpdateViewToolbar(wxUpdateUIEvent& event);

  wxAuiManager m_mgr;
  std::array<wxAuiToolBar*, 6> m_toolbars{};
};
