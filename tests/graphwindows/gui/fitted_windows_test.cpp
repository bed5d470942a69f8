// The graph windows of the fitted distributions in the program, on a
// fitted project made through the document core: each opens from its
// Fit/Result Graphs command with its caption, lists and axis title (a
// screenshot of each with two fits), fits are added and removed through
// the lists, the legend comes with the second fit, " [no fit]" entries add
// nothing, the Q-Q plot lists continuous fits only and closes when the data
// become discrete, and the project's window list reopens the windows with
// the same shown distributions.
#include <gtest/gtest.h>

#include <wx/listbox.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/graphwindows/ui/fittedgraphviews.h"
#include "app/kit/ui/commandids.h"
#include "app/projectfile/binder.h"
#include "app/projectfile/codec.h"
#include "app/projectfile/image.h"
#include "app/kit/settings.h"
#include "app/shell/ui/orvantaapp.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "graphs/brcgraph.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "tests/graphwindows/gui/graph_projects.h"
#include "tests/graphwindows/gui/graph_shot.h"
#include "tests/support/gui/program_window.h"
#include "tests/support/gui/user_input.h"

namespace {

struct WindowCase {
  WindowKind kind;
  unsigned command;
  const char* caption;
  const char* axisTitle;
  bool inputSeries;
  bool continuousOnly;
  const char* name;
};

const WindowCase kWindows[] = {
    {WindowKind::kDensity, kCmdResultDensity, "fits: Comparison Graph", "Input Values", true, false, "graph_comparison"},
    {WindowKind::kQQ, kCmdQQPlot, "fits: QQ Plot", "Input Values", false, true, "graph_qq"},
    {WindowKind::kPP, kCmdPPPlot, "fits: PP Plot", "Probability", false, false, "graph_pp"},
    {WindowKind::kDistribution, kCmdResultDistribution, "fits: Distribution", "Input Values", true, false,
     "graph_distribution"},
    {WindowKind::kDifference, kCmdResultDifference, "fits: Difference Graph", "Input Values", false, false,
     "graph_difference"},
    {WindowKind::kBoxPlot, kCmdBoxPlot, "fits: Box Plots", "Input Values", true, false, "graph_box_plot"},
};

// The Fit/Result Graphs command of the window kind.
unsigned CommandOf(WindowKind kind) {
  for (const WindowCase& c : kWindows) {
    if (c.kind == kind) return c.command;
  }
  ADD_FAILURE() << "no fitted window of kind " << static_cast<int>(kind);
  return 0;
}

// A fitted window as a test leaves it: the fits added through its lists,
// and the fit it opened with taken away or not.
struct ShownFits {
  WindowKind kind;
  std::vector<int> add;
  bool dropInitial;
};

class FittedWindowTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    CProjectDocument::SetWindowOpener(WindowKind::kDataTable, [](CProjectDocument&, WindowKind) { return true; });
  }

  void TearDown() override {
    for (wxWeakRef<CProjectDocument>& d : docs) {
      if (!d) continue;
      d->Modify(false);
      if (d->GetViews().empty()) {
        delete d.get();
      } else {
        d->DeleteAllViews();
      }
    }
    PumpPosted();
    ProgramWindowTest::TearDown();
  }

  // 100 values with Lognormal, Logistic and Weibull fitted, Beta chosen
  // too but taken as failed, and the discrete Poisson chosen.
  CProjectDocument* MakeProject(const char* title = "fits") {
    return MakeProjectOf(title, {"Lognormal", "Logistic", "Weibull", "Beta", "Poisson"});
  }
  CProjectDocument* MakeProjectOf(const char* title, std::initializer_list<const char*> names) {
    auto* d = new CProjectDocument(app->Services());
    d->SetTitle(title);
    docs.emplace_back(d);
    FillFittedProject(*d, names);
    return d;
  }

  // Closes the window `view` of `kind` and waits until the project has let
  // it go.
  static void CloseWindow(CProjectDocument* d, CGraphForm* view, WindowKind kind) {
    view->GetFrame()->Close();
    PumpUntil([d, kind] { return d->GetWindow(kind) == nullptr; });
  }

  // Runs the window's Fit/Result Graphs command as the menu does.
  static CGraphForm* OpenByCommand(CProjectDocument* d, unsigned command, WindowKind kind) {
    wxCommandEvent event(wxEVT_MENU, WxIdOfCommand(command));
    d->ProcessEvent(event);
    PumpUntil([d, kind] { return d->GetWindow(kind) != nullptr; });
    PumpPosted();
    return dynamic_cast<CGraphForm*>(d->GetWindow(kind));
  }

  static std::vector<std::string> Entries(wxListBox* box) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < box->GetCount(); ++i) out.push_back(box->GetString(i).utf8_string());
    return out;
  }

  // A click on entry `text` of one of the window's lists.
  static void Click(wxListBox* box, const std::string& text) {
    const int position = box->FindString(wxString::FromUTF8(text), true);
    ASSERT_NE(position, wxNOT_FOUND) << text;
    box->SetSelection(position);
    wxCommandEvent pick(wxEVT_LISTBOX, box->GetId());
    pick.SetInt(position);
    pick.SetEventObject(box);
    box->ProcessWindowEvent(pick);
  }


  // The project `d` written to a project file's bytes and read back into a
  // new project, once the windows of `kinds` are open in it; null when it
  // could not be read.
  CProjectDocument* Reloaded(CProjectDocument* d, const std::vector<WindowKind>& kinds) {
    projectfile::DocumentWindowHost host;
    const std::vector<std::uint8_t> bytes = projectfile::WriteProject(projectfile::MakeImage(*d, host));
    auto* loaded = new CProjectDocument(app->Services());
    loaded->SetTitle("fits");
    docs.emplace_back(loaded);
    if (!LoadProjectBytes(bytes, *loaded)) return nullptr;
    PumpUntil([&] {
      for (WindowKind kind : kinds) {
        if (loaded->GetWindow(kind) == nullptr) return false;
      }
      return true;
    });
    PumpPosted();
    for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    return loaded;
  }

  // Opens each window of `windows` in `d` by its command, each with the fit
  // `opening` shown, leaves it with its fits as listed, then reads the
  // project back as Reloaded does.
  CProjectDocument* ReloadedWithFits(CProjectDocument* d, int opening, const std::vector<ShownFits>& windows) {
    std::vector<WindowKind> kinds;
    for (const ShownFits& w : windows) {
      CGraphForm* view = OpenByCommand(d, CommandOf(w.kind), w.kind);
      if (view == nullptr) {
        ADD_FAILURE() << "window of kind " << static_cast<int>(w.kind) << " did not open";
        return nullptr;
      }
      for (int index : w.add) view->AddDistribution(index);
      if (w.dropInitial) view->RemoveInitialDistribution();
      EXPECT_EQ(view->IsDistributionShown(opening), !w.dropInitial) << static_cast<int>(w.kind);
      kinds.push_back(w.kind);
    }
    return Reloaded(d, kinds);
  }

  // The number of series of the graph, input series included.
  static int SeriesCount(const CGraphView* view) { return view->GetGraph()->datagraphList->Count(); }

  std::vector<wxWeakRef<CProjectDocument>> docs;
};

