#include "app/shell/ui/mainframe.h"

#include <wx/accel.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <iterator>

#include "app/document/orvantadoc.h"
#include "app/shell/commands.h"

namespace {

// A toolbar button's picture: a rounded tile with the command's letter.
wxBitmap ToolPicture(const wxSize& size, const wxColour& colour, const wxString& letter) {
  wxBitmap bitmap(size.x, size.y, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(240, 240, 240)));
  dc.Clear();
  dc.SetPen(wxPen(colour.ChangeLightness(60)));
  dc.SetBrush(wxBrush(colour));
  dc.DrawRoundedRectangle(0, 0, size.x, size.y, 3);
  dc.SetFont(wxFont(wxFontInfo(7).Family(wxFONTFAMILY_SWISS).Bold()));
  dc.SetTextForeground(*wxWHITE);
  const wxSize text = dc.GetTextExtent(letter);
  dc.DrawText(letter, (size.x - text.x) / 2, (size.y - text.y) / 2);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// The commands that open a project's windows, fit or export its data.
constexpr unsigned kProjectWindowCommands[] = {
    kDocCmdInputData,      kDocCmdInputGraph,      kDocCmdDescriptive,       kDocCmdBinnedData,
    kDocCmdScatterPlot,    kDocCmdAutocorrelation, kDocCmdRunsTest,          kDocCmdFitSetup,
    kDocCmdMomentEstimates, kDocCmdMaximumLikelihood, kDocCmdGoodnessOfFit,  kDocCmdRankwise,
    kDocCmdDensity,        kDocCmdDistribution,    kDocCmdDifference,        kDocCmdQQPlot,
    kDocCmdPPPlot,         kDocCmdBoxPlot,         kDocCmdSaveInput,         kDocCmdExportFit,
    kDocCmdExportEmpirical};

struct ToolButton {
  int id;  // 0: separator
  const char* letter;
  const char* tip;
};

}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager)
    : DocAuiParentFrame(manager, nullptr, wxID_ANY, "Orvanta", wxDefaultPosition, wxSize(1024, 720)) {
  MakeMenu();
  MakeToolbars();
  CreateStatusBar(4);
  const int widths[4] = {-1, 50, 50, 50};
  GetStatusBar()->SetStatusWidths(4, widths);
  SetStatusText("Ready", 0);
  Bind(wxEVT_MENU, &CMainFrame::OnViewToolbar, this, kIdViewToolbar);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewToolbar, this, kIdViewToolbar);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { GetStatusBar()->Show(!GetStatusBar()->IsShown()); SendSizeEvent(); },
       kIdViewStatusBar);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(GetStatusBar()->IsShown()); }, kIdViewStatusBar);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
  // Without an active graph window its commands are off.
  for (unsigned command : {kCmdGraphicsStyle, kCmdGraphicsCopy, kCmdGraphicsSaveAs}) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, WxCommandId(command));
  }
  // Without an active project its windows', fitting and export commands are off.
  for (unsigned command : kProjectWindowCommands) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, WxCommandId(command));
  }

  wxAcceleratorEntry keys[] = {
      {wxACCEL_CTRL, 'N', wxID_NEW},
      {wxACCEL_CTRL, 'O', wxID_OPEN},
      {wxACCEL_NORMAL, WXK_F1, wxID_HELP},
  };
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

CMainFrame::~CMainFrame() { m_mgr.UnInit(); }

