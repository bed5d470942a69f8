// Automatic fitting on a real project: 1000 gamma values drawn from a fixed
// stream, Fit/Rankwise answered through its dialog, the ranking's first
// update inside the progress dialogs, and a Cancel in the goodness-of-fit step.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/document/ui/progressdialog.h"
#include "app/document/ui/projectdocument.h"
#include "app/kit/ui/commandids.h"
#include "app/results/fittingreports.h"
#include "app/results/gofreport.h"
#include "app/results/rankingreport.h"
#include "app/results/ui/rankwisedialog.h"
#include "app/results/ui/rankingview.h"
#include "app/results/ui/textview.h"
#include "app/kit/settings.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "platform/msgbox.h"
#include "random/rannum.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "tests/results/gui/expect_dialog.h"
#include "tests/results/gui/project_windows.h"
#include "tests/results/gui/rankwise_answer.h"
#include "tests/support/gui/progress_cancel.h"

namespace {

// The progress dialogs seen, and a Cancel queued in the one named `cancelIn`.
struct Seen {
  std::vector<std::string> captions;
  std::string cancelIn;
};
Seen g_seen;

// Called when a dialog is shown and after each status (null after each
// tested distribution).
void Watch(ProgressDialog& dialog, const char*) {
  wxDialog* window = dialog.GetWindow();
  if (window == nullptr) return;
  const std::string caption = window->GetTitle().utf8_string();
  if (g_seen.captions.empty() || g_seen.captions.back() != caption) g_seen.captions.push_back(caption);
  if (caption == g_seen.cancelIn) {
    g_seen.cancelIn.clear();
    QueueCancelClick(dialog);
  }
}

class RankingTest : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    g_seen = Seen{};
    ProgressDialog::SetListener(Watch);
  }

  // 1000 values of Gamma(minimum 1, alpha 2.5, beta 3) from stream 3 of the
  // program's first generator.
  void MakeGammaProject() {
    NewProject();
    Distribution* gamma = CreateDistribution(kDistGamma);
    gamma->P1(1.0);
    gamma->P2(2.5);
    gamma->P3(3.0);
    rannum* generator = CreateRannum(0);
    std::vector<double> values(1000);
    ASSERT_EQ(gamma->Variates(values.data(), 1000, generator, 3), 1);
    DestroyRannum(generator);
    DestroyDistribution(gamma);
    for (double v : values) doc->GetTallyDoc()->Add(v);
  }

  // Fit/Rankwise as the menu runs it, answering continuous with a lower bound.
  void RunRankwise() {
    wxCommandEvent command(wxEVT_MENU, WxIdOfCommand(kCmdRankwise));
    wxTEST_DIALOG(doc->ProcessEvent(command), RankwiseContinuousWithLowerBound());
  }
};

TEST_F(RankingTest, GammaValuesRankGammaAmongTheFiveBestAndAcceptIt) {
  MakeGammaProject();
  RunRankwise();
  PumpUntil([this] { return !doc || doc->GetWindow(WindowKind::kRankwise) != nullptr; });
  PumpPosted();
  EXPECT_EQ(doc->GetFitSet()->m_pSelection->Count(), 18);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(g_seen.captions,
            (std::vector<std::string>{"Maximum Likelihood Estimates", "Goodness of Fit Calculations"}));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  auto* view = dynamic_cast<CTextView*>(doc->GetWindow(WindowKind::kRankwise));
  ASSERT_NE(view, nullptr);
  const RankingReport& report = dynamic_cast<const RankingTextReport&>(view->Report()).Content();
  ASSERT_EQ(report.rows.size(), 18u);
  int place = -1;
  for (std::size_t k = 0; k < report.rows.size(); ++k) {
    std::printf("%2zu %-40s %-10s %s\n", k + 1, report.rows[k].name.c_str(), report.rows[k].rank.c_str(),
                report.rows[k].verdict.c_str());
    if (report.rows[k].index == kDistGamma) place = static_cast<int>(k);
  }
  ASSERT_GE(place, 0);
  EXPECT_LT(place, 5);
  EXPECT_TRUE(report.rows[static_cast<std::size_t>(place)].accepted);
  EXPECT_EQ(report.rows[static_cast<std::size_t>(place)].verdict, "do not reject");
  EXPECT_EQ(doc->GetSelectedDistribution(), report.rows.front().index);
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
}

