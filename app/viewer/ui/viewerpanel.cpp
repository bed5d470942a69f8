/*
 * Lays out the viewer's controls and passes user actions to a ViewerForm, which holds the state
 * and decides what follows. The path is the same for most actions: a handler tells the form, Sync
 * copies the form's ViewerControls back into the widgets, and CloseIfClosing ends the viewer if
 * the form asks for it. Redraws are posted, so they run after the current event. Focus matters
 * throughout, because leaving an edit is what applies its text, and the m_syncing flag keeps
 * changes made by the panel from being taken for the user's.
 */
#include "app/viewer/ui/viewerpanel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "graphs/graph.h"
#include "platform/desktop/wxsurface.h"

namespace {

// The form's size and its controls' places, in dialog units.
constexpr int kFormWidth = 415;
constexpr int kFormHeight = 266;
constexpr int kLineStep = 1;
constexpr int kPageStep = 20;

// Paints the viewer's graph over its whole client area.
class ViewerGraphArea : public wxWindow {
 public:
  ViewerGraphArea(wxWindow* parent, const wxPoint& at, const wxSize& size, const ViewerForm& form)
      : wxWindow(parent, wxID_ANY, at, size, wxFULL_REPAINT_ON_RESIZE), m_form(form) {
    // wxAutoBufferedPaintDC requires this background style; the background is then left to Paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
  }
  // A picture, not a control: neither a click nor Tab gives it the focus.
  bool AcceptsFocus() const override { return false; }

 private:
  void Paint() {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    Graph* graph = m_form.GetGraph();
    // The area has already been cleared to white, so it shows blank while the graph is absent,
    // being built or closing.
    if (graph == nullptr || m_form.Building() || m_form.Closing()) return;
    const wxSize size = GetClientSize();
    WxSurface surface(dc, false, this);
    const RECT rect{0, 0, size.x, size.y};
    graph->paint(&surface, &rect);
  }

  const ViewerForm& m_form;
};

}  // namespace

CViewerPanel::CViewerPanel(wxWindow* parent, const GraphSet* defaults, std::function<void()> onClose)
    : wxPanel(parent, wxID_ANY),
      m_form(std::make_unique<ViewerForm>(defaults)),
      m_onClose(std::move(onClose)) {
  // The form exists before the controls because the graph area keeps a reference to it, and the
  // controls exist before Sync, which writes to them. If Open leaves the form closing, the close
  // is only posted, so the owner can finish building its frame.
  MakeControls();
  m_form->Open();
  Sync();
  CloseIfClosing();
}

CViewerPanel::~CViewerPanel() = default;