TEST_F(FittedWindowTest, EachWindowOpensFromItsCommandAndTakesFitsThroughItsLists) {
  CProjectDocument* d = MakeProject();
  tallyDoc& t = *d->GetTallyDoc();
  DistributionList* list = t.MleEstimatesUsed() ? t.mleList : t.momentList;
  const int lognormal = DistributionIndex("Lognormal");
  const int logistic = DistributionIndex("Logistic");
  const int weibull = DistributionIndex("Weibull");
  // Another window keeps the project open while these close.
  d->OpenOrRaise(WindowKind::kInputGraph);
  PumpUntil([d] { return d->GetWindow(WindowKind::kInputGraph) != nullptr; });
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    CGraphForm* view = OpenByCommand(d, c.command, c.kind);
    ASSERT_NE(view, nullptr);
    for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_EQ(view->Caption(), c.caption);
    EXPECT_EQ(std::string(view->GetWingraph()->xAxisTitle), c.axisTitle);
    const int base = c.inputSeries ? 1 : 0;

    // The available list: the estimate list in use in order, the failed
    // fit marked, the discrete one left out of the Q-Q plot.
    const std::vector<std::string> available = Entries(view->AvailableList());
    EXPECT_NE(std::find(available.begin(), available.end(), "Beta [no fit]"), available.end());
    bool discreteListed = false;
    for (const std::string& entry : available) {
      const std::string name = entry.substr(0, entry.find(" ["));
      const Distribution* m = list->GetDistribution(DistributionIndex(name.c_str()));
      ASSERT_NE(m, nullptr) << entry;
      discreteListed = discreteListed || m->Type() == kDistDiscrete;
    }
    EXPECT_EQ(discreteListed, !c.continuousOnly);
    EXPECT_TRUE(std::is_sorted(available.begin(), available.end()));

    // The first fitted entry of the estimate list is shown, built and drawn.
    EXPECT_EQ(view->GetInitialDistribution(), lognormal);
    EXPECT_EQ(Entries(view->ShownList()), std::vector<std::string>{"Lognormal"});
    EXPECT_EQ(SeriesCount(view), base + 1);
    const datagraph* first = view->GetGraph()->datagraphList->GetDatagraph(lognormal);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->x, nullptr);
    EXPECT_FALSE(view->GetWingraph()->legend);

    // " [no fit]" adds nothing; a second fit switches the legend on.
    Click(view->AvailableList(), "Beta [no fit]");
    EXPECT_EQ(SeriesCount(view), base + 1);
    EXPECT_FALSE(view->GetWingraph()->legend);
    Click(view->AvailableList(), "Logistic");
    Click(view->AvailableList(), "Weibull");
    EXPECT_EQ(SeriesCount(view), base + 3);
    EXPECT_TRUE(view->GetWingraph()->legend);
    EXPECT_EQ(Entries(view->ShownList()), (std::vector<std::string>{"Logistic", "Lognormal", "Weibull"}));
    for (int index : {logistic, weibull}) {
      const datagraph* s = view->GetGraph()->datagraphList->GetDatagraph(index);
      ASSERT_NE(s, nullptr);
      EXPECT_NE(s->x, nullptr);
    }
    EXPECT_GT(ShootGraph(view, c.name), 4u);

    // The Graphics Style command's OK keeps every curve and builds again.
    CGraphView::SetStyleSheetRunner([](GraphicsStyleSheet&, wxWindow*) { return true; });
    EXPECT_TRUE(view->GraphicsStyle());
    CGraphView::SetStyleSheetRunner(nullptr);
    EXPECT_EQ(SeriesCount(view), base + 3);

    // Removed through the shown list, down to the last fit, which stays.
    Click(view->ShownList(), "Weibull");
    Click(view->ShownList(), "Lognormal");
    EXPECT_EQ(Entries(view->ShownList()), std::vector<std::string>{"Logistic"});
    EXPECT_FALSE(view->IsDistributionShown(lognormal));
    EXPECT_FALSE(view->IsDistributionShown(weibull));
    Click(view->ShownList(), "Logistic");
    EXPECT_TRUE(view->IsDistributionShown(logistic));
    EXPECT_EQ(SeriesCount(view), base + 1);

    CloseWindow(d, view, c.kind);
    EXPECT_EQ(d->GetWindow(c.kind), nullptr);
  }
}

