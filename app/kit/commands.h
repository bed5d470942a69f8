// The application's commands and when they are enabled.
#pragma once

// The numbers of the program's own commands (a wx id is the number minus
// 32000, app/kit/ui/commandids.h). A command's prompt is the program string
// of its number, so a number another program string holds is taken: 32800
// and 32801 are the Fit Setup and Graphics Style sheets' captions. A new
// command takes the next number after the highest below, 32824 today; the
// string table does not compile with a prompt under a taken number, and
// shell_tests name a command whose number is another text's.
inline constexpr unsigned kFirstProgramCommand = 32768;
inline constexpr unsigned kLastProgramCommand = 32999;

// The program's command numbers, one each: the menu's, the keys' and the
// toolbar's commands, the application's and the project's alike; the
// program's own from kFirstProgramCommand to kLastProgramCommand, the
// standard ones (File, Edit, Help, window keys, View) above them.
enum CommandNumber : unsigned {
  kCmdEditDelete = 106,     // the data table's rows
  kCmdEditInsert = 132,
  kCmdInputOptions = 32771,
  kCmdInputOperate = 32773,
  kCmdInputTransform = 32774,
  kCmdInputFilter = 32775,
  kCmdInputRepopulate = 32776,
  kCmdInputGenerate = 32777,
  kCmdInputData = 32778,
  kCmdInputGraph = 32779,
  kCmdDescriptive = 32780,
  kCmdBinnedData = 32781,
  kCmdScatterPlot = 32783,
  kCmdAutocorrelation = 32784,
  kCmdRunsTest = 32785,
  kCmdPrintStyle = 32786,
  kCmdFitSetup = 32787,
  kCmdMomentEstimates = 32788,
  kCmdMaximumLikelihood = 32789,
  kCmdGoodnessOfFit = 32790,
  kCmdRankwise = 32791,
  kCmdResultDensity = 32793,
  kCmdResultDistribution = 32794,
  kCmdResultDifference = 32795,
  kCmdQQPlot = 32797,
  kCmdPPPlot = 32798,
  kCmdBoxPlot = 32799,
  kCmdGraphicsStyle = 32803,
  kCmdGraphicsCopy = 32804,
  kCmdGraphicsSaveAs = 32805,
  kCmdExportFit = 32814,
  kCmdExportEmpirical = 32815,
  kCmdDefaultDirectory = 32816,
  kCmdDistributionViewer = 32818,
  kCmdReplications = 32819,
  kCmdSaveInput = 32821,
  kCmdGenerateVariates = 32822,
  kCmdDistributionPercentiles = 32823,
  kCmdFileNew = 57600,
  kCmdFileOpen = 57601,
  kCmdFileClose = 57602,
  kCmdFileSave = 57603,
  kCmdFileSaveAs = 57604,
  kCmdFilePrintSetup = 57606,
  kCmdFilePrint = 57607,
  kCmdFilePrintPreview = 57609,
  kCmdRecentFile = 57616,  // the first of 16 recent-file entries
  kCmdEditClear = 57632,
  kCmdEditCopy = 57634,
  kCmdEditCut = 57635,
  kCmdEditPaste = 57637,
  kCmdAbout = 57664,
  kCmdExit = 57665,
  kCmdHelpTopics = 57667,
  kCmdContextHelp = 57669,  // Shift+F1
  kCmdHelp = 57670,         // F1
  kCmdNextPane = 57680,     // F6: the next window
  kCmdPreviousPane = 57681, // Shift+F6
  kCmdViewToolbar = 59392,
  kCmdViewStatusBar = 59393,
};

// What the application's enabling looks at: the active window's project.
struct ActiveProjectState {
  bool project = false;         // the active document is a project
  bool dataTableOpen = false;   // its data table window is open
  bool editing = false;         // and is editing a cell
};

// Whether the application command `id` is enabled. The commands the
// application enables itself (New, Open, the first recent file, Print
// Style, Default Directory, the four utilities and About) are greyed while
// the active project's data table edits a cell; every other command,
// Print Setup among them, is enabled.
bool ApplicationCommandEnabled(unsigned id, const ActiveProjectState& state);
