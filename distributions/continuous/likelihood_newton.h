// The likelihood refinement of the fits, whole: the block sums of a pass,
// the thinned and end-keeping samples, the progress between passes, the
// terms at a point and the step loops (each in a header of its own).
#pragma once

#include "distributions/continuous/likelihood_progress.h"
#include "distributions/continuous/likelihood_samples.h"
#include "distributions/continuous/likelihood_steps.h"
#include "distributions/continuous/likelihood_sums.h"
#include "distributions/continuous/likelihood_terms.h"
