// The driver of the continuous families' likelihood fits: the estimator's
// checks, the standardised copy of the data, the fit's budget, the search
// on that copy, and its answer carried back (fit_frame.h).
#include <algorithm>
#include <memory>

#include "distributions/continuous/fit_certify.h"
#include "distributions/continuous/fit_frame.h"
#include "distributions/continuous/fit_models.h"
#include "distributions/distribution.h"
#include "distributions/fit_context.h"
#include "shared/calcexcept.h"
#include "statistics/tallydoc.h"

void Distribution::RunLikelihoodFitImpl(tallyDoc* doc, int boundMode, double bound, int aboveMinimumId,
                                        void (*call)(void*, tallyDoc*, double), void* work,
                                        int inadmissibleId) {
  FitContext context(*this);
  auto body = [&] {
    CheckEstimatorInput(doc, boundMode, bound, aboveMinimumId);
    const fitframe::FamilyFrame& frame = fitframe::FrameOf(index_);
    if (frame.moves == fitframe::Moves::kNone || frame.stage == fitframe::Stage::kOwnCoordinates) {
      call(work, doc, bound);
      return;
    }
    const bool held = boundMode >= 0;
    const fitframe::Move move = fitframe::MoveFor(*doc, frame, held ? &bound : nullptr);
    const std::shared_ptr<fitframe::StandardData> data = fitframe::Standardised(*doc, move);
    tallyDoc* standard = data->Doc();
    const int count = ParameterNumber();
    const double xMin = doc->InputMinimum(), xMax = doc->InputMaximum();
    const double sMin = standard->InputMinimum(), sMax = standard->InputMaximum();
    const auto back = [&frame, count, move, xMin, xMax, sMin, sMax](double* p) {
      fitframe::ParametersBack(frame, count, move, xMin, xMax, sMin, sMax, p);
    };
    context.ShowBackBy(back);
    context.Allow(frame.searchBudget);
    double before[6];
    std::copy(p_, p_ + 6, before);
    try {
      try {
        call(work, standard, held ? move.Forward(bound) : 0.0);
      } catch (const CalcException&) {
        if (!context.BudgetEnded() || Cancelled()) throw;
        // The budget ended the search: its last point shown is its
        // answer, or there is none.
        context.ClearBudgetEnd();
        double last[6];
        if (!context.LastShown(last)) throw CalcException(frame.failureId);
        for (int k = 0; k < 6; ++k) p_[k] = last[k];
      }
    } catch (...) {
      // A failure leaves what the search had stored, in the data's
      // coordinates (nothing, where it stored nothing).
      if (!std::equal(p_, p_ + 6, before)) back(p_);
      throw;
    }
    // The answer certified (where the family has a model), within the
    // closing budget.
    const fitframe::Model* model = fitframe::ModelOf(index_);
    if (model != nullptr && frame.stage == fitframe::Stage::kCertified) {
      try {
        context.Allow(frame.closingBudget);
        fitframe::Certificate c;
        try {
          c = fitframe::Certify(*this, index_, *model, *standard, held, p_);
        } catch (const CalcException&) {
          // The closing budget ended the certification: no confirmed
          // maximum, the family's own refusal (never a cancel nobody asked).
          if (!context.BudgetEnded() || Cancelled()) throw;
          context.ClearBudgetEnd();
          throw CalcException(frame.failureId);
        }
        if (!c.Certified()) throw CalcException(frame.failureId);
      } catch (...) {
        back(p_);
        throw;
      }
    }
    context.Allow(FitContext::kNoBudget);
    back(p_);
  };
  EstimateImpl(&InvokeWork<decltype(body)>, &body, inadmissibleId);
}
