// The distribution viewer as a person drives it with the keyboard, through
// the virtual X server with real focus: Enter and Tab move the focus on and
// apply a changed value (caption, moments, bars), Redraw Graph hands the
// focus to the first bar, a typed value's bar shows its new place on the
// screen, and parameters the user did not touch keep the digits typed.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/kit/commands.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "app/viewer/ui/viewerdoc.h"
#include "app/viewer/ui/viewerpanel.h"
#include "distributions/brcdist.h"
#include "graphs/records.h"
#include "platform/desktop/msgdialog.h"
#include "platform/msgbox.h"
#include "tests/viewer/beta_moments.h"
#include "tests/support/gui/program_window.h"
#include "tests/support/gui/screen_picture.h"
#include "tests/support/gui/user_input.h"
#include "tests/support/gui/window_manager.h"
// Last: Xlib's macros would clash with the names above.
#include "tests/support/gui/server_frames.h"

namespace {

// The wait for a state the keys should bring about: the program answers a
// key at once, so a state not reached by then is a fault; the limit is the
// hang limit of every wait, so that a busy machine is never taken for one.
constexpr std::chrono::seconds kKeyWait = guiwait::kWaitLimit;

using viewertest::BetaMoments;

// The position 0-100 that the thumb of `bar` shows on the screen, read
// from the screen's pixels: the columns that differ from the background
// (the bar's corner) are the trough and the thumb, and the thumb's are
// those that differ over most of the bar's height. The thumb's centre runs
// from the trough's left end plus half the thumb to its right end less half
// the thumb. -1 when no thumb shows.
double ShownPosition(const wxSlider& bar) {
  const wxImage picture = ScreenPicture(bar.GetScreenRect());
  if (!picture.IsOk()) return -1;
  const int w = picture.GetWidth();
  const int h = picture.GetHeight();
  auto differs = [&](int x, int y) {
    return std::abs(picture.GetRed(x, y) - picture.GetRed(0, 0)) +
               std::abs(picture.GetGreen(x, y) - picture.GetGreen(0, 0)) +
               std::abs(picture.GetBlue(x, y) - picture.GetBlue(0, 0)) >
           24;
  };
  std::vector<int> count(static_cast<std::size_t>(w), 0);
  int most = 0;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) count[static_cast<std::size_t>(x)] += differs(x, y) ? 1 : 0;
    most = std::max(most, count[static_cast<std::size_t>(x)]);
  }
  int left = -1, right = -1, thumbLeft = -1, thumbRight = -1;
  for (int x = 0; x < w; ++x) {
    const int n = count[static_cast<std::size_t>(x)];
    if (n == 0) continue;
    if (left < 0) left = x;
    right = x;
    if (n * 4 >= most * 3) {
      if (thumbLeft < 0) thumbLeft = x;
      thumbRight = x;
    }
  }
  if (thumbLeft < 0 || right - left <= thumbRight - thumbLeft) return -1;
  const double thumb = thumbRight - thumbLeft + 1;
  const double centre = (thumbLeft + thumbRight + 1) / 2.0;
  return (centre - left - thumb / 2) / (right - left + 1 - thumb) * 100.0;
}

// The program's message boxes as the platform's dialogs on the screen, each
// answered by a click on its OK button, as a person clicks it, once the
// dialog shows; their captions are kept. A click the dialog did not take
// (the window manager still placing it when the pointer went there) is
// made again, as a person clicks again, while the dialog stays. A dialog
// that never shows its button, or stays after the wait limit, is closed
// then, and the test fails.
class MessagesAnsweredWithOk {
 public:
  MessagesAnsweredWithOk() {
    s_self = this;
    m_before = SetMessageBoxHook(&Show);
  }
  ~MessagesAnsweredWithOk() {
    SetMessageBoxHook(m_before);
    s_self = nullptr;
  }
  std::vector<std::string> captions;

