// The passes over the data made by the iterations of the likelihood fits
// (their Newton ascents, trials and one-dimensional solves), counted since
// the process started: what the benchmarks and tests measure a fit by, and
// how they see that a cancelled fit stops within a few passes.
#pragma once

#include "platform/api.h"

ORV_EXPORT long LikelihoodPassCount();
