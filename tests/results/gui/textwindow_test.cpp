// The result text windows in the program: each opens on a project of 100
// values made through the document core (a screenshot of each), Copy is
// read back from the clipboard, Print Preview opens; the likelihood
// window's progress dialog and Cancel; the hints that leave windows alone.
#include <gtest/gtest.h>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/print.h>
#include <wx/scrolwin.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/document/ui/progressdialog.h"
#include "app/document/ui/projectdocument.h"
#include "app/results/fittingreports.h"
#include "app/results/reports.h"
#include "app/results/ui/textview.h"
#include "app/kit/settings.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "app/printing/ui/pagedprintout.h"
#include "tests/support/gui/preview_picture.h"
#include "tests/results/gui/project_windows.h"
#include "tests/support/gui/progress_cancel.h"
#include "tests/support/gui/screen_picture.h"

namespace {

class TextWindowTest : public ProjectWindowTest {
 protected:
  // A project of `count` values 1, 2, ... through the document core,
  // fitting `families`.
  void MakeProject(int count, std::initializer_list<int> families = {}) {
    CProjectDocument& d = NewProject();
    d.SetTitle("hundred");
    tallyDoc& t = *d.GetTallyDoc();
    for (int i = 1; i <= count; ++i) t.Add(static_cast<double>(i % 37) + 0.25 * i);
    for (int index : families) {
      d.GetFitSet()->m_pSelection->Set(index, true);
      for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
    }
    d.Recalculate(kChangeData);
    d.Modify(false);
  }
};

TEST_F(TextWindowTest, EachWindowOpensCopiesAndShowsItsPrintPreview) {
  MakeProject(100, {DistributionIndex("Lognormal"), DistributionIndex("Logistic"), DistributionIndex("LogLogistic")});
  struct Case {
    WindowKind kind;
    const char* name;
    const char* begins;
  };
  const Case cases[] = {
      {WindowKind::kStats, "results_descriptive_statistics", "\r\n          descriptive statistics\r\n\r\n"},
      {WindowKind::kMoments, "results_moment_estimates", "\r\n      method of moments estimates\r\n\r\n   Logistic\r\n"},
      {WindowKind::kMle, "results_likelihood_estimates", "\r\n      maximum likelihood estimates\r\n\r\n   Logistic\r\n"},
      {WindowKind::kBinned, "results_binned_data", "\r\n               binned data\r\n\r\n   data points"},
      {WindowKind::kRuns, "results_runs_tests", "\r\n          runs test on input\r\n\r\n      runs test (above/below median)\r\n"},
  };
  std::vector<CTextView*> views;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTextView* view = Open(c.kind);
    ASSERT_NE(view, nullptr);
    views.push_back(view);
    for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_EQ(view->Caption(), wxString("hundred") + view->Caption().Mid(7));
    EXPECT_GT(Shoot(view, c.name), 2u);
  }
  for (std::size_t i = 0; i < views.size(); ++i) {
    const Case& c = cases[i];
    CTextView* view = views[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(view->CopyEnabled());
    // Edit/Copy from the main window reaches the active window.
    view->Raise();
    PumpUntil([view] { return wxDocManager::GetDocumentManager()->GetCurrentView() == view; });
    if (wxTheClipboard->Open()) {
      wxTheClipboard->Clear();
      wxTheClipboard->Close();
    }
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    app->GetMainFrame()->ProcessWindowEvent(copy);
    const std::string copied = FromClipboard();
    EXPECT_EQ(copied, view->Report().ClipboardText());
    EXPECT_EQ(copied.rfind(c.begins, 0), 0u) << copied;
    EXPECT_GT(SavePage(*view, std::string(c.name) + "_page"), 2u);
  }
  // The preview window of each (printing needs a printer, which CI lacks).
  for (CTextView* view : views) {
    view->PrintPreview();
    wxPreviewFrame* preview = nullptr;
    PumpUntil([&preview] {
      for (wxWindow* w : wxTopLevelWindows) {
        if (auto* p = dynamic_cast<wxPreviewFrame*>(w)) preview = p;
      }
      return preview != nullptr;
    });
    ASSERT_NE(preview, nullptr);
    preview->Close(true);
    PumpUntil([preview] { return wxTopLevelWindows.Find(preview) == nullptr; });
  }
  EXPECT_EQ(doc->GetViews().size(), std::size(cases));
}

// The print preview shows the page header's and footer's rules (a line one
// printer pixel wide would vanish at the preview's scale): the preview's own
// picture of the page, and the preview window on the screen.
TEST_F(TextWindowTest, PrintPreviewShowsTheHeaderAndFooterRules) {
  MakeProject(100);
  PrintSet& settings = doc->Services().PrintSettings();
  const int label = settings.m_nPrintLabel;
  settings.m_nPrintLabel = 3;
  CTextView* view = Open(WindowKind::kStats);
  ASSERT_NE(view, nullptr);
  wxImage page;
  {
    previewpicture::PreviewPage preview(view->NewPrintout().release());
    page = preview.Picture(1, 70);
  }
  ASSERT_TRUE(page.IsOk());
  EXPECT_GT(SavePicture(wxBitmap(page), "results_preview_page"), 2u);
  const std::vector<int> rules = previewpicture::RuleRows(page, 0.6);
  const int h = page.GetHeight();
  EXPECT_TRUE(previewpicture::AnyRowIn(rules, 0, h / 8)) << "no header rule";
  EXPECT_TRUE(previewpicture::AnyRowIn(rules, 7 * h / 8, h)) << "no footer rule";
  // The preview window as the user sees it.
  view->PrintPreview();
  wxPreviewFrame* preview = nullptr;
  PumpUntil([&preview] {
    for (wxWindow* w : wxTopLevelWindows) {
      if (auto* p = dynamic_cast<wxPreviewFrame*>(w); p != nullptr && p->IsShown()) preview = p;
    }
    return preview != nullptr;
  });
  ASSERT_NE(preview, nullptr);
  preview->SetSize(700, 900);
  // Pictured at its new size, once it has painted itself at it.
  EXPECT_TRUE(PumpUntil([preview] { return preview->GetSize() == wxSize(700, 900); }));
  EXPECT_GT(DrawnScreenshot(*preview, "results_preview_window", 2), 2u);
  preview->Close(true);
  PumpUntil([preview] { return wxTopLevelWindows.Find(preview) == nullptr; });
  settings.m_nPrintLabel = label;
}

// What the progress dialog showed; a Cancel click is queued at the first
// status text when asked.
struct Progress {
  bool cancel = false;
  bool shown = false;
  std::vector<std::string> texts;
};
Progress g_progress;

void WatchProgress(ProgressDialog& dialog, const char* text) {
  if (text == nullptr) {
    g_progress.shown = g_progress.shown || dialog.GetWindow() != nullptr;
    return;
  }
  g_progress.texts.push_back(text);
  if (g_progress.cancel && g_progress.texts.size() == 1) QueueCancelClick(dialog);
}

TEST_F(TextWindowTest, CancelAtTheFirstStatusTextOpensTheLikelihoodWindowWithTheCancelledFits) {
  g_progress = Progress{};
  g_progress.cancel = true;
  ProgressDialog::SetListener(WatchProgress);
  const int families[] = {DistributionIndex("Gamma"), DistributionIndex("Weibull"),
                          DistributionIndex("Lognormal")};
  MakeProject(100, {families[0], families[1], families[2]});
  CTextView* view = Open(WindowKind::kMle);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(g_progress.texts.empty());
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_FALSE(doc->GetTallyDoc()->IsState(kStateMle));
  EXPECT_TRUE(app->GetMainFrame()->IsEnabled());
  // The two fits after the first never started.
  const auto& rows = static_cast<EstimateReport&>(view->Report()).Rows();
  ASSERT_EQ(rows.size(), 3u);
  for (const ReportRow& row : rows) {
    if (row.index == families[0]) continue;
    EXPECT_FALSE(row.estimateOk) << row.name.Text();
    EXPECT_EQ(row.estimateError.Text(), "GENERAL: user cancelled the calculation") << row.name.Text();
  }
  EXPECT_GT(Shoot(view, "results_likelihood_cancelled"), 1u);
}

TEST_F(TextWindowTest, LikelihoodEstimatesAlreadyThereAreNotFittedAgain) {
  MakeProject(100, {DistributionIndex("Logistic"), DistributionIndex("Normal")});
  doc->GetTallyDoc()->Calculate(kCalcMle);
  ASSERT_TRUE(doc->GetTallyDoc()->IsState(kStateMle));
  g_progress = Progress{};
  ProgressDialog::SetListener(WatchProgress);
  CTextView* view = Open(WindowKind::kMle);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(g_progress.shown);
  EXPECT_TRUE(g_progress.texts.empty());
  for (const ReportRow& row : static_cast<EstimateReport&>(view->Report()).Rows()) {
    EXPECT_TRUE(row.estimateOk) << row.name.Text() << ": " << row.estimateError.Text();
  }
}

TEST_F(TextWindowTest, IntervalAndTestHintsLeaveWindowsAloneAndAPrecisionChangeRewritesThem) {
  MakeProject(100, {DistributionIndex("Normal"), DistributionIndex("Logistic")});
  std::vector<CTextView*> views;
  std::vector<std::string> before;
  for (WindowKind kind : {WindowKind::kStats, WindowKind::kMoments, WindowKind::kMle}) {
    views.push_back(Open(kind));
    ASSERT_NE(views.back(), nullptr);
    before.push_back(views.back()->Report().ClipboardText());
  }
  // Only a rebuild would show the new precision.
  doc->GetTallyDoc()->PrecisionBox(0);
  doc->GetTallyDoc()->Precision(2);
  for (unsigned hint : {unsigned{kChangeIntervals}, unsigned{kChangeTests}}) {
    doc->UpdateAllViews(hint);
    for (std::size_t i = 0; i < views.size(); ++i) {
      EXPECT_EQ(views[i]->Report().ClipboardText(), before[i]) << hint;
    }
  }
  doc->UpdateAllViews(kChangePrecision);
  const auto& stats = static_cast<StatsReport&>(views[0]->Report()).Values();
  EXPECT_EQ(stats[3], "29");  // the mean 29.455 at 2 digits
  for (std::size_t i = 0; i < views.size(); ++i) EXPECT_NE(views[i]->Report().ClipboardText(), before[i]);
  // Busy from the start of a change to the end of its recalculation: nothing drawn.
  doc->UpdateAllViews(kHintBusy);
  EXPECT_TRUE(views[0]->Busy());
  doc->UpdateAllViews(kHintComplete);
  EXPECT_FALSE(views[0]->Busy());
}

TEST_F(TextWindowTest, ConstantDataAreRefusedAndCopyThatCannotReachTheClipboardIsReported) {
  MakeProject(100);
  CTextView* stats = Open(WindowKind::kStats);
  ASSERT_NE(stats, nullptr);
  // A new name reaches the caption.
  doc->SetTitle("renamed");
  doc->SetFilename("/tmp/renamed.ovp", true);
  EXPECT_EQ(dynamic_cast<wxAuiMDIChildFrame*>(stats->GetFrame())->GetTitle(), "renamed: Descriptive Statistics");

  // A clipboard that cannot take the text: Copy says so.
  CTextView::SetClipboardWriter([](const wxString&) { return false; });
  EXPECT_FALSE(stats->CopyToClipboard());
  CTextView::SetClipboardWriter(nullptr);
  auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The text could not be put on the clipboard");
  EXPECT_EQ(boxes[0].caption, "EDIT/CUT");

  // Constant data: no window, the message instead; the project keeps its
  // other window.
  doc->GetTallyDoc()->Clear();
  for (int i = 0; i < 100; ++i) doc->GetTallyDoc()->Add(4.0);
  doc->GetTallyDoc()->ClearState(0xFFFF);
  doc->OpenOrRaise(WindowKind::kRuns);
  boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Constant data, statistics are worthless");
  EXPECT_EQ(boxes[0].caption, "BAD STATISTICS");
  auto* refused = dynamic_cast<CTextView*>(doc->GetWindow(WindowKind::kRuns));
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->Closing());
  PumpUntil([this] { return !doc || doc->GetWindow(WindowKind::kRuns) == nullptr; });
  PumpPosted();
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetWindow(WindowKind::kRuns), nullptr);
  EXPECT_EQ(doc->GetWindow(WindowKind::kStats), stats);
}