 private:
  struct List {
    void* data;
    List* next;
    List* prev;
  };
  template <typename F>
  static F Toolkit(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
  }
  // The toolkit's window titled `caption`; null when there is none.
  static void* WindowTitled(const std::string& caption) {
    static const auto toplevels = Toolkit<List* (*)()>("gtk_window_list_toplevels");
    static const auto title = Toolkit<const char* (*)(void*)>("gtk_window_get_title");
    static const auto free = Toolkit<void (*)(List*)>("g_list_free");
    if (toplevels == nullptr || title == nullptr || free == nullptr) return nullptr;
    List* all = toplevels();
    void* found = nullptr;
    for (List* l = all; l != nullptr && found == nullptr; l = l->next) {
      const char* t = title(l->data);
      if (t != nullptr && caption == t) found = l->data;
    }
    free(all);
    return found;
  }
  // The message shown as the program shows it, its OK clicked from a
  // toolkit timer: a message shown while the program handles its queued
  // calls (a focus change handled later) runs its dialog where neither a
  // queued call nor the program's own timers run, but the toolkit's do.
  static int Show(const char* text, const char* caption, unsigned type) {
    static const auto every = Toolkit<unsigned (*)(unsigned, int (*)(void*), void*)>("g_timeout_add");
    s_self->captions.push_back(caption);
    s_self->m_giveUp = std::chrono::steady_clock::now() + guiwait::kWaitLimit;
    s_self->m_clicked = false;
    s_self->m_looking = true;
    if (every != nullptr) every(kLookMilliseconds, &Look, nullptr);
    const int answer = WxMessageBox(text, caption, type);
    if (s_self != nullptr) s_self->m_looking = false;
    return answer;
  }
  static constexpr unsigned kLookMilliseconds = 20;
  // One look (kept while it answers 1).
  static int Look(void*) {
    if (s_self == nullptr || !s_self->m_looking) return 0;
    if (!s_self->Answered()) return 1;
    s_self->m_looking = false;
    return 0;
  }
  // A click taken closes the dialog within this while; a dialog that
  // stays longer is clicked again.
  static constexpr std::chrono::seconds kClickAgainAfter{2};
  // The screen point at the middle of the OK button of `dialog`, when it
  // is on show.
  static bool OkPoint(void* dialog, wxPoint& at) {
    struct Allocation {
      int x, y, width, height;
    };
    static const auto button = Toolkit<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
    static const auto mapped = Toolkit<int (*)(void*)>("gtk_widget_get_mapped");
    static const auto allocation = Toolkit<void (*)(void*, Allocation*)>("gtk_widget_get_allocation");
    static const auto window = Toolkit<void* (*)(void*)>("gtk_widget_get_window");
    static const auto origin = Toolkit<int (*)(void*, int*, int*)>("gdk_window_get_origin");
    if (button == nullptr || mapped == nullptr || allocation == nullptr || window == nullptr || origin == nullptr) {
      return false;
    }
    void* ok = button(dialog, -5);  // OK
    if (ok == nullptr || mapped(ok) == 0 || window(ok) == nullptr) return false;
    Allocation a{};
    allocation(ok, &a);
    int x = 0, y = 0;
    origin(window(ok), &x, &y);
    at = wxPoint(x + a.x + a.width / 2, y + a.y + a.height / 2);
    return a.width > 0 && a.height > 0;
  }
  // Whether the dialog was answered: gone after a click on its OK, or
  // closed at the wait limit. A click on OK once the dialog shows it, and
  // again while it stays.
  bool Answered() {
    static const auto respond = Toolkit<void (*)(void*, int)>("gtk_dialog_response");
    void* dialog = WindowTitled(captions.back());
    if (dialog == nullptr) return m_clicked;
    const auto now = std::chrono::steady_clock::now();
    if (now > m_giveUp && respond != nullptr) {
      ADD_FAILURE() << "the message \"" << captions.back() << "\" "
                    << (m_clicked ? "stayed after clicks on its OK button" : "never showed its OK button");
      respond(dialog, -6);  // Cancel
      return true;
    }
    wxPoint at;
    if ((!m_clicked || now >= m_clickAgain) && OkPoint(dialog, at)) {
      wxUIActionSimulator person;
      person.MouseMove(at);
      person.MouseClick();
      m_clicked = true;
      m_clickAgain = now + kClickAgainAfter;
    }
    return false;
  }

