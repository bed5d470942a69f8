// The main window's commands in one table, without a display: for each
// command its number, menu and place, menu text, status-bar prompt and
// tooltip (the program string of the command's number: the prompt before
// the line feed, the tooltip after it), accelerators, toolbar button,
// enabling rule and action. The menu bar, the toolbars, the accelerator
// table, the event binding, the update handlers and the project's dispatch
// all read it.
#pragma once

#include <span>
#include <string>

#include "app/kit/windowkindinfo.h"

// The menu a command sits in (submenus named apart).
enum class CommandMenu : int {
  kNone,  // a command reached by its keys only
  kFile,
  kFileExport,
  kEdit,
  kInput,
  kStatistics,
  kIndependence,
  kFit,
  kResultGraphs,
  kGraphics,
  kUtilities,
  kView,
  kHelp,
};

// A key of an accelerator.
enum class CommandKey : int { kNone, kLetter, kInsert, kDelete, kBackspace, kF1, kF6 };
enum : unsigned { kKeyCtrl = 1, kKeyShift = 2, kKeyAlt = 4 };

struct CommandChord {
  unsigned modifiers = 0;
  CommandKey key = CommandKey::kNone;
  char letter = 0;  // for kLetter: the upper-case letter
  bool operator==(const CommandChord&) const = default;
};

// Who decides whether a command is enabled.
enum class CommandRule : int {
  kAlways,       // always enabled (Print Setup, Exit, View, Help, window keys)
  kApplication,  // greyed while the active project's data table edits a cell
  kProject,      // the active project's own enabling; off without a project
  kView,         // the active window's own (graph windows, the data table); off without one
};

// What a command does.
enum class CommandAction : int {
  kApplication,    // the application's own handler
  kFrame,          // the main window's own handler
  kView,           // the active window's handler
  kManager,        // the document manager's Close, Save, Save As
  kOpenWindow,     // opens or raises the project's window of `window`
  kInputCommand,   // an Input command with its dialog
  kPrint,
  kPrintPreview,
  kSaveInput,
  kFitSetup,
  kRankwise,
  kExportFit,
  kExportEmpirical,
};

// What a command waits for before it is enabled, tested in this order: the
// active project's data table is not editing a cell, the project holds at
// least 10 values, no calculation runs. A project's common rule is all
// three; the application's own commands wait for the edit only.
enum : unsigned {
  kWaitsForEdit = 1,
  kWaitsForData = 2,
  kWaitsForCalculation = 4,
  kCommonRule = kWaitsForEdit | kWaitsForData | kWaitsForCalculation,
};

// A project command's own condition, tested after what it waits for.
enum class CommandCondition : int {
  kNone,
  kEstimatesEstablished,  // the estimates the tests use are calculated
  kWholeNumbersInRange,   // whole numbers from -3000 to 3000
  kMomentEstimates,       // the moment-estimate list is not empty
  kLikelihoodEstimates,   // the maximum-likelihood list is not empty
  kBothEstimates,         // neither list is empty
  kChosen,                // at least one distribution is chosen
  kContinuousChosen,      // and not only discrete ones
};

// A row names only what differs from these defaults.
// A row names only what differs from these defaults.
struct CommandRow {
  unsigned id = 0;
  CommandMenu menu = CommandMenu::kNone;
  const char* menuText = "";       // with its mnemonic, without the keys
  bool separatorBefore = false;    // a separator line above it in its menu
  bool checkItem = false;          // shows a check mark
  CommandChord keys[2] = {};       // the accelerators (kNone: none)
  int toolbar = -1;                // the toolbar (0-5 in the row's order), -1 none
  int toolPlace = 0;               // the button's place on its toolbar
  bool toolSeparatorBefore = false;
  const char* toolPicture = "";    // its button's picture (the shell's ToolPicture)
  CommandRule rule = CommandRule::kAlways;
  unsigned waits = 0;                                  // kWaitsFor... bits
  CommandCondition condition = CommandCondition::kNone;  // a project command's own condition
  CommandAction action = CommandAction::kApplication;  // the handler
  WindowKind window = WindowKind::kOther;              // the kind kOpenWindow opens
};

// The rows in menu order: a menu's items are its rows in table order.
std::span<const CommandRow> CommandRows();
// The row of a command; null for a number without one.
const CommandRow* FindCommand(unsigned id);
// The status-bar prompt of a command: its string up to the line feed
// (empty: none).
std::string CommandPrompt(unsigned id);
// The tooltip of a command's toolbar button: its string after the line feed.
std::string CommandTooltip(unsigned id);
// The text of an accelerator ("Ctrl+N", "Shift+Insert", "Alt+Backspace").
std::string ChordText(const CommandChord& chord);
// The menu line: the menu text, a tab and the first accelerator's text.
std::string MenuLine(const CommandRow& row);
// The title of a menu (with its mnemonic).
const char* MenuTitle(CommandMenu menu);
// The status line shown when no command is highlighted.
inline constexpr const char* kIdlePrompt = "Ready";