// Fit/Rankwise answered continuous with a lower bound.
class LowerBoundAnswers : public RankwiseDialog {
 public:
  bool Run(COrvantaDoc&, RankwiseAnswers& answers) override {
    answers.kind = 0;
    answers.boundMode = 1;
    return true;
  }
};

TEST_F(TextWindowTest, TheGoodnessOfFitWindowShowsCopiesAndPrintsItsReport) {
  MakeProject(100, {kDistNormal, kDistGamma, kDistWeibull});
  FitSet& f = *doc->GetFitSet();
  f.m_bChi2Test = f.m_bKsTest = f.m_bAdTest = true;
  doc->PushFitSetToTallyDoc();
  CTextView* view = Open(WindowKind::kGof);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Caption(), "hundred: Goodness of Fit");
  const auto& report = dynamic_cast<const GofTextReport&>(view->Report()).Content();
  ASSERT_EQ(report.rows.size(), 3u);
  EXPECT_EQ(report.rows[0].name, "Gamma");
  EXPECT_GT(Shoot(view, "goodness_of_fit_window"), 2u);  // labels, values, paper
  ASSERT_TRUE(view->CopyToClipboard());
  const std::string copied = FromClipboard();
  EXPECT_EQ(copied.substr(0, 25), "\r\n      goodness of fit\r\n");
  EXPECT_NE(copied.find("Kolmogorov-Smirnov"), std::string::npos);
  EXPECT_GT(SavePage(*view, "goodness_of_fit_page"), 2u);

  // A test switched off: the window rebuilds without its column.
  f.m_bAdTest = false;
  doc->PushFitSetToTallyDoc();
  doc->GetTallyDoc()->ClearState(kStateGof);
  doc->Recalculate(kChangeTests);
  PumpPosted();
  ASSERT_EQ(doc->GetWindow(WindowKind::kGof), view);
  const auto& rebuilt = dynamic_cast<const GofTextReport&>(view->Report()).Content();
  EXPECT_EQ(rebuilt.tests.size(), 2u);
}

