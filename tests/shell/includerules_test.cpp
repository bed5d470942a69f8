// The program's layers, checked on every include of the checkout:
// - only the shell (app/shell/) and the program's main include the
//   application object's header: every window takes what it needs from its
//   document's services instead of reaching up for the application;
// - an area's display-free logic (the top of its folder) includes no ui/
//   header, its own or another area's;
// - the layers every project window builds on include no window above
//   them: the project document and the window base (app/document/ui/) only
//   their own, the printout's (app/printing/ui/) and the kit's; the
//   printout (app/printing/ui/) only its own and the kit's. The window kinds
//   meet the project document in one table the shell fills
//   (app/shell/ui/windowkinds.h), which only the shell includes;
// - the application (app/shell/) stands above the areas: nothing of the
//   program outside it includes it but main;
// - the kit every area builds on (app/kit/: settings, commands, services,
//   field exchange, the window-kind and template ids, and its dialogs'
//   pieces in ui/) includes no area;
// - a window area (data table, results, graph windows, export, files,
//   utilities, viewer) includes no other window area's ui/: they meet in
//   the shell's table. The viewer alone shows a distribution through two
//   other areas' windows: Export Fit, and the graph windows' Copy, Save As
//   and style sheet.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sourceincludes.h"

namespace {

constexpr const char* kAppHeader = "app/shell/ui/orvantaapp.h";
constexpr const char* kWindowKindTable = "app/shell/ui/windowkinds.h";

const std::set<std::string> kWindowAreas = {"datatable", "results", "graphwindows", "export",
                                            "projectfile", "utilities", "viewer"};

// The window headers one window area may take from another.
const std::set<std::pair<std::string, std::string>> kBetweenWindowAreas = {
    {"viewer", "app/export/ui/exportwindows.h"},
    {"viewer", "app/graphwindows/ui/graphview.h"},
};

bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// The area of an app/ path ("app/results/ui/textview.h": "results"), empty
// outside app/ and for app/main.cpp.
std::string AreaOf(const std::string& path) {
  if (!StartsWith(path, "app/")) return {};
  const std::size_t end = path.find('/', 4);
  return end == std::string::npos ? std::string() : path.substr(4, end - 4);
}

// The areas below which nothing stands: the kit and the program's texts.
const std::set<std::string> kBelowTheAreas = {"kit", "resources"};

// The path is in its area's ui/ folder.
bool InUi(const std::string& path) {
  const std::string area = AreaOf(path);
  return !area.empty() && StartsWith(path, "app/" + area + "/ui/");
}

// The rule `file` including `target` breaks, or nothing.
std::optional<std::string> BrokenRule(const std::string& file, const std::string& target) {
  const bool test = StartsWith(file, "tests/");
  if (target == kAppHeader && !test && !StartsWith(file, "app/shell/") && file != "app/main.cpp") {
    return "only the shell and main include the application's header";
  }
  if (target == kWindowKindTable && !test && !StartsWith(file, "app/shell/")) {
    return "only the shell includes the window-kind table";
  }
  if (StartsWith(target, "app/shell/") && !test && !StartsWith(file, "app/shell/") && file != "app/main.cpp") {
    return "only the application includes the shell";
  }
  const std::string area = AreaOf(file);
  const std::string targetArea = AreaOf(target);
  if (area == "kit" && !targetArea.empty() && kBelowTheAreas.count(targetArea) == 0) {
    return "the kit includes an area";
  }
  if (area.empty() || !InUi(target)) return std::nullopt;
  if (!InUi(file)) return "display-free logic includes a ui/ header";
  if (area == "document" && targetArea != "document" && targetArea != "printing" && targetArea != "kit") {
    return "the project document's layer includes a window above it";
  }
  if (area == "printing" && targetArea != "printing" && targetArea != "kit") {
    return "the printout includes a window above it";
  }
  if (targetArea != area && kWindowAreas.count(area) != 0 && kWindowAreas.count(targetArea) != 0 &&
      kBetweenWindowAreas.count({area, target}) == 0) {
    return "a window area includes another's window (they meet in the shell's window-kind table)";
  }
  return std::nullopt;
}

struct RuleCase {
  const char* file;
  const char* target;
  bool broken;
};

const RuleCase kRuleCases[] = {
    // The application's header.
    {"app/shell/ui/doctemplates.cpp", kAppHeader, false},
    {"app/shell/ui/orvantaapp.cpp", kAppHeader, false},
    {"app/main.cpp", kAppHeader, false},
    {"tests/shell/gui/smoke_test.cpp", kAppHeader, false},
    {"app/results/ui/textview.cpp", kAppHeader, true},
    {"app/document/ui/projectdocument.cpp", kAppHeader, true},
    {"app/shell/ui/mainframe.cpp", kAppHeader, false},
    {"fuzz/projectroundtrip_fuzz.cpp", kAppHeader, true},
    {"platform/desktop/printing.cpp", kAppHeader, true},
    // Display-free logic and ui/ headers.
    {"app/results/textreport.h", "app/printing/printframe.h", false},
    {"app/datatable/tableprint.h", "app/printing/reporttexts.h", false},
    {"app/results/gofreport.cpp", "app/results/ui/textview.h", true},
    {"app/export/exportfit.cpp", "app/kit/ui/savedialog.h", true},
    {"app/shell/startup.cpp", "app/shell/ui/orvantaapp.h", true},
    {"tests/results/report_test.cpp", "app/results/ui/textview.h", false},
    // Window code over the project document.
    {"app/results/ui/textview.cpp", "app/document/ui/projectdocument.h", false},
    {"app/shell/ui/windowkinds.cpp", "app/results/ui/textview.h", false},
    {"app/viewer/ui/viewerdoc.cpp", "app/export/ui/exportwindows.h", false},
    {"app/viewer/ui/viewerdoc.cpp", "app/graphwindows/ui/graphview.h", false},
    {"app/viewer/ui/viewerdoc.cpp", "app/export/ui/exportfitdialog.h", true},
    {"app/datatable/ui/datatableview.cpp", "app/results/ui/textview.h", true},
    {"app/graphwindows/ui/graphview.cpp", "app/results/ui/textview.h", true},
    {"app/results/ui/textview.cpp", "app/graphwindows/ui/graphview.h", true},
    {"app/export/ui/exportwindows.cpp", "app/viewer/ui/viewerdoc.h", true},
    {"app/utilities/ui/variatesdialog.cpp", "app/kit/ui/savedialog.h", false},
    {"app/results/ui/textview.cpp", "app/printing/ui/pagedprintout.h", false},
    {"app/graphwindows/ui/fittedgraphviews.cpp", "app/graphwindows/ui/graphview.h", false},
    {"app/shell/ui/doctemplates.cpp", kWindowKindTable, false},
    {"app/datatable/ui/datatableview.cpp", kWindowKindTable, true},
    {"app/document/ui/projectdocument.cpp", kWindowKindTable, true},
    {"tests/graphwindows/gui/graphwindow_test.cpp", kWindowKindTable, false},
    {"app/document/ui/projectdocument.cpp", "app/document/ui/progressdialog.h", false},
    {"app/document/ui/projectdocument.cpp", "app/kit/ui/commandids.h", false},
    {"app/document/ui/projectdocument.cpp", "app/shell/ui/mainframe.h", true},
    {"app/printing/ui/pagedprintout.cpp", "app/kit/ui/commandids.h", false},
    {"app/document/ui/projectdocument.cpp", "app/printing/ui/pagedprintout.h", false},
    {"app/document/ui/projectdocument.cpp", "app/results/ui/fitsetupsheet.h", true},
    {"app/document/ui/projectdocument.cpp", "app/datatable/ui/datatableview.h", true},
    {"app/document/ui/projectwindow.cpp", "app/shell/ui/doctemplates.h", true},
    {"app/printing/ui/pagedprintout.cpp", "app/printing/printframe.h", false},
    {"app/printing/ui/pagedprintout.cpp", "app/document/ui/projectwindow.h", true},
    // The application above the areas.
    {"app/shell/ui/mainframe.cpp", "app/shell/ui/picture.h", false},
    {"app/shell/ui/windowkinds.cpp", "app/datatable/ui/datatableview.h", false},
    {"app/main.cpp", "app/shell/ui/mainframe.h", false},
    {"tests/shell/gui/smoke_test.cpp", "app/shell/ui/mainframe.h", false},
    {"app/document/orvantadoc.cpp", "app/shell/templates.h", true},
    {"app/projectfile/ui/filehosts.cpp", "app/shell/ui/doctemplates.h", true},
    {"app/results/ui/fitsetupsheet.cpp", "app/shell/ui/picture.h", true},
    {"bench/bench_datatable.cpp", "app/shell/startup.h", true},
    // The kit below them.
    {"app/kit/settings.cpp", "app/resources/strings.h", false},
    {"app/kit/ui/savedialog.cpp", "app/kit/savepath.h", false},
    {"app/kit/settings.cpp", "app/document/hints.h", true},
    {"app/kit/commandtable.h", "app/document/hints.h", true},
    {"app/kit/ui/helpwindow.cpp", "app/shell/ui/mainframe.h", true},
    {"app/document/orvantadoc.h", "app/kit/commands.h", false},
    // Outside the program's areas.
    {"platform/desktop/printing.cpp", "wx/print.h", false},
    {"tests/results/gui/project_windows.cpp", "app/results/ui/textview.h", false},
};

TEST(IncludeRules, CasesOfEachRule) {
  for (const RuleCase& c : kRuleCases) {
    EXPECT_EQ(BrokenRule(c.file, c.target).has_value(), c.broken) << c.file << " includes " << c.target;
  }
}

TEST(IncludeRules, HoldOverTheCheckout) {
  std::vector<SourceInclude> broken;
  std::string listing;
  for (const SourceInclude& include : SourceIncludes(ORV_SOURCE_ROOT)) {
    if (const auto rule = BrokenRule(include.file, include.target)) {
      broken.push_back(include);
      listing += include.file + ":" + std::to_string(include.line) + " includes " + include.target + ": " +
                 *rule + "\n";
    }
  }
  EXPECT_TRUE(broken.empty()) << listing;
  // The walk saw the program's sources at all.
  EXPECT_GT(SourceIncludes(std::string(ORV_SOURCE_ROOT) + "/app").size(), 100u);
}

}  // namespace