TEST_F(FittedWindowTest, TheListsTakeOnlyTheEntriesTheUserClicks) {
  // Every available entry is fitted: any entry chosen adds its curve.
  CProjectDocument* d = MakeProjectOf("fits", {"Lognormal", "Logistic", "Weibull"});
  CGraphForm* view = OpenByCommand(d, kCmdResultDensity, WindowKind::kDensity);
  ASSERT_NE(view, nullptr);
  wxListBox* available = view->AvailableList();
  wxListBox* shown = view->ShownList();
  ASSERT_EQ(Entries(available), (std::vector<std::string>{"Logistic", "Lognormal", "Weibull"}));
  ASSERT_TRUE(PumpUntilShown([available] { return available->IsShownOnScreen(); }));
  auto focus = [](wxWindow* window) {
    window->SetFocus();
    PumpUntil([window] { return wxWindow::FindFocus() == window; });
    PumpPosted();
  };
  // The focus elsewhere, then given back to the upper list, as a window
  // brought to the front gives it back: no entry is chosen, none added.
  focus(shown);
  focus(available);
  EXPECT_EQ(wxWindow::FindFocus(), available);
  EXPECT_EQ(Entries(shown), std::vector<std::string>{"Lognormal"});
  EXPECT_EQ(available->GetSelection(), wxNOT_FOUND);

  // A click on an entry with the focus elsewhere adds that entry alone.
  focus(shown);
  ASSERT_TRUE(userinput::ClickEntry(*available, available->FindString("Weibull")));
  EXPECT_TRUE(PumpUntil([shown] { return shown->GetCount() >= 2; }));
  PumpPosted();
  EXPECT_EQ(Entries(shown), (std::vector<std::string>{"Lognormal", "Weibull"}));
  EXPECT_EQ(SeriesCount(view), 3);
  // A click in the lower list removes the entry clicked alone.
  focus(available);
  ASSERT_TRUE(userinput::ClickEntry(*shown, shown->FindString("Weibull")));
  EXPECT_TRUE(PumpUntil([shown] { return shown->GetCount() == 1; }));
  PumpPosted();
  EXPECT_EQ(Entries(shown), std::vector<std::string>{"Lognormal"});
  EXPECT_EQ(SeriesCount(view), 2);
}