void CMainFrame::MakeMenu() {
  auto* file = new wxMenu;
  file->Append(wxID_NEW, "&New\tCtrl+N");
  file->Append(wxID_OPEN, "&Open...\tCtrl+O");
  file->Append(wxID_CLOSE, "&Close");
  file->Append(wxID_SAVE, "&Save\tCtrl+S");
  file->Append(wxID_SAVEAS, "Save &As...");
  file->Append(WxCommandId(kDocCmdSaveInput), "Save &Input...");
  auto* exports = new wxMenu;
  exports->Append(WxCommandId(kDocCmdExportFit), "Export &Fit");
  exports->Append(WxCommandId(kDocCmdExportEmpirical), "Export &Empirical");
  file->AppendSubMenu(exports, "&Export");
  file->AppendSeparator();
  file->Append(wxID_PRINT, "&Print...\tCtrl+P");
  file->Append(wxID_PREVIEW, "Print Pre&view");
  file->Append(wxID_PRINT_SETUP, "Print Set&up...");
  file->Append(WxCommandId(kCmdPrintStyle), "Print St&yle...");
  file->Append(WxCommandId(kCmdDefaultDirectory), "&Default Directory");
  file->AppendSeparator();
  file->Append(wxID_EXIT, "E&xit");
  if (wxDocManager* manager = GetDocumentManager()) manager->FileHistoryUseMenu(file);

  auto* edit = new wxMenu;
  // The clipboard's second chords, as enabled as their commands: Shift+Del
  // cuts, Ctrl+Ins copies, Shift+Ins pastes (where no edit field takes
  // them first).
  edit->Append(wxID_CUT, "Cu&t\tCtrl+X")->AddExtraAccel(wxAcceleratorEntry(wxACCEL_SHIFT, WXK_DELETE, wxID_CUT));
  edit->Append(wxID_COPY, "&Copy\tCtrl+C")->AddExtraAccel(wxAcceleratorEntry(wxACCEL_CTRL, WXK_INSERT, wxID_COPY));
  edit->Append(wxID_PASTE, "&Paste\tCtrl+V")
      ->AddExtraAccel(wxAcceleratorEntry(wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE));
  edit->AppendSeparator();
  // Ins and Del are the data table's own keys, not menu shortcuts, so that
  // the in-place editor keeps them.
  edit->AppendCheckItem(kIdEditInsert, "Insert");
  edit->Append(wxID_DELETE, "Delete");
  edit->AppendSeparator();
  edit->Append(wxID_CLEAR, "C&lear");

  auto* input = new wxMenu;
  input->Append(WxCommandId(kDocCmdInputData), "&Input Data");
  input->Append(WxCommandId(kDocCmdInputGraph), "Input G&raph");
  input->AppendSeparator();
  input->Append(WxCommandId(kCmdInputOptions), "O&ptions...");
  input->AppendSeparator();
  input->Append(WxCommandId(kCmdInputGenerate), "&Generate...");
  input->Append(WxCommandId(kCmdInputRepopulate), "R&epopulate...");
  input->Append(WxCommandId(kCmdInputFilter), "&Filter...");
  input->Append(WxCommandId(kCmdInputOperate), "&Operate...");
  input->Append(WxCommandId(kCmdInputTransform), "&Transform...");

  // The project's result windows and fitting, answered by the active
  // window's project.
  auto* statistics = new wxMenu;
  statistics->Append(WxCommandId(kDocCmdDescriptive), "&Descriptive");
  statistics->Append(WxCommandId(kDocCmdBinnedData), "&Binned Data");
  auto* independence = new wxMenu;
  independence->Append(WxCommandId(kDocCmdScatterPlot), "&Scatter Plot");
  independence->Append(WxCommandId(kDocCmdAutocorrelation), "&Autocorrelation");
  independence->Append(WxCommandId(kDocCmdRunsTest), "&Runs Test");
  statistics->AppendSubMenu(independence, "&Independence");

  auto* fit = new wxMenu;
  fit->Append(WxCommandId(kDocCmdFitSetup), "&Setup...");
  fit->Append(WxCommandId(kDocCmdMomentEstimates), "M&oment Estimates");
  fit->Append(WxCommandId(kDocCmdMaximumLikelihood), "&Maximum Likelihood");
  fit->Append(WxCommandId(kDocCmdGoodnessOfFit), "&Goodness of Fit");
  fit->Append(WxCommandId(kDocCmdRankwise), "&Rankwise...");
  auto* graphs = new wxMenu;
  graphs->Append(WxCommandId(kDocCmdDensity), "D&ensity");
  graphs->Append(WxCommandId(kDocCmdDistribution), "D&istribution");
  graphs->Append(WxCommandId(kDocCmdDifference), "&Difference");
  graphs->Append(WxCommandId(kDocCmdQQPlot), "&QQ Plot");
  graphs->Append(WxCommandId(kDocCmdPPPlot), "&PP Plot");
  graphs->Append(WxCommandId(kDocCmdBoxPlot), "&Box Plot");
  fit->AppendSubMenu(graphs, "Result Gra&phs");

  // The graph windows' commands, answered by the active graph window.
  auto* graphics = new wxMenu;
  graphics->Append(WxCommandId(kCmdGraphicsStyle), "Graphics &Style...");
  graphics->Append(WxCommandId(kCmdGraphicsCopy), "&Copy");
  graphics->Append(WxCommandId(kCmdGraphicsSaveAs), "Save &As...");

  auto* utilities = new wxMenu;
  utilities->Append(WxCommandId(kCmdDistributionViewer), "Distribution &Viewer");
  utilities->Append(WxCommandId(kCmdDistributionPercentiles), "Distribution &Percentiles");
  utilities->Append(WxCommandId(kCmdReplications), "&Replications");
  utilities->Append(WxCommandId(kCmdGenerateVariates), "&Generate Variates File");

  auto* view = new wxMenu;
  view->AppendCheckItem(kIdViewToolbar, "&Toolbar");
  view->AppendCheckItem(kIdViewStatusBar, "&Status Bar");

  auto* help = new wxMenu;
  help->Append(wxID_HELP_CONTENTS, "&Help Topics");
  help->Append(wxID_ABOUT, "&About Orvanta...");

  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(edit, "&Edit");
  bar->Append(input, "&Input");
  bar->Append(statistics, "&Statistics");
  bar->Append(fit, "Fi&t");
  bar->Append(graphics, "&Graphics");
  bar->Append(utilities, "&Utilities");
  bar->Append(view, "&View");
  bar->Append(help, "&Help");
  SetMenuBar(bar);
}