// The counts of R's datasets::warpbreaks$breaks fitted by the discrete
// families with all three tests: in the window's own font every summary
// cell and heading ends before the next test's column (the logarithmic
// family's chi-squared cell reads "not available"). With no test chosen,
// a short window scrolls down to the detail heading.
TEST_F(TextWindowTest, TheGoodnessOfFitColumnsStayApartAndAShortWindowScrollsToEveryHeading) {
  CProjectDocument& d = NewProject();
  d.SetTitle("warpbreaks");
  tallyDoc& t = *d.GetTallyDoc();
  for (double v : {26, 30, 54, 25, 70, 52, 51, 26, 67, 18, 21, 29, 17, 12, 18, 35, 30, 36, 36, 21, 24, 18, 10, 43, 28, 15, 26,
                   27, 14, 29, 19, 29, 31, 41, 20, 44, 42, 26, 19, 16, 39, 28, 21, 39, 29, 20, 21, 24, 17, 13, 15, 15, 16, 28}) {
    t.Add(v);
  }
  FitSet& f = *d.GetFitSet();
  for (int index : {kDistGeometric, kDistNegativeBinomial, kDistPoisson, kDistLogarithmic}) {
    f.m_pSelection->Set(index, true);
    for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
  }
  f.m_bChi2Test = f.m_bKsTest = f.m_bAdTest = true;
  f.m_nInitialization = 0;
  d.PushFitSetToTallyDoc();
  d.Recalculate(kChangeData);
  d.Modify(false);
  CTextView* view = Open(WindowKind::kGof);
  ASSERT_NE(view, nullptr);
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  const auto& report = dynamic_cast<const GofTextReport&>(view->Report()).Content();
  ASSERT_EQ(report.rows.size(), 4u);
  ASSERT_EQ(report.rows[1].name, "Logarithmic");
  EXPECT_EQ(report.rows[1].tests[0].summary, "not available");

  wxClientDC dc(view->GetCanvas());
  dc.SetFont(CTextView::ScreenFont());
  const ReportTexts texts = view->Report().ScreenTexts();
  std::vector<int> columns;
  const int first = 29 * view->Report().Screen().Unit();
  for (const ReportText& text : texts) {
    if (text.line == 12 && text.x >= first) columns.push_back(text.x);
  }
  std::sort(columns.begin(), columns.end());
  ASSERT_EQ(columns.size(), 3u);
  for (const ReportText& text : texts) {
    if (text.line < 11 || text.line > 17 || text.x < first) continue;
    const auto at = std::find(columns.begin(), columns.end(), text.x);
    ASSERT_NE(at, columns.end()) << text.text;
    if (at + 1 == columns.end()) continue;
    EXPECT_LT(text.x + dc.GetTextExtent(wxString(text.text)).GetWidth(), *(at + 1))
        << "line " << text.line << ": " << text.text;
  }
  EXPECT_GT(Shoot(view, "goodness_of_fit_warpbreaks"), 2u);

  // No test chosen, in a window a few lines high: scrolled to its end, the
  // detail heading (line 16) is in view.
  f.m_bChi2Test = f.m_bKsTest = f.m_bAdTest = false;
  d.PushFitSetToTallyDoc();
  d.Recalculate(kChangeTests);
  PumpPosted();
  ASSERT_EQ(d.GetWindow(WindowKind::kGof), view);
  ASSERT_TRUE(dynamic_cast<const GofTextReport&>(view->Report()).Content().noTest);
  wxScrolledWindow* canvas = view->GetCanvas();
  canvas->GetParent()->SetSize(wxSize(600, 160));
  PumpPosted();
  const int h = view->Report().Screen().lineHeight;
  ASSERT_LT(canvas->GetClientSize().y, 17 * h);
  canvas->Scroll(0, canvas->GetVirtualSize().y);
  PumpPosted();
  int unitX = 0, unitY = 0;
  canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
  const int shownBottom = canvas->GetViewStart().y * unitY + canvas->GetClientSize().y;
  EXPECT_GE(shownBottom, 17 * h) << "the detail heading stays below the window's end";
}

