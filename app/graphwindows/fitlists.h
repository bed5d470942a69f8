// The two lists of a graph window that shows fitted distributions, without
// a display: the available distributions (every member of the estimate list
// in use, an unfitted one marked " [no fit]") and the shown ones, each kept
// in alphabetical order without regard to case, and searched as a list box
// searches: the first entry that starts with the text, case ignored.
#pragma once

#include <string>
#include <vector>

class DistributionList;
class Graph;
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
// of the graph defaults, the next palette colour, then the window's draw
// style, graph type and frequency type. Null when none can be made.
datagraph* AddFitSeries(Graph& graph, const GraphSet& defaults, int index, int drawStyle, int graphType,
                        int freqType);
// Removes the series of the distribution `name` names: its colour goes
// back to the palette (its arrays are the caller's to free first). A name of no distribution (index -1), such as an
// entry marked " [no fit]", or a distribution without a series removes
// nothing: false.
bool RemoveFitSeries(Graph& graph, const std::string& name);
