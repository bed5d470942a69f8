// The two lists of a graph window that shows fitted distributions, without
// a display: the available distributions (every member of the estimate list
// in use, an unfitted one marked " [no fit]") and the shown ones, each kept
// in alphabetical order without regard to case, and searched as a list box
// searches: the first entry that starts with the text, case ignored.
#pragma once

#include <string>
#include <vector>

#include "graphs/graphtypes.h"

class DistributionList;
class Graph;
class GraphHolder;
class GraphSet;
class datagraph;

class FitLists {
 public:
  // Refills the available list from `list` (only its continuous members
  // with `continuousOnly`); answers the index of the first fitted member
  // listed (-1 when none is fitted).
  int FillAvailable(DistributionList* list, bool continuousOnly = false);
  // Adds `name` in its place unless the list already holds it; answers its
  // position.
  int AddShown(const std::string& name);
  void RemoveShown(int position);
  void ClearShown() { m_shown.clear(); }

  const std::vector<std::string>& Available() const { return m_available; }
  const std::vector<std::string>& Shown() const { return m_shown; }
  // The first entry that starts with `text` (case ignored), -1 when none.
  int FindAvailable(const std::string& text) const { return Find(m_available, text); }
  int FindShown(const std::string& text) const { return Find(m_shown, text); }

  // The display name of a distribution index as the lists show it.
  static std::string NameOf(int index);

 private:
  static int Find(const std::vector<std::string>& list, const std::string& text);
  static int Insert(std::vector<std::string>& list, const std::string& text);

  std::vector<std::string> m_available;
  std::vector<std::string> m_shown;
};

// A fitted series for distribution `index` added to `graph`: the fit style
// of the graph defaults, the free colour TakeFreeFitColour gives it, then
// the window's draw style, graph type and frequency type. Null when none
// can be made.
datagraph* AddFitSeries(Graph& graph, const GraphSet& defaults, int index, int drawStyle, int graphType,
                        int freqType);
// Removes the series of the distribution `name` names: its colour goes
// back to the palette (its arrays are the caller's to free first). A name of no distribution (index -1), such as an
// entry marked " [no fit]", or a distribution without a series removes
// nothing: false.
bool RemoveFitSeries(Graph& graph, const std::string& name);

// The colour a new curve of distribution `index` takes, marked as worn: the
// first palette colour no series wears, looked for from the distribution's
// own palette place on (the fallback colour when every one is worn).
COLORREF TakeFreeFitColour(Graph& graph, int index);
// The fitted curves of a graph, other than `kept` (the curve that wears
// the look the window keeps, null for none) and the series that are no fit
// (id -1), keep the colours they wear while other curves come and go: only
// a curve whose colour is no palette colour, or one another series wears
// (the curve of the lower distribution index keeps it), takes a free colour
// (TakeFreeFitColour). A window reopened from a project adds its curves in
// the order of their distribution indexes, each from its own palette
// place, so each curve that found its own place free shows the colour it
// was saved with. The palette's marks are set again from the colours the
// series wear.
void ArrangeFitColours(Graph& graph, const datagraph* kept);
// Every fitted curve but `kept` takes its colour anew, in the order of the
// distribution indexes, each from its own palette place on, as a window
// reopened from a project gives them: a window settling the look of a
// project just read calls it once its curves are all there.
void GiveFitColoursAnew(Graph& graph, const datagraph* kept);
// Moves the series of distribution `index` to the place of the first fitted
// curve: right after the first series when `afterFirst` (a window with an
// input series), else to the head of the list. False when it has no series.
bool MoveToFirstFit(Graph& graph, int index, bool afterFirst);

// The first fitted curve of a window takes the look the window's snapshot
// keeps for it, whichever distribution it shows: where the snapshot keeps
// it beside the input series' style (`besideInput`: the windows with an
// input series) its second colour, draw style and legend with the input's
// graph type and frequency type, else the snapshot's series style. The
// palette slot of the curve's old colour is freed and that of the new one
// taken. A window reopened from a project file gives it to the curve that
// takes the place of the one it opened with, so that saving it again keeps
// the colours it was saved with.
void TakeFirstFitLook(Graph& graph, const GraphHolder& snapshot, datagraph& fit, bool besideInput);
