// The main window: an AUI multiple-document frame over the document
// manager, with its menus, keys and six toolbars in one row made from the
// command table, and a four-field status bar (prompt, CAP, NUM, SCRL).
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <array>

#include "app/kit/ui/commandids.h"

using DocAuiParentFrame = wxDocParentFrameAny<wxAuiMDIParentFrame>;

class CMainFrame : public DocAuiParentFrame {
 public:
  // The toolbars' resource numbers, also their pane names ("toolbar435").
  static constexpr std::array<int, 6> kToolbarIds = {435, 154, 156, 160, 165, 162};

  // The size of toolbar `index`'s buttons, in logical pixels: Rankwise's and
  // Export Fit's wide, Help Topics' larger, the others small.
  static wxSize ToolPictureSize(std::size_t index) {
    return index == 3 ? wxSize(37, 15) : (index == 5 ? wxSize(22, 21) : wxSize(16, 15));
  }

  // The size the window starts at where the display has room for it.
  static constexpr int kStartWidth = 1024;
  static constexpr int kStartHeight = 720;

  CMainFrame(wxDocManager* manager);
  ~CMainFrame() override;

  wxAuiManager& GetAuiManager() { return m_mgr; }
  wxAuiToolBar* GetToolbar(std::size_t index) const { return m_toolbars[index]; }

  // Places the window in the middle of the work area of the display the
  // program starts on (the part of the screen no panel takes), no larger
  // than that area, so that no window manager needs to move it.
  void PlaceOnDisplay();

 private:
  void MakeMenu();
  // The File menu's recent-file entries, between separators above Exit, as
  // the recent-file list holds them now.
  void PlaceRecentFiles();
  void MakeToolbars();
  void OnViewToolbar(wxCommandEvent& event);
  void OnUpdateViewToolbar(wxUpdateUIEvent& event);
  // The prompt of the highlighted menu item; "Ready" for one without.
  void DoGiveHelp(const wxString& text, bool show) override;
  // The CAP, NUM and SCRL indicators follow the keyboard's lock keys.
  void UpdateKeyIndicators();

  wxAuiManager m_mgr;
  wxMenu* m_fileMenu = nullptr;
  wxMenuItem* m_recentSeparator = nullptr;
  std::array<wxAuiToolBar*, 6> m_toolbars{};
  std::array<bool, 3> m_locks{};
  bool m_locksShown = false;
};