// The colours the curves of a window wear, by distribution index.
std::map<int, COLORREF> CurveColours(const CGraphView* view) {
  std::map<int, COLORREF> colours;
  const DatagraphList* list = view->GetGraph()->datagraphList;
  for (datagraph* d = list->Next(nullptr); d != nullptr; d = list->Next(d)) {
    if (d->id >= 0) colours[d->id] = d->color;
  }
  return colours;
}

// No two curves wear one colour.
void ExpectColoursOwn(const std::map<int, COLORREF>& colours) {
  std::set<COLORREF> worn;
  for (const auto& [id, colour] : colours) EXPECT_TRUE(worn.insert(colour).second) << "id " << id;
}

// In every window with lists of fits, the user clicks Power Function, then
// Normal (both looking for their colour at one palette place), then takes
// Power Function away and adds it back: a curve shown keeps its colour while
// the others come and go, and each new one takes a colour no other wears.
TEST_F(FittedWindowTest, ACurveShownKeepsItsColourWhileOtherFitsComeAndGo) {
  CProjectDocument* d = MakeProjectOf("fits", {"Lognormal", "Normal", "Power Function"});
  const int normal = DistributionIndex("Normal");
  const int power = DistributionIndex("Power Function");
  d->SetSelectedDistribution(DistributionIndex("Lognormal"));
  // Another window keeps the project open while these close.
  d->OpenOrRaise(WindowKind::kInputGraph);
  PumpUntil([d] { return d->GetWindow(WindowKind::kInputGraph) != nullptr; });
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    CGraphForm* view = OpenByCommand(d, c.command, c.kind);
    ASSERT_NE(view, nullptr);
    wxListBox* available = view->AvailableList();
    wxListBox* shown = view->ShownList();
    ASSERT_TRUE(PumpUntilShown([available] { return available->IsShownOnScreen(); }));
    // A click on an entry, then the shown list holding `count` entries.
    auto click = [shown](wxListBox* box, const char* name, unsigned count) {
      ASSERT_TRUE(userinput::ClickEntry(*box, box->FindString(name))) << name << " in " << ::testing::PrintToString(Entries(box));
      ASSERT_TRUE(PumpUntil([shown, count] { return shown->GetCount() == count; })) << name;
      PumpPosted();
    };
    click(available, "Power Function", 2);
    const COLORREF powerColour = CurveColours(view).at(power);

    click(available, "Normal", 3);
    std::map<int, COLORREF> colours = CurveColours(view);
    EXPECT_EQ(colours.at(power), powerColour);
    ExpectColoursOwn(colours);
    const COLORREF normalColour = colours.at(normal);

    click(shown, "Power Function", 2);
    EXPECT_EQ(CurveColours(view).at(normal), normalColour);
    click(available, "Power Function", 3);
    colours = CurveColours(view);
    EXPECT_EQ(colours.at(normal), normalColour);
    ExpectColoursOwn(colours);
    CloseWindow(d, view, c.kind);
  }
}

