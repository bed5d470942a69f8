/*
 * Keeps a project's windows and its statistics document in step. Windows register themselves, take
 * a slot by kind and hear hints; a change code enters through Recalculate, which runs the
 * calculation steps in dependency order and then tells the windows the outcome. Within a run,
 * optional steps are first offered as query hints, and windows that want the result set flags in
 * m_needs, so work nobody asks for is skipped. Success is read from the statistics document's
 * state bits, which also let results that still stand be reused. Fit settings reach the
 * calculations through PushFitSetToTallyDoc.
 */
#include "app/document/orvantadoc.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "app/resources/strings.h"
#include "app/kit/commandtable.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "graphs/brcgraph.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

// With 9 values a data change takes the short path in RunSteps; with 10 the steps run, unless the
// data are constant.
constexpr int kFewestValues = 10;  // fewer values give no results

// One step of a recalculation.
struct Step {
  int code;           // tallyDoc::Calculate
  int state;          // its state bit
  unsigned query;     // the query hint; 0: always computed
  unsigned caption;   // the progress dialog's caption; 0: no dialog
  unsigned message;   // shown when it fails
  WindowGroup group;  // closed when it fails
};

constexpr Step kBaseStatistics = {kCalcBaseStatistics, kStateBaseStatistics, 0, 0,
                                  IDS_BASIC_STATISTICS_FAILED, WindowGroup::kA};
constexpr Step kIntervals = {kCalcIntervals, kStateIntervals, 0, 0, IDS_INTERVALS_FAILED,
                             WindowGroup::kA};
constexpr Step kHistograms = {kCalcHistograms, kStateHistograms, kQueryHistograms, 0,
                              IDS_HISTOGRAMS_FAILED, WindowGroup::kB};
constexpr Step kRuns = {kCalcRuns, kStateRuns, kQueryRuns, 0, IDS_RUNS_FAILED, WindowGroup::kC};
constexpr Step kMoments = {kCalcMoments, kStateMoments, kQueryMoments, 0, IDS_MOMENTS_FAILED,
                           WindowGroup::kE};
constexpr Step kMle = {kCalcMle, kStateMle, kQueryMle, IDS_MLE_CAPTION, IDS_MLE_FAILED,
                       WindowGroup::kF};
constexpr Step kCorrelation = {kCalcCorrelation, kStateCorrelation, kQueryCorrelation, 0,
                               IDS_CORRELATION_FAILED, WindowGroup::kD};
constexpr Step kGof = {kCalcGof, kStateGof, kQueryGof, IDS_GOF_CAPTION, IDS_GOF_FAILED,
                       WindowGroup::kG};
constexpr Step kRankwise = {kCalcRankwise, kStateRankwise, kQueryRankwise, 0,
                            IDS_RANKWISE_FAILED, WindowGroup::kH};

// The windows a failure of `group` closes, in the order they close.
std::vector<WindowKind> GroupWindows(WindowGroup group, bool testsUseMoments) {
  const unsigned bit = GroupBit(group);
  const auto inGroup = [&](const WindowKindInfo& row) {
    // Moments failing also takes down windows built on test estimates, but just while those
    // estimates come from the moments; with another initialization they can stand.
    return (row.closedBy & bit) != 0 || (group == WindowGroup::kE && testsUseMoments && row.usesTestEstimates);
  };
  std::vector<WindowKind> kinds;
  // Two passes over the table: rows marked closedFirst for this group, then its remaining rows,
  // each pass in table order.
  for (bool first : {true, false}) {
    for (const WindowKindInfo& row : kWindowKindTable) {
      if (inGroup(row) && ((row.closedFirst & bit) != 0) == first) kinds.push_back(row.window);
    }
  }
  return kinds;
}

// Guards the index into m_windows: kOther and out-of-range values have no slot.
bool IsProjectKind(WindowKind kind) {
  return kind != WindowKind::kOther && static_cast<int>(kind) >= 0 &&
         static_cast<int>(kind) < kWindowKinds;
}

}  // namespace

WindowKind WindowOfCommand(unsigned command) {
  const CommandRow* row = FindCommand(command);
  return row != nullptr && row->action == CommandAction::kOpenWindow ? row->window : WindowKind::kOther;
}

FitSetupPages::FitSetupPages() : selection(std::make_unique<BArray>(kSelectionBits)) {}
FitSetupPages::~FitSetupPages() = default;

