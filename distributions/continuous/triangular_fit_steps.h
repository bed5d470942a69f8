// The steps of the triangular likelihood fits that both the fit with free
// ends and the fit with the minimum held take.
#pragma once

namespace triangular {

// The smallest data range the fits work with.
inline constexpr double kSmallestRange = 2.2250738585072014e-303;
// The likelihood fits did not converge.
inline constexpr int kMleFailedId = 285;
// The turns of ends and mode of the likelihood fits, at most.
inline constexpr int kModeRounds = 20;
// The modes other than the fit's own that its turns start from as well
// (OtherModeStarts).
inline constexpr int kOtherModeStarts = 3;

// The likelihood estimate of the mode for the ends a and b over the
// ascending values xs[0..n-1], with a < xs[0] and xs[n-1] < b: for given
// ends the likelihood is convex in the mode between two data values, so its
// maximum lies at a data value or at a. Writes the negative log-likelihood
// of the triangle with that mode to *score.
double BestMode(double a, double b, const double* xs, int n, double* score);
// The upper end of the triangle whose lower end is held at lo and whose
// mode is the sorted value x[j] (the last of its ties; -1 the mode on lo),
// maximised by Newton steps in theta = ln(b - x[n-1]) from *theta (updated
// in place). Answers the log-likelihood there and whether the steps ended
// at a maximum (-infinity, false where they find no likelihood).
double BestUpperEndAtMode(const double* x, int n, int j, double lo, double* theta, bool* top);
// The index of the mode c among the n sorted values x: the last of its
// ties, -1 for a mode below every value.
int ModeIndex(const double* x, int n, double c);
// The modes other than the fit's own that its turns start from as well:
// the likelihood over the mode can have a maximum beside each end of the
// data (the triangles leaning either way) and one inside. Sorted indices;
// -1 the mode on the lower end.
void OtherModeStarts(int n, int* starts);

}  // namespace triangular
