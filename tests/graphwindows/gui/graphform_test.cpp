// The base of the fitted graph windows in the program, on a made-up kind
// that shows the input histogram and one series per shown fit: the lists
// as the estimate list gives them, a fit added and removed through the
// lists, the legend with the second fit, " [no fit]" entries that add
// nothing, the last fit kept, the project file's calls, and the style of the
// first fit kept in the snapshot.
#include <gtest/gtest.h>

#include <wx/listbox.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/document/ui/projectdocument.h"
#include "app/graphwindows/datagraphs.h"
#include "app/graphwindows/ui/datagraphviews.h"
#include "app/graphwindows/ui/fittedgraphviews.h"
#include "app/graphwindows/ui/graphform.h"
#include "app/kit/settings.h"
#include "app/shell/ui/orvantaapp.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "graphs/brcgraph.h"
#include "platform/msgbox.h"
#include "statistics/tallydoc.h"
#include "tests/graphwindows/gui/graph_projects.h"
#include "tests/support/gui/program_window.h"

namespace {

// The made-up kind: the comparison window's place, the input histogram.
class FitsShown : public CGraphForm {
 public:
  FitsShown() : CGraphForm(*FindGraphWindowKind(WindowKind::kDensity)) { m_bKeepsFitStyle = true; }

 protected:
  void MakeSeries(tallyDoc& statistics) override {
    datagraph* input = CreateDatagraph(-1);
    GraphDefaults().FillDatagraph(input, true);
    input->drawStyle = InputDrawStyle(statistics);
    m_pGraph->datagraphList->Add(input);
    m_pSeries = input;
    AddInitialFit(statistics);
  }
  void BuildGraphData() override {
    datagraph* input = FirstSeries();
    if (input != nullptr) BuildInputSeries(*m_doc->GetTallyDoc(), *m_pWingraph, *input, m_arrays);
  }

 private:
  SeriesArrays m_arrays;
};

class GraphFormTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    CProjectDocument::SetWindowOpener(WindowKind::kDataTable, [](CProjectDocument&, WindowKind) { return true; });
    RegisterGraphWindow(WindowKind::kDensity, []() -> CGraphView* { return new FitsShown; });
  }

  void TearDown() override {
    RegisterDataGraphWindows();
    RegisterFittedGraphWindows();
    if (CProjectDocument* d = doc.get()) {
      d->Modify(false);
      d->DeleteAllViews();
    }
    PumpPosted();
    ProgramWindowTest::TearDown();
  }

  // 100 values with Logistic and Lognormal fitted and Beta chosen too, whose
  // fit is then taken as failed.
  CProjectDocument* MakeProject() {
    auto* d = new CProjectDocument(app->Services());
    d->SetTitle("fits");
    doc = d;
    FillFittedProject(*d, {"Lognormal", "Logistic", "Beta"});
    return d;
  }

  static std::vector<std::string> Entries(wxListBox* box) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < box->GetCount(); ++i) out.push_back(box->GetString(i).utf8_string());
    return out;
  }

  wxWeakRef<CProjectDocument> doc;
};

