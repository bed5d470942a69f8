// The distribution viewer's form without a display: the distribution list,
// the parameter rows with their edits and track bars, the moment edits,
// Redraw Graph and Fix Bound(s) as plain state, the distribution shown and
// the graph of kind 2 that draws it. The window (ui/viewerpanel) shows this
// state and hands every user action to one operation here.
//
// Every step that calculates runs under the floating-point guard; a fault is
// logged and leaves the form closing: its window closes without a message.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/viewer/trackbars.h"
#include "app/viewer/viewergraph.h"

class Distribution;
class Graph;
class GraphSet;
class datagraph;
struct wingraph;

// The eight edits: the four parameters, then the four moments.
enum ViewerEdit : int {
  kEditP1 = 0,
  kEditMean = 4,
  kEditStdDev = 5,
  kEditSkewness = 6,
  kEditKurtosis = 7,
  kViewerEdits = 8,
};

// What the form's controls show.
struct ViewerControls {
  std::vector<std::string> names;  // the distribution list, sorted without regard to case
  int selection = -1;
  std::array<std::string, 4> labels;   // parameter names
  std::array<bool, 4> rowShown{};      // label, edit and bar of each parameter
  std::array<std::string, kViewerEdits> texts;
  std::array<bool, kViewerEdits> editEnabled{};  // a moment's label goes with its edit
  std::array<bool, kViewerEdits> readOnly{};     // a moment locked by the parameters
  std::array<bool, 4> barEnabled{};
  bool redrawEnabled = false;
  bool fixBoundEnabled = false;
  bool fixBoundChecked = false;
  bool noteShown = false;  // the hypergeometric note, or a failure's text
  std::string note;
  // The edits whose text the form wrote since the window last took this
  // mask; the window selects their whole text, so that typing replaces it.
  unsigned written = 0;
};

class ViewerForm {
 public:
  // Moment markers of the distributions library: no usable moments at all,
  // and one moment that does not exist.
  static constexpr double kNoMoments = 1.7976931348623157e308;
  static constexpr double kMissingMoment = 2.2250738585072014e-308;

  // `defaults` (may be null: the library's defaults) fills the graph's
  // settings and series; it must outlive Open.
  explicit ViewerForm(const GraphSet* defaults);
  ~ViewerForm();
  ViewerForm(const ViewerForm&) = delete;
  ViewerForm& operator=(const ViewerForm&) = delete;

  // The first showing: the list of the 32 names, the graph objects and the
  // first name chosen. False when the viewer cannot go on (closing).
  bool Open();
  // The choice of the name at `position` of the list. False when closing.
  bool Choose(int position);

  // The user changed the text of an edit.
  void EditChanged(int edit, const std::string& text);
  // Parameter edit k (1-4) got the focus.
  void ParameterFocused(int k);
  // Parameter edit k lost the focus; `focusInForm` tells whether the focus
  // went to a track bar, an edit, Fix Bound(s) or Redraw Graph. True when a
  // typed value was applied and the graph must be redrawn.
  bool ParameterLeft(int k, bool focusInForm);
  // Moment edit `edit` (kEditMean .. kEditKurtosis) got the focus.
  void MomentFocused(int edit);
  // Moment edit `edit` lost the focus (`focusInForm` as for a parameter):
  // a changed, valid moment asks the distribution for the parameters that
  // give the moments shown, after the plausibility check. True when the
  // graph must be redrawn.
  bool MomentLeft(int edit, bool focusInForm);
  // Fix Bound(s) was ticked or unticked: only the moments' locks change.
  void FixBoundsClicked(bool checked);

  // Track bar k (1-4) was moved to `position`. True when the graph must be
  // redrawn (with bar k keeping the focus).
  bool BarMoved(int k, int position);
  // The redraw after a change: the graph rebuilt, the user scale reset to
  // the ranges drawn, Redraw Graph disabled.
  void Redraw();
  // The graph rebuilt after a change of its style. False when closing.
  bool Restyle() { return !m_closing && RebuildGraph(); }