  static MessagesAnsweredWithOk* s_self;
  MessageBoxHook m_before = nullptr;
  std::chrono::steady_clock::time_point m_giveUp;
  std::chrono::steady_clock::time_point m_clickAgain;
  bool m_looking = false;
  bool m_clicked = false;
};
MessagesAnsweredWithOk* MessagesAnsweredWithOk::s_self = nullptr;

class ViewerKeysTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    app->GetMainFrame()->ProcessCommand(WxCommandId(kCmdDistributionViewer));
    PumpUntil([this] { return Viewer() != nullptr; });
    PumpPosted();
    panel = Viewer();
    ASSERT_NE(panel, nullptr);
    // The viewer on the screen where it stays, before the pointer aims at it.
    ASSERT_TRUE(PaintedAgain(*app->GetMainFrame(), panel));
  }
  CViewerPanel* Viewer() const {
    for (wxObject* object : app->GetDocManager()->GetDocuments()) {
      if (auto* doc = dynamic_cast<CViewDoc*>(object)) {
        auto* view = dynamic_cast<CViewGraph*>(doc->GetFirstView());
        if (view != nullptr && view->GetPanel() != nullptr) return view->GetPanel();
      }
    }
    return nullptr;
  }
  wxTextCtrl* Parameter(int k) const { return panel->Edit(kEditP1 + k - 1); }
  std::string Caption() const { return panel->Form().GetWingraph()->title; }
  std::string Text(int edit) const { return panel->Edit(edit)->GetValue().utf8_string(); }
  double P(int k) const { return ViewerParameter(*panel->Form().GetDistribution(), k); }

  // Clicks into the middle of `edit` with the pointer and selects its whole text with
  // Home and Shift+End, so that typing replaces it.
  void ClickInto(wxTextCtrl* edit) {
    userinput::Click(*edit, wxPoint(edit->GetClientSize().x / 2, edit->GetClientSize().y / 2));
    ASSERT_TRUE(PumpUntil([edit] { return wxWindow::FindFocus() == edit; }, kKeyWait));
    userinput::Press(WXK_HOME);
    userinput::Press(WXK_END, wxMOD_SHIFT);
    ASSERT_TRUE(PumpUntil([edit] { return edit->GetStringSelection() == edit->GetValue(); }, kKeyWait));
  }
  // Types `text`, as keys, into the control with the focus and waits until
  // `edit` shows it.
  void TypeInto(wxTextCtrl* edit, const char* text) {
    userinput::Type(text);
    EXPECT_TRUE(PumpUntil([edit, text] { return edit->GetValue() == text; }, kKeyWait))
        << "typed \"" << text << "\", the edit shows \"" << edit->GetValue() << "\"";
  }
  // Presses `key` and waits until the focus is on `next` and the work the
  // key started is done; false when the focus went elsewhere.
  bool PressOn(int key, wxWindow* next, int modifiers = wxMOD_NONE) {
    userinput::Press(key, modifiers);
    const bool moved = PumpUntil([next] { return wxWindow::FindFocus() == next; }, kKeyWait);
    PumpPosted();
    return moved;
  }
  // Waits until the graph was drawn again after a change (Redraw Graph is
  // disabled by each redraw) and the caption reads `caption`.
  bool Redrawn(const std::string& caption) {
    const bool done =
        PumpUntil([&] { return !panel->RedrawButton()->IsEnabled() && Caption() == caption; }, kKeyWait);
    PumpPosted();
    return done;
  }
  // The moments shown (the form's values, and the edits' texts as they
  // must read) against `expected`.
  void ExpectMoments(const std::array<double, 4>& expected, double tolerance) {
    const std::array<double, 4> shown = panel->Form().Moments();
    for (int i = 0; i < 4; ++i) {
      const std::size_t m = static_cast<std::size_t>(i);
      EXPECT_NEAR(shown[m], expected[m], tolerance * std::max(1.0, std::abs(expected[m]))) << "moment " << i + 1;
      char text[32];
      std::snprintf(text, sizeof text, "%.3g", shown[m]);
      EXPECT_EQ(std::strtod(Text(kEditMean + i).c_str(), nullptr), std::strtod(text, nullptr)) << "moment " << i + 1;
    }
  }
  // Waits until bar k shows its position on the screen (within 2
  // positions, the width of a pixel column or two).
  bool BarShowsItsPosition(int k) {
    wxSlider& bar = *panel->Bar(k);
    double shown = -1;
    const bool placed = PumpUntilShown(
        [&] { return std::abs((shown = ShownPosition(bar)) - bar.GetValue()) <= 2.0; }, kKeyWait);
    EXPECT_TRUE(placed) << "bar " << k << " is at " << bar.GetValue() << ", its thumb shows at " << shown;
    return placed;
  }

  CViewerPanel* panel = nullptr;
};

