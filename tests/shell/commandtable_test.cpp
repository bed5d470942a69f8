// The main window's command table: every row complete, no number or key
// used twice, the menus, keys, toolbar buttons, prompts and tooltips the
// program is documented to have.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "app/kit/commands.h"
#include "app/kit/commandtable.h"

namespace {

// The menu commands documented to have no prompt.
const std::set<unsigned> kPromptless = {kCmdDescriptive, kCmdBinnedData, kCmdScatterPlot,
                                        kCmdAutocorrelation, kCmdRunsTest};

TEST(CommandTable, EveryRowIsComplete) {
  for (const CommandRow& row : CommandRows()) {
    SCOPED_TRACE(row.id);
    EXPECT_NE(row.id, 0u);
    EXPECT_NE(std::string(row.menuText), "");
    const std::string prompt = CommandPrompt(row.id);
    EXPECT_EQ(prompt.empty(), kPromptless.count(row.id) == 1) << prompt;
    EXPECT_EQ(row.action == CommandAction::kOpenWindow, row.window != WindowKind::kOther);
    if (row.toolbar >= 0) {
      EXPECT_LT(row.toolbar, 6);
      EXPECT_NE(CommandTooltip(row.id), "");
      EXPECT_NE(std::string(row.toolPicture), "");
    }
    // A command without a menu line is reached by its keys.
    if (row.menu == CommandMenu::kNone) {
      EXPECT_NE(row.keys[0].key, CommandKey::kNone);
    }
    // The project's commands are the project's to do; the rest are not.
    const bool projectAction = row.action != CommandAction::kApplication && row.action != CommandAction::kFrame &&
                               row.action != CommandAction::kView;
    EXPECT_EQ(row.rule == CommandRule::kProject, projectAction);
  }
}

TEST(CommandTable, NoNumberKeyOrButtonPlaceIsUsedTwice) {
  std::set<unsigned> ids;
  std::set<std::string> keys;
  std::set<std::pair<int, int>> places;
  for (const CommandRow& row : CommandRows()) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    for (const CommandChord& chord : row.keys) {
      if (chord.key != CommandKey::kNone) {
        EXPECT_TRUE(keys.insert(ChordText(chord)).second) << ChordText(chord);
      }
    }
    if (row.toolbar >= 0) {
      EXPECT_TRUE(places.insert({row.toolbar, row.toolPlace}).second) << row.id;
    }
  }
}

// A command's number is its own: the program string of that number is the
// command's prompt or there is none, never another text (a command numbered
// 32800 would show the Fit Setup sheet's caption as its prompt); each prompt
// is a command's; the program's own commands lie in their range, the others
// (the data table's and the standard ones) outside it.
TEST(CommandTable, EachNumberIsTheCommandsOwn) {
  const std::set<unsigned> outside = {kCmdEditDelete, kCmdEditInsert};
  for (const CommandRow& row : CommandRows()) {
    const std::string text = ProgramString(row.id);
    EXPECT_TRUE(text.empty() || IsCommandPrompt(row.id))
        << "command " << row.id << " has the number of the program string \"" << text << "\"";
    const bool own = row.id >= kFirstProgramCommand && row.id <= kLastProgramCommand;
    EXPECT_TRUE(own || row.id >= kCmdFileNew || outside.count(row.id) == 1) << row.id;
  }
  for (const StringEntry& prompt : CommandPrompts()) {
    EXPECT_NE(FindCommand(prompt.id), nullptr) << "the prompt \"" << prompt.text << "\" has no command";
  }
  EXPECT_FALSE(IsCommandPrompt(IDS_FIT_SETUP_CAPTION));
  EXPECT_FALSE(IsCommandPrompt(IDS_GRAPHICS_STYLE_CAPTION));
}

TEST(CommandTable, TheMenusHoldTheirCommands) {
  using M = CommandMenu;
  const std::vector<std::pair<M, std::vector<unsigned>>> menus = {
      {M::kFile, {57600, 57601, 57602, 57603, 57604, 32821, 57607, 57609, 57606, 32786, 32816, 57616, 57665}},
      {M::kFileExport, {32814, 32815}},
      {M::kEdit, {57635, 57634, 57637, 132, 106, 57632}},
      {M::kInput, {32778, 32779, 32771, 32777, 32776, 32775, 32773, 32774}},
      {M::kStatistics, {32780, 32781}},
      {M::kIndependence, {32783, 32784, 32785}},
      {M::kFit, {32787, 32788, 32789, 32790, 32791}},
      {M::kResultGraphs, {32793, 32794, 32795, 32797, 32798, 32799}},
      {M::kGraphics, {32803, 32804, 32805}},
      {M::kUtilities, {32818, 32823, 32819, 32822}},
      {M::kView, {59392, 59393}},
      {M::kHelp, {57667, 57664}},
  };
  std::size_t listed = 0;
  for (const auto& [menu, ids] : menus) {
    std::vector<unsigned> found;
    for (const CommandRow& row : CommandRows()) {
      if (row.menu == menu) found.push_back(row.id);
    }
    EXPECT_EQ(found, ids) << MenuTitle(menu);
    listed += ids.size();
  }
  // The rest are the keys-only commands.
  std::size_t keysOnly = 0;
  for (const CommandRow& row : CommandRows()) keysOnly += row.menu == M::kNone ? 1 : 0;
  EXPECT_EQ(listed + keysOnly, CommandRows().size());
}

