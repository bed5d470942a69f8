/*
 * Answers every question about a command's menu, keys and button from one constant table, and
 * about its prompt and tooltip from the program string of its number. A caller either walks the
 * whole table through the span or looks up one row by number, then hands that row, or a chord or
 * menu name taken from it, to the text functions to get what the user sees.
 * ApplicationCommandEnabled takes the second path: it finds the row and reads its rule and wait
 * bits. The table is built at compile time and never changes, so row pointers stay valid and the
 * lookups need no set-up call.
 */
#include "app/kit/commandtable.h"

#include <algorithm>

#include "app/resources/strings.h"
#include "app/kit/commands.h"

namespace {

using A = CommandAction;
using K = WindowKind;
using M = CommandMenu;
using R = CommandRule;
using C = CommandCondition;
using Key = CommandKey;

// The letter has to be upper case: ChordText prints it as given, and the chord's comparison
// includes it, so Ctrl('n') would read "Ctrl+n" and differ from Ctrl('N').
constexpr CommandChord Ctrl(char letter) { return {kKeyCtrl, Key::kLetter, letter}; }
// For the named keys, with or without modifiers: Chord(0, Key::kF1) is plain F1. The letter stays
// 0, so a letter key has to go through Ctrl or set the letter itself; otherwise ChordText would
// append a zero character.
constexpr CommandChord Chord(unsigned modifiers, Key key) { return {modifiers, key, 0}; }

// Designated initialisers have to follow the member order of CommandRow, and a member left out
// keeps its default. Row order sets the order within a menu, while toolPlace sets the order on a
// toolbar: Export Fit stands above Rankwise here, yet on toolbar 3 it has place 1 and Rankwise
// place 0. Places may leave gaps, as toolbar 0 does at 3 and 7. The wait bits combine: Generate's
// edit and calculation bits make 1 + 4 = 5, so it leaves out the test for 10 values that
// kCommonRule (7) includes, and Input Data waits for the calculation alone.
constexpr CommandRow kRows[] = {
    // File
    {.id = kCmdFileNew, .menu = M::kFile, .menuText = "&New", .keys = {Ctrl('N')}, .toolbar = 0,
     .toolPlace = 0, .toolPicture = "new", .rule = R::kApplication, .waits = kWaitsForEdit,
     .action = A::kApplication},
    {.id = kCmdFileOpen, .menu = M::kFile, .menuText = "&Open...", .keys = {Ctrl('O')}, .toolbar = 0,
     .toolPlace = 1, .toolPicture = "open", .rule = R::kApplication, .waits = kWaitsForEdit,
     .action = A::kApplication},
    {.id = kCmdFileClose, .menu = M::kFile, .menuText = "&Close", .rule = R::kProject, .waits = kWaitsForEdit,
     .action = A::kManager},
    {.id = kCmdFileSave, .menu = M::kFile, .menuText = "&Save", .keys = {Ctrl('S')}, .toolbar = 0,
     .toolPlace = 2, .toolPicture = "save", .rule = R::kProject, .waits = kWaitsForEdit,
     .action = A::kManager},
    {.id = kCmdFileSaveAs, .menu = M::kFile, .menuText = "Save &As...", .rule = R::kProject,
     .waits = kWaitsForEdit, .action = A::kManager},
    {.id = kCmdSaveInput, .menu = M::kFile, .menuText = "Save &Input...", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kSaveInput},
    {.id = kCmdExportFit, .menu = M::kFileExport, .menuText = "Export &Fit", .toolbar = 3, .toolPlace = 1,
     .toolPicture = "export-fit", .rule = R::kProject, .waits = kCommonRule,
     .condition = C::kEstimatesEstablished, .action = A::kExportFit},
    {.id = kCmdExportEmpirical, .menu = M::kFileExport, .menuText = "Export &Empirical", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kExportEmpirical},
    {.id = kCmdFilePrint, .menu = M::kFile, .menuText = "&Print...", .separatorBefore = true,
     .keys = {Ctrl('P')}, .toolbar = 0, .toolPlace = 8, .toolSeparatorBefore = true,
     .toolPicture = "print", .rule = R::kProject, .waits = kCommonRule, .action = A::kPrint},
    {.id = kCmdFilePrintPreview, .menu = M::kFile, .menuText = "Print Pre&view", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kPrintPreview},
    {.id = kCmdFilePrintSetup, .menu = M::kFile, .menuText = "Print Set&up...", .rule = R::kAlways,
     .action = A::kApplication},
    {.id = kCmdPrintStyle, .menu = M::kFile, .menuText = "Print St&yle...", .rule = R::kApplication,
     .waits = kWaitsForEdit, .action = A::kApplication},
    {.id = kCmdDefaultDirectory, .menu = M::kFile, .menuText = "&Default Directory", .rule = R::kApplication,
     .waits = kWaitsForEdit, .action = A::kApplication},
    // The recent-file list (the main window places its entries); its first
    // entry stands for all.
    {.id = kCmdRecentFile, .menu = M::kFile, .menuText = "Recent File", .rule = R::kApplication,
     .waits = kWaitsForEdit, .action = A::kApplication},
    {.id = kCmdExit, .menu = M::kFile, .menuText = "E&xit", .separatorBefore = true, .rule = R::kAlways,
     .action = A::kFrame},
    // Edit: the active window's commands
    {.id = kCmdEditCut, .menu = M::kEdit, .menuText = "Cu&t",
     .keys = {Ctrl('X'), Chord(kKeyShift, Key::kDelete)}, .toolbar = 0, .toolPlace = 4,
     .toolSeparatorBefore = true, .toolPicture = "cut", .rule = R::kView, .action = A::kView},
    {.id = kCmdEditCopy, .menu = M::kEdit, .menuText = "&Copy",
     .keys = {Ctrl('C'), Chord(kKeyCtrl, Key::kInsert)}, .toolbar = 0, .toolPlace = 5,
     .toolPicture = "copy", .rule = R::kView, .action = A::kView},
    {.id = kCmdEditPaste, .menu = M::kEdit, .menuText = "&Paste",
     .keys = {Ctrl('V'), Chord(kKeyShift, Key::kInsert)}, .toolbar = 0, .toolPlace = 6,
     .toolPicture = "paste", .rule = R::kView, .action = A::kView},
    // Insert and Delete name the data table's own keys, which the table
    // handles itself (they are in no accelerator table).
    {.id = kCmdEditInsert, .menu = M::kEdit, .menuText = "Insert\tIns", .separatorBefore = true,
     .checkItem = true, .rule = R::kView, .action = A::kView},
    {.id = kCmdEditDelete, .menu = M::kEdit, .menuText = "Delete\tDel", .rule = R::kView, .action = A::kView},
    {.id = kCmdEditClear, .menu = M::kEdit, .menuText = "C&lear", .separatorBefore = true, .rule = R::kView,
     .action = A::kView},
    // Input
    {.id = kCmdInputData, .menu = M::kInput, .menuText = "&Input Data", .rule = R::kProject,
     .waits = kWaitsForCalculation, .action = A::kOpenWindow, .window = K::kDataTable},
    {.id = kCmdInputGraph, .menu = M::kInput, .menuText = "Input G&raph", .toolbar = 1, .toolPlace = 2,
     .toolPicture = "input-graph", .rule = R::kProject, .waits = kCommonRule, .action = A::kOpenWindow,
     .window = K::kInputGraph},
    {.id = kCmdInputOptions, .menu = M::kInput, .menuText = "O&ptions...", .separatorBefore = true,
     .toolbar = 1, .toolPlace = 0, .toolPicture = "input-options", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kInputCommand},
    {.id = kCmdInputGenerate, .menu = M::kInput, .menuText = "&Generate...", .separatorBefore = true,
     .toolbar = 1, .toolPlace = 1, .toolPicture = "generate", .rule = R::kProject,
     .waits = kWaitsForEdit | kWaitsForCalculation, .action = A::kInputCommand},
    {.id = kCmdInputRepopulate, .menu = M::kInput, .menuText = "R&epopulate...", .rule = R::kProject,
     .waits = kCommonRule, .condition = C::kWholeNumbersInRange, .action = A::kInputCommand},
    {.id = kCmdInputFilter, .menu = M::kInput, .menuText = "&Filter...", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kInputCommand},
    {.id = kCmdInputOperate, .menu = M::kInput, .menuText = "&Operate...", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kInputCommand},
    {.id = kCmdInputTransform, .menu = M::kInput, .menuText = "&Transform...", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kInputCommand},
    // Statistics
    {.id = kCmdDescriptive, .menu = M::kStatistics, .menuText = "&Descriptive", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kOpenWindow, .window = K::kStats},
    {.id = kCmdBinnedData, .menu = M::kStatistics, .menuText = "&Binned Data", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kOpenWindow, .window = K::kBinned},
    {.id = kCmdScatterPlot, .menu = M::kIndependence, .menuText = "&Scatter Plot", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kOpenWindow, .window = K::kScatter},
    {.id = kCmdAutocorrelation, .menu = M::kIndependence, .menuText = "&Autocorrelation", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kOpenWindow, .window = K::kCorrelation},
    {.id = kCmdRunsTest, .menu = M::kIndependence, .menuText = "&Runs Test", .rule = R::kProject,
     .waits = kCommonRule, .action = A::kOpenWindow, .window = K::kRuns},
    // Fit
    {.id = kCmdFitSetup, .menu = M::kFit, .menuText = "&Setup...", .toolbar = 2, .toolPlace = 0,
     .toolPicture = "fit-setup", .rule = R::kProject, .waits = kCommonRule, .action = A::kFitSetup},
    {.id = kCmdMomentEstimates, .menu = M::kFit, .menuText = "M&oment Estimates", .rule = R::kProject,
     .waits = kCommonRule, .condition = C::kMomentEstimates, .action = A::kOpenWindow,
     .window = K::kMoments},
    {.id = kCmdMaximumLikelihood, .menu = M::kFit, .menuText = "&Maximum Likelihood", .rule = R::kProject,
     .waits = kCommonRule, .condition = C::kLikelihoodEstimates, .action = A::kOpenWindow,
     .window = K::kMle},
    {.id = kCmdGoodnessOfFit, .menu = M::kFit, .menuText = "&Goodness of Fit", .toolbar = 2, .toolPlace = 1,
     .toolPicture = "goodness-of-fit", .rule = R::kProject, .waits = kCommonRule,
     .condition = C::kBothEstimates, .action = A::kOpenWindow, .window = K::kGof},
    {.id = kCmdRankwise, .menu = M::kFit, .menuText = "&Rankwise...", .toolbar = 3, .toolPlace = 0,
     .toolPicture = "rankwise", .rule = R::kProject, .waits = kCommonRule, .action = A::kRankwise},
    {.id = kCmdResultDensity, .menu = M::kResultGraphs, .menuText = "D&ensity", .toolbar = 2, .toolPlace = 2,
     .toolPicture = "density", .rule = R::kProject, .waits = kCommonRule, .condition = C::kChosen,
     .action = A::kOpenWindow, .window = K::kDensity},
    {.id = kCmdResultDistribution, .menu = M::kResultGraphs, .menuText = "D&istribution", .rule = R::kProject,
     .waits = kCommonRule, .condition = C::kChosen, .action = A::kOpenWindow, .window = K::kDistribution},
    {.id = kCmdResultDifference, .menu = M::kResultGraphs, .menuText = "&Difference", .rule = R::kProject,
     .waits = kCommonRule, .condition = C::kChosen, .action = A::kOpenWindow, .window = K::kDifference},
    {.id = kCmdQQPlot, .menu = M::kResultGraphs, .menuText = "&QQ Plot", .rule = R::kProject,
     .waits = kCommonRule, .condition = C::kContinuousChosen, .action = A::kOpenWindow, .window = K::kQQ},
    {.id = kCmdPPPlot, .menu = M::kResultGraphs, .menuText = "&PP Plot", .rule = R::kProject,
     .waits = kCommonRule, .condition = C::kChosen, .action = A::kOpenWindow, .window = K::kPP},
    {.id = kCmdBoxPlot, .menu = M::kResultGraphs, .menuText = "&Box Plot", .rule = R::kProject,
     .waits = kCommonRule, .condition = C::kChosen, .action = A::kOpenWindow, .window = K::kBoxPlot},
    // Graphics: the active graph window's
    {.id = kCmdGraphicsStyle, .menu = M::kGraphics, .menuText = "Graphics &Style...", .rule = R::kView,
     .action = A::kView},
    {.id = kCmdGraphicsCopy, .menu = M::kGraphics, .menuText = "&Copy", .rule = R::kView, .action = A::kView},
    {.id = kCmdGraphicsSaveAs, .menu = M::kGraphics, .menuText = "Save &As...", .rule = R::kView,
     .action = A::kView},
    // Utilities
    {.id = kCmdDistributionViewer, .menu = M::kUtilities, .menuText = "Distribution &Viewer", .toolbar = 4,
     .toolPlace = 0, .toolPicture = "distribution-viewer", .rule = R::kApplication, .waits = kWaitsForEdit,
     .action = A::kApplication},
    {.id = kCmdDistributionPercentiles, .menu = M::kUtilities, .menuText = "Distribution &Percentiles",
     .rule = R::kApplication, .waits = kWaitsForEdit, .action = A::kApplication},
    {.id = kCmdReplications, .menu = M::kUtilities, .menuText = "&Replications", .rule = R::kApplication,
     .waits = kWaitsForEdit, .action = A::kApplication},
    {.id = kCmdGenerateVariates, .menu = M::kUtilities, .menuText = "&Generate Variates File",
     .rule = R::kApplication, .waits = kWaitsForEdit, .action = A::kApplication},
    // View
    {.id = kCmdViewToolbar, .menu = M::kView, .menuText = "&Toolbar", .checkItem = true, .rule = R::kAlways,
     .action = A::kFrame},
    {.id = kCmdViewStatusBar, .menu = M::kView, .menuText = "&Status Bar", .checkItem = true,
     .rule = R::kAlways, .action = A::kFrame},
    // Help
    {.id = kCmdHelpTopics, .menu = M::kHelp, .menuText = "&Help Topics", .toolbar = 5, .toolPlace = 0,
     .toolPicture = "help", .rule = R::kAlways, .action = A::kApplication},
    {.id = kCmdAbout, .menu = M::kHelp, .menuText = "&About Orvanta...", .rule = R::kApplication,
     .waits = kWaitsForEdit, .action = A::kApplication},
    // Keys only
    {.id = kCmdHelp, .menu = M::kNone, .menuText = "Help", .keys = {Chord(0, Key::kF1)}, .rule = R::kAlways,
     .action = A::kApplication},
    {.id = kCmdContextHelp, .menu = M::kNone, .menuText = "Help on the active window",
     .keys = {Chord(kKeyShift, Key::kF1)}, .rule = R::kAlways, .action = A::kApplication},
    {.id = kCmdNextPane, .menu = M::kNone, .menuText = "Next Window", .keys = {Chord(0, Key::kF6)},
     .rule = R::kAlways, .action = A::kFrame},
    {.id = kCmdPreviousPane, .menu = M::kNone, .menuText = "Previous Window",
     .keys = {Chord(kKeyShift, Key::kF6)}, .rule = R::kAlways, .action = A::kFrame},

};

// Both halves of a command's program string come from here, so prompt and tooltip split at the
// same place. With "Open a file\nOpen" the feed is at index 11: the prompt is characters 0 to 10,
// "Open a file", and the tooltip starts at 12, "Open".
std::string StringPart(unsigned id, bool tooltip) {
  const std::string text = ProgramString(id);
  // Only the first line feed divides the string; a later one would stay inside the tooltip.
  const std::size_t feed = text.find('\n');
  // The missing feed has to be tested first, because npos + 1 wraps to 0 and substr would then
  // return the whole prompt as the tooltip. A feed at the very end is fine: substr at the string's
  // length gives an empty text.
  if (tooltip) return feed == std::string::npos ? std::string() : text.substr(feed + 1);
  // Without a feed the count is npos, which substr takes as "to the end", so the whole string is
  // the prompt.
  return text.substr(0, feed);
}

}  // namespace