TEST_F(ViewerKeysTest, EnterAndTabApplyTheValueTypedAndTheKeysReachTheNextControl) {
  ASSERT_EQ(Caption(), "Beta(0., 1., 1.5, 3.)");
  // Minimum 0.2 and Enter: the focus goes on to the maximum, and the value
  // is applied: caption, moments, graph redrawn.
  ClickInto(Parameter(1));
  TypeInto(Parameter(1), "0.2");
  EXPECT_TRUE(panel->RedrawButton()->IsEnabled()) << "a change waits for its redraw";
  ASSERT_TRUE(PressOn(WXK_RETURN, Parameter(2))) << "Enter moves the focus on";
  EXPECT_TRUE(Redrawn("Beta(0.2, 1., 1.5, 3.)")) << Caption();
  ExpectMoments(BetaMoments(0.2, 1.0, 1.5, 3.0), 1e-12);

  // Tab to p (the edit's text is selected on the way in), 2.5 and Tab.
  ASSERT_TRUE(PressOn(WXK_TAB, Parameter(3)));
  EXPECT_EQ(Parameter(3)->GetStringSelection(), "1.5") << "Tab selects the text it reaches";
  TypeInto(Parameter(3), "2.5");
  ASSERT_TRUE(PressOn(WXK_TAB, Parameter(4)));
  EXPECT_TRUE(Redrawn("Beta(0.2, 1., 2.5, 3.)")) << Caption();
  ExpectMoments(BetaMoments(0.2, 1.0, 2.5, 3.0), 1e-12);
  EXPECT_TRUE(BarShowsItsPosition(3));

  // Round the form to the mean: the distribution list, then the mean.
  ASSERT_TRUE(PressOn(WXK_TAB, panel->DistributionList()));
  ASSERT_TRUE(PressOn(WXK_TAB, panel->Edit(kEditMean)));
  TypeInto(panel->Edit(kEditMean), "0.4");
  ASSERT_TRUE(PressOn(WXK_TAB, panel->Edit(kEditStdDev)));
  EXPECT_TRUE(PumpUntil([this] { return !panel->RedrawButton()->IsEnabled(); }, kKeyWait));
  PumpPosted();
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  // The parameters found give a mean of 0.4, and the moments shown are
  // theirs.
  EXPECT_NEAR(BetaMoments(P(1), P(2), P(3), P(4))[0], 0.4, 1e-9);
  ExpectMoments(BetaMoments(P(1), P(2), P(3), P(4)), 1e-9);
  EXPECT_NE(Caption(), "Beta(0.2, 1., 2.5, 3.)");
  EXPECT_EQ(Text(kEditMean), "0.4");

  // The keys reach the controls: Tab on to Fix Bound(s) (Redraw Graph is
  // disabled and passed over), Space ticks it; Tab on to the first bar,
  // Left moves it.
  ASSERT_TRUE(PressOn(WXK_TAB, panel->Edit(kEditSkewness)));
  ASSERT_TRUE(PressOn(WXK_TAB, panel->Edit(kEditKurtosis)));
  ASSERT_TRUE(PressOn(WXK_TAB, panel->FixBounds()));
  userinput::Press(WXK_SPACE);
  EXPECT_TRUE(PumpUntil([this] { return panel->FixBounds()->IsChecked(); }, kKeyWait)) << "Space ticks Fix Bound(s)";
  ASSERT_TRUE(PressOn(WXK_TAB, panel->Bar(1)));
  const int before = panel->Bar(1)->GetValue();
  userinput::Press(WXK_LEFT);
  EXPECT_TRUE(PumpUntil([&] { return panel->Bar(1)->GetValue() == before - 1; }, kKeyWait));
  PumpPosted();
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == panel->Bar(1); }, kKeyWait)) << "the bar keeps the focus";
  EXPECT_NEAR(P(1), -10.0 + 20.0 * (before - 1) / 100.0, 1e-12) << "the bar's value, -10..10";
  EXPECT_TRUE(BarShowsItsPosition(1));

  // Shift+Tab goes back.
  ASSERT_TRUE(PressOn(WXK_TAB, panel->FixBounds(), wxMOD_SHIFT));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_GT(DrawnScreenshot(*app->GetMainFrame(), "viewer_keyed_edits", 16), 16u);
}