TEST(CommandTable, TheKeysAreTheDocumentedOnes) {
  const std::vector<std::pair<std::string, unsigned>> documented = {
      {"Ctrl+N", 57600}, {"Ctrl+O", 57601},      {"Ctrl+S", 57603},         {"Ctrl+P", 57607},
      {"Ctrl+C", 57634}, {"Ctrl+Insert", 57634}, {"Ctrl+V", 57637},         {"Shift+Insert", 57637},
      {"Ctrl+X", 57635}, {"Shift+Delete", 57635}, {"F1", 57670},            {"Shift+F1", 57669},
      {"F6", 57680},     {"Shift+F6", 57681},
  };
  std::vector<std::pair<std::string, unsigned>> table;
  for (const CommandRow& row : CommandRows()) {
    for (const CommandChord& chord : row.keys) {
      if (chord.key != CommandKey::kNone) table.emplace_back(ChordText(chord), row.id);
    }
  }
  std::sort(table.begin(), table.end());
  auto expected = documented;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(table, expected);
  // The menu line shows the first key.
  EXPECT_EQ(MenuLine(*FindCommand(kCmdFileNew)), "&New\tCtrl+N");
  EXPECT_EQ(MenuLine(*FindCommand(kCmdEditCut)), "Cu&t\tCtrl+X");
  EXPECT_EQ(MenuLine(*FindCommand(kCmdFitSetup)), "&Setup...");
  EXPECT_EQ(ChordText({kKeyAlt, CommandKey::kBackspace, 0}), "Alt+Backspace");
}