void CMainFrame::MakeToolbars() {
  m_mgr.SetManagedWindow(this);
  m_mgr.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("projects").CenterPane().PaneBorder(false));

  const wxColour file(60, 90, 160), input(40, 130, 70), fit(150, 70, 40), utility(110, 60, 140),
      help(90, 90, 90);
  const std::vector<ToolButton> bars[6] = {
      {{wxID_NEW, "N", "New"}, {wxID_OPEN, "O", "Open"}, {wxID_SAVE, "S", "Save"}, {0, "", ""},
       {wxID_CUT, "X", "Cut"}, {wxID_COPY, "C", "Copy"}, {wxID_PASTE, "V", "Paste"}, {0, "", ""},
       {wxID_PRINT, "P", "Print"}},
      {{WxCommandId(kCmdInputOptions), "IO", "Input Options"}, {WxCommandId(kCmdInputGenerate), "G", "Generate"},
       {WxCommandId(kCmdInputGraph), "IG", "Input Graph"}},
      {{WxCommandId(kCmdFitSetup), "FS", "Fit Setup"}, {WxCommandId(kCmdGoodnessOfFit), "GF", "Goodness of Fit"},
       {WxCommandId(kCmdResultDensity), "D", "Density"}},
      {{WxCommandId(kCmdRankwise), "Rank", "Rankwise"}, {WxCommandId(kCmdExportFit), "Exp", "Export Fit"}},
      {{WxCommandId(kCmdDistributionViewer), "DV", "Distribution Viewer"}},
      {{wxID_HELP_CONTENTS, "?", "Help Topics"}},
  };
  const wxColour colours[6] = {file, input, fit, fit, utility, help};
  for (std::size_t b = 0; b < 6; ++b) {
    const wxSize size = b == 3 ? wxSize(37, 15) : (b == 5 ? wxSize(22, 21) : wxSize(16, 15));
    auto* bar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    bar->SetToolBitmapSize(size);
    for (const ToolButton& t : bars[b]) {
      if (t.id == 0) {
        bar->AddSeparator();
      } else {
        bar->AddTool(t.id, t.tip, ToolPicture(size, colours[b], t.letter), t.tip);
      }
    }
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
