// The fitting pipeline on an exhausted heap: whichever allocation of the
// steps fails, no exception leaves the statistics document, and a step that
// could not finish leaves its state bit clear.
#include <gtest/gtest.h>

#include <vector>

#include "distributions/catalogue.h"
#include "support.h"
#include "tests/support/failing_heap.h"

namespace {

// Continuous and discrete families whose fits allocate in different ways
// (data copies, work tables, minimiser arrays).
const int kFamilies[] = {kDistBeta,     kDistGamma,    kDistWeibull,   kDistLognormal,
                         kDistNormal,   kDistTriangular, kDistBinomial, kDistPoisson,
                         kDistHypergeometric};

DocPtr Project() {
  std::vector<double> data;
  for (int i = 0; i < 30; ++i) data.push_back(1.0 + (i * 37 % 23) % 9 + (i % 5));
  DocPtr doc = NewDoc(data);
  for (int index : kFamilies) {
    doc->momentList->Add(CreateDistribution(index));
    doc->mleList->Add(CreateDistribution(index));
    doc->gofList->Add(CreateDistribution(index));
  }
  doc->Chi2Test(true);
  doc->KsTest(true);
  doc->AdTest(true);
  return doc;
}

// Runs every step in order; answers whether an exception came out.
bool AllSteps(tallyDoc& doc) {
  try {
    for (int step = 1; step <= 9; ++step) doc.Calculate(step);
  } catch (...) {
    return true;
  }
  return false;
}

TEST(PipelineMemory, NoFailingAllocationLetsAnExceptionOut) {
  long allocations = 0;
  {
    DocPtr doc = Project();
    failing_heap::Disarm();
    ASSERT_FALSE(AllSteps(*doc));
    allocations = failing_heap::Count();
    ASSERT_TRUE(doc->IsState(kAllStates));
  }
  ASSERT_GT(allocations, 0);
  for (long k = 1; k <= allocations; ++k) {
    DocPtr doc = Project();
    bool escaped = false;
    {
      failing_heap::Scope fail(k);
      escaped = AllSteps(*doc);
    }
    EXPECT_FALSE(escaped) << "allocation " << k;
    // The steps left undone can be made once memory is back.
    EXPECT_FALSE(AllSteps(*doc)) << "allocation " << k;
  }
}

}  // namespace