// A project saved with curves added one by one, each of its own palette
// place, reopens with each curve in the colour it was saved with, the
// curve the window opened with gone or not.
TEST_F(FittedWindowTest, AReopenedProjectShowsEachCurveInTheColourItWasSavedWith) {
  CProjectDocument* d = MakeProject();
  const int lognormal = DistributionIndex("Lognormal");
  const int weibull = DistributionIndex("Weibull");
  const std::vector<ShownFits> windows = {
      {WindowKind::kDensity, {weibull, lognormal}, false},
      {WindowKind::kQQ, {weibull, lognormal}, true},
      {WindowKind::kDifference, {lognormal, weibull}, true},
      {WindowKind::kBoxPlot, {weibull}, false},
  };
  CProjectDocument* loaded = ReloadedWithFits(d, lognormal, windows);
  ASSERT_NE(loaded, nullptr);
  for (const ShownFits& w : windows) {
    SCOPED_TRACE(static_cast<int>(w.kind));
    auto* before = dynamic_cast<CGraphView*>(d->GetWindow(w.kind));
    auto* after = dynamic_cast<CGraphView*>(loaded->GetWindow(w.kind));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(CurveColours(after), CurveColours(before));
  }
}

TEST_F(FittedWindowTest, TheBoxPlotOpensWithItsOwnLookWhateverTheDefaultsAndTheSavedStyle) {
  CProjectDocument* d = MakeProject();
  d->OpenOrRaise(WindowKind::kInputGraph);
  GraphSet& defaults = app->Services().GraphSettings();
  defaults.m_nFrame = 0;
  defaults.m_nTicks = 1;
  defaults.m_bYaxisNumbers = true;
  auto expectOwnLook = [](const CGraphView* view) {
    ASSERT_NE(view, nullptr);
    const wingraph& g = *view->GetWingraph();
    EXPECT_FALSE(g.yAxisNumbers);
    EXPECT_EQ(g.frame, 2) << "the bottom side only";
    EXPECT_EQ(g.ticks, 3) << "inside x ticks only";
    EXPECT_TRUE(g.xAxisNumbers);
  };
  CGraphForm* view = OpenByCommand(d, kCmdBoxPlot, WindowKind::kBoxPlot);
  expectOwnLook(view);
  EXPECT_GT(ShootGraph(view, "graph_box_plot_look"), 4u);
  CloseWindow(d, view, WindowKind::kBoxPlot);
  // A saved style of other values (as a project file may hold).
  GraphHolder* saved = d->GetSnapshot(FindGraphWindowKind(WindowKind::kBoxPlot)->snapshot);
  ASSERT_NE(saved, nullptr);
  saved->frame = 0;
  saved->ticks = 0;
  saved->yAxisNumbers = true;
  expectOwnLook(OpenByCommand(d, kCmdBoxPlot, WindowKind::kBoxPlot));
}