TEST_F(ViewerKeysTest, RedrawGraphHandsTheFocusToTheFirstBar) {
  ClickInto(Parameter(3));
  TypeInto(Parameter(3), "5");
  wxButton* redraw = panel->RedrawButton();
  ASSERT_TRUE(redraw->IsEnabled());
  userinput::Click(*redraw, wxPoint(redraw->GetClientSize().x / 2, redraw->GetClientSize().y / 2));
  EXPECT_TRUE(Redrawn("Beta(0., 1., 5., 3.)")) << Caption();
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == panel->Bar(1); }, kKeyWait))
      << "the focus is on the first bar";
  // Five presses of Left, each seen: the minimum's bar from 50 to 45 of
  // -10..10.
  for (int i = 1; i <= 5; ++i) {
    userinput::Press(WXK_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return panel->Bar(1)->GetValue() == 50 - i; }, kKeyWait)) << panel->Bar(1)->GetValue();
  }
  EXPECT_TRUE(Redrawn("Beta(-1., 1., 5., 3.)")) << Caption();
  EXPECT_EQ(Text(kEditP1), "-1.");
  ExpectMoments(BetaMoments(-1.0, 1.0, 5.0, 3.0), 1e-12);
  EXPECT_TRUE(BarShowsItsPosition(1));
}

TEST_F(ViewerKeysTest, ATypedValuesBarShowsItsNewPlace) {
  ASSERT_EQ(panel->Bar(3)->GetValue(), 14);
  ASSERT_TRUE(BarShowsItsPosition(3));
  // p = 8 on the bar of 0.1..10: position 79.
  ClickInto(Parameter(3));
  TypeInto(Parameter(3), "8");
  ASSERT_TRUE(PressOn(WXK_RETURN, Parameter(4)));
  EXPECT_TRUE(Redrawn("Beta(0., 1., 8., 3.)")) << Caption();
  EXPECT_EQ(panel->Bar(3)->GetValue(), 79);
  // The pointer stays on the q edit: nothing passes over the bar.
  EXPECT_TRUE(BarShowsItsPosition(3));
}

