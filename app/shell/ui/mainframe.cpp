#include "app/shell/ui/mainframe.h"

#include <wx/accel.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "app/document/orvantadoc.h"
#include "app/document/ui/calcguard.h"
#include "app/document/ui/progressdialog.h"
#include "app/kit/commandtable.h"
#include "app/kit/commands.h"
#include "app/shell/ui/picture.h"
#include "app/shell/ui/doctemplates.h"
#include "platform/desktop/filenames.h"

namespace {

// A table key as a wx accelerator of the window id `id`.
wxAcceleratorEntry Accelerator(const CommandChord& chord, int id) {
  int flags = wxACCEL_NORMAL;
  if (chord.modifiers & kKeyCtrl) flags |= wxACCEL_CTRL;
  if (chord.modifiers & kKeyShift) flags |= wxACCEL_SHIFT;
  if (chord.modifiers & kKeyAlt) flags |= wxACCEL_ALT;
  int key = 0;
  switch (chord.key) {
    case CommandKey::kNone: break;
    case CommandKey::kLetter: key = chord.letter; break;
    case CommandKey::kInsert: key = WXK_INSERT; break;
    case CommandKey::kDelete: key = WXK_DELETE; break;
    case CommandKey::kBackspace: key = WXK_BACK; break;
    case CommandKey::kF1: key = WXK_F1; break;
    case CommandKey::kF6: key = WXK_F6; break;
  }
  return wxAcceleratorEntry(flags, key, id);
}

// The program's recent-file list (null before the document manager has one).
CRecentFileList* RecentFiles(wxDocManager* manager) {
  return manager != nullptr ? dynamic_cast<CRecentFileList*>(manager->GetFileHistory()) : nullptr;
}

// The menu a submenu hangs in.
CommandMenu ParentMenu(CommandMenu menu) {
  switch (menu) {
    case CommandMenu::kFileExport: return CommandMenu::kFile;
    case CommandMenu::kIndependence: return CommandMenu::kStatistics;
    case CommandMenu::kResultGraphs: return CommandMenu::kFit;
    default: return CommandMenu::kNone;
  }
}

}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager)
    : DocAuiParentFrame(manager, nullptr, wxID_ANY, "Orvanta", wxDefaultPosition, wxSize(kStartWidth, kStartHeight)) {
  SetIcons(ProgramIcons());
  PlaceOnDisplay();
  MakeMenu();
  MakeToolbars();
  CreateStatusBar(4);
  const int widths[4] = {-1, 50, 50, 50};
  GetStatusBar()->SetStatusWidths(4, widths);
  SetStatusText(kIdlePrompt, 0);
  UpdateKeyIndicators();
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    UpdateKeyIndicators();
    event.Skip();
  });
  Bind(wxEVT_MENU, &CMainFrame::OnViewToolbar, this, kIdViewToolbar);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewToolbar, this, kIdViewToolbar);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { GetStatusBar()->Show(!GetStatusBar()->IsShown()); SendSizeEvent(); },
       kIdViewStatusBar);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(GetStatusBar()->IsShown()); }, kIdViewStatusBar);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
  // F6 and Shift+F6: the next and the previous window, round the tabs.
  for (const auto& [id, forward] : {std::pair{kIdNextPane, true}, std::pair{kIdPreviousPane, false}}) {
    Bind(wxEVT_MENU, [this, forward](wxCommandEvent&) {
      wxAuiNotebook* tabs = GetNotebook();
      const int count = tabs != nullptr ? static_cast<int>(tabs->GetPageCount()) : 0;
      if (count < 2) return;
      const int now = std::max(tabs->GetSelection(), 0);
      const std::size_t page = static_cast<std::size_t>((now + (forward ? 1 : count - 1)) % count);
      tabs->SetSelection(page);
      // The keys go to the window now shown, so that the focus left in the
      // other one does not bring its tab back.
      if (wxWindow* window = tabs->GetPage(page)) window->SetFocus();
    }, id);
  }
  // Without the project or window that answers them, the commands of the
  // project and of the active window are off (the Edit commands among them:
  // only the data table and, for Copy, the result text windows answer them).
  for (const CommandRow& row : CommandRows()) {
    const int id = WxIdOfCommand(row.id);
    if ((row.rule == CommandRule::kProject && IsWxCommandId(id)) || row.rule == CommandRule::kView) {
      Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, id);
    }
  }

  // Every key of the commands the active window does not answer itself;
  // the active window's (the clipboard's) are the menu items' own.
  std::vector<wxAcceleratorEntry> keys;
  for (const CommandRow& row : CommandRows()) {
    if (row.rule == CommandRule::kView) continue;
    for (const CommandChord& chord : row.keys) {
      if (chord.key != CommandKey::kNone) keys.push_back(Accelerator(chord, WxIdOfCommand(row.id)));
    }
  }
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}