TEST_F(RankingTest, ACancelInTheGoodnessOfFitStepReportsThatTheTestsWereNotCalculated) {
  MakeGammaProject();
  g_seen.cancelIn = "Goodness of Fit Calculations";
  TakeRecordedMessageBoxes();
  RunRankwise();
  EXPECT_TRUE(g_seen.cancelIn.empty());  // the Cancel was queued there
  EXPECT_FALSE(doc->GetTallyDoc()->IsState(kStateGof));
  EXPECT_TRUE(doc->GetTallyDoc()->IsState(kStateMle));
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The goodness of fit tests could not be calculated!");
  EXPECT_EQ(boxes[0].caption, "GOODNESS OF FIT");
  EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
  // The project has no data table yet, so the refused window is its last:
  // unmodified, the project goes with it without the save question.
  doc->Modify(false);
  PumpUntil([this] { return !doc || doc->GetWindow(WindowKind::kRankwise) == nullptr; });
  PumpPosted();
  EXPECT_TRUE(!doc || doc->GetWindow(WindowKind::kRankwise) == nullptr);  // the window closed
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
  EXPECT_EQ(ProgressDialog::Current(), nullptr);
}

// A density comparison window as the ranking reaches it: it records the
// distribution it opened with (the project's selected one) and those added.
class FakeDensityWindow : public ProjectView {
 public:
  explicit FakeDensityWindow(CProjectDocument& doc) : m_doc(doc), initial(doc.GetSelectedDistribution()) {
    doc.COrvantaDoc::AddView(this);
    doc.SetWindow(WindowKind::kDensity, this);
  }
  ~FakeDensityWindow() override { m_doc.COrvantaDoc::RemoveView(this); }
  WindowKind Kind() const override { return WindowKind::kDensity; }
  void OnHint(COrvantaDoc&, unsigned, NeedFlags&) override {}
  void AddDistribution(int index) override { added.push_back(index); }
  int GetInitialDistribution() const override { return initial; }

 private:
  void PostClose() override {}
  CProjectDocument& m_doc;

 public:
  const int initial;
  std::vector<int> added;
};
std::unique_ptr<FakeDensityWindow> g_density;

// Sends a mouse event to the window's client area at the middle of the
// name of row `row` (-1: above the rows).
void Mouse(CRankwiseView& view, wxEventType type, int row) {
  const FontMetrics& screen = view.Report().Screen();
  const wxPoint at = view.GetCanvas()->CalcScrolledPosition(
      wxPoint(4 * screen.Unit(), (5 + row) * screen.lineHeight + screen.lineHeight / 2));
  wxMouseEvent event(type);
  event.SetPosition(at);
  event.SetEventObject(view.GetCanvas());
  view.GetCanvas()->ProcessWindowEvent(event);
}

