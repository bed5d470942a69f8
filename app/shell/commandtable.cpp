/*
 * Keeps the program's commands in one constant table, with menu lines, toolbar buttons and
 * key-only commands as rows of the same type, and looks things up in it. CommandRows hands out the
 * whole table and FindCommand one row by id, while ChordText, MenuLine and MenuTitle turn a row's
 * keys and menu into display text. Prompts and tooltips are not in the rows: they come from the
 * program's strings under the same id. Nothing here runs a command; a row just names the rule,
 * action and window its user goes by. The table never changes, so the functions can be called in
 * any order.
 */
#include "app/shell/commandtable.h"

#include <algorithm>

#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "app/shell/commands.h"

namespace {

using A = CommandAction;
using K = WindowKind;
using M = CommandMenu;
using R = CommandRule;
using Key = CommandKey;

constexpr CommandChord kNoKey{};
// Give the letter in upper case: ChordText shows it as stored, so 'S' reads "Ctrl+S".
constexpr CommandChord Ctrl(char letter) { return {kKeyCtrl, Key::kLetter, letter}; }
// For named keys only. The letter stays 0, which ChordText would append to the text if the key
// were kLetter.
constexpr CommandChord Chord(unsigned modifiers, Key key) { return {modifiers, key, 0}; }

// A menu command without keys or button.
constexpr CommandRow Item(unsigned id, M menu, const char* text, R rule, A action, K window = K::kOther,
                          bool separatorBefore = false) {
  // Toolbar -1 stands for no button; the place 0 after it then means nothing. The fifth value is
  // fixed at false here and in Full, so the three rows that need it true (Insert, Toolbar, Status
  // Bar) are spelled out in braces.
  return {id, menu, text, separatorBefore, false, {kNoKey, kNoKey}, -1, 0, false, "", rule, action, window};
}
// A command with keys and perhaps a button.
constexpr CommandRow Full(unsigned id, M menu, const char* text, CommandChord first, CommandChord second,
                          int toolbar, int place, bool toolSeparator, const char* letter, R rule, A action,
                          K window = K::kOther, bool separatorBefore = false) {
  // A row with keys but no button passes -1 and 0 for toolbar and place, as the F1 and F6 rows do.
  return {id,      menu, text,    separatorBefore, false, {first, second}, toolbar, place, toolSeparator,
          letter,  rule, action, window};
}

// Ids must be unique, since FindCommand stops at the first match and a second row would never be
// found. Rows with kOpenWindow must name their window; the others leave it at kOther. Button order
// comes from the place, not the row order: on toolbar 1, Options (place 0) is listed after Input
// Graph (place 2). On toolbar 0, places 3 and 7 are left free just before Cut and Print, the two
// rows that ask for a toolbar separator.
constexpr CommandRow kRows[] = {
    // File
    Full(kCmdFileNew, M::kFile, "&New", Ctrl('N'), kNoKey, 0, 0, false, "N", R::kApplication, A::kApplication),
    Full(kCmdFileOpen, M::kFile, "&Open...", Ctrl('O'), kNoKey, 0, 1, false, "O", R::kApplication,
         A::kApplication),
    Item(kCmdFileClose, M::kFile, "&Close", R::kProject, A::kManager),
    Full(kCmdFileSave, M::kFile, "&Save", Ctrl('S'), kNoKey, 0, 2, false, "S", R::kProject, A::kManager),
    Item(kCmdFileSaveAs, M::kFile, "Save &As...", R::kProject, A::kManager),
    Item(kDocCmdSaveInput, M::kFile, "Save &Input...", R::kProject, A::kSaveInput),
    Full(kDocCmdExportFit, M::kFileExport, "Export &Fit", kNoKey, kNoKey, 3, 1, false, "Exp", R::kProject,
         A::kExportFit),
    Item(kDocCmdExportEmpirical, M::kFileExport, "Export &Empirical", R::kProject, A::kExportEmpirical),
    Full(kCmdFilePrint, M::kFile, "&Print...", Ctrl('P'), kNoKey, 0, 8, true, "P", R::kProject, A::kPrint,
         K::kOther, true),
    Item(kCmdFilePrintPreview, M::kFile, "Print Pre&view", R::kProject, A::kPrintPreview),
    Item(kCmdFilePrintSetup, M::kFile, "Print Set&up...", R::kAlways, A::kApplication),
    Item(kCmdPrintStyle, M::kFile, "Print St&yle...", R::kApplication, A::kApplication),
    Item(kCmdDefaultDirectory, M::kFile, "&Default Directory", R::kApplication, A::kApplication),
    Item(kCmdExit, M::kFile, "E&xit", R::kAlways, A::kFrame, K::kOther, true),
    // The recent-file list follows Exit; its first entry stands for all.
    Item(kCmdRecentFile, M::kFile, "Recent File", R::kApplication, A::kApplication),
    // Edit: the active window's commands
    Full(kCmdEditCut, M::kEdit, "Cu&t", Ctrl('X'), Chord(kKeyShift, Key::kDelete), 0, 4, true, "X", R::kView,
         A::kView),
    Full(kCmdEditCopy, M::kEdit, "&Copy", Ctrl('C'), Chord(kKeyCtrl, Key::kInsert), 0, 5, false, "C", R::kView,
         A::kView),
    Full(kCmdEditPaste, M::kEdit, "&Paste", Ctrl('V'), Chord(kKeyShift, Key::kInsert), 0, 6, false, "V",
         R::kView, A::kView),
    {kCmdEditInsert, M::kEdit, "Insert", true, true, {kNoKey, kNoKey}, -1, 0, false, "", R::kView, A::kView,
     K::kOther},
    Item(kCmdEditDelete, M::kEdit, "Delete", R::kView, A::kView),
    Item(kCmdEditClear, M::kEdit, "C&lear", R::kView, A::kView, K::kOther, true),
    // Input
    Item(kDocCmdInputData, M::kInput, "&Input Data", R::kProject, A::kOpenWindow, K::kDataTable),
    Full(kDocCmdInputGraph, M::kInput, "Input G&raph", kNoKey, kNoKey, 1, 2, false, "IG", R::kProject,
         A::kOpenWindow, K::kInputGraph),
    Full(kDocCmdInputOptions, M::kInput, "O&ptions...", kNoKey, kNoKey, 1, 0, false, "IO", R::kProject,
         A::kInputCommand, K::kOther, true),
    Full(kDocCmdInputGenerate, M::kInput, "&Generate...", kNoKey, kNoKey, 1, 1, false, "G", R::kProject,
         A::kInputCommand, K::kOther, true),
    Item(kDocCmdInputRepopulate, M::kInput, "R&epopulate...", R::kProject, A::kInputCommand),
    Item(kDocCmdInputFilter, M::kInput, "&Filter...", R::kProject, A::kInputCommand),
    Item(kDocCmdInputOperate, M::kInput, "&Operate...", R::kProject, A::kInputCommand),
    Item(kDocCmdInputTransform, M::kInput, "&Transform...", R::kProject, A::kInputCommand),
    // Statistics
    Item(kDocCmdDescriptive, M::kStatistics, "&Descriptive", R::kProject, A::kOpenWindow, K::kStats),
    Item(kDocCmdBinnedData, M::kStatistics, "&Binned Data", R::kProject, A::kOpenWindow, K::kBinned),
    Item(kDocCmdScatterPlot, M::kIndependence, "&Scatter Plot", R::kProject, A::kOpenWindow, K::kScatter),
    Item(kDocCmdAutocorrelation, M::kIndependence, "&Autocorrelation", R::kProject, A::kOpenWindow,
         K::kCorrelation),
    Item(kDocCmdRunsTest, M::kIndependence, "&Runs Test", R::kProject, A::kOpenWindow, K::kRuns),
    // Fit
    Full(kDocCmdFitSetup, M::kFit, "&Setup...", kNoKey, kNoKey, 2, 0, false, "FS", R::kProject, A::kFitSetup),
    Item(kDocCmdMomentEstimates, M::kFit, "M&oment Estimates", R::kProject, A::kOpenWindow, K::kMoments),
    Item(kDocCmdMaximumLikelihood, M::kFit, "&Maximum Likelihood", R::kProject, A::kOpenWindow, K::kMle),
    Full(kDocCmdGoodnessOfFit, M::kFit, "&Goodness of Fit", kNoKey, kNoKey, 2, 1, false, "GF", R::kProject,
         A::kOpenWindow, K::kGof),
    Full(kDocCmdRankwise, M::kFit, "&Rankwise...", kNoKey, kNoKey, 3, 0, false, "Rank", R::kProject,
         A::kRankwise),
    Full(kDocCmdDensity, M::kResultGraphs, "D&ensity", kNoKey, kNoKey, 2, 2, false, "D", R::kProject,
         A::kOpenWindow, K::kDensity),
    Item(kDocCmdDistribution, M::kResultGraphs, "D&istribution", R::kProject, A::kOpenWindow, K::kDistribution),
    Item(kDocCmdDifference, M::kResultGraphs, "&Difference", R::kProject, A::kOpenWindow, K::kDifference),
    Item(kDocCmdQQPlot, M::kResultGraphs, "&QQ Plot", R::kProject, A::kOpenWindow, K::kQQ),
    Item(kDocCmdPPPlot, M::kResultGraphs, "&PP Plot", R::kProject, A::kOpenWindow, K::kPP),
    Item(kDocCmdBoxPlot, M::kResultGraphs, "&Box Plot", R::kProject, A::kOpenWindow, K::kBoxPlot),
    // Graphics: the active graph window's
    Item(kCmdGraphicsStyle, M::kGraphics, "Graphics &Style...", R::kView, A::kView),
    Item(kCmdGraphicsCopy, M::kGraphics, "&Copy", R::kView, A::kView),
    Item(kCmdGraphicsSaveAs, M::kGraphics, "Save &As...", R::kView, A::kView),
    // Utilities
    Full(kCmdDistributionViewer, M::kUtilities, "Distribution &Viewer", kNoKey, kNoKey, 4, 0, false, "DV",
         R::kApplication, A::kApplication),
    Item(kCmdDistributionPercentiles, M::kUtilities, "Distribution &Percentiles", R::kApplication,
         A::kApplication),
    Item(kCmdReplications, M::kUtilities, "&Replications", R::kApplication, A::kApplication),
    Item(kCmdGenerateVariates, M::kUtilities, "&Generate Variates File", R::kApplication, A::kApplication),
    // View
    {kCmdViewToolbar, M::kView, "&Toolbar", false, true, {kNoKey, kNoKey}, -1, 0, false, "", R::kAlways,
     A::kFrame, K::kOther},
    {kCmdViewStatusBar, M::kView, "&Status Bar", false, true, {kNoKey, kNoKey}, -1, 0, false, "", R::kAlways,
     A::kFrame, K::kOther},
    // Help
    Full(kCmdHelpTopics, M::kHelp, "&Help Topics", kNoKey, kNoKey, 5, 0, false, "?", R::kAlways,
         A::kApplication),
    Item(kCmdAbout, M::kHelp, "&About Orvanta...", R::kApplication, A::kApplication),
    // Keys only
    Full(kCmdHelp, M::kNone, "Help", Chord(0, Key::kF1), kNoKey, -1, 0, false, "", R::kAlways, A::kApplication),
    Full(kCmdContextHelp, M::kNone, "Help on the active window", Chord(kKeyShift, Key::kF1), kNoKey, -1, 0,
         false, "", R::kAlways, A::kApplication),
    Full(kCmdNextPane, M::kNone, "Next Window", Chord(0, Key::kF6), kNoKey, -1, 0, false, "", R::kAlways,
         A::kFrame),
    Full(kCmdPreviousPane, M::kNone, "Previous Window", Chord(kKeyShift, Key::kF6), kNoKey, -1, 0, false, "",
         R::kAlways, A::kFrame),
};

// A program string holds the prompt, a line feed and the tooltip: "Saves the project\nSave" gives
// the prompt "Saves the project" and the tooltip "Save". A string without a line feed is all
// prompt.
std::string StringPart(unsigned id, bool tooltip) {
  const std::string text = ProgramString(id);
  const std::size_t feed = text.find('\n');
  // Without the npos test, feed + 1 would wrap to 0 and the whole prompt would come back as the
  // tooltip. A line feed at the very end is fine: substr at the text's length gives an empty
  // string.
  if (tooltip) return feed == std::string::npos ? std::string() : text.substr(feed + 1);
  // With no line feed, feed is npos, and as a count that takes the whole text.
  return text.substr(0, feed);
}

}  // namespace

