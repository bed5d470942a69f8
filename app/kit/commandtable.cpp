#include "app/kit/commandtable.h"

#include <algorithm>

#include "app/resources/strings.h"
#include "app/kit/commands.h"

namespace {

using A = CommandAction;
using K = WindowKind;
using M = CommandMenu;
using R = CommandRule;
using Key = CommandKey;

constexpr CommandChord kNoKey{};
constexpr CommandChord Ctrl(char letter) { return {kKeyCtrl, Key::kLetter, letter}; }
constexpr CommandChord Chord(unsigned modifiers, Key key) { return {modifiers, key, 0}; }

// The enabling of the rows: always on; the application's own (greyed while
// the active project's table edits a cell); the active window's; the
// project's, by default its common rule.
using C = CommandCondition;
constexpr CommandEnabling kOn{R::kAlways, 0, C::kNone};
constexpr CommandEnabling kApp{R::kApplication, kWaitsForEdit, C::kNone};
constexpr CommandEnabling kWindow{R::kView, 0, C::kNone};
constexpr CommandEnabling Project(C condition = C::kNone, unsigned waits = kCommonRule) {
  return {R::kProject, waits, condition};
}

// A menu command without keys or button.
constexpr CommandRow Item(unsigned id, M menu, const char* text, CommandEnabling on, A action,
                          K window = K::kOther, bool separatorBefore = false, bool check = false) {
  return {id,      menu,         text,      separatorBefore, check,       {kNoKey, kNoKey}, -1, 0, false, "",
          on.rule, on.waits, on.condition, action,          window};
}
// A command with keys and perhaps a button.
constexpr CommandRow Full(unsigned id, M menu, const char* text, CommandChord first, CommandChord second,
                          int toolbar, int place, bool toolSeparator, const char* picture, CommandEnabling on,
                          A action, K window = K::kOther, bool separatorBefore = false) {
  return {id,      menu,     text,         separatorBefore, false,  {first, second}, toolbar, place, toolSeparator,
          picture, on.rule,  on.waits,     on.condition,    action, window};
}

constexpr CommandRow kRows[] = {
    // File
    Full(kCmdFileNew, M::kFile, "&New", Ctrl('N'), kNoKey, 0, 0, false, "new", kApp, A::kApplication),
    Full(kCmdFileOpen, M::kFile, "&Open...", Ctrl('O'), kNoKey, 0, 1, false, "open", kApp,
         A::kApplication),
    Item(kCmdFileClose, M::kFile, "&Close", Project(C::kNone, kWaitsForEdit), A::kManager),
    Full(kCmdFileSave, M::kFile, "&Save", Ctrl('S'), kNoKey, 0, 2, false, "save", Project(C::kNone, kWaitsForEdit), A::kManager),
    Item(kCmdFileSaveAs, M::kFile, "Save &As...", Project(C::kNone, kWaitsForEdit), A::kManager),
    Item(kCmdSaveInput, M::kFile, "Save &Input...", Project(), A::kSaveInput),
    Full(kCmdExportFit, M::kFileExport, "Export &Fit", kNoKey, kNoKey, 3, 1, false, "export-fit", Project(C::kEstimatesEstablished),
         A::kExportFit),
    Item(kCmdExportEmpirical, M::kFileExport, "Export &Empirical", Project(), A::kExportEmpirical),
    Full(kCmdFilePrint, M::kFile, "&Print...", Ctrl('P'), kNoKey, 0, 8, true, "print", Project(), A::kPrint,
         K::kOther, true),
    Item(kCmdFilePrintPreview, M::kFile, "Print Pre&view", Project(), A::kPrintPreview),
    Item(kCmdFilePrintSetup, M::kFile, "Print Set&up...", kOn, A::kApplication),
    Item(kCmdPrintStyle, M::kFile, "Print St&yle...", kApp, A::kApplication),
    Item(kCmdDefaultDirectory, M::kFile, "&Default Directory", kApp, A::kApplication),
    // The recent-file list (the main window places its entries); its first
    // entry stands for all.
    Item(kCmdRecentFile, M::kFile, "Recent File", kApp, A::kApplication),
    Item(kCmdExit, M::kFile, "E&xit", kOn, A::kFrame, K::kOther, true),
    // Edit: the active window's commands
    Full(kCmdEditCut, M::kEdit, "Cu&t", Ctrl('X'), Chord(kKeyShift, Key::kDelete), 0, 4, true, "cut", kWindow,
         A::kView),
    Full(kCmdEditCopy, M::kEdit, "&Copy", Ctrl('C'), Chord(kKeyCtrl, Key::kInsert), 0, 5, false, "copy", kWindow,
         A::kView),
    Full(kCmdEditPaste, M::kEdit, "&Paste", Ctrl('V'), Chord(kKeyShift, Key::kInsert), 0, 6, false, "paste",
         kWindow, A::kView),
    // Insert and Delete name the data table's own keys, which the table
    // handles itself (they are in no accelerator table).
    Item(kCmdEditInsert, M::kEdit, "Insert\tIns", kWindow, A::kView, K::kOther, true, true),
    Item(kCmdEditDelete, M::kEdit, "Delete\tDel", kWindow, A::kView),
    Item(kCmdEditClear, M::kEdit, "C&lear", kWindow, A::kView, K::kOther, true),
    // Input
    Item(kCmdInputData, M::kInput, "&Input Data", Project(C::kNone, kWaitsForCalculation), A::kOpenWindow, K::kDataTable),
    Full(kCmdInputGraph, M::kInput, "Input G&raph", kNoKey, kNoKey, 1, 2, false, "input-graph", Project(),
         A::kOpenWindow, K::kInputGraph),
    Full(kCmdInputOptions, M::kInput, "O&ptions...", kNoKey, kNoKey, 1, 0, false, "input-options", Project(),
         A::kInputCommand, K::kOther, true),
    Full(kCmdInputGenerate, M::kInput, "&Generate...", kNoKey, kNoKey, 1, 1, false, "generate", Project(C::kNone, kWaitsForEdit | kWaitsForCalculation),
         A::kInputCommand, K::kOther, true),
    Item(kCmdInputRepopulate, M::kInput, "R&epopulate...", Project(C::kWholeNumbersInRange), A::kInputCommand),
    Item(kCmdInputFilter, M::kInput, "&Filter...", Project(), A::kInputCommand),
    Item(kCmdInputOperate, M::kInput, "&Operate...", Project(), A::kInputCommand),
    Item(kCmdInputTransform, M::kInput, "&Transform...", Project(), A::kInputCommand),
    // Statistics
    Item(kCmdDescriptive, M::kStatistics, "&Descriptive", Project(), A::kOpenWindow, K::kStats),
    Item(kCmdBinnedData, M::kStatistics, "&Binned Data", Project(), A::kOpenWindow, K::kBinned),
    Item(kCmdScatterPlot, M::kIndependence, "&Scatter Plot", Project(), A::kOpenWindow, K::kScatter),
    Item(kCmdAutocorrelation, M::kIndependence, "&Autocorrelation", Project(), A::kOpenWindow,
         K::kCorrelation),
    Item(kCmdRunsTest, M::kIndependence, "&Runs Test", Project(), A::kOpenWindow, K::kRuns),
    // Fit
    Full(kCmdFitSetup, M::kFit, "&Setup...", kNoKey, kNoKey, 2, 0, false, "fit-setup", Project(), A::kFitSetup),
    Item(kCmdMomentEstimates, M::kFit, "M&oment Estimates", Project(C::kMomentEstimates), A::kOpenWindow, K::kMoments),
    Item(kCmdMaximumLikelihood, M::kFit, "&Maximum Likelihood", Project(C::kLikelihoodEstimates), A::kOpenWindow, K::kMle),
    Full(kCmdGoodnessOfFit, M::kFit, "&Goodness of Fit", kNoKey, kNoKey, 2, 1, false, "goodness-of-fit", Project(C::kBothEstimates),
         A::kOpenWindow, K::kGof),
    Full(kCmdRankwise, M::kFit, "&Rankwise...", kNoKey, kNoKey, 3, 0, false, "rankwise", Project(),
         A::kRankwise),
    Full(kCmdResultDensity, M::kResultGraphs, "D&ensity", kNoKey, kNoKey, 2, 2, false, "density", Project(C::kChosen),
         A::kOpenWindow, K::kDensity),
    Item(kCmdResultDistribution, M::kResultGraphs, "D&istribution", Project(C::kChosen), A::kOpenWindow, K::kDistribution),
    Item(kCmdResultDifference, M::kResultGraphs, "&Difference", Project(C::kChosen), A::kOpenWindow, K::kDifference),
    Item(kCmdQQPlot, M::kResultGraphs, "&QQ Plot", Project(C::kContinuousChosen), A::kOpenWindow, K::kQQ),
    Item(kCmdPPPlot, M::kResultGraphs, "&PP Plot", Project(C::kChosen), A::kOpenWindow, K::kPP),
    Item(kCmdBoxPlot, M::kResultGraphs, "&Box Plot", Project(C::kChosen), A::kOpenWindow, K::kBoxPlot),
    // Graphics: the active graph window's
    Item(kCmdGraphicsStyle, M::kGraphics, "Graphics &Style...", kWindow, A::kView),
    Item(kCmdGraphicsCopy, M::kGraphics, "&Copy", kWindow, A::kView),
    Item(kCmdGraphicsSaveAs, M::kGraphics, "Save &As...", kWindow, A::kView),
    // Utilities
    Full(kCmdDistributionViewer, M::kUtilities, "Distribution &Viewer", kNoKey, kNoKey, 4, 0, false, "distribution-viewer",
         kApp, A::kApplication),
    Item(kCmdDistributionPercentiles, M::kUtilities, "Distribution &Percentiles", kApp,
         A::kApplication),
    Item(kCmdReplications, M::kUtilities, "&Replications", kApp, A::kApplication),
    Item(kCmdGenerateVariates, M::kUtilities, "&Generate Variates File", kApp, A::kApplication),
    // View
    Item(kCmdViewToolbar, M::kView, "&Toolbar", kOn, A::kFrame, K::kOther, false, true),
    Item(kCmdViewStatusBar, M::kView, "&Status Bar", kOn, A::kFrame, K::kOther, false, true),
    // Help
    Full(kCmdHelpTopics, M::kHelp, "&Help Topics", kNoKey, kNoKey, 5, 0, false, "help", kOn,
         A::kApplication),
    Item(kCmdAbout, M::kHelp, "&About Orvanta...", kApp, A::kApplication),
    // Keys only
    Full(kCmdHelp, M::kNone, "Help", Chord(0, Key::kF1), kNoKey, -1, 0, false, "", kOn, A::kApplication),
    Full(kCmdContextHelp, M::kNone, "Help on the active window", Chord(kKeyShift, Key::kF1), kNoKey, -1, 0,
         false, "", kOn, A::kApplication),
    Full(kCmdNextPane, M::kNone, "Next Window", Chord(0, Key::kF6), kNoKey, -1, 0, false, "", kOn,
         A::kFrame),
    Full(kCmdPreviousPane, M::kNone, "Previous Window", Chord(kKeyShift, Key::kF6), kNoKey, -1, 0, false, "",
         kOn, A::kFrame),
};

std::string StringPart(unsigned id, bool tooltip) {
  const std::string text = ProgramString(id);
  const std::size_t feed = text.find('\n');
  if (tooltip) return feed == std::string::npos ? std::string() : text.substr(feed + 1);
  return text.substr(0, feed);
}

}  // namespace

