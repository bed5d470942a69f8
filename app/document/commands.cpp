// The document's commands: enabling, opening windows, printing, Fit/Setup.
#include <cmath>
#include <string>

#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "app/kit/commandtable.h"
#include "app/results/fitsetup_rules.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "errorlog/brclog.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

// With 9 values a command that waits for data stays disabled; from 10 on this test lets it
// through.
constexpr int kFewestValues = 10;

// The settings Fit/Setup compares with once the sheet has closed.
FitSetupMemo Remember(const FitSet& f) {
  // The values fill FitSetupMemo by position, so their order has to follow its members.
  // TakeFitSetupPages compares against this copy to find out what must be recalculated.
  return {f.m_bChi2Test,       f.m_bKsTest,         f.m_bAdTest,     f.m_bCorrectedTests,
          f.m_nInitialization, f.m_nIntervalType,   f.m_nFixedBound, f.m_dBound};
}

}  // namespace

bool COrvantaDoc::CommandEnabled(unsigned command) const {
  // The command's row says what it waits for and what it needs besides.
  const CommandRow* row = FindCommand(command);
  // A command without a row, or one governed by another rule, is answered with false here.
  if (row == nullptr || row->rule != CommandRule::kProject) return false;
  tallyDoc* doc = m_pTallyDoc;
  if (row->waits & kWaitsForEdit) {
    if (const ProjectView* table = GetWindow(WindowKind::kDataTable); table != nullptr && table->IsEditing()) {
      return false;
    }
  }
  if ((row->waits & kWaitsForData) && (doc == nullptr || doc->Size() < kFewestValues)) return false;
  // Without statistics no calculation can be running, so null passes this test while it fails the
  // one for data above. A command with no waits and no condition is thus enabled even when the
  // project has no statistics.
  if ((row->waits & kWaitsForCalculation) && doc != nullptr && doc->CalculationActive()) return false;
  return ConditionHolds(row->condition);
}

bool COrvantaDoc::ConditionHolds(CommandCondition condition) const {
  using C = CommandCondition;
  // Answered ahead of the null test, because a command without a condition does not need
  // statistics.
  if (condition == C::kNone) return true;
  tallyDoc* doc = m_pTallyDoc;
  if (doc == nullptr) return false;
  const int chosen = m_pFitSet->m_pSelection->Count();
  switch (condition) {
    case C::kNone: return true;
    // Which state counts depends on the estimates in use: likelihood estimates ask for kStateMle,
    // otherwise kStateMoments is needed.
    case C::kEstimatesEstablished: return doc->IsState(doc->MleEstimatesUsed() ? kStateMle : kStateMoments);
    case C::kWholeNumbersInRange:
      // Both limits are included: whole numbers from -3000 to 3000 pass, while a largest value of
      // 3001 fails.
      return doc->IntegerData() && doc->InputMinimum() >= -3000.0 && doc->InputMaximum() <= 3000.0;
    case C::kMomentEstimates: return !doc->momentList->Empty();
    case C::kLikelihoodEstimates: return !doc->mleList->Empty();
    case C::kBothEstimates: return !doc->momentList->Empty() && !doc->mleList->Empty();
    case C::kChosen: return chosen != 0;
    case C::kContinuousChosen: return !m_pFitSet->NoContinuousSelected() && chosen != 0;
  }
  return false;
}

void COrvantaDoc::CommitTableEdit() {
  // Goes through the virtual ProjectView, so in the data table window the text still sitting in
  // the cell editor is fetched before it is committed.
  if (ProjectView* table = GetWindow(WindowKind::kDataTable); table != nullptr && table->IsEditing()) {
    table->CommitEdit();
  }
}

void COrvantaDoc::OpenOrRaise(WindowKind kind) {
  if (ProjectView* view = GetWindow(kind)) {
    // An open window is raised whatever its kind, but kOther is not a kind that can be opened from
    // here.
    view->Raise();
  } else if (kind != WindowKind::kOther) {
    OpenView(kind);
  }
}

void COrvantaDoc::OpenDensityGraph() {
  // Unlike OpenOrRaise, this leaves a graph that is already open where it is.
  if (GetWindow(WindowKind::kDensity) == nullptr) OpenView(WindowKind::kDensity);
}

void COrvantaDoc::ShowInDensityGraph(int index) {
  // A negative index names no distribution and is ignored.
  if (index < 0) return;
  if (ProjectView* graph = GetWindow(WindowKind::kDensity)) {
    graph->AddDistribution(index);
    return;
  }
  // Set before the window opens, so that the distribution is already the selected one while the
  // new graph is being built.
  SetSelectedDistribution(index);
  OpenDensityGraph();
}

// ---------------------------------------------------------------------------
// Printing