// The span refers to the static table itself, not to a copy, so it and pointers into it can be
// kept for as long as the program runs.
std::span<const CommandRow> CommandRows() { return kRows; }

// Searches from the top and stops at the first match, so a second row with the same number would
// never be found. Numbers need not be sorted, which leaves the rows free to follow menu order.
const CommandRow* FindCommand(unsigned id) {
  const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [id](const CommandRow& r) { return r.id == id; });
  // Callers have to test for null: kCmdRecentFile (57616) has a row, but 57617, the next
  // recent-file entry, has none. ApplicationCommandEnabled treats such a number as enabled.
  return row == std::end(kRows) ? nullptr : row;
}

// Goes straight to the program string without looking for a row, so a number that is not in the
// table is passed on as well.
std::string CommandPrompt(unsigned id) { return StringPart(id, false); }

// Empty when the string has no line feed, even if the command has a prompt; the prompt is not used
// in its place.
std::string CommandTooltip(unsigned id) { return StringPart(id, true); }

// Builds the modifier names first and then adds the key. The names come in the fixed order Ctrl,
// Alt, Shift, whatever the bit values: modifiers 3 (kKeyCtrl | kKeyShift) with the letter S give
// "Ctrl+Shift+S". The names are spelled out here only, so a new CommandKey needs its own case.
std::string ChordText(const CommandChord& chord) {
  std::string text;
  if (chord.modifiers & kKeyCtrl) text += "Ctrl+";
  if (chord.modifiers & kKeyAlt) text += "Alt+";
  if (chord.modifiers & kKeyShift) text += "Shift+";
  switch (chord.key) {
    // An unused key slot gives an empty text, and modifiers already collected are dropped, so a
    // lone "Ctrl+" is never returned.
    case Key::kNone: return "";
    case Key::kLetter: return text + chord.letter;
    case Key::kInsert: return text + "Insert";
    case Key::kDelete: return text + "Delete";
    case Key::kBackspace: return text + "Backspace";
    case Key::kF1: return text + "F1";
    case Key::kF6: return text + "F6";
  }
  // Reached only by a value outside the enumerators, since each of them returns above. Leaving out
  // a default label lets compilers warn when a new key has no case.
  return text;
}

// New gives "&New\tCtrl+N", and Cut gives "Cu&t\tCtrl+X" although Shift+Delete works too, because
// only the first chord is shown. The chord a menu should show therefore has to come first in the
// row's keys.
std::string MenuLine(const CommandRow& row) {
  std::string line = row.menuText;
  // A row without keys returns its text unchanged. Insert and Delete rely on this: their texts
  // already contain a tab and a key name, and giving those rows a chord would add a second tab.
  if (row.keys[0].key != Key::kNone) line += "\t" + ChordText(row.keys[0]);
  return line;
}

// Returns string literals, which the caller must not free. Mnemonic letters need to differ only
// among titles shown side by side: Fit uses T because File has F, while Export and Independence
// repeat the letters of Edit and Input.
const char* MenuTitle(CommandMenu menu) {
  switch (menu) {
    // Commands reached only by keys belong to no menu, so there is no title to show.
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
  // Only a value outside the enumerators gets here; it gives the same empty title as kNone.
  return "";
}
