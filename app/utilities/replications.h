// The Replications calculator without a display: how many replications give
// a confidence interval of a wanted width for the mean of an output with a
// known spread, and how wide the interval is for a number of replications.
// The spread is a standard deviation or a range, whose sixth is taken as
// the standard deviation.
#pragma once

#include <string>

enum ReplicationsEstimate : int { kEstimateReplications = 0, kEstimateInterval = 1 };
enum ReplicationsVariation : int { kVariationRange = 0, kVariationSigma = 1 };

// The dialog's choices and the texts of its fields.
struct ReplicationsInputs {
  int estimate = kEstimateReplications;
  int variation = kVariationRange;
  std::string confidence = "0.95";
  std::string minimum;       // the minimum, or sigma
  std::string maximum;
  std::string replications;  // given with kEstimateInterval
  std::string width;         // wanted with kEstimateReplications
};

// The spread's fields hold text and a minimum below the maximum, or a sigma
// above 0.
bool VariationValid(const ReplicationsInputs& in);
// What "Calculate" needs: a confidence from 0.5 to 0.99999, a valid spread
// and a width above 0 or at least one replication.
bool InputsValid(const ReplicationsInputs& in);

// The replications whose t interval at `confidence` is no wider than
// `width` for standard deviation `sigma` (both above 0); -1 when the count
// does not fit an int.
long long ReplicationsFor(double confidence, double sigma, double width);
// The width of the normal interval at `confidence` after `replications`
// (at least 1); the largest double when it overflows.
double IntervalWidth(double confidence, double sigma, long long replications);

// "Calculate": the result label's text (the count, text 415 when it is too
// large, or the width with 3 significant digits); empty when the spread is
// refused, after its message box with the caption "REPLICATIONS".
std::string CalculateReplications(const ReplicationsInputs& in);
