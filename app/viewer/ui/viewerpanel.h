// The distribution viewer's form as a wx panel: the distribution list, the
// graph area, the moment edits, Redraw Graph, Fix Bound(s), and one row per
// parameter (a track bar, its label and its edit), placed in dialog units.
// Every user action goes to the display-free form (app/viewer/viewerform);
// the panel then shows the form's state again.
#pragma once

#include <wx/panel.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/viewer/viewerform.h"

class GraphSet;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

class CViewerPanel : public wxPanel {
 public:
  // `onClose` closes the viewer's frame; it is called (once, after the
  // event that found the fault) when the form cannot go on.
  CViewerPanel(wxWindow* parent, const GraphSet* defaults, std::function<void()> onClose);
  ~CViewerPanel() override;

  ViewerForm& Form() { return *m_form; }
  wxChoice* DistributionList() const { return m_list; }
  wxWindow* GraphArea() const { return m_graph; }
  wxTextCtrl* Edit(int edit) const { return m_edits[static_cast<std::size_t>(edit)]; }
  wxSlider* Bar(int k) const { return m_bars[static_cast<std::size_t>(k - 1)]; }
  wxStaticText* ParameterLabel(int k) const { return m_labels[static_cast<std::size_t>(k - 1)]; }
  wxStaticText* Note() const { return m_note; }
  wxButton* RedrawButton() const { return m_redraw; }
  wxCheckBox* FixBounds() const { return m_fixBounds; }

  // Chooses the name at `position` of the list, as a click would.
  void ChooseDistribution(int position);
  // Whether the focus is on a track bar, an edit, Fix Bound(s) or Redraw
  // Graph of this form.
  bool IsFocusInForm() const;
  // Asks the frame to close when the form cannot go on.
  void CloseIfClosing();
  // The form's controls in the order Tab visits them: the distribution
  // list, the moments, Redraw Graph, Fix Bound(s), the bars, the
  // parameters.
  std::vector<wxWindow*> TabOrder() const;

 private:
  void MakeControls();
  // Tab (forward) or Shift+Tab from the control with the focus to the next
  // shown and enabled one of TabOrder, round the form. False when the focus
  // is on none of them.
  bool MoveFocus(bool forward);
  // Whether an edit that lost the focus left it to the form: IsFocusInForm,
  // or the distribution list reached by Tab or Enter (so that the last
  // parameter's value is applied as any other's).
  bool FocusLeftToForm() const;
  // Shows the form's state in the controls. `aimed` is the control the
  // focus went to when the work began: a message shown on the way took the
  // focus, which comes back to it afterwards.
  void Sync(const wxWindow* aimed = nullptr);
  void OnChoice();
  void OnEditText(int edit);
  void OnParameterKillFocus(int k);
  void OnMomentKillFocus(int edit);
  // Selects the text of `edit`, the focus back on it, when a message took
  // the focus as its text was written.
  void SelectIfReturned(wxTextCtrl* edit);
  void OnBar(int k);
  // The redraw after a change, run once the current event is done; bar
  // 1-4 takes the focus afterwards (0: the focus stays).
  void PostRedraw(int bar);
  void OnViewerRedraw(int bar);

  std::unique_ptr<ViewerForm> m_form;
  std::function<void()> m_onClose;
  bool m_syncing = false;
  bool m_closeRequested = false;
  // The distribution list got the focus by Tab or Enter.
  bool m_keyedToList = false;
  // An edit whose text was written while a message held the focus: its
  // text is selected again when the focus comes back to it.
  wxTextCtrl* m_selectOnReturn = nullptr;
  wxChoice* m_list = nullptr;
  wxWindow* m_graph = nullptr;
  std::array<wxTextCtrl*, kViewerEdits> m_edits{};
  std::array<wxStaticText*, 4> m_momentLabels{};
  std::array<wxStaticText*, 4> m_labels{};
  std::array<wxSlider*, 4> m_bars{};
  wxButton* m_redraw = nullptr;
  wxCheckBox* m_fixBounds = nullptr;
  wxStaticText* m_note = nullptr;
};