TEST_F(TextWindowTest, RankwiseOpensTheRankingWindowWhichSelectsTheBestRanked) {
  MakeProject(100);
  LowerBoundAnswers answers;
  doc->Rankwise(answers);
  PumpUntil([this] { return !doc || doc->GetWindow(WindowKind::kRankwise) != nullptr; });
  PumpPosted();
  auto* view = dynamic_cast<CTextView*>(doc->GetWindow(WindowKind::kRankwise));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Caption(), "hundred: Automatic Fitting");
  const auto& report = dynamic_cast<const RankingTextReport&>(view->Report()).Content();
  ASSERT_FALSE(report.rows.empty());
  EXPECT_EQ(report.rows.size(), static_cast<std::size_t>(doc->GetFitSet()->m_pSelection->Count()));
  EXPECT_EQ(doc->GetSelectedDistribution(), report.rows.front().index);
  // Verdicts in green or red on the screen.
  bool coloured = false;
  for (const ReportText& t : view->Report().ScreenTexts()) {
    if (t.ownColor) coloured = true;
  }
  EXPECT_TRUE(coloured);
  EXPECT_GT(Shoot(view, "ranking_window"), 3u);  // green and red verdicts too
  ASSERT_TRUE(view->CopyToClipboard());
  EXPECT_EQ(FromClipboard(), view->Report().ClipboardText());
  EXPECT_GT(SavePage(*view, "ranking_page"), 1u);  // no colours on paper
}

}  // namespace
