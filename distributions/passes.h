// The passes over the data made by the iterations of the likelihood fits
// (their Newton ascents, trials and one-dimensional solves), counted since
// the process started: what the benchmarks and tests measure a fit by, and
// how they see that a cancelled fit stops within a few passes.
#pragma once

#include "platform/api.h"

ORV_EXPORT long LikelihoodPassCount();

// Of those, the passes of the limit laws fitted to certify other families'
// fits (each law fitted once on a copy of the data and kept with it for
// every family that compares with it).
ORV_EXPORT long LimitLawPassCount();