CMainFrame::~CMainFrame() { m_mgr.UnInit(); }

void CMainFrame::PlaceOnDisplay() {
  // The display under the pointer, where the user started the program.
  const int under = wxDisplay::GetFromPoint(wxGetMousePosition());
  const wxRect area = wxDisplay(under != wxNOT_FOUND ? static_cast<unsigned>(under) : 0u).GetClientArea();
  if (area.IsEmpty()) return;
  const wxSize size(std::min(kStartWidth, area.width), std::min(kStartHeight, area.height));
  SetSize(wxRect(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y));
}

void CMainFrame::PlaceRecentFiles() {
  CRecentFileList* recent = RecentFiles(GetDocumentManager());
  if (m_fileMenu == nullptr || recent == nullptr) return;
  for (int id = wxID_FILE1; id <= wxID_FILE9; ++id) {
    if (wxMenuItem* item = m_fileMenu->FindChildItem(id)) m_fileMenu->Destroy(item);
  }
  if (m_recentSeparator != nullptr) m_fileMenu->Destroy(m_recentSeparator);
  m_recentSeparator = nullptr;
  std::size_t at = 0;
  if (m_fileMenu->FindChildItem(wxID_EXIT, &at) == nullptr || recent->GetCount() == 0) return;
  // Exit has its separator above it: the entries follow that one and get
  // their own below them.
  for (std::size_t i = 0; i < recent->GetCount(); ++i) {
    // The entry shows the name as the desktop shows it; the list keeps the
    // name itself, which the entry opens.
    wxString path = DisplayNameText(FileNameBytes(recent->GetHistoryFile(i)));
    path.Replace("&", "&&");
    m_fileMenu->Insert(at + i, wxID_FILE1 + static_cast<int>(i), wxString::Format("&%zu %s", i + 1, path));
  }
  m_recentSeparator = m_fileMenu->InsertSeparator(at + recent->GetCount());
}

void CMainFrame::MakeMenu() {
  std::map<CommandMenu, wxMenu*> menus;
  auto menuOf = [&menus](CommandMenu kind, auto& self) -> wxMenu* {
    if (auto found = menus.find(kind); found != menus.end()) return found->second;
    auto* menu = new wxMenu;
    menus[kind] = menu;
    if (const CommandMenu parent = ParentMenu(kind); parent != CommandMenu::kNone) {
      self(parent, self)->AppendSubMenu(menu, MenuTitle(kind));
    }
    return menu;
  };
  for (const CommandRow& row : CommandRows()) {
    // The recent-file entries are the document manager's.
    if (row.menu == CommandMenu::kNone || row.id == kCmdRecentFile) continue;
    wxMenu* menu = menuOf(row.menu, menuOf);
    if (row.separatorBefore && menu->GetMenuItemCount() > 0) menu->AppendSeparator();
    const int id = WxIdOfCommand(row.id);
    const wxString prompt = wxString::FromUTF8(CommandPrompt(row.id));
    wxMenuItem* item = row.checkItem ? menu->AppendCheckItem(id, MenuLine(row), prompt)
                                     : menu->Append(id, MenuLine(row), prompt);
    // The second keys of the active window's commands (the clipboard's
    // Shift+Del, Ctrl+Ins and Shift+Ins) are as enabled as their item.
    if (row.rule == CommandRule::kView && row.keys[1].key != CommandKey::kNone) {
      item->AddExtraAccel(Accelerator(row.keys[1], id));
    }
  }
  // The recent files, those read from the settings at start among them.
  m_fileMenu = menus[CommandMenu::kFile];
  // The list may outlive the window, and the window the list.
  if (auto* recent = RecentFiles(GetDocumentManager())) {
    recent->onChange = [frame = wxWeakRef<CMainFrame>(this)] {
      if (frame) frame->PlaceRecentFiles();
    };
  }
  PlaceRecentFiles();

  auto* bar = new wxMenuBar;
  for (CommandMenu kind : {CommandMenu::kFile, CommandMenu::kEdit, CommandMenu::kInput, CommandMenu::kStatistics,
                           CommandMenu::kFit, CommandMenu::kGraphics, CommandMenu::kUtilities, CommandMenu::kView,
                           CommandMenu::kHelp}) {
    bar->Append(menuOf(kind, menuOf), MenuTitle(kind));
  }
  SetMenuBar(bar);
}

