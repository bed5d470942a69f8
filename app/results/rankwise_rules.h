// The display-free rules of automatic fitting: the candidate distributions
// and the fit settings the ranking needs, the kind and verdict of each
// candidate's row, and the order of the rows.
#pragma once

#include <vector>

class Distribution;
class FitSet;

// What the Rankwise options dialog answers.
enum RankwiseKind : int { kRankContinuous = 0, kRankDiscrete = 1 };
enum RankwiseBoundMode : int { kRankUnbounded = 0, kRankLowerBound = 1, kRankAssignedBound = 2 };

// The data properties the candidates are chosen by.
struct RankwiseData {
  double skewness = 0.0;
  double minimum = 0.0;
  double mean = 0.0;
  double variance = 0.0;
};

// The candidate distribution indexes for the answers and the data.
// Continuous, negative skewness: a fixed list (ten families with a lower
// bound, or sixteen unbounded); otherwise every continuous family, or those
// with a lower bound. Discrete: Discrete Uniform, then by the minimum and
// the ratio of variance to mean.
std::vector<int> RankwiseCandidates(int kind, int boundMode, const RankwiseData& data);

// The lower-bound settings of the answers: unbounded and lower bound clear
// the fixed bound; an assigned bound fixes it at `lowest` and marks it as
// typed when it differs from `reference`.
void ApplyRankwiseBound(FitSet& f, int boundMode, double lowest, double reference);
// The settings the ranking needs: likelihood estimates, an accuracy of at
// most 0.0003, the Kolmogorov-Smirnov test, and Anderson-Darling
// (continuous) or chi-squared (discrete) as the second test.
void ForceRankwiseSettings(FitSet& f, bool continuous);

// The kind of a candidate's row in the ranking.
enum class RankRowKind { kNoFit, kBadTest, kFitted };
RankRowKind RankwiseRowKind(const Distribution& d);
// 1 - (F(maximum) - F(minimum))^5 for a fitted candidate, else 1.
double RankwiseRangeValue(Distribution& d, double minimum, double maximum);
// Whether the ranking accepts the candidate: estimated, its
// Kolmogorov-Smirnov test done and passed, its Anderson-Darling test done
// when it is continuous, and its p-value at least the data's empirical one
// or twice the data's exceedance probability above its range value.
bool RankwiseAccepted(const Distribution& d, double rangeValue, double empiricalPValue,
                      double exceedance);

// The positions 0 .. n-1 of `ranks` ordered by descending rank with a shell
// sort of gaps 1, 4, 13, ... (3g + 1 while g <= n / 9): below nine ranks
// equal ones keep their order; from nine on the larger gaps may swap them.
std::vector<int> RankOrder(const std::vector<double>& ranks);