TEST_F(FittedWindowTest, TheWindowsOfFitsAloneKeepTheStyleOfTheFitTheyWorkOn) {
  CProjectDocument* d = MakeProject();
  d->OpenOrRaise(WindowKind::kInputGraph);
  const int weibull = DistributionIndex("Weibull");
  for (const WindowCase& c : kWindows) {
    if (c.inputSeries) continue;
    SCOPED_TRACE(c.name);
    CGraphForm* view = OpenByCommand(d, c.command, c.kind);
    ASSERT_NE(view, nullptr);
    const COLORREF initial = view->GetGraph()->datagraphList->Next(nullptr)->color;
    // The fit added last is the one the window works on.
    Click(view->AvailableList(), "Weibull");
    datagraph* added = view->GetGraph()->datagraphList->GetDatagraph(weibull);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(view->GetSeries(), added);
    ASSERT_NE(added->color, initial);
    const COLORREF kept = added->color;
    CloseWindow(d, view, c.kind);
    // Reopened, its first fit takes the style of the one added.
    view = OpenByCommand(d, c.command, c.kind);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGraph()->datagraphList->Next(nullptr)->color, kept);
    // After a removal, and from the style command on, it works on the first.
    Click(view->AvailableList(), "Weibull");
    Click(view->ShownList(), "Weibull");
    EXPECT_EQ(view->GetSeries(), view->GetGraph()->datagraphList->Next(nullptr));
    CloseWindow(d, view, c.kind);
  }
}

TEST_F(FittedWindowTest, TheComparisonCurvesSpanTheAxisAndFollowTheCounts) {
  CProjectDocument* d = MakeProject();
  CGraphForm* view = OpenByCommand(d, kCmdResultDensity, WindowKind::kDensity);
  ASSERT_NE(view, nullptr);
  const datagraph* fit = view->GetGraph()->datagraphList->GetDatagraph(DistributionIndex("Lognormal"));
  ASSERT_NE(fit, nullptr);
  // A continuous fit drawn as a polygon: 100 points over the rounded axis.
  EXPECT_EQ(fit->count, 100);
  const wingraph& g = *view->GetWingraph();
  EXPECT_LE(fit->x[0], g.xMin);
  EXPECT_GE(fit->x[99], g.xMax);
  EXPECT_EQ(g.yMin, 0.0);
  EXPECT_GT(g.yMax, 0.0);
}

TEST_F(FittedWindowTest, WithoutAnyFitTheWindowsOpenEmptyAndTakeAStyle) {
  CProjectDocument* d = MakeProject();
  tallyDoc& t = *d->GetTallyDoc();
  for (DistributionList* list : {t.momentList, t.mleList}) {
    for (Distribution* m = list->Next(nullptr); m != nullptr; m = list->Next(m)) m->EstimateDone(false);
  }
  d->OpenOrRaise(WindowKind::kInputGraph);
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    CGraphForm* view = OpenByCommand(d, c.command, c.kind);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetInitialDistribution(), -1);
    EXPECT_TRUE(view->Lists().Shown().empty());
    EXPECT_EQ(SeriesCount(view), c.inputSeries ? 1 : 0);
    CGraphView::SetStyleSheetRunner([](GraphicsStyleSheet& sheet, wxWindow*) {
      sheet.Apply();
      return true;
    });
    EXPECT_TRUE(view->GraphicsStyle());
    CGraphView::SetStyleSheetRunner(nullptr);
    EXPECT_EQ(SeriesCount(view), c.inputSeries ? 1 : 0);
    // The input series is drawn alone; a graph of no series paints nothing.
    EXPECT_EQ(ShootGraph(view, std::string(c.name) + "_empty") > 1u, c.inputSeries);

    // A fit that comes later is listed and added; a kind without an input
    // series gives it the fit draw style of the defaults.
    for (DistributionList* list : {t.momentList, t.mleList}) {
      list->GetDistribution(DistributionIndex("Logistic"))->EstimateDone(true);
    }
    d->UpdateAllViews(kChangeFitSetup);
    PumpPosted();
    view->AddDistribution(DistributionIndex("Logistic"));
    const datagraph* added = view->GetGraph()->datagraphList->GetDatagraph(DistributionIndex("Logistic"));
    ASSERT_NE(added, nullptr);
    if (!c.inputSeries) {
      EXPECT_EQ(added->drawStyle, app->Services().GraphSettings().m_nFitType);
    }
    for (DistributionList* list : {t.momentList, t.mleList}) {
      list->GetDistribution(DistributionIndex("Logistic"))->EstimateDone(false);
    }
    CloseWindow(d, view, c.kind);
  }
}