COrvantaDoc::COrvantaDoc(const Profile* profile)
    : m_pTallyDoc(CreateTallyDoc()), m_pFitSet(std::make_unique<FitSet>(profile)) {
  // The statistics document starts with the profile's settings instead of its own initial ones.
  PushFitSetToTallyDoc();
}

COrvantaDoc::~COrvantaDoc() {
  // Destroys what the slots hold now; a snapshot replaced earlier through SetSnapshot is no longer
  // reachable from here.
  for (GraphHolder* holder : m_snapshots) DestroyGraphHolder(holder);
  DestroyTallyDoc(m_pTallyDoc);
}

// ---------------------------------------------------------------------------
// Windows

void COrvantaDoc::AddView(ProjectView* view) {
  // A second registration is ignored, so a window hears each hint once and one RemoveView undoes
  // it.
  if (view != nullptr && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
    m_views.push_back(view);
    m_stacking.push_back(view);
  }
}

void COrvantaDoc::WindowRaised(ProjectView* view) {
  const auto at = std::find(m_stacking.begin(), m_stacking.end(), view);
  if (at == m_stacking.end()) return;
  // Moves the window to the end and keeps the order of the others: raising A in {A, B, C} gives
  // {B, C, A}.
  std::rotate(at, at + 1, m_stacking.end());
}

void COrvantaDoc::RemoveView(ProjectView* view) {
  m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
  m_stacking.erase(std::remove(m_stacking.begin(), m_stacking.end(), view), m_stacking.end());
  // Clears the slot too, or GetWindow would hand out a pointer to a destroyed window.
  for (ProjectView*& slot : m_windows) {
    if (slot == view) slot = nullptr;
  }
}

ProjectView* COrvantaDoc::GetWindow(WindowKind kind) const {
  return IsProjectKind(kind) ? m_windows[static_cast<int>(kind)] : nullptr;
}

void COrvantaDoc::SetWindow(WindowKind kind, ProjectView* view) {
  if (IsProjectKind(kind)) m_windows[static_cast<int>(kind)] = view;
}

void COrvantaDoc::UpdateAllViews(unsigned hint) {
  // A window may leave the list while it is told (a window closed by the
  // pump of a hint's handler): walk a copy and skip the ones gone.
  const std::vector<ProjectView*> views = m_views;
  // A window added during the walk is not in the copy and misses this hint.
  for (ProjectView* view : views) {
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) {
      view->OnHint(*this, hint, m_needs);
    }
  }
}

void COrvantaDoc::PushFitSetToTallyDoc() {
  if (m_pTallyDoc == nullptr) return;
  const FitSet& f = *m_pFitSet;
  // Both 0/1 choices here, the bound and the initialization, become booleans by comparing with 1,
  // so any other value counts as off.
  m_pTallyDoc->FixedBoundUsed(f.m_nFixedBound == 1);
  m_pTallyDoc->FixedBound(f.m_dBound);
  m_pTallyDoc->FitAccuracy(f.m_dAccuracy);
  m_pTallyDoc->Chi2Test(f.m_bChi2Test);
  m_pTallyDoc->KsTest(f.m_bKsTest);
  m_pTallyDoc->AdTest(f.m_bAdTest);
  m_pTallyDoc->IntervalType(f.m_nIntervalType);
  m_pTallyDoc->FitSignificance(f.m_dSignificance);
  m_pTallyDoc->MleEstimatesUsed(f.m_nInitialization == 1);
  m_pTallyDoc->CorrectedTests(f.m_bCorrectedTests);
}

bool COrvantaDoc::OpenView(WindowKind) { return false; }

void COrvantaDoc::Calculate(int code) {
  if (m_pTallyDoc != nullptr) m_pTallyDoc->Calculate(code);
}

void COrvantaDoc::CalculateWithProgress(int code, const char*) { Calculate(code); }

void COrvantaDoc::CalculateStep(int code, unsigned captionId) {
  if (captionId == 0) {
    Calculate(code);
    return;
  }
  // The string stays in a local so that the pointer passed on is valid for the whole calculation.
  const std::string caption = ProgramString(captionId);
  CalculateWithProgress(code, caption.c_str());
}

// ---------------------------------------------------------------------------
// Recalculation

void COrvantaDoc::CloseGroup(WindowGroup group) {
  // The project keeps a window: closing its last one would close the project.
  if (GetWindow(WindowKind::kDataTable) == nullptr) {
    OpenView(WindowKind::kDataTable);
    PumpPendingMessages();
  }
  for (WindowKind kind : GroupWindows(group, m_pFitSet->m_nInitialization == 0)) {
    // RequestClose just queues the close, so the slot can still be filled afterwards; repeating
    // the request is harmless.
    if (ProjectView* view = GetWindow(kind)) view->RequestClose();
  }
}

