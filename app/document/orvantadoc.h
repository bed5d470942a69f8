// The document of one project, display-free: its statistics document and
// fit settings, one window slot per kind, the graph snapshots, the need
// flags, the recalculation after a change, the enabling of its commands,
// Fit/Setup and print routing. The windowing layer derives from it and
// supplies opening windows, pumping events and the progress dialog.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/document/hints.h"
#include "app/kit/commands.h"
#include "app/document/projectview.h"

enum class CommandCondition : int;
class BArray;
class FitSet;
class GraphHolder;
class PrintSet;
class Profile;
class tallyDoc;

// The values of the Fit Setup sheet's pages that the document reads and fills.
struct FitSetupPages {
  FitSetupPages();
  ~FitSetupPages();
  std::unique_ptr<BArray> selection;  // the Distributions page's choice
  int chiSquared = 0;
  int ksTest = 0;
  int adTest = 0;
  int correctedTests = 0;
  int estimate = 0;      // the initialisation
  int intervalType = 0;
  int lowerBound = 0;    // 1 a fixed lower bound
  double lowerBoundValue = 0.0;
  double boundLimit = 0.0;  // the largest bound the page accepts
};

// The settings Fit/Setup compares with after the sheet closes.
struct FitSetupMemo {
  bool chi2 = false, ks = false, ad = false, corrected = false;
  int initialization = 0, intervalType = 0, fixedBound = 0;
  double bound = 0.0;
};

// The modal Fit Setup sheet. Its "Save & Apply" button calls
// COrvantaDoc::ApplyFitSetup with the current pages.
class FitSetupSheet {
 public:
  virtual ~FitSetupSheet() = default;
  // Shows the sheet; true for OK.
  virtual bool Run(COrvantaDoc& doc, FitSetupPages& pages) = 0;
};

// The answers of the Rankwise options dialog that Fit/Rankwise presets and reads.
struct RankwiseAnswers {
  int kind = -1;       // 0 continuous, 1 discrete distributions
  int boundMode = -1;  // 0 unbounded, 1 lower bound, 2 assigned bound
  double lowest = 0.0;  // the assigned bound
  bool discreteOff = false;  // the data rule out discrete distributions
};

// The modal Rankwise options dialog.
class RankwiseDialog {
 public:
  virtual ~RankwiseDialog() = default;
  // Shows the dialog; true for OK.
  virtual bool Run(COrvantaDoc& doc, RankwiseAnswers& answers) = 0;
};

// The window kind a window-opening command opens; kOther for other commands.
WindowKind WindowOfCommand(unsigned command);

// A print that could not be done (no default printer, one that cannot be
// reached, a refused job) in the PRINT ERROR message and the error log;
// any other outcome says nothing.
void ReportPrintProblem(PrintResult result);

// What a project file looked like when the project was read from it or
// last saved to it: its path, the file's device and inode, modification
// and change times and size (size -1: none known). A file put in its place
// keeps none of device, inode and change time, whatever size and
// modification time it was given (cp -p, rsync -t, touch -r).
struct ProjectFileStamp {
  std::string path;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long seconds = 0;
  long long nanoseconds = 0;
  long long changeSeconds = 0;
  long long changeNanoseconds = 0;
  long long size = -1;
  bool operator==(const ProjectFileStamp&) const = default;
};

class COrvantaDoc {
 public:
  // `profile` gives the fit settings their section; it must outlive the document.
  explicit COrvantaDoc(const Profile* profile);
  virtual ~COrvantaDoc();
  COrvantaDoc(const COrvantaDoc&) = delete;
  COrvantaDoc& operator=(const COrvantaDoc&) = delete;

  tallyDoc* GetTallyDoc() const { return m_pTallyDoc; }
  FitSet* GetFitSet() const { return m_pFitSet.get(); }

  // ---- windows ----
  // Every window of the project, in the view-list order; a window adds
  // itself when it is made and removes itself when it is destroyed.
  void AddView(ProjectView* view);
  void RemoveView(ProjectView* view);
  const std::vector<ProjectView*>& Views() const { return m_views; }
  // The windows from the bottom of the stacking order to the top: a window
  // made goes on top, and so does one brought forward (WindowRaised).
  const std::vector<ProjectView*>& StackingOrder() const { return m_stacking; }
  // The window came to the top (it was activated).
  void WindowRaised(ProjectView* view);
  // The slot of one window kind (null while that window is closed).
  ProjectView* GetWindow(WindowKind kind) const;
  void SetWindow(WindowKind kind, ProjectView* view);

  GraphHolder* GetSnapshot(SnapshotKind kind) const {
    return IsSnapshot(kind) ? m_snapshots[static_cast<std::size_t>(kind)] : nullptr;
  }
  // Stores the snapshot; the one it replaces is not destroyed.
  void SetSnapshot(SnapshotKind kind, GraphHolder* holder) {
    if (IsSnapshot(kind)) m_snapshots[static_cast<std::size_t>(kind)] = holder;
  }

  int GetSelectedDistribution() const { return m_nSelectedDistribution; }
  void SetSelectedDistribution(int index) { m_nSelectedDistribution = index; }
  const ProjectFileStamp& FileStamp() const { return m_fileStamp; }
  void SetFileStamp(ProjectFileStamp stamp) { m_fileStamp = std::move(stamp); }
  double GetFileVersion() const { return m_dFileVersion; }
  void SetFileVersion(double version) { m_dFileVersion = version; }