  // Whether every enabled parameter and moment edit holds a valid,
  // non-empty entry.
  bool AllEntriesValid() const;
  // Whether a character (its code) typed into parameter edit k (1-4)
  // reaches the edit: digits, signs, and for real kinds '.', 'E' and 'e';
  // control characters and codes from 128 up pass too.
  bool CharacterAccepted(int k, int code) const;
  // Whether `text` is a valid entry of ParameterType `type`.
  static bool ValidateText(const std::string& text, int type);

  ViewerControls& Controls() { return m_controls; }
  const ViewerControls& Controls() const { return m_controls; }
  const ViewerTrackBars& Bars() const { return m_bars; }
  // The edit (a ViewerEdit) that was left invalid and not visited since; -1
  // when none.
  int InvalidEdit() const { return m_invalidEdit; }
  bool EditPending() const { return m_editChanged; }
  bool Closing() const { return m_closing; }
  // A chosen distribution is being set up: the graph is not painted.
  bool Building() const { return m_building; }

  Distribution* GetDistribution() const { return m_distribution; }
  Graph* GetGraph() const { return m_graph; }
  wingraph* GetWingraph() const { return m_wingraph; }
  datagraph* GetDatagraph() const { return m_datagraph; }
  double MaxDensity() const { return m_maxDensity; }
  // The moments shown: mean, standard deviation, skewness, kurtosis.
  std::array<double, 4> Moments() const { return {m_mean, m_stdDev, m_skewness, m_kurtosis}; }

 private:
  // Runs `work` under the floating-point guard; a fault closes the form.
  template <class Work>
  bool Guarded(Work&& work);
  void SetText(int edit, std::string text);
  double ReadEdit(int k) const;
  void ApplyParameters();
  void ShowParameters();
  void ComputeMoments();
  void ShowMoments();
  void EnableTrackBars(bool enable);
  // The standard deviation, skewness and kurtosis edits locked or unlocked
  // by the distribution and the Fix Bound(s) tick.
  void LockMoments();
  // The typed moments checked against the distribution's parameters; a
  // failed check shows its message and restores the current moments.
  void CheckMoments(bool fixedBound);
  void Message(unsigned id) const;
  // The distribution's text of its last failure (empty when it has none).
  std::string FailureText() const;
  // The note under the graph: the text of a failure of the graph or the
  // moments, else the hypergeometric note where it applies.
  void ShowNote();
  // BuildGraph, then the ranges drawn copied into the user scale.
  bool RebuildGraph();
  void ResetUserScale();

  const GraphSet* m_defaults;
  ViewerControls m_controls;
  ViewerTrackBars m_bars;
  ViewerSeries m_arrays;
  Distribution* m_distribution = nullptr;
  Graph* m_graph = nullptr;
  wingraph* m_wingraph = nullptr;
  datagraph* m_datagraph = nullptr;
  std::array<int, 4> m_paramTypes{6, 6, 6, 6};
  std::array<bool, 4> m_fromEdit{true, true, true, true};
  // The edits (bit per ViewerEdit) whose text the user changed since the
  // form last read or wrote it. Only such a parameter edit is read: the
  // others show their value rounded, and reading it back would change it.
  unsigned m_userChanged = 0;
  int m_invalidEdit = -1;
  bool m_editChanged = false;
  bool m_ready = false;
  bool m_tracking = false;
  bool m_updating = true;
  bool m_building = false;
  bool m_closing = false;
  bool m_noFixBound = false;
  double m_mean = 0.0;
  double m_stdDev = 0.0;
  double m_skewness = 0.0;
  double m_kurtosis = 0.0;
  double m_maxDensity = 0.0;
  // The failure texts of the last graph and moments (empty: none).
  std::string m_graphFailure;
  std::string m_momentsFailure;
};