bool COrvantaDoc::Recalculate(unsigned change) {
  // Set before the checks below, so a change that needs no recalculation still marks the project
  // modified.
  SetModifiedFlag(true);
  if (m_pTallyDoc == nullptr) return true;
  switch (change) {
    case kChangeData:
    case kChangeIntervals:
    case kChangeTests:
    case kChangeFitSetup:
    case kChangeDistributionType: break;
    default: return true;
  }
  const bool complete = RunSteps(change);
  // Whether the steps all ran or one failed, the windows hear that the
  // recalculation is over and what changed: a window whose results are
  // missing closes with its own message, the others show the new data.
  UpdateAllViews(kHintComplete);
  // Must follow kHintComplete: that hint arms a ResultView's check of its state bits, and this one
  // triggers it. In the reverse order the window would rebuild without checking and leave the
  // check armed for a later change.
  UpdateAllViews(change);
  return complete;
}

bool COrvantaDoc::RunSteps(unsigned change) {
  tallyDoc& doc = *m_pTallyDoc;
  // Runs one step; on failure shows its message and closes its group.
  auto run = [&](const Step& step) {
    if (step.query != 0) {
      UpdateAllViews(step.query);
      // An unwanted step counts as success and leaves its state bit alone.
      if (!m_needs.Asked(step.query)) return true;
    }
    // A set bit means the result is reused. Whoever changes an input must therefore have the
    // outdated bits cleared before the run, as Rankwise does for the moments and MLE.
    if (!doc.IsState(step.state)) {
      if (step.caption != 0) {
        const std::string caption = ProgramString(step.caption);
        CalculateWithProgress(step.code, caption.c_str());
      } else {
        Calculate(step.code);
      }
    }
    // Calculate returns nothing, so a failed or cancelled step shows itself by its bit still being
    // unset.
    if (doc.IsState(step.state)) return true;
    const std::string text = ProgramString(step.message);
    ShowMessageBox(text.c_str(), "MATH ERROR", MB_OK);
    CloseGroup(step.group);
    return false;
  };
  auto runAll = [&](std::initializer_list<const Step*> steps) {
    for (const Step* step : steps) {
      // Later steps are not even queried after a failure, since they may build on the one that
      // failed.
      if (!run(*step)) return false;
    }
    return true;
  };
  auto base = [&] { return run(kBaseStatistics) && run(kIntervals); };

  // New intervals leave the selected distribution meaningful; the other changes reset it to none.
  if (change != kChangeIntervals) m_nSelectedDistribution = -1;
  switch (change) {
    case kChangeData:
      // Too few or constant values are not an error: one interval is set, the group's windows are
      // asked to close and true is returned, so Recalculate still sends its closing hints.
      if (doc.Size() < kFewestValues || doc.ConstantData()) {
        doc.Intervals(1);
        CloseGroup(WindowGroup::kA);
        return true;
      }
      if (!base()) return false;
      // Drops answers from an earlier run, which would otherwise make steps run for windows since
      // closed. The base steps carry no query, so clearing after them loses nothing.
      ClearNeedFlags();
      return runAll({&kHistograms, &kRuns, &kMoments, &kMle, &kCorrelation, &kGof, &kRankwise});
    case kChangeIntervals:
      if (!base()) return false;
      ClearNeedFlags();
      return runAll({&kHistograms});
    case kChangeDistributionType:
      // Requested before any step runs, so an open ranking goes even when the recalculation
      // succeeds; just a data change reruns the rankwise step.
      CloseGroup(WindowGroup::kH);
      if (!base()) return false;
      ClearNeedFlags();
      return runAll({&kHistograms, &kMoments, &kMle});
    case kChangeFitSetup:
      CloseGroup(WindowGroup::kH);
      ClearNeedFlags();
      // The base statistics are not rerun here, because the fit settings do not alter them.
      return runAll({&kMoments, &kMle, &kGof});
    case kChangeTests:
      CloseGroup(WindowGroup::kH);
      ClearNeedFlags();
      // Relies on estimates that already exist. When they have been cleared as well,
      // kChangeFitSetup is the code to use, as Rankwise does.
      return runAll({&kGof});
  }
  return true;
}
