// The driver of the continuous families' likelihood fits: the estimator's
// checks, the standardised copy of the data, the fit's budget, the search
// on that copy, and its answer carried back (fit_frame.h).
#include <algorithm>
#include <map>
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
    const fitframe::Model* model = fitframe::ModelOf(index_);
    const bool certified = model != nullptr && frame.stage == fitframe::Stage::kCertified;
    // A certified family's fit on the standardised values is kept with
    // them for the certifications that compare with its law; and the fit
    // of the family kept there by a fit inside another family's
    // certification is this fit: the same search and certification on the
    // same values.
    std::map<int, fitframe::LimitLaw>* kept = certified && !held ? &fitframe::ScratchOf(*standard).limits : nullptr;
    double before[6];
    std::copy(p_, p_ + 6, before);
    const auto keep = [&](bool fitted, int error, bool left) {
      if (kept == nullptr || kept->count(index_) != 0) return;
      fitframe::LimitLaw law;
      law.fitted = fitted;
      std::copy(p_, p_ + 4, law.q);
      law.valued = false;
      law.own = true;
      law.error = error;
      law.left = left;
      law.inner = context.Outer() != nullptr;
      kept->emplace(index_, law);
    };
    const auto keptFit = kept != nullptr ? kept->find(index_) : std::map<int, fitframe::LimitLaw>::iterator();
    const bool reused = kept != nullptr && keptFit != kept->end() && keptFit->second.own &&
                        keptFit->second.inner && context.Outer() == nullptr;
    if (reused && !keptFit->second.fitted) {
      // The failure as the fit ended there, with the parameters it left.
      if (keptFit->second.left) {
        std::copy(keptFit->second.q, keptFit->second.q + 4, p_);
        back(p_);
      }
      throw CalcException(keptFit->second.error);
    }
    context.Allow(frame.searchBudget);
    if (reused) {
      std::copy(keptFit->second.q, keptFit->second.q + 4, p_);
    } else try {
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
    } catch (const CalcException& e) {
      // A failure leaves what the search had stored, in the data's
      // coordinates (nothing, where it stored nothing).
      const bool left = !std::equal(p_, p_ + 6, before);
      if (e.Code() != kDistUserCancelId) keep(false, e.Code(), left);
      if (left) back(p_);
      throw;
    } catch (...) {
      if (!std::equal(p_, p_ + 6, before)) back(p_);
      throw;
    }
    // An end that the data's doubles draw out, carried back (the answer's
    // end nearer the data's extreme value than the double next to it): the
    // other parameters climbed again with the end held where the data's
    // doubles hold it, with what is left of the closing budget, so that
    // the answer carried back is the likeliest for its end.
    const auto holdDrawnEnds = [&] {
      double carried[6];
      std::copy(p_, p_ + 6, carried);
      bool drawn[4] = {};
      fitframe::ParametersBack(frame, count, move, xMin, xMax, sMin, sMax, carried, drawn);
      if (std::none_of(drawn, drawn + 4, [](bool d) { return d; }) || context.Left() == 0) return;
      fitframe::ParametersForward(frame, count, move, carried);
      double q[6];
      std::copy(p_, p_ + 6, q);
      bool holds[4] = {};
      for (int k = 0; k < 4; ++k) {
        if (!drawn[k]) continue;
        // An end still beyond the standardised values (else the answer
        // stands).
        const fitframe::Role role = frame.roles[k];
        if (role == fitframe::Role::kLowerEnd && !(carried[k] < sMin)) return;
        if (role == fitframe::Role::kUpperEnd && !(carried[k] > sMax)) return;
        q[k] = carried[k];
        // An upper end a span reaches is drawn out by the rounding of the
        // lower end the span starts from (the data's doubles hold the span
        // itself as finely as the copy's): the lower end is held there, the
        // span climbs with the shapes.
        const int end = role == fitframe::Role::kSpan ? k - 1 : k;
        q[end] = carried[end];
        holds[end] = true;
      }
      bool valued = false;
      bool top = true;
      double from[4];
      std::copy(q, q + 4, from);
      try {
        valued = fitframe::ClimbHolding(*this, index_, *model, *standard, held, holds, q, &top);
      } catch (const CalcException&) {
        // The budget ended before the climb (which keeps its most likely
        // point when the budget ends it) began: the answer stands.
        if (!context.BudgetEnded() || Cancelled()) throw;
        context.ClearBudgetEnd();
      }
      // Where the ends held there leave the values no likelihood (rounding
      // put one on a value), the answer stands too.
      if (!valued) return;
      // A climb that can take no step from the ends where the data's
      // doubles hold them, at no top there, leaves no maximum to report:
      // the likelihood rose towards those ends beyond what the doubles
      // hold, and the answer carried back is not the likeliest for them.
      if (!top && std::equal(q, q + 4, from)) throw CalcException(frame.failureId);
      std::copy(q, q + 4, p_);
    };
    // The answer certified (where the family has a model), within the
    // closing budget.
    if (certified) {
      // A family whose search reports its status a set number of times is
      // certified quietly: the passes from here on check the cancel and
      // show no status of their own.
      if (frame.reports == fitframe::Reports::kSearchOnly) context.Quiet(true);
      try {
        context.Allow(frame.closingBudget + fitframe::ComparisonPasses(index_, *model, held));
        if (!reused) {
          // The closing budget that ends the certification leaves no
          // confirmed maximum: the family's own refusal (never a cancel
          // nobody asked), as an answer not certified.
          bool certifiedAnswer = false;
          try {
            certifiedAnswer = fitframe::Certify(*this, index_, *model, *standard, held, p_).Certified();
          } catch (const CalcException&) {
            if (!context.BudgetEnded() || Cancelled()) throw;
            context.ClearBudgetEnd();
          }
          keep(certifiedAnswer, certifiedAnswer ? 0 : frame.failureId, true);
          if (!certifiedAnswer) throw CalcException(frame.failureId);
        }
        holdDrawnEnds();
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