void CViewerPanel::MakeControls() {
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  SetMinSize(size(kFormWidth, kFormHeight));
  SetSize(size(kFormWidth, kFormHeight));

  m_graph = new ViewerGraphArea(this, at(0, 0), size(297, 186), *m_form);
  m_list = new wxChoice(this, wxID_ANY, at(310, 9), size(93, 14));
  m_list->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChoice(); });

  const char* momentNames[4] = {"Mean", "Std Dev", "Skewness", "Kurtosis"};
  for (int i = 0; i < 4; ++i) {
    m_momentLabels[static_cast<std::size_t>(i)] =
        new wxStaticText(this, wxID_ANY, momentNames[i], at(307, 76 + 16 * i), size(37, 9));
    m_edits[static_cast<std::size_t>(kEditMean + i)] =
        new wxTextCtrl(this, wxID_ANY, "", at(347, 74 + 16 * i), size(60, 13));
  }
  // No click handler is bound here. Pressing the button takes the focus from an edit, and that
  // edit's focus handler posts the redraw when the form asks for one.
  m_redraw = new wxButton(this, wxID_ANY, "Redraw Graph", at(319, 147), size(74, 13));
  m_fixBounds = new wxCheckBox(this, wxID_ANY, "Fix Bound(s)", at(330, 167), size(58, 12));
  m_fixBounds->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
    m_form->FixBoundsClicked(e.IsChecked());
    Sync();
  });
  for (int edit = kEditMean; edit <= kEditKurtosis; ++edit) {
    wxTextCtrl* ctrl = m_edits[static_cast<std::size_t>(edit)];
    ctrl->Bind(wxEVT_SET_FOCUS, [this, edit, ctrl](wxFocusEvent& e) {
      m_form->MomentFocused(edit);
      SelectIfReturned(ctrl);
      e.Skip();
    });
    ctrl->Bind(wxEVT_KILL_FOCUS, [this, edit](wxFocusEvent& e) {
      // Deferred like the parameter edits' handler below, so that FindFocus reports where the
      // focus finally went.
      CallAfter([this, edit] { OnMomentKillFocus(edit); });
      e.Skip();
    });
  }

  for (int k = 1; k <= 4; ++k) {
    const int y = 190 + 19 * (k - 1);
    auto* bar = new wxSlider(this, wxID_ANY, 0, 0, ViewerTrackBars::kLastPosition, at(4, y), size(290, 15),
                             wxSL_HORIZONTAL);
    bar->SetLineSize(kLineStep);
    bar->SetPageSize(kPageStep);
    bar->Bind(wxEVT_SLIDER, [this, k](wxCommandEvent&) { OnBar(k); });
    m_bars[static_cast<std::size_t>(k - 1)] = bar;
    m_labels[static_cast<std::size_t>(k - 1)] =
        new wxStaticText(this, wxID_ANY, "", at(307, y + 4), size(37, 9));
    auto* edit = new wxTextCtrl(this, wxID_ANY, "", at(347, y + 1), size(60, 13));
    edit->Bind(wxEVT_SET_FOCUS, [this, k, edit](wxFocusEvent& e) {
      m_form->ParameterFocused(k);
      SelectIfReturned(edit);
      e.Skip();
    });
    edit->Bind(wxEVT_CHAR, [this, k](wxKeyEvent& e) {
      // Keys without a character (arrows, Delete) always reach the edit.
      const int code = e.GetUnicodeKey() != WXK_NONE ? static_cast<int>(e.GetUnicodeKey()) : -1;
      // A character the form refuses is not skipped, so it never reaches the edit.
      if (code < 0 || m_form->CharacterAccepted(k, code)) e.Skip();
    });
    edit->Bind(wxEVT_KILL_FOCUS, [this, k](wxFocusEvent& e) {
      // GTK may not know the new focus yet: decide once it has settled.
      CallAfter([this, k] { OnParameterKillFocus(k); });
      e.Skip();
    });
    m_edits[static_cast<std::size_t>(kEditP1 + k - 1)] = edit;
  }
  for (int edit = 0; edit < kViewerEdits; ++edit) {
    // Bound in a loop of its own because the moment and parameter edits are made in separate
    // places and must all exist by now.
    m_edits[static_cast<std::size_t>(edit)]->Bind(wxEVT_TEXT, [this, edit](wxCommandEvent&) { OnEditText(edit); });
  }
  m_note = new wxStaticText(this, wxID_ANY, "", at(16, 246), size(382, 8), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  m_note->Hide();

  // Tab moves the focus on through the form's controls in the form's order
  // and stays in the form; Enter does as Tab, so that it applies an edit's
  // value and never presses a button.
  m_list->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    // The mark lasts only while the list has the focus; a later mouse click on the list must not
    // count as arriving by key.
    m_keyedToList = false;
    e.Skip();
  });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    const bool tab = key == WXK_TAB && !e.ControlDown() && !e.AltDown();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    // Shift reverses the direction for Enter as well as for Tab. When the focus is on none of the
    // form's controls, MoveFocus answers false and the key takes its usual course.
    if ((!tab && !enter) || !MoveFocus(!e.ShiftDown())) e.Skip();
  });
}

std::vector<wxWindow*> CViewerPanel::TabOrder() const {
  std::vector<wxWindow*> order{m_list};
  for (int edit = kEditMean; edit <= kEditKurtosis; ++edit) order.push_back(Edit(edit));
  order.push_back(m_redraw);
  order.push_back(m_fixBounds);
  for (wxSlider* bar : m_bars) order.push_back(bar);
  for (int k = 1; k <= 4; ++k) order.push_back(Edit(kEditP1 + k - 1));
  return order;
}