  NeedFlags& Needs() { return m_needs; }
  void ClearNeedFlags() { m_needs.Clear(); }

  bool IsModified() const { return m_modified; }
  virtual void SetModifiedFlag(bool modified) { m_modified = modified; }

  // Sends `hint` to every window of the project.
  void UpdateAllViews(unsigned hint);

  // Copies the fit settings (not the selection) into the statistics document.
  void PushFitSetToTallyDoc();
  // Runs one step of the statistics document for a window, inside a
  // progress dialog captioned with program string `captionId` (0: none).
  void CalculateStep(int code, unsigned captionId);
  // Runs work of the statistics document that can take long on many
  // values (it reports its progress through the status callback), as a
  // long step captioned with program string `captionId`.
  virtual void RunLongStep(unsigned /*captionId*/, const std::function<void()>& work) { work(); }

  // ---- recalculation ----
  // Recomputes what the open windows need after the change `change`; any
  // code but 16, 64, 2048, 4096 and 32768 only marks the project modified.
  // False when a step failed or was cancelled (its message shown and the
  // windows that needed it closed).
  bool Recalculate(unsigned change);
  // Closes the open windows of one group, keeping the data table.
  void CloseGroup(WindowGroup group);

  // ---- commands ----
  // Whether a document command is enabled: what its row in the command
  // table waits for (a cell edited, fewer than 10 values, a calculation)
  // and its own condition. Off for a command that is not the project's.
  bool CommandEnabled(unsigned command) const;
  // Stores the value still typed in the data table's cell, as Enter does,
  // so that what saves or closes the project never leaves it behind.
  void CommitTableEdit();
  // Opens the window of a window-opening command, or raises the open one.
  void OpenOrRaise(WindowKind kind);
  // Opens the density comparison graph unless one is open.
  void OpenDensityGraph();
  // A distribution chosen in the ranking window: the open density
  // comparison graph adds it (the selected distribution stays); with none
  // open it becomes the selected distribution and the graph opens, which
  // shows the selected distribution first.
  void ShowInDensityGraph(int index);
  // File/Print on the active window (null: none) or, with print type 1,
  // on every window of the project with the one choice made in the print
  // dialog. A missing or unreachable printer or a refused job is reported
  // (and written to the error log); the answer is kPrinted when a window
  // was printed and nothing failed.
  PrintResult Print(PrintSet& printSet, ProjectView* active);
  // File/Print Preview on the active window.
  void PrintPreview(ProjectView* active);
  // Fit/Setup with the given sheet.
  void FitSetup(FitSetupSheet& sheet);
  // The sheet's "Save & Apply": a null sheet does nothing.
  void ApplyFitSetup(const FitSetupPages* pages);
  // Fit/Rankwise with the given options dialog: chooses the candidates and
  // the settings the ranking needs, recalculates what changed and opens the
  // ranking window. A run that changed the project marks it modified.
  void Rankwise(RankwiseDialog& dialog);

 protected:
  // ---- what the windowing layer supplies ----
  // Opens a new window of `kind` on this document (the window adds itself);
  // false when none could be made.
  virtual bool OpenView(WindowKind kind);
  // Handles the events waiting in the queue.
  virtual void PumpPendingMessages() {}
  // Runs one step of the statistics document.
  virtual void Calculate(int code);
  // Runs one long step inside a progress dialog with the caption `caption`.
  virtual void CalculateWithProgress(int code, const char* caption);
  // Prints every window of `views` that prints, in this order, after one
  // print dialog whose choices hold for all of them. Here: each window's
  // own print, the first with the dialog (print type 0), the others
  // without it (type 1); the windowing layer prints them as one job.
  virtual PrintResult PrintEveryWindow(PrintSet& printSet, const std::vector<ProjectView*>& views);

 private:
  static constexpr bool IsSnapshot(SnapshotKind kind) {
    return static_cast<int>(kind) >= 0 && static_cast<int>(kind) < kSnapshotKinds;
  }
  void PrepareFitSetupPages(FitSetupPages& pages, FitSetupMemo& memo);
  // Fit/Setup step 9 and the selection and recalculation that follow;
  // `okPath` lowers a bound above the data minimum.
  void TakeFitSetupPages(const FitSetupPages& pages, const FitSetupMemo& memo, bool okPath);
  bool RunSteps(unsigned change);
  // A command's own condition from its row (kNone holds).
  bool ConditionHolds(CommandCondition condition) const;

  tallyDoc* m_pTallyDoc = nullptr;
  std::unique_ptr<FitSet> m_pFitSet;
  std::vector<ProjectView*> m_views;
  std::vector<ProjectView*> m_stacking;  // bottom first
  std::array<ProjectView*, kWindowKinds> m_windows{};
  std::array<GraphHolder*, kSnapshotKinds> m_snapshots{};
  NeedFlags m_needs;
  int m_nSelectedDistribution = -1;
  ProjectFileStamp m_fileStamp;
  double m_dFileVersion = 0.0;
  bool m_modified = false;
};