void CMainFrame::MakeToolbars() {
  m_mgr.SetManagedWindow(this);
  m_mgr.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("projects").CenterPane().PaneBorder(false));

  std::vector<const CommandRow*> buttons;
  for (const CommandRow& row : CommandRows()) {
    if (row.toolbar >= 0) buttons.push_back(&row);
  }
  std::sort(buttons.begin(), buttons.end(), [](const CommandRow* a, const CommandRow* b) {
    return a->toolbar != b->toolbar ? a->toolbar < b->toolbar : a->toolPlace < b->toolPlace;
  });
  for (std::size_t b = 0; b < 6; ++b) {
    const wxSize size = ToolPictureSize(b);
    auto* bar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    bar->SetToolBitmapSize(size);
    for (const CommandRow* row : buttons) {
      if (row->toolbar != static_cast<int>(b)) continue;
      if (row->toolSeparatorBefore) bar->AddSeparator();
      const wxString tip = wxString::FromUTF8(CommandTooltip(row->id));
      const wxBitmapBundle picture = ToolPicture(row->toolPicture, size);
      bar->AddTool(WxIdOfCommand(row->id), tip, picture, DisabledPicture(picture), wxITEM_NORMAL, tip,
                   wxString::FromUTF8(CommandPrompt(row->id)), nullptr);
    }
    // The prompt of the button under the pointer; "Ready" elsewhere.
    bar->Bind(wxEVT_MOTION, [this, bar](wxMouseEvent& event) {
      wxAuiToolBarItem* tool = bar->FindToolByPosition(event.GetX(), event.GetY());
      const wxString prompt = tool != nullptr ? tool->GetLongHelp() : wxString();
      if (!CalculationGuard::Active()) SetStatusText(prompt.empty() ? wxString(kIdlePrompt) : prompt, 0);
      event.Skip();
    });
    bar->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
      if (!CalculationGuard::Active()) SetStatusText(kIdlePrompt, 0);
      event.Skip();
    });
    bar->Realize();
    m_toolbars[b] = bar;
    m_mgr.AddPane(bar, wxAuiPaneInfo()
                           .Name(wxString::Format("toolbar%d", kToolbarIds[b]))
                           .ToolbarPane()
                           .Top()
                           .Row(0)
                           .Position(static_cast<int>(b)));
  }
  m_mgr.Update();
}

void CMainFrame::OnViewToolbar(wxCommandEvent&) {
  for (wxAuiToolBar* bar : m_toolbars) {
    wxAuiPaneInfo& pane = m_mgr.GetPane(bar);
    pane.Show(!pane.IsShown());
  }
  m_mgr.Update();
}

void CMainFrame::OnUpdateViewToolbar(wxUpdateUIEvent& event) {
  event.Check(m_mgr.GetPane(m_toolbars[0]).IsShown());
}

void CMainFrame::DoGiveHelp(const wxString& text, bool show) {
  // While a progress dialog is open the status bar shows its state: a menu
  // closing meanwhile puts back no prompt over it.
  if (ProgressDialog::Current() != nullptr || CalculationGuard::Active()) return;
  DocAuiParentFrame::DoGiveHelp(show && text.empty() ? wxString(kIdlePrompt) : text, show);
  // The menus closed: "Ready", not the text shown before they opened (a
  // button's prompt left when its command took the pointer away).
  if (!show) SetStatusText(kIdlePrompt, GetStatusBarPane());
}

void CMainFrame::UpdateKeyIndicators() {
  wxStatusBar* status = GetStatusBar();
  if (status == nullptr) return;
  static constexpr wxKeyCode kLockKeys[3] = {WXK_CAPITAL, WXK_NUMLOCK, WXK_SCROLL};
  static constexpr const char* kLockTexts[3] = {"CAP", "NUM", "SCRL"};
  for (int i = 0; i < 3; ++i) {
    const bool on = wxGetKeyState(kLockKeys[i]);
    if (m_locksShown && on == m_locks[i]) continue;
    m_locks[i] = on;
    status->SetStatusText(on ? kLockTexts[i] : "", i + 1);
  }
  m_locksShown = true;
}
