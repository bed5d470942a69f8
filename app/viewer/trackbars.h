// The distribution viewer's four track bars without a display: the value
// range each bar spans (by its parameter's kind and current value), the
// mapping between bar positions 0-100 and parameter values, the order rules
// after a bar moved, and the range and order adjustments after a typed
// parameter. The bars read and write the parameters of the distribution
// they are attached to.
#pragma once

#include <array>

class Distribution;

// Parameter k (1-4) of a distribution, read and written.
double ViewerParameter(const Distribution& d, int k);
void SetViewerParameter(Distribution& d, int k, double value);

// The values at positions 0 and 100 of one bar.
struct BarRange {
  double lo = 0.0;
  double hi = 0.0;
};

class ViewerTrackBars {
 public:
  static constexpr int kBars = 4;
  static constexpr int kLastPosition = 100;
  // Limits of the ranges: the largest end of a real range, the smallest
  // lower end of a decade range, the largest probability and the largest
  // span of an integer range.
  static constexpr double kMaxMagnitude = 1e99;
  static constexpr double kMinPositive = 1e-100;
  static constexpr double kMaxProbability = 0.999999999999999;
  static constexpr int kMaxIntegerSpan = 1000;

  // The largest power of ten not above |x| (x not 0; 0 is a singularity of
  // the logarithm and throws MathException).
  static double Step(double x);

  // Attaches the distribution shown (may be null) with the ParameterType of
  // each of its four parameters (6 for none); every range and position is
  // reset to 0.
  void Attach(Distribution* d, const std::array<int, kBars>& types);

  // The ranges of a newly chosen distribution, parameter 1 first; each
  // places the bars it covers at their parameters.
  void SetRangesForChoice();
  // Kinds 1-4: bar `kind` alone; 5: bars 1 and 2 together; 6: bars 1-3 with
  // the range of bars 1 and 2.
  void SetSymmetricRange(int kind);
  void SetDecadeRange(int k);
  // Kinds 1-3: bar `kind` from `lowest`; 4 nothing; 5 bars 1 and 2
  // symmetric about 0. The parameters are rounded down first.
  void SetIntegerRange(int kind, int lowest);
  void SetProbabilityRange(int k);

  // The position that shows `value` on bar k (1-4), truncated toward zero
  // and clamped to 0-100 as the control would.
  int PositionOf(int k, double value) const;
  // The value at `position` of bar k; rounded down for the integer kinds.
  double ValueAt(int k, int position) const;
  // Places bar k at its parameter's value.
  void Place(int k);

  int Position(int k) const { return m_positions[k - 1]; }
  // Moves bar k, clamped to 0-100.
  void SetPosition(int k, int position);
  BarRange Range(int k) const { return m_ranges[k - 1]; }
  int Type(int k) const { return m_types[k - 1]; }

  // The order rules after bar k moved, the parameters already taken from
  // their bars and edits. Answers the bars it moved (bit k - 1 for bar k):
  // their parameters now follow their bars.
  unsigned KeepOrder(int k);
  // The order rules and range updates after Pk was typed and taken into the
  // distribution. Answers the parameters it changed for the edits to show
  // (bit k - 1 for Pk).
  unsigned AdjustAfterEdit(int k);

 private:
  double P(int k) const;
  void SetP(int k, double value);
  bool Outside(int k) const;
  // Pk set to p + step(p), or to 1 for p = 0 (above), and the mirror below.
  double Above(double p) const;
  double Below(double p) const;

  Distribution* m_dist = nullptr;
  std::array<int, kBars> m_types{6, 6, 6, 6};
  std::array<BarRange, kBars> m_ranges{};
  std::array<int, kBars> m_positions{};
};