// The span views static storage, so it and pointers to its rows stay valid as long as the program
// runs.
std::span<const CommandRow> CommandRows() { return kRows; }

// Searches from the top and returns a pointer into the table, which the caller must not free. An
// unknown id gives null, so test the result before use; ApplicationCommandEnabled treats null as
// enabled.
const CommandRow* FindCommand(unsigned id) {
  const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [id](const CommandRow& r) { return r.id == id; });
  return row == std::end(kRows) ? nullptr : row;
}

std::string CommandPrompt(unsigned id) { return StringPart(id, false); }

std::string CommandTooltip(unsigned id) { return StringPart(id, true); }

// Modifiers come out in the fixed order Ctrl, Alt, Shift, whatever bits are set: Ctrl and Shift
// with F6 gives "Ctrl+Shift+F6".
std::string ChordText(const CommandChord& chord) {
  std::string text;
  if (chord.modifiers & kKeyCtrl) text += "Ctrl+";
  if (chord.modifiers & kKeyAlt) text += "Alt+";
  if (chord.modifiers & kKeyShift) text += "Shift+";
  switch (chord.key) {
    // Drops the modifiers gathered above, so a chord without a key never shows as a bare "Ctrl+".
    case Key::kNone: return "";
    // The only key that reads the chord's letter.
    case Key::kLetter: return text + chord.letter;
    case Key::kInsert: return text + "Insert";
    case Key::kDelete: return text + "Delete";
    case Key::kBackspace: return text + "Backspace";
    case Key::kF1: return text + "F1";
    case Key::kF6: return text + "F6";
  }
  // Reached only by a key value that has no case above; the text is then the modifiers alone. A
  // new key needs its own case to be named.
  return text;
}

// Shows just the first chord. Cut also has Shift+Delete, but its line is "Cu&t", a tab and
// "Ctrl+X", so the chord users should see goes first in the row.
std::string MenuLine(const CommandRow& row) {
  std::string line = row.menuText;
  // The tab parts the label from the key text. Rows without keys skip it, as ChordText would give
  // nothing to put behind it.
  if (row.keys[0].key != Key::kNone) line += "\t" + ChordText(row.keys[0]);
  return line;
}

// The ampersand marks the letter that picks the menu, so keep the letters distinct within one menu
// level: Fit uses its t because File already has the F. Key-only rows belong to kNone, whose title
// is empty.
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
  // For a value outside the enumeration; the cases above all return.
  return "";
}