std::span<const CommandRow> CommandRows() { return kRows; }

const CommandRow* FindCommand(unsigned id) {
  const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [id](const CommandRow& r) { return r.id == id; });
  return row == std::end(kRows) ? nullptr : row;
}

std::string CommandPrompt(unsigned id) { return StringPart(id, false); }

std::string CommandTooltip(unsigned id) { return StringPart(id, true); }

std::string ChordText(const CommandChord& chord) {
  std::string text;
  if (chord.modifiers & kKeyCtrl) text += "Ctrl+";
  if (chord.modifiers & kKeyAlt) text += "Alt+";
  if (chord.modifiers & kKeyShift) text += "Shift+";
  switch (chord.key) {
    case Key::kNone: return "";
    case Key::kLetter: return text + chord.letter;
    case Key::kInsert: return text + "Insert";
    case Key::kDelete: return text + "Delete";
    case Key::kBackspace: return text + "Backspace";
    case Key::kF1: return text + "F1";
    case Key::kF6: return text + "F6";
  }
  return text;
}

std::string MenuLine(const CommandRow& row) {
  std::string line = row.menuText;
  if (row.keys[0].key != Key::kNone) line += "\t" + ChordText(row.keys[0]);
  return line;
}

const char* MenuTitle(CommandMenu menu) {
  switch (menu) {
    case M::kNone: return "";
    case M::kFile: return "&File";
    case M::kFileExport: return "&Export";
    case M::kEdit: return "&Edit";
    case M::kInput: return "&Input";
    case M::kStatistics: return "&Statistics";
    case M::kIndependence: return "&Independence";
    case M::kFit: return "Fi&t";
    case M::kResultGraphs: return "Result Gra&phs";
    case M::kGraphics: return "&Graphics";
    case M::kUtilities: return "&Utilities";
    case M::kView: return "&View";
    case M::kHelp: return "&Help";
  }
  return "";
}