// Answers whether the key was used up. Hidden and disabled controls are passed over, and if no
// other control can take the focus it stays where it is, with the key still consumed.
bool CViewerPanel::MoveFocus(bool forward) {
  const std::vector<wxWindow*> order = TabOrder();
  const auto at = std::find(order.begin(), order.end(), FindFocus());
  if (at == order.end()) return false;
  const int n = static_cast<int>(order.size());
  const int from = static_cast<int>(at - order.begin());
  for (int step = 1; step < n; ++step) {
    // Adding n keeps the index from going negative: with 15 controls, one step back from index 0
    // is -1, which becomes 14.
    wxWindow* next = order[static_cast<std::size_t>(((forward ? from + step : from - step) % n + n) % n)];
    if (!next->IsShown() || !next->IsEnabled()) continue;
    // Set before the focus moves, so that the handler of the edit being left can tell a keyed
    // arrival at the list from a click.
    m_keyedToList = next == m_list;
    next->SetFocus();
    return true;
  }
  return true;
}

// `aimed` is the control that had the focus before the form did its work, or null if the caller
// has no such control. If the focus has moved since, selection is decided as if `aimed` still had
// it, and the edit is remembered so that its text is selected again when the focus comes back.
void CViewerPanel::Sync(const wxWindow* aimed) {
  m_syncing = true;
  ViewerControls& c = m_form->Controls();
  // The list is refilled only when the count differs, as clearing it would also drop its
  // selection.
  if (m_list->GetCount() != c.names.size()) {
    m_list->Clear();
    for (const std::string& name : c.names) m_list->Append(wxString::FromUTF8(name));
  }
  if (c.selection >= 0 && m_list->GetSelection() != c.selection) m_list->SetSelection(c.selection);
  for (int k = 1; k <= 4; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const bool shown = c.rowShown[i];
    m_labels[i]->SetLabel(wxString::FromUTF8(c.labels[i]));
    m_labels[i]->Show(shown);
    m_labels[i]->Enable(shown);
    // Parameter rows index m_edits directly with k - 1, so the four parameter edits must come
    // first in the array and the moment edits after them.
    m_edits[i]->Show(shown);
    m_bars[i]->Show(shown);
    m_bars[i]->Enable(c.barEnabled[i]);
    if (m_bars[i]->GetValue() != m_form->Bars().Position(k)) m_bars[i]->SetValue(m_form->Bars().Position(k));
  }
  const wxWindow* focus = FindFocus();
  const bool away = aimed != nullptr && focus != aimed;
  if (away) focus = aimed;
  m_selectOnReturn = nullptr;
  for (int edit = 0; edit < kViewerEdits; ++edit) {
    const std::size_t i = static_cast<std::size_t>(edit);
    wxTextCtrl* ctrl = m_edits[i];
    const wxString text = wxString::FromUTF8(c.texts[i]);
    const bool written = (c.written & (1u << edit)) != 0;
    // Equal text is left alone to keep the caret in place, and ChangeValue sends no text event.
    if (ctrl->GetValue() != text) ctrl->ChangeValue(text);
    // Only the edit with the focus shows a selection: the toolkit keeps one
    // selection at a time, and selecting the text of another edit would
    // unselect the text the user is about to type over. An edit reached by
    // Tab or Enter selects its whole text itself.
    if (written && ctrl == focus) {
      ctrl->SelectAll();
      if (away) m_selectOnReturn = ctrl;
    }
    ctrl->SetEditable(!c.readOnly[i]);
    ctrl->Enable(c.editEnabled[i]);
    if (edit >= kEditMean) m_momentLabels[i - kEditMean]->Enable(c.editEnabled[i]);
  }
  // The written marks are used up here, so a later Sync does not select the same text again.
  c.written = 0;
  m_redraw->Enable(c.redrawEnabled);
  m_fixBounds->Enable(c.fixBoundEnabled);
  m_fixBounds->SetValue(c.fixBoundChecked);
  m_note->SetLabel(wxString::FromUTF8(c.note));
  m_note->Show(c.noteShown);
  m_syncing = false;
  m_graph->Refresh();
}

void CViewerPanel::CloseIfClosing() {
  if (!m_form->Closing() || m_closeRequested) return;
  // Asked for once only, and posted, because the callback may destroy this panel while one of its
  // handlers is still running.
  m_closeRequested = true;
  CallAfter([this] {
    if (m_onClose) m_onClose();
  });
}