TEST_F(ViewerKeysTest, ParametersNotTouchedKeepTheDigitsTyped) {
  // Bounds of more digits than the edits show...
  ClickInto(Parameter(1));
  TypeInto(Parameter(1), "0.16667");
  ASSERT_TRUE(PressOn(WXK_RETURN, Parameter(2)));
  TypeInto(Parameter(2), "1.16667");
  ASSERT_TRUE(PressOn(WXK_RETURN, Parameter(3)));
  EXPECT_TRUE(Redrawn("Beta(0.167, 1.17, 1.5, 3.)")) << Caption();
  // ... kept by a typed mean with Fix Bound(s) ticked: the bounds are then
  // shown again, rounded.
  userinput::Click(*panel->FixBounds(), wxPoint(6, panel->FixBounds()->GetClientSize().y / 2));
  ASSERT_TRUE(PumpUntil([this] { return panel->FixBounds()->IsChecked(); }, kKeyWait));
  ClickInto(panel->Edit(kEditMean));
  TypeInto(panel->Edit(kEditMean), "0.5");
  ASSERT_TRUE(PressOn(WXK_RETURN, panel->Edit(kEditStdDev)));
  EXPECT_TRUE(PumpUntil([this] { return !panel->RedrawButton()->IsEnabled(); }, kKeyWait));
  PumpPosted();
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  EXPECT_EQ(Text(kEditP1), "0.167");
  EXPECT_EQ(Text(kEditP1 + 1), "1.17");
  // Then p and q typed: the moments are those of the bounds as typed.
  ClickInto(Parameter(3));
  TypeInto(Parameter(3), "2.5");
  ASSERT_TRUE(PressOn(WXK_RETURN, Parameter(4)));
  TypeInto(Parameter(4), "4.25");
  ASSERT_TRUE(PressOn(WXK_RETURN, panel->DistributionList())) << "Enter in the last edit goes round the form";
  EXPECT_TRUE(Redrawn("Beta(0.167, 1.17, 2.5, 4.25)")) << Caption();
  EXPECT_EQ(P(1), 0.16667);
  EXPECT_EQ(P(2), 1.16667);
  ExpectMoments(BetaMoments(0.16667, 1.16667, 2.5, 4.25), 1e-12);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// A typed mean the Binomial refuses, under a window manager (the message
// takes the focus from the main window and gives it back): after the
// message's OK, clicked as a person clicks it, the standard deviation's
// edit, which Enter gave the focus, has its whole text selected, so that
// the value typed replaces it.
TEST_F(ViewerKeysTest, AfterARefusedMomentTheFocusedEditsTextIsSelected) {
  OwnWindowManager manager;
  ASSERT_TRUE(manager.Running()) << "openbox";
  // The manager has put the main window in its frame, and the toolkit
  // knows where it stands now, so that the clicks below land on the edits
  // they aim at.
  CMainFrame& frame = *app->GetMainFrame();
  ASSERT_TRUE(PumpUntil(
      [&] {
        int titleBar = 0;
        const wxRect onServer = serverframes::FrameOnServer(frame, &titleBar);
        return titleBar > 0 && onServer.GetPosition() == frame.GetScreenPosition();
      },
      kKeyWait))
      << "the window manager did not frame the main window";
  ASSERT_TRUE(PaintedAgain(frame, panel));
  panel->ChooseDistribution(panel->DistributionList()->FindString("Binomial"));
  PumpPosted();
  ClickInto(Parameter(1));
  TypeInto(Parameter(1), "5");
  ASSERT_TRUE(PressOn(WXK_RETURN, Parameter(2)));
  TypeInto(Parameter(2), "0.5");
  ASSERT_TRUE(PressOn(WXK_RETURN, panel->DistributionList()));
  EXPECT_TRUE(Redrawn("Binomial(5., 0.5)")) << Caption();
  wxTextCtrl* stdDev = panel->Edit(kEditStdDev);
  {
    MessagesAnsweredWithOk messages;
    ClickInto(panel->Edit(kEditMean));
    TypeInto(panel->Edit(kEditMean), "1");
    ASSERT_TRUE(PressOn(WXK_RETURN, stdDev));
    ASSERT_TRUE(PumpUntil([&] { return !messages.captions.empty(); }, kKeyWait));
    ASSERT_TRUE(PumpUntil([stdDev] { return wxWindow::FindFocus() == stdDev; }, kKeyWait));
    PumpPosted();
    EXPECT_EQ(messages.captions.size(), 1u);
  }
  EXPECT_EQ(Text(kEditMean), "2.5") << "the mean of Binomial(5, 0.5) again";
  EXPECT_EQ(stdDev->GetStringSelection(), stdDev->GetValue());
  TypeInto(stdDev, "9");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// A typed standard deviation keeps the mean the user did not type whole:
// Beta(0, 1, 1.5, 3) has a mean of 1/3, shown as 0.333.
TEST_F(ViewerKeysTest, MomentsNotTypedKeepTheirWholeValue) {
  ASSERT_EQ(Caption(), "Beta(0., 1., 1.5, 3.)");
  ClickInto(panel->Edit(kEditStdDev));
  TypeInto(panel->Edit(kEditStdDev), "0.15");
  ASSERT_TRUE(PressOn(WXK_RETURN, panel->Edit(kEditSkewness)));
  EXPECT_TRUE(PumpUntil([this] { return Caption() != "Beta(0., 1., 1.5, 3.)"; }, kKeyWait)) << Caption();
  PumpPosted();
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  const std::array<double, 4> moments = BetaMoments(P(1), P(2), P(3), P(4));
  EXPECT_NEAR(moments[0], 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(moments[1], 0.15, 1e-9);
}

}  // namespace