TEST_F(RankingTest, HoverHighlightsARowAndAClickShowsItInTheDensityGraph) {
  MakeGammaProject();
  RunRankwise();
  PumpUntil([this] { return !doc || doc->GetWindow(WindowKind::kRankwise) != nullptr; });
  PumpPosted();
  auto* view = dynamic_cast<CRankwiseView*>(doc->GetWindow(WindowKind::kRankwise));
  ASSERT_NE(view, nullptr);
  const RankingReport& report = dynamic_cast<const RankingTextReport&>(view->Report()).Content();
  ASSERT_GE(report.rows.size(), 3u);
  EXPECT_EQ(view->GetTopDistributionIndex(), report.rows[0].index);
  EXPECT_EQ(static_cast<const ProjectView*>(view)->GetTopDistributionIndex(), report.rows[0].index);
  CProjectDocument::SetWindowOpener(WindowKind::kDensity, [](CProjectDocument& d, WindowKind) {
    g_density = std::make_unique<FakeDensityWindow>(d);
    return true;
  });
  view->Activate(true);
  view->GetCanvas()->SetClientSize(wxSize(800, 600));
  PumpUntil([view] { return view->GetCanvas()->GetClientSize() == wxSize(800, 600); });
  PumpPosted();

  // The hand over the rows, the arrow elsewhere; the row under the mouse lit.
  Mouse(*view, wxEVT_MOTION, -2);
  EXPECT_FALSE(view->GetCanvas()->GetCursor().IsOk());
  EXPECT_EQ(view->Pointer().Hovered(), -1);
  Mouse(*view, wxEVT_MOTION, 1);
  EXPECT_TRUE(view->GetCanvas()->GetCursor().IsOk());
  EXPECT_TRUE(view->HandAt(view->GetCanvas()->CalcScrolledPosition(
      wxPoint(4 * view->Report().Screen().Unit(), 6 * view->Report().Screen().lineHeight + 1))));
  EXPECT_EQ(view->Pointer().Hovered(), 1);
  // The lit row: white on dark blue, beside the plain rows.
  const wxSize size = view->GetCanvas()->GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(view->GetCanvas()->GetBackgroundColour()));
    dc.Clear();
    view->OnDraw(&dc);
  }
  EXPECT_GT(SavePicture(bitmap, "ranking_window_highlighted_row"), 4u);
  const wxImage image = bitmap.ConvertToImage();
  const int h = view->Report().Screen().lineHeight;
  int blue = 0;
  for (int row = 4; row <= 7; ++row) {
    for (int x = 0; x < size.x; ++x) {
      const int y = row * h + h / 2;
      if (image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 127) {
        blue += row == 6 ? 1 : -1000;  // only the hovered row's line
      }
    }
  }
  EXPECT_GT(blue, 50);

  // With the density graph closed, a press and release over a row choose it:
  // it becomes the selected distribution and the graph opens with it.
  Mouse(*view, wxEVT_LEFT_DOWN, 1);
  Mouse(*view, wxEVT_LEFT_UP, 1);
  ASSERT_NE(g_density, nullptr);
  EXPECT_EQ(g_density->initial, report.rows[1].index);
  EXPECT_EQ(doc->GetSelectedDistribution(), report.rows[1].index);
  // Open: the next choice is added to it and the selected distribution stays.
  // After a release the window tracks the mouse again from its next move.
  Mouse(*view, wxEVT_LEFT_DOWN, 2);
  Mouse(*view, wxEVT_LEFT_UP, 2);
  EXPECT_TRUE(g_density->added.empty());
  Mouse(*view, wxEVT_MOTION, 2);
  Mouse(*view, wxEVT_LEFT_DOWN, 2);
  Mouse(*view, wxEVT_LEFT_UP, 2);
  EXPECT_EQ(g_density->added, std::vector<int>{report.rows[2].index});
  EXPECT_EQ(doc->GetSelectedDistribution(), report.rows[1].index);

  // Busy during a recalculation: the mouse does nothing.
  doc->UpdateAllViews(kHintBusy);
  Mouse(*view, wxEVT_MOTION, 0);
  EXPECT_EQ(view->Pointer().Hovered(), 2);
  doc->UpdateAllViews(kHintComplete);
  // Leaving the window ends the highlight.
  Mouse(*view, wxEVT_LEAVE_WINDOW, 0);
  EXPECT_EQ(view->Pointer().Hovered(), -1);

  CProjectDocument::SetWindowOpener(WindowKind::kDensity, nullptr);
  g_density.reset();
}

