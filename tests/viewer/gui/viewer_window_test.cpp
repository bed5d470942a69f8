// The distribution viewer in the program: Utilities > Distribution Viewer
// opens a new one each time, on Beta with the sorted names, its parameter
// rows, track bars and graph; viewers are independent; Save and Save As are
// disabled while one is active.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "app/kit/commands.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "app/viewer/ui/viewerdoc.h"
#include "app/viewer/ui/viewerpanel.h"
#include "distributions/brcdist.h"
#include "graphs/records.h"
#include "tests/support/gui/program_window.h"
#include "tests/support/gui/screen_picture.h"

namespace {

// Each helper looks the viewers up afresh through the document manager, so that no list kept from
// before an opening or a closing is used.
class ViewerWindowTest : public ProgramWindowTest {
 protected:
  // Goes through the manager's documents and keeps those that are a CViewDoc, in the manager's
  // order; OpenFromMenu takes the last as the newest.
  std::vector<CViewDoc*> Viewers() const {
    std::vector<CViewDoc*> out;
    for (wxObject* object : app->GetDocManager()->GetDocuments()) {
      if (auto* viewer = dynamic_cast<CViewDoc*>(object)) out.push_back(viewer);
    }
    return out;
  }
  // Null when the document has no first view or one of another class, since dynamic_cast passes a
  // null pointer on as null.
  static CViewerPanel* PanelOf(CViewDoc* doc) {
    auto* view = dynamic_cast<CViewGraph*>(doc->GetFirstView());
    return view != nullptr ? view->GetPanel() : nullptr;
  }
  CViewerPanel* OpenFromMenu() {
    const std::size_t before = Viewers().size();
    app->GetMainFrame()->ProcessCommand(WxCommandId(kCmdDistributionViewer));
    // The count is compared first, so back() is reached only on a list with at least one viewer.
    PumpUntil([&] { return Viewers().size() == before + 1 && PanelOf(Viewers().back()) != nullptr; });
    PumpPosted();
    const std::vector<CViewDoc*> viewers = Viewers();
    // The wait's result is not kept, so the count is tested again; null then stops the calling
    // test at its ASSERT_NE.
    if (viewers.size() != before + 1) return nullptr;
    return PanelOf(viewers.back());
  }
  // Whether the main window's command `id` is enabled now.
  bool Enabled(int id) {
    // Asks as the toolkit does for a menu item, with an update event sent to the main window. A
    // handler that sets no enabled state leaves GetSetEnabled false, which counts as enabled.
    wxUpdateUIEvent event(id);
    event.SetEventObject(app->GetMainFrame());
    app->GetMainFrame()->ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
  }
  // Saves the main window as <test output>/<name>.png once it has been
  // painted again; answers its number of colours.
  std::size_t ShootMainWindow(const std::string& name) {
    // Refresh only marks the window for painting; Update paints it at once, before the picture is
    // taken.
    app->GetMainFrame()->Refresh();
    app->GetMainFrame()->Update();
    return DrawnScreenshot(*app->GetMainFrame(), name, 16);
  }
  // The pixels of `window` that are neither white nor grey.
  static int ColouredPixels(wxWindow* window) {
    const wxRect rect = window->GetScreenRect();
    Screenshot(rect, "viewer_graph_area");
    const wxImage image = ScreenPicture(rect);
    int coloured = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < rect.width * rect.height; ++i, p += 3) {
      // The data holds three bytes a pixel, red, green and blue; equal ones mean white, grey or
      // black, so (128, 128, 128) is passed over and (128, 128, 200) counts.
      if (!(p[0] == p[1] && p[1] == p[2])) ++coloured;
    }
    return coloured;
  }
};

