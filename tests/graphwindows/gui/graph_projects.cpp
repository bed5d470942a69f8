/*
 * Builds a tally document with fitted distributions for the window tests, and loads one back from
 * project bytes. The two functions share no state. In the first the order counts: values and
 * distributions go in before the recalculation, the estimates follow it, and the Beta flag is
 * cleared last so that no calculation sets it again.
 */
#include "tests/graphwindows/gui/graph_projects.h"

#include "app/document/ui/projectdocument.h"
#include "app/projectfile/binder.h"
#include "app/projectfile/codec.h"
#include "app/projectfile/image.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

void FillFittedProject(CProjectDocument& d, std::initializer_list<const char*> names) {
  tallyDoc& t = *d.GetTallyDoc();
  for (int i = 1; i <= 100; ++i) t.Add(1.0 + static_cast<double>(i % 37) + 0.25 * i);
  bool beta = false;
  for (const char* name : names) {
    const int index = DistributionIndex(name);
    beta = beta || index == DistributionIndex("Beta");
    d.GetFitSet()->m_pSelection->Set(index, true);
    // Each list gets a Distribution of its own, so clearing the Beta's flag in one list leaves the
    // others alone.
    for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
  }
  d.Recalculate(kChangeData);
  for (int step : {kCalcHistograms, kCalcMoments, kCalcMle}) t.Calculate(step);
  if (beta) {
    for (DistributionList* list : {t.momentList, t.mleList}) {
      list->GetDistribution(DistributionIndex("Beta"))->EstimateDone(false);
    }
  }
  d.Modify(false);
}

bool LoadProjectBytes(const std::vector<std::uint8_t>& bytes, CProjectDocument& loaded) {
  projectfile::DocumentWindowHost host;
  projectfile::ProjectImage read;
  if (projectfile::ReadProject(bytes.data(), bytes.size(), read).status != projectfile::ReadStatus::kRead) {
    return false;
  }
  projectfile::ApplyImage(read, loaded, host);
  loaded.UpdateAllViews(kChangeData);
  return true;
}