namespace {

bool Printable(const ProjectView* view) {
  return view != nullptr && view->Kind() != WindowKind::kOther;
}

}  // namespace

PrintResult COrvantaDoc::Print(PrintSet& printSet, ProjectView* active) {
  PrintResult result = PrintResult::kNotPrinted;
  // Type 1 stands for all windows here; any other type prints just the active one, if it is
  // printable.
  if (printSet.m_nPrintType != 1) {
    if (Printable(active)) result = active->Print();
  } else {
    // The views are copied: a window that closes meanwhile leaves the list.
    const std::vector<ProjectView*> views = m_views;
    result = PrintEveryWindow(printSet, views);
    // PrintEveryWindow sets the type to 0 for its first window and would leave it there if the
    // list were empty, so the caller's setting is put back.
    printSet.m_nPrintType = 1;
  }
  ReportPrintProblem(result);
  return result;
}

void ReportPrintProblem(PrintResult result) {
  unsigned message = 0;
  switch (result) {
    case PrintResult::kNoPrinter: message = IDS_NO_PRINTER; break;
    case PrintResult::kUnreachable: message = IDS_PRINTER_UNREACHABLE; break;
    case PrintResult::kFailed: message = IDS_PRINT_FAILED; break;
    // kPrinted and kNotPrinted end here without a message, so a cancelled or empty job is not
    // reported as an error.
    default: return;
  }
  const std::string text = ProgramString(message);
  const std::string line = "PRINT ERROR: " + text;
  // Logged before the message box, which holds up the program until the user answers.
  ErrorLog(line.c_str());
  ShowMessageBox(text.c_str(), "PRINT ERROR", MB_OK);
}

PrintResult COrvantaDoc::PrintEveryWindow(PrintSet& printSet, const std::vector<ProjectView*>& views) {
  // The first window asks the print dialog (print type 0), the others
  // print with its choices (type 1). A cancelled dialog, a missing printer
  // or a refused job ends the printing; the answer is kPrinted once a
  // window printed.
  PrintResult result = PrintResult::kNotPrinted;
  bool printed = false;
  printSet.m_nPrintType = 0;
  for (ProjectView* view : views) {
    result = Printable(view) ? view->Print() : PrintResult::kNotPrinted;
    printSet.m_nPrintType = 1;
    if (result != PrintResult::kPrinted && result != PrintResult::kNotPrinted) return result;
    printed = printed || result == PrintResult::kPrinted;
  }
  // The last result alone is not enough: with kPrinted followed by kNotPrinted the loop ends on
  // kNotPrinted, yet the answer must be kPrinted.
  return printed ? PrintResult::kPrinted : result;
}

void COrvantaDoc::PrintPreview(ProjectView* active) {
  if (Printable(active)) active->PrintPreview();
}

// ---------------------------------------------------------------------------
// Fit/Setup

void COrvantaDoc::PrepareFitSetupPages(FitSetupPages& pages, FitSetupMemo& memo) {
  FitSet& f = *m_pFitSet;
  // Taken before the sheet can change anything, as it is the state that the later comparison
  // needs.
  memo = Remember(f);
  const int count = MaxDistributionNumber();
  for (int i = 0; i < count; ++i) pages.selection->Set(i, f.m_pSelection->Test(i));
  pages.chiSquared = f.m_bChi2Test ? 1 : 0;
  pages.ksTest = f.m_bKsTest ? 1 : 0;
  pages.adTest = f.m_bAdTest ? 1 : 0;
  pages.correctedTests = f.m_bCorrectedTests ? 1 : 0;
  pages.estimate = f.m_nInitialization;
  pages.intervalType = f.m_nIntervalType;
  pages.lowerBound = f.m_nFixedBound;

  const double minimum = m_pTallyDoc->InputMinimum();
  const double floorMinimum = std::floor(minimum);
  // With a minimum of 2.7 the floor is 2. A stored bound of 2 is kept, and so is 1.5 if the user
  // set it. A user bound of 3 lies above the data, so the user is told, the flag is cleared and 2
  // is offered; a bound of 0 not set by the user becomes 2 silently.
  if (floorMinimum == f.m_dBound || (minimum > f.m_dBound && f.m_bUserSetBound)) {
    pages.lowerBoundValue = f.m_dBound;
  } else {
    if (f.m_bUserSetBound) {
      const std::string text = ProgramString(IDS_LOWER_BOUND_EXCEEDED);
      ShowMessageBox(text.c_str(), "LOWER BOUND", MB_OK);
      f.m_bUserSetBound = false;
    }
    pages.lowerBoundValue = floorMinimum;
  }
  // The limit is the minimum itself, not its floor, so 2.7 in the example above.
  pages.boundLimit = minimum;
}