TEST_F(FittedWindowTest, TheQQPlotClosesQuietlyWhenTheDataBecomeDiscrete) {
  CProjectDocument* d = MakeProject();
  d->OpenOrRaise(WindowKind::kInputGraph);
  CGraphForm* qq = OpenByCommand(d, kCmdQQPlot, WindowKind::kQQ);
  ASSERT_NE(qq, nullptr);
  CGraphForm* pp = OpenByCommand(d, kCmdPPPlot, WindowKind::kPP);
  ASSERT_NE(pp, nullptr);
  d->GetTallyDoc()->DistributionType(2, false);
  d->UpdateAllViews(kChangeDistributionType);
  PumpUntil([d] { return d->GetWindow(WindowKind::kQQ) == nullptr; });
  PumpPosted();
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_EQ(d->GetWindow(WindowKind::kQQ), nullptr);
  // The P-P plot rebuilds and stays.
  EXPECT_NE(d->GetWindow(WindowKind::kPP), nullptr);
}

TEST_F(FittedWindowTest, TheWindowListReopensTheWindowsWithTheSameShownFits) {
  CProjectDocument* d = MakeProject();
  const int lognormal = DistributionIndex("Lognormal");
  const int logistic = DistributionIndex("Logistic");
  const int weibull = DistributionIndex("Weibull");
  // Each window shows a different set; in some the opening fit is gone.
  const std::vector<ShownFits> windows = {
      {WindowKind::kDensity, {logistic, weibull}, false},
      {WindowKind::kQQ, {weibull}, true},
      {WindowKind::kPP, {}, false},
      {WindowKind::kDistribution, {logistic}, true},
      {WindowKind::kDifference, {weibull, logistic}, true},
      {WindowKind::kBoxPlot, {logistic}, false},
  };
  auto shownOf = [](CProjectDocument* doc, WindowKind kind) {
    std::vector<std::string> shown;
    if (auto* view = dynamic_cast<CGraphForm*>(doc->GetWindow(kind))) shown = Entries(view->ShownList());
    return shown;
  };

  CProjectDocument* loaded = ReloadedWithFits(d, lognormal, windows);
  ASSERT_NE(loaded, nullptr);
  for (const ShownFits& w : windows) {
    SCOPED_TRACE(static_cast<int>(w.kind));
    ASSERT_NE(loaded->GetWindow(w.kind), nullptr);
    EXPECT_EQ(shownOf(loaded, w.kind), shownOf(d, w.kind));
    for (int i = 0; i < projectfile::kSelectionBits; ++i) {
      EXPECT_EQ(loaded->GetWindow(w.kind)->IsDistributionShown(i), d->GetWindow(w.kind)->IsDistributionShown(i)) << i;
    }
  }
}

}  // namespace
