// A project's window as its document sees it: hints in, need flags out, a
// close request, and the print entries.
#pragma once

#include "app/document/hints.h"
#include "app/document/placement.h"

class COrvantaDoc;
class GraphHolder;

// The flags with which windows ask for results during a recalculation.
struct NeedFlags {
  bool descriptive = false;
  bool intervals = false;
  bool histograms = false;
  bool runs = false;
  bool correlation = false;
  bool moments = false;
  bool mle = false;
  bool gof = false;
  bool rankwise = false;

  void Clear() { *this = NeedFlags{}; }
  // Sets the flag of a query's step bit; other bits set nothing.
  void Answer(unsigned query);
  // The flag a query reads.
  bool Asked(unsigned query) const;
};

enum class PrintResult {
  kPrinted,
  kCancelled,   // the user cancelled the print dialog
  kNotPrinted,  // the window has nothing to print
  kNoPrinter,   // printing without the dialog, and no default printer
  kUnreachable, // printing without the dialog, and the default printer does
                // not exist, cannot be reached or is stopped
  kFailed,      // the print system refused the job or broke it off
};

class ProjectView {
 public:
  virtual ~ProjectView() = default;

  virtual WindowKind Kind() const = 0;
  // A hint of the document's UpdateAllViews: a query is answered through
  // `needs` (and asks for nothing else), anything else is the window's to act on.
  virtual void OnHint(COrvantaDoc& doc, unsigned hint, NeedFlags& needs) = 0;

  // Asks the window to close later, once the running work is over. A second
  // request does nothing.
  void RequestClose() {
    if (m_closeRequested) return;
    m_closeRequested = true;
    PostClose();
  }
  bool CloseRequested() const { return m_closeRequested; }

  // Brings the window to the top.
  virtual void Raise() {}
  // The data table edits a cell.
  virtual bool IsEditing() const { return false; }
  // The data table: ends the edit of a cell as Enter does, storing the
  // value typed.
  virtual void CommitEdit() {}
  // Prints the window; the print dialog is asked only while the print
  // settings' print type is 0.
  virtual PrintResult Print() { return PrintResult::kNotPrinted; }
  virtual void PrintPreview() {}

  // Where the window was placed: kept as data, given by a project file and
  // written back to it.
  const WindowPlacement& Placement() const { return m_placement; }
  void SetPlacement(const WindowPlacement& placement) { m_placement = placement; }

  // The comparison graphs: the distributions they show, the one they
  // opened with (-1: none), and adding and removing.
  virtual bool IsDistributionShown(int /*index*/) const { return false; }
  virtual void AddDistribution(int /*index*/) {}
  virtual int GetInitialDistribution() const { return -1; }
  virtual void RemoveInitialDistribution() {}
  // The graph windows: their present look into `into`, false while the
  // window has no graph.
  virtual bool GetGraphStyle(GraphHolder& /*into*/) const { return false; }
  // The ranking window: its best-ranked distribution, -1 without rows
  // (Export Fit preselects it).
  virtual int GetTopDistributionIndex() const { return -1; }

 protected:
  // Queues the close of the window's frame.
  virtual void PostClose() = 0;

 private:
  bool m_closeRequested = false;
  WindowPlacement m_placement;
};

// A result window that shows the results of some calculation steps: it
// answers their queries, and when a recalculation ends without them
// (a failed step before its own, or a step that did not run) it shows its
// own message and closes.
class ResultView : public ProjectView {
 public:
  // `queries`: the query hints it answers; `states`: the state bits its
  // results need; `messageId`: the program string it shows when they are
  // missing ("MATH ERROR").
  ResultView(WindowKind kind, unsigned queries, int states, unsigned messageId)
      : m_kind(kind), m_queries(queries), m_states(states), m_messageId(messageId) {}

  WindowKind Kind() const override { return m_kind; }
  void OnHint(COrvantaDoc& doc, unsigned hint, NeedFlags& needs) override;

  bool Busy() const { return m_busy; }

 protected:
  // The window shows the new results (its rebuild and redraw).
  virtual void Rebuild(COrvantaDoc& doc, unsigned change) = 0;

 private:
  WindowKind m_kind;
  unsigned m_queries;
  int m_states;
  unsigned m_messageId;
  bool m_busy = false;
  bool m_afterRecalculation = false;  // the next change code ends a recalculation
};