TEST(CommandTable, ToolbarsPromptsAndTooltips) {
  // Each toolbar's buttons in their order, with their tooltips.
  const std::vector<std::vector<std::pair<unsigned, std::string>>> bars = {
      {{57600, "New"}, {57601, "Open"}, {57603, "Save"}, {57635, "Cut"}, {57634, "Copy"}, {57637, "Paste"},
       {57607, "Print"}},
      {{32771, "Input Options"}, {32777, "Generate"}, {32779, "Graph Input"}},
      {{32787, "Setup Calculations"}, {32790, "Fit Data"}, {32793, "Graph Fit"}},
      {{32791, "Rankwise"}, {32814, "Export Fit"}},
      {{32818, "Distribution Viewer"}},
      {{57667, "Help Topics"}},
  };
  for (std::size_t b = 0; b < bars.size(); ++b) {
    std::vector<std::pair<int, const CommandRow*>> placed;
    for (const CommandRow& row : CommandRows()) {
      if (row.toolbar == static_cast<int>(b)) placed.emplace_back(row.toolPlace, &row);
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::pair<unsigned, std::string>> found;
    for (const auto& [place, row] : placed) found.emplace_back(row->id, CommandTooltip(row->id));
    EXPECT_EQ(found, bars[b]) << "toolbar " << b;
  }
  // Separators before Cut and Print.
  EXPECT_TRUE(FindCommand(kCmdEditCut)->toolSeparatorBefore);
  EXPECT_TRUE(FindCommand(kCmdFilePrint)->toolSeparatorBefore);
  EXPECT_FALSE(FindCommand(kCmdEditCopy)->toolSeparatorBefore);

  // Prompts as documented, misspellings and double spaces included.
  const std::vector<std::pair<unsigned, std::string>> prompts = {
      {32778, "Show input data table"},
      {32789, "Caclulate maximum liklihood estimates for chosen distributions"},
      {32797, "QQ plot  of the input data vs. the fitted distributions"},
      {32776, "Repopulate a rounded input data set"},
      {32815, "Export the empirical distribution for input data"},
      {57609, "Display full pages"},
  };
  for (const auto& [id, text] : prompts) EXPECT_EQ(CommandPrompt(id), text) << id;
  EXPECT_EQ(CommandTooltip(32788), "");
  EXPECT_EQ(CommandPrompt(999999), "");
  EXPECT_EQ(FindCommand(999999), nullptr);
}

TEST(CommandTable, RulesAndActions) {
  // The application greys these while the project's table edits a cell.
  std::set<unsigned> application;
  for (const CommandRow& row : CommandRows()) {
    if (row.rule == CommandRule::kApplication) application.insert(row.id);
  }
  EXPECT_EQ(application, (std::set<unsigned>{57600, 57601, 57616, 32786, 32816, 32818, 32819, 32822, 32823, 57664}));
  EXPECT_EQ(WindowOfCommand(kCmdRunsTest), WindowKind::kRuns);
  EXPECT_EQ(WindowOfCommand(kCmdInputData), WindowKind::kDataTable);
  EXPECT_EQ(WindowOfCommand(kCmdFitSetup), WindowKind::kOther);
  EXPECT_EQ(FindCommand(kCmdInputFilter)->action, CommandAction::kInputCommand);
  EXPECT_EQ(FindCommand(57602)->action, CommandAction::kManager);
}

// Every row has its enabling rule. The application's own commands wait
// only for the active project's table to end the edit of a cell; the
// project's commands wait for what the documented rules name and need their
// own condition; the rest are always on or the active window's to decide.
TEST(CommandTable, EveryRowHasItsEnablingRule) {
  using C = CommandCondition;
  constexpr unsigned kEdit = kWaitsForEdit, kCalc = kWaitsForCalculation, kAll = kCommonRule;
  const std::map<unsigned, std::pair<unsigned, C>> project = {
      {57602, {kEdit, C::kNone}},          {57603, {kEdit, C::kNone}},
      {57604, {kEdit, C::kNone}},          {32821, {kAll, C::kNone}},
      {32814, {kAll, C::kEstimatesEstablished}}, {32815, {kAll, C::kNone}},
      {57607, {kAll, C::kNone}},           {57609, {kAll, C::kNone}},
      {32778, {kCalc, C::kNone}},          {32779, {kAll, C::kNone}},
      {32771, {kAll, C::kNone}},           {32777, {kEdit | kCalc, C::kNone}},
      {32776, {kAll, C::kWholeNumbersInRange}}, {32775, {kAll, C::kNone}},
      {32773, {kAll, C::kNone}},           {32774, {kAll, C::kNone}},
      {32780, {kAll, C::kNone}},           {32781, {kAll, C::kNone}},
      {32783, {kAll, C::kNone}},           {32784, {kAll, C::kNone}},
      {32785, {kAll, C::kNone}},           {32787, {kAll, C::kNone}},
      {32788, {kAll, C::kMomentEstimates}}, {32789, {kAll, C::kLikelihoodEstimates}},
      {32790, {kAll, C::kBothEstimates}},  {32791, {kAll, C::kNone}},
      {32793, {kAll, C::kChosen}},         {32794, {kAll, C::kChosen}},
      {32795, {kAll, C::kChosen}},         {32797, {kAll, C::kContinuousChosen}},
      {32798, {kAll, C::kChosen}},         {32799, {kAll, C::kChosen}},
  };
  const std::set<unsigned> application = {57600, 57601, 57616, 32786, 32816, 32818, 32819, 32822, 32823, 57664};
  std::set<unsigned> projectRows;
  for (const CommandRow& row : CommandRows()) {
    SCOPED_TRACE(row.id);
    if (const auto found = project.find(row.id); found != project.end()) {
      EXPECT_EQ(row.rule, CommandRule::kProject);
      EXPECT_EQ(row.waits, found->second.first);
      EXPECT_EQ(row.condition, found->second.second);
      projectRows.insert(row.id);
    } else if (application.count(row.id) == 1) {
      EXPECT_EQ(row.rule, CommandRule::kApplication);
      EXPECT_EQ(row.waits, kEdit);
      EXPECT_EQ(row.condition, C::kNone);
    } else {
      EXPECT_TRUE(row.rule == CommandRule::kAlways || row.rule == CommandRule::kView);
      EXPECT_EQ(row.waits, 0u);
      EXPECT_EQ(row.condition, C::kNone);
    }
  }
  EXPECT_EQ(projectRows.size(), project.size());

  // The application greys its own while the active project's table edits a
  // cell, and nothing while the table is closed or not editing.
  const ActiveProjectState editing{true, true, true}, idle{true, true, false}, noTable{true, false, false};
  for (const CommandRow& row : CommandRows()) {
    const bool own = application.count(row.id) == 1;
    EXPECT_EQ(ApplicationCommandEnabled(row.id, editing), !own) << row.id;
    EXPECT_TRUE(ApplicationCommandEnabled(row.id, idle)) << row.id;
    EXPECT_TRUE(ApplicationCommandEnabled(row.id, noTable)) << row.id;
  }
}

}  // namespace