TEST_F(ViewerWindowTest, OpensOnBetaWithItsRowsBarsAndGraph) {
  CViewerPanel* panel = OpenFromMenu();
  ASSERT_NE(panel, nullptr);
  wxChoice* list = panel->DistributionList();
  ASSERT_EQ(list->GetCount(), static_cast<unsigned>(kDistributionCount));
  EXPECT_EQ(list->GetStringSelection(), "Beta");
  // Holds only when the sorting ignores case: by character code the capital L of LogLogistic would
  // come before the a of Logarithmic.
  EXPECT_LT(list->FindString("Logarithmic"), list->FindString("LogLogistic"));
  EXPECT_EQ(list->GetString(31), "Weibull");
  const char* labels[4] = {"minimum", "maximum", "p", "q"};
  const char* texts[4] = {"0.", "1.", "1.5", "3."};
  // On -10..10 the bounds 0 and 1 stand at 50 and 55; on 0.1..10, 1.5 gives 1.4 / 9.9 = 14.1%, cut
  // to 14, and 3 gives 29.
  const int positions[4] = {50, 55, 14, 29};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(panel->Bar(k)->IsShown()) << k;
    EXPECT_EQ(panel->ParameterLabel(k)->GetLabel(), labels[k - 1]);
    EXPECT_EQ(panel->Edit(kEditP1 + k - 1)->GetValue(), texts[k - 1]);
    EXPECT_EQ(panel->Bar(k)->GetValue(), positions[k - 1]) << k;
    EXPECT_EQ(panel->Bar(k)->GetMin(), 0);
    EXPECT_EQ(panel->Bar(k)->GetMax(), 100);
    EXPECT_EQ(panel->Bar(k)->GetLineSize(), 1);
    EXPECT_EQ(panel->Bar(k)->GetPageSize(), 20);
  }
  // The mean of Beta(0, 1, 1.5, 3) is 1.5 / 4.5 = 1/3, shown to three digits.
  EXPECT_EQ(panel->Edit(kEditMean)->GetValue(), "0.333");
  EXPECT_FALSE(panel->Note()->IsShown());
  EXPECT_EQ(panel->GetParent()->GetLabel(), "Distribution Viewer");
  // Only waits for the drawing; the check after it counts again and reports the number when too
  // few pixels are coloured.
  PumpUntilShown([panel] { return ColouredPixels(panel->GraphArea()) > 2000; });
  EXPECT_GT(ColouredPixels(panel->GraphArea()), 2000) << "the filled density is drawn";
  EXPECT_GT(ShootMainWindow("viewer_window"), 16u);

  // Save and Save As are disabled while the viewer is active.
  EXPECT_FALSE(Enabled(wxID_SAVE));
  EXPECT_FALSE(Enabled(wxID_SAVEAS));
}

TEST_F(ViewerWindowTest, TwoViewersAreIndependent) {
  CViewerPanel* first = OpenFromMenu();
  CViewerPanel* second = OpenFromMenu();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  second->ChooseDistribution(second->DistributionList()->FindString("Hypergeometric"));
  PumpPosted();
  EXPECT_EQ(second->Form().GetDistribution()->Index(), kDistHypergeometric);
  EXPECT_EQ(first->Form().GetDistribution()->Index(), kDistBeta);
  EXPECT_NE(first->Form().GetGraph(), second->Form().GetGraph());
  EXPECT_TRUE(second->Note()->IsShown());
  EXPECT_EQ(second->Note()->GetLabel(), "sample, m parameters are interchangable with same moments");
  EXPECT_FALSE(second->Bar(4)->IsShown()) << "three parameters";
  EXPECT_EQ(second->GetParent()->GetLabel(), "Distribution Viewer");
  EXPECT_GT(ShootMainWindow("viewer_hypergeometric"), 16u);

  // Closing one leaves the other.
  Viewers().front()->GetFirstView()->GetFrame()->Close(true);
  // The first viewer's panel goes with its frame, so the checks from here on read the document
  // list again and leave `first` alone.
  PumpUntil([this] { return Viewers().size() == 1; });
  ASSERT_EQ(Viewers().size(), 1u);
  EXPECT_EQ(PanelOf(Viewers().front())->Form().GetDistribution()->Index(), kDistHypergeometric);
}

TEST_F(ViewerWindowTest, BarAndTypedValueRedrawTheGraph) {
  CViewerPanel* panel = OpenFromMenu();
  ASSERT_NE(panel, nullptr);
  panel->ChooseDistribution(panel->DistributionList()->FindString("Normal"));
  PumpPosted();
  // Kept to compare with the right end of the x axis once the mean has moved up.
  const double before = panel->Form().GetWingraph()->xMax;

  // A bar movement as the control reports it.
  panel->Bar(1)->SetValue(80);
  // Setting a slider's value in code sends no event, so the one a user's movement would cause is
  // built by hand, with the bar's id, object and position.
  wxCommandEvent moved(wxEVT_SLIDER, panel->Bar(1)->GetId());
  moved.SetEventObject(panel->Bar(1));
  moved.SetInt(80);
  panel->Bar(1)->ProcessWindowEvent(moved);
  PumpPosted();
  // Position 80 on -10..10 is -10 + 20 * 0.8 = 6.
  EXPECT_EQ(panel->Edit(kEditP1)->GetValue(), "6.");
  EXPECT_DOUBLE_EQ(panel->Form().GetDistribution()->P1(), 6.0);
  EXPECT_GT(panel->Form().GetWingraph()->xMax, before) << "redrawn after the movement";

  // "abc" typed into sigma disables the bars and Redraw Graph.
  panel->Edit(kEditP1 + 1)->SetValue("abc");
  // SetValue on a text control sends the text event, as typing does; pumping then lets work queued
  // by it finish before the controls are looked at.
  PumpPosted();
  EXPECT_FALSE(panel->Bar(1)->IsEnabled());
  EXPECT_FALSE(panel->RedrawButton()->IsEnabled());
  panel->Edit(kEditP1 + 1)->SetValue("2");
  PumpPosted();
  EXPECT_TRUE(panel->Bar(1)->IsEnabled());
  // The value 2 can be read again but has not been drawn yet, so Redraw Graph is offered.
  EXPECT_TRUE(panel->RedrawButton()->IsEnabled());
}

}  // namespace