// The goodness-of-fit window's calculation on the same project: moment
// estimates need no likelihood dialog, and a Cancel leaves the tests missing.
// The real density graph: a row's click opens it with that distribution,
// and a later click adds the row's distribution to the open window.
TEST_F(RankingTest, ARowClickOpensTheDensityGraphOrAddsToIt) {
  MakeGammaProject();
  RunRankwise();
  PumpUntil([this] { return !doc || doc->GetWindow(WindowKind::kRankwise) != nullptr; });
  PumpPosted();
  auto* view = dynamic_cast<CRankwiseView*>(doc->GetWindow(WindowKind::kRankwise));
  ASSERT_NE(view, nullptr);
  const RankingReport& report = dynamic_cast<const RankingTextReport&>(view->Report()).Content();
  ASSERT_GE(report.rows.size(), 3u);
  view->Activate(true);
  view->GetCanvas()->SetClientSize(wxSize(800, 600));
  PumpUntil([view] { return view->GetCanvas()->GetClientSize() == wxSize(800, 600); });
  PumpPosted();
  ASSERT_EQ(doc->GetWindow(WindowKind::kDensity), nullptr);

  Mouse(*view, wxEVT_MOTION, 1);
  Mouse(*view, wxEVT_LEFT_DOWN, 1);
  Mouse(*view, wxEVT_LEFT_UP, 1);
  PumpUntil([this] { return !doc || doc->GetWindow(WindowKind::kDensity) != nullptr; });
  PumpPosted();
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  ProjectView* density = doc->GetWindow(WindowKind::kDensity);
  ASSERT_NE(density, nullptr);
  EXPECT_EQ(density->GetInitialDistribution(), report.rows[1].index);
  EXPECT_TRUE(density->IsDistributionShown(report.rows[1].index));
  EXPECT_FALSE(density->IsDistributionShown(report.rows[2].index));

  view->Activate(true);
  Mouse(*view, wxEVT_MOTION, 2);
  Mouse(*view, wxEVT_LEFT_DOWN, 2);
  Mouse(*view, wxEVT_LEFT_UP, 2);
  PumpPosted();
  EXPECT_EQ(doc->GetWindow(WindowKind::kDensity), density);
  EXPECT_TRUE(density->IsDistributionShown(report.rows[1].index));
  EXPECT_TRUE(density->IsDistributionShown(report.rows[2].index));
  EXPECT_EQ(doc->GetSelectedDistribution(), report.rows[1].index);
}

TEST_F(RankingTest, TheGoodnessOfFitStepsShowOnlyTheDialogsTheyNeed) {
  MakeGammaProject();
  FitSet& f = *doc->GetFitSet();
  f.m_nInitialization = 0;
  f.m_bChi2Test = f.m_bKsTest = f.m_bAdTest = true;
  tallyDoc& t = *doc->GetTallyDoc();
  for (int index : {kDistGamma, kDistNormal}) {
    f.m_pSelection->Set(index, true);
    for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
  }
  doc->PushFitSetToTallyDoc();
  ASSERT_EQ(GofFirstUpdate(*doc), GofOutcome::kShown);
  EXPECT_EQ(g_seen.captions, std::vector<std::string>{"Goodness of Fit Calculations"});
  const GofLabels labels = GofLabels::Load();
  const GofReport report =
      BuildGofReport(t, f, labels, [](const std::string& s) { return 7 * static_cast<int>(s.size()); }, 7, 15);
  ASSERT_EQ(report.rows.size(), 2u);
  EXPECT_EQ(report.rows[0].name, "Gamma");
  EXPECT_EQ(report.head[1].second, "moment estimates");
  for (const GofTestBlock& block : report.rows[0].tests) {
    EXPECT_TRUE(block.ok) << block.error;
  }

  // Likelihood estimates and a Cancel in the tests.
  f.m_nInitialization = 1;
  doc->PushFitSetToTallyDoc();
  t.ClearState(kStateGof);
  g_seen = Seen{};
  g_seen.cancelIn = "Goodness of Fit Calculations";
  TakeRecordedMessageBoxes();
  EXPECT_EQ(GofFirstUpdate(*doc), GofOutcome::kNotCalculated);
  EXPECT_EQ(g_seen.captions,
            (std::vector<std::string>{"Maximum Likelihood Estimates", "Goodness of Fit Calculations"}));
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Math error, goodness of fit not calculated");
  EXPECT_EQ(boxes[0].caption, "BAD STATISTICS");
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
}

}  // namespace