void CViewerPanel::ChooseDistribution(int position) {
  m_form->Choose(position);
  Sync();
  CloseIfClosing();
}

void CViewerPanel::OnChoice() { ChooseDistribution(m_list->GetSelection()); }

// Runs at each change of the text, so it updates only what is enabled. A full Sync could rewrite
// the edit while the user is typing in it.
void CViewerPanel::OnEditText(int edit) {
  if (m_syncing) return;
  m_form->EditChanged(edit, m_edits[static_cast<std::size_t>(edit)]->GetValue().utf8_string());
  m_syncing = true;
  const ViewerControls& c = m_form->Controls();
  for (int k = 1; k <= 4; ++k) m_bars[static_cast<std::size_t>(k - 1)]->Enable(c.barEnabled[static_cast<std::size_t>(k - 1)]);
  m_redraw->Enable(c.redrawEnabled);
  m_fixBounds->Enable(c.fixBoundEnabled);
  m_syncing = false;
}

void CViewerPanel::SelectIfReturned(wxTextCtrl* edit) {
  if (edit != m_selectOnReturn) return;
  m_selectOnReturn = nullptr;
  // After the toolkit's own handling of the focus coming back.
  CallAfter([edit] {
    if (wxWindow::FindFocus() == edit) edit->SelectAll();
  });
}

// The distribution list is left out on purpose of this test: FocusLeftToForm adds it back only
// when it was reached by Tab or Enter. A disabled control does not count as holding the focus.
bool CViewerPanel::IsFocusInForm() const {
  if (m_form->Closing()) return false;
  const wxWindow* focus = FindFocus();
  if (focus == nullptr || !focus->IsEnabled()) return false;
  for (const wxSlider* bar : m_bars) {
    if (focus == bar) return true;
  }
  for (const wxTextCtrl* edit : m_edits) {
    if (focus == edit) return true;
  }
  return focus == m_fixBounds || focus == m_redraw;
}

bool CViewerPanel::FocusLeftToForm() const {
  return IsFocusInForm() || (m_keyedToList && FindFocus() == m_list);
}

void CViewerPanel::OnParameterKillFocus(int k) {
  // Taken before ParameterLeft, since the form's work may itself move the focus; Sync compares the
  // two.
  const wxWindow* aimed = FindFocus();
  const bool redraw = m_form->ParameterLeft(k, FocusLeftToForm());
  Sync(aimed);
  CloseIfClosing();
  if (redraw) PostRedraw(0);
}

void CViewerPanel::OnMomentKillFocus(int edit) {
  const wxWindow* aimed = FindFocus();
  const bool redraw = m_form->MomentLeft(edit, FocusLeftToForm());
  Sync(aimed);
  CloseIfClosing();
  if (redraw) PostRedraw(0);
}

void CViewerPanel::OnBar(int k) {
  if (m_syncing) return;
  const bool redraw = m_form->BarMoved(k, m_bars[static_cast<std::size_t>(k - 1)]->GetValue());
  Sync();
  CloseIfClosing();
  // Passes the bar's number so that the focus returns to it after the redraw; the edits pass 0,
  // which names no bar.
  if (redraw) PostRedraw(k);
}

void CViewerPanel::PostRedraw(int bar) {
  CallAfter([this, bar] { OnViewerRedraw(bar); });
}

// Sync follows Redraw to show the results, and Update then paints the new graph at once. The
// button is disabled after Sync because Sync sets it from the form's own flag.
void CViewerPanel::OnViewerRedraw(int bar) {
  // Redraw Graph gives the focus to the first bar before it is disabled:
  // disabled, it would take the focus out of the form.
  const bool fromRedraw = FindFocus() == m_redraw;
  m_form->Redraw();
  if (fromRedraw) m_bars[0]->SetFocus();
  Sync();
  m_graph->Update();
  // Painting at once comes before the toolkit has placed the thumbs of bars
  // moved since: they are painted again once placed.
  for (wxSlider* bar : m_bars) bar->Refresh();
  m_redraw->Disable();
  if (bar >= 1 && bar <= 4) m_bars[static_cast<std::size_t>(bar - 1)]->SetFocus();
  CloseIfClosing();
}