void COrvantaDoc::TakeFitSetupPages(const FitSetupPages& pages, const FitSetupMemo& memo,
                                    bool okPath) {
  FitSet& f = *m_pFitSet;
  tallyDoc& doc = *m_pTallyDoc;
  // Just the value 1 counts as switched on here and in the three lines below; any other page value
  // switches the test off.
  f.m_bChi2Test = pages.chiSquared == 1;
  f.m_bKsTest = pages.ksTest == 1;
  f.m_bAdTest = pages.adTest == 1;
  f.m_bCorrectedTests = pages.correctedTests == 1;
  f.m_nInitialization = pages.estimate;
  f.m_nIntervalType = pages.intervalType;
  f.m_nFixedBound = pages.lowerBound;

  const double minimum = doc.InputMinimum();
  const double floorMinimum = std::floor(minimum);
  // With 0 the bound follows the data, so the page's value is ignored and any mark of a user bound
  // is dropped.
  if (f.m_nFixedBound == 0) {
    f.m_bUserSetBound = false;
    f.m_dBound = floorMinimum;
  } else {
    double bound = pages.lowerBoundValue;
    // On the OK path a bound above the data is lowered to the minimum: with a minimum of 2.7, a
    // bound of 4 becomes 2.7. The Apply path stores the page's value unchanged.
    if (okPath && minimum < bound) bound = minimum;
    // The flag is raised here but not lowered: a bound equal to the floor leaves an earlier mark
    // in place.
    if (bound != floorMinimum) f.m_bUserSetBound = true;
    f.m_dBound = bound;
  }

  // The selection is the sheet's; the three lists follow it by what they hold.
  bool selectionChanged = false;
  const int count = MaxDistributionNumber();
  for (int i = 0; i < count; ++i) {
    const bool wanted = pages.selection->Test(i);
    // Writing just the differences lets selectionChanged tell a real change from a sheet closed
    // with the same choice.
    if (f.m_pSelection->Test(i) != wanted) {
      f.m_pSelection->Set(i, wanted);
      selectionChanged = true;
    }
  }
  // Runs after the selection is up to date, since the lists are matched against it, and runs even
  // if a change was already found. A change in the lists alone is also enough to recalculate.
  if (ReconcileDistributionLists(doc, *f.m_pSelection)) selectionChanged = true;
  // Comes before both recalculations, which would otherwise start from the old settings.
  PushFitSetToTallyDoc();

  // These changes affect the estimates, so both estimate states are cleared. The bound's value
  // counts just while it is fixed (1), so a bound that merely follows the data does not set this
  // off. If nothing differs in either group, nothing is recalculated.
  if (selectionChanged || f.m_nFixedBound != memo.fixedBound ||
      (f.m_nFixedBound == 1 && f.m_dBound != memo.bound) ||
      f.m_nInitialization != memo.initialization) {
    doc.ClearState(kStateMoments | kStateMle);
    UpdateAllViews(kHintBusy);
    Recalculate(kChangeFitSetup);
  } else if (f.m_bChi2Test != memo.chi2 || f.m_bKsTest != memo.ks || f.m_bAdTest != memo.ad ||
             f.m_bCorrectedTests != memo.corrected || f.m_nIntervalType != memo.intervalType) {
    // A change in the tests leaves the estimates valid, so the goodness-of-fit state alone is
    // cleared.
    doc.ClearState(kStateGof);
    UpdateAllViews(kHintBusy);
    Recalculate(kChangeTests);
  }
}

void COrvantaDoc::FitSetup(FitSetupSheet& sheet) {
  if (m_pTallyDoc == nullptr) return;
  FitSetupPages pages;
  FitSetupMemo memo;
  if (!m_pTallyDoc->IsState(kStateBaseStatistics)) Calculate(kCalcBaseStatistics);
  // The pages need the data's minimum, so the state is tested again: if the calculation did not
  // establish the statistics, the sheet is not shown.
  if (!m_pTallyDoc->IsState(kStateBaseStatistics)) return;
  PrepareFitSetupPages(pages, memo);
  // A cancelled sheet ends here, before its pages are taken over or the document is marked as
  // modified.
  if (!sheet.Run(*this, pages)) return;
  TakeFitSetupPages(pages, memo, true);
  SetModifiedFlag(true);
  UpdateAllViews(kChangeFitApplied);
}

void COrvantaDoc::ApplyFitSetup(const FitSetupPages* pages) {
  if (pages == nullptr || m_pTallyDoc == nullptr) return;
  // The memo is made from the settings as they stand now, so repeated use of Apply compares with
  // the previous one and recalculates just for what changed since.
  TakeFitSetupPages(*pages, Remember(*m_pFitSet), false);
  m_pFitSet->SaveToRegistry();
  SetModifiedFlag(true);
  UpdateAllViews(kChangeFitApplied);
}