TEST_F(GraphFormTest, FitsAreAddedAndRemovedThroughTheLists) {
  CProjectDocument* d = MakeProject();
  // Another window keeps the project open when this one closes.
  d->OpenOrRaise(WindowKind::kInputGraph);
  d->OpenOrRaise(WindowKind::kDensity);
  PumpUntil([d] { return d->GetWindow(WindowKind::kInputGraph) != nullptr && d->GetWindow(WindowKind::kDensity) != nullptr; });
  PumpPosted();
  for (const auto& box : TakeRecordedMessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  auto* view = dynamic_cast<FitsShown*>(d->GetWindow(WindowKind::kDensity));
  ASSERT_NE(view, nullptr);
  tallyDoc& t = *d->GetTallyDoc();
  DistributionList* list = t.MleEstimatesUsed() ? t.mleList : t.momentList;
  const bool betaFitted = list->GetDistribution(DistributionIndex("Beta"))->EstimateDone();
  ASSERT_FALSE(betaFitted);
  const int lognormal = DistributionIndex("Lognormal");
  const int logistic = DistributionIndex("Logistic");

  // The first fitted member of the estimate list is shown; the lists are in order.
  EXPECT_EQ(view->GetInitialDistribution(), lognormal);
  EXPECT_EQ(Entries(view->AvailableList()), (std::vector<std::string>{"Beta [no fit]", "Logistic", "Lognormal"}));
  EXPECT_EQ(Entries(view->ShownList()), (std::vector<std::string>{"Lognormal"}));
  EXPECT_TRUE(view->IsDistributionShown(lognormal));
  EXPECT_FALSE(view->GetWingraph()->legend);

  // " [no fit]" adds nothing; the graph is still built.
  view->OnSelchangeAvailable(0);
  EXPECT_EQ(view->GetGraph()->datagraphList->Count(), 2);
  // A second fit switches the legend on; choosing it again adds no curve.
  view->AvailableList()->SetSelection(1);
  wxCommandEvent pick(wxEVT_LISTBOX, 1114);
  pick.SetInt(1);
  view->AvailableList()->ProcessWindowEvent(pick);
  EXPECT_TRUE(view->IsDistributionShown(logistic));
  EXPECT_TRUE(view->GetWingraph()->legend);
  view->AddDistribution(logistic);
  EXPECT_EQ(view->GetGraph()->datagraphList->Count(), 3);
  EXPECT_EQ(Entries(view->ShownList()), (std::vector<std::string>{"Logistic", "Lognormal"}));

  // The project file's removal of the initial fit; the last fit stays.
  view->RemoveInitialDistribution();
  EXPECT_FALSE(view->IsDistributionShown(lognormal));
  EXPECT_EQ(Entries(view->ShownList()), (std::vector<std::string>{"Logistic"}));
  view->OnSelchangeShown(0);
  EXPECT_TRUE(view->IsDistributionShown(logistic));
  EXPECT_TRUE(view->GetWingraph()->legend);  // never switched off

  // The snapshot keeps the first fit's style with the input series.
  datagraph* fit = view->GetGraph()->datagraphList->GetDatagraph(logistic);
  ASSERT_NE(fit, nullptr);
  fit->color = 0x00123456;
  fit->drawStyle = 5;
  datagraph* style = view->GetStyleDatagraph();
  EXPECT_EQ(style->fitColor, 0x00123456u);
  EXPECT_EQ(style->fitDrawStyle, 5);
  view->GetFrame()->Close();
  PumpUntil([d] { return d->GetWindow(WindowKind::kDensity) == nullptr && d->GetSnapshot(SnapshotKind::kDensity) != nullptr; });
  const GraphHolder* snapshot = d->GetSnapshot(SnapshotKind::kDensity);
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(snapshot->fitColor, 0x00123456u);
}

}  // namespace

namespace {

TEST_F(GraphFormTest, WithoutAFitTheStyleSheetShowsTheDefaultFitStyleAndStoresNoCurve) {
  CProjectDocument* d = MakeProject();
  tallyDoc& t = *d->GetTallyDoc();
  for (DistributionList* list : {t.momentList, t.mleList}) {
    for (Distribution* m = list->Next(nullptr); m != nullptr; m = list->Next(m)) m->EstimateDone(false);
  }
  d->OpenOrRaise(WindowKind::kDensity);
  PumpUntil([d] { return d->GetWindow(WindowKind::kDensity) != nullptr; });
  PumpPosted();
  auto* view = dynamic_cast<FitsShown*>(d->GetWindow(WindowKind::kDensity));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetInitialDistribution(), -1);
  EXPECT_TRUE(view->Lists().Shown().empty());
  EXPECT_EQ(view->GetGraph()->datagraphList->Count(), 1);

  static GraphicsStyleValues seen;
  CGraphView::SetStyleSheetRunner([](GraphicsStyleSheet& sheet, wxWindow*) {
    seen = sheet.Values();
    sheet.Values().graph.m_nResultStyle = 0;
    sheet.Values().colors.m_strColors[kColorResult] = "0xff";
    sheet.Apply();
    return true;
  });
  const GraphSet& defaults = app->Services().GraphSettings();
  const COLORREF fitColor = defaults.m_crFit;
  const int fitType = defaults.m_nFitType;
  EXPECT_TRUE(view->GraphicsStyle());
  CGraphView::SetStyleSheetRunner(nullptr);
  EXPECT_EQ(seen.graph.m_nResultStyle, fitType);
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(fitColor));
  EXPECT_EQ(seen.colors.m_strColors[kColorResult], text);
  // Nothing stored into a curve that is not there, nor into the defaults.
  EXPECT_EQ(view->GetGraph()->datagraphList->Count(), 1);
  EXPECT_EQ(defaults.m_crFit, fitColor);
  EXPECT_EQ(defaults.m_nFitType, fitType);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

}  // namespace
