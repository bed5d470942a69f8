// Fit/Rankwise: the candidates and settings of automatic fitting, and the
// ranking window.
#include <cmath>
#include <string>

#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "app/results/fitsetup_rules.h"
#include "app/results/rankwise_rules.h"
#include "app/kit/settings.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

// What a Rankwise run may change of a project, compared before and after.
struct RankwiseSettings {
  bool chi2, ks, ad, userSetBound, continuous;
  int initialization, fixedBound, dataType;
  double bound, accuracy;

  static RankwiseSettings Of(const FitSet& f, tallyDoc& t) {
    return {f.m_bChi2Test,       f.m_bKsTest,      f.m_bAdTest,           f.m_bUserSetBound,
            t.ContinuousDistributions(), f.m_nInitialization, f.m_nFixedBound, t.DistributionType(),
            f.m_dBound,          f.m_dAccuracy};
  }
  bool operator==(const RankwiseSettings& o) const {
    return chi2 == o.chi2 && ks == o.ks && ad == o.ad && userSetBound == o.userSetBound &&
           continuous == o.continuous && initialization == o.initialization &&
           fixedBound == o.fixedBound && dataType == o.dataType && bound == o.bound &&
           accuracy == o.accuracy;
  }
};

}  // namespace

void COrvantaDoc::Rankwise(RankwiseDialog& dialog) {
  if (m_pTallyDoc == nullptr) return;
  tallyDoc& t = *m_pTallyDoc;
  FitSet& f = *m_pFitSet;
  if (!t.IsState(kStateBaseStatistics)) Calculate(kCalcBaseStatistics);
  if (!t.IsState(kStateBaseStatistics)) return;
  const RankwiseSettings before = RankwiseSettings::Of(f, t);
  BArray selectionBefore(*f.m_pSelection);

  // The data table stays, and an open ranking goes: it is made anew.
  if (GetWindow(WindowKind::kDataTable) == nullptr) {
    OpenView(WindowKind::kDataTable);
    PumpPendingMessages();
  }
  if (ProjectView* ranking = GetWindow(WindowKind::kRankwise)) ranking->RequestClose();

  RankwiseAnswers answers;
  answers.discreteOff = t.ForceDiscreteOff();
  answers.kind = kRankContinuous;
  const double minimum = t.InputMinimum();
  double reference = f.m_dBound;
  if (f.m_bUserSetBound && !(minimum < f.m_dBound)) {
    answers.boundMode = kRankAssignedBound;
    answers.lowest = f.m_dBound;
  } else {
    if (f.m_nFixedBound == 1) {
      if (f.m_bUserSetBound) {
        const std::string text = ProgramString(IDS_LOWER_BOUND_EXCEEDED);
        ShowMessageBox(text.c_str(), "LOWER BOUND", MB_OK);
        f.m_bUserSetBound = false;
      }
      answers.boundMode = kRankAssignedBound;
    } else {
      answers.boundMode = kRankUnbounded;
    }
    answers.lowest = std::floor(minimum);
    reference = answers.lowest;
  }

  const bool asked = dialog.Run(*this, answers);
  if (!asked) {
    // Only the overtaken bound's mark may have gone.
    if (f.m_bUserSetBound != before.userSetBound) SetModifiedFlag(true);
    return;
  }

  const bool continuous = answers.kind != kRankDiscrete;
  const RankwiseData data{t.InputSkewness(), minimum, t.InputMean(), t.InputVariance()};
  // The runs tests and the autocorrelation of the values do not depend on
  // the type, and their results stay established (their windows would
  // otherwise report a failed step after the recalculation and close).
  const int established = (t.IsState(kStateRuns) ? kStateRuns : 0) |
                          (t.IsState(kStateCorrelation) ? kStateCorrelation : 0);
  // Nor do the descriptive statistics: kept, not made again over every value.
  const bool described = t.IsState(kStateBaseStatistics);
  t.ContinuousDistributions(continuous);
  t.DistributionType(continuous ? 1 : 2, false);
  if (described) t.SetState(kStateBaseStatistics);
  // The new type clears every other state: the histograms of that type come
  // back at once, so that the steps after them find what they build on.
  Calculate(kCalcHistograms);
  if (t.IsState(kStateBaseStatistics)) t.SetState(established);
  if (continuous || answers.boundMode != kRankUnbounded) {
    ApplyRankwiseBound(f, answers.boundMode, answers.lowest, reference);
  }
  f.m_pSelection->ClearAll();
  for (int index : RankwiseCandidates(answers.kind, answers.boundMode, data)) {
    f.m_pSelection->Set(index, true);
  }
  const bool listsChanged = ReconcileDistributionLists(t, *f.m_pSelection);

  ForceRankwiseSettings(f, continuous);
  t.ClearState(kStateMle);
  PushFitSetToTallyDoc();

  // The data type has just cleared the estimates too, so a change of the
  // tests alone needs them again: every recalculation here is the one of a
  // new fit setup (the tests alone would fail on the missing estimates).
  const bool fitChanged = listsChanged || f.m_nFixedBound != before.fixedBound ||
                          (f.m_nFixedBound == 1 && f.m_dBound != reference) ||
                          f.m_nInitialization != before.initialization;
  const bool testsChanged =
      f.m_bChi2Test != before.chi2 || f.m_bKsTest != before.ks || f.m_bAdTest != before.ad;
  bool recalculated = true;
  if (fitChanged || testsChanged) {
    t.ClearState(kStateMoments | kStateMle);
    UpdateAllViews(kHintBusy);
    recalculated = Recalculate(kChangeFitSetup);
  }
  // Settings changed without a recalculation are changes of the project too.
  bool selectionChanged = false;
  for (int i = 0; i < selectionBefore.Size(); ++i) {
    if (selectionBefore.Test(i) != f.m_pSelection->Test(i)) selectionChanged = true;
  }
  if (listsChanged || selectionChanged || !(RankwiseSettings::Of(f, t) == before)) {
    SetModifiedFlag(true);
  }
  // A recalculation that the user cancelled (or that failed) has said so
  // and closed the windows that needed it: the ranking, which needs the
  // same fits, is not made again behind the user's back.
  if (recalculated) OpenView(WindowKind::kRankwise);
}
