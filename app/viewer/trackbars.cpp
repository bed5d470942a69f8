/*
 * Converts between parameter values and bar positions, and repairs ranges and order after a bar or
 * an edit has changed. Attach comes first, then SetRangesForChoice, which chooses ranges by
 * parameter kind and places the bars in them. After that two paths run: KeepOrder moves positions
 * and leaves the parameters to its caller, while AdjustAfterEdit changes the parameters themselves
 * and then fits ranges around them. Both take their case from ViewerRules by the distribution's
 * index. The parameters stay in the attached distribution; only kinds, ranges and positions are
 * kept here.
 */
#include "app/viewer/trackbars.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/viewer/familyrules.h"
#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "shared/checkedmath.h"

namespace {

constexpr unsigned Bit(int k) { return 1u << (k - 1); }

bool IntegerKind(int type) { return type == kParameterInteger || type == kParameterPositiveInteger; }

}  // namespace

// 250 gives 100 and 0.03 gives 0.01; the sign is dropped, so -250 gives 100 too.
double ViewerTrackBars::Step(double x) { return mx::pow(10.0, std::floor(mx::log10(std::fabs(x)))); }

// The pointer is borrowed, so the distribution must stay alive until the next Attach. The zeroed
// ranges have no width, so SetRangesForChoice has to run before positions mean anything.
void ViewerTrackBars::Attach(Distribution* d, const std::array<int, kBars>& types) {
  m_dist = d;
  m_types = types;
  m_ranges = {};
  m_positions = {};
}

double ViewerParameter(const Distribution& d, int k) {
  switch (k) {
    case 1: return d.P1();
    case 2: return d.P2();
    case 3: return d.P3();
    default: return d.P4();
  }
}

void SetViewerParameter(Distribution& d, int k, double value) {
  switch (k) {
    case 1: d.P1(value); break;
    case 2: d.P2(value); break;
    case 3: d.P3(value); break;
    default: d.P4(value); break;
  }
}

double ViewerTrackBars::P(int k) const { return ViewerParameter(*m_dist, k); }

void ViewerTrackBars::SetP(int k, double value) { SetViewerParameter(*m_dist, k, value); }

int ViewerTrackBars::PositionOf(int k, double value) const {
  const BarRange r = m_ranges[k - 1];
  // A value of 5 on a bar from -50 to 50 gives 55. On a range of no width, 0/0 is NaN; the negated
  // test below sends it to 0, where a plain t <= 0.0 would let it through to the cast.
  const double t = (value - r.lo) / (r.hi - r.lo) * kLastPosition;
  // The control clamps: a value outside the range shows at the nearer end.
  if (!(t > 0.0)) return 0;
  if (t >= kLastPosition) return kLastPosition;
  return static_cast<int>(t);
}

// Rounding down means a position need not survive the round trip: on an integer bar from 1 to 11,
// position 55 is 6.5 and answers 6, which PositionOf shows at 50.
double ViewerTrackBars::ValueAt(int k, int position) const {
  const BarRange r = m_ranges[k - 1];
  const double value = (r.hi - r.lo) * position / kLastPosition + r.lo;
  return IntegerKind(m_types[k - 1]) ? std::floor(value) : value;
}

void ViewerTrackBars::Place(int k) { m_positions[k - 1] = PositionOf(k, P(k)); }

void ViewerTrackBars::SetPosition(int k, int position) {
  m_positions[k - 1] = std::clamp(position, 0, kLastPosition);
}

bool ViewerTrackBars::Outside(int k) const {
  const double p = P(k);
  return p < m_ranges[k - 1].lo || p > m_ranges[k - 1].hi;
}

// A step past the largest double stops at it.
double ViewerTrackBars::Above(double p) const {
  return p == 0.0 ? 1.0 : std::fmin(p + Step(p), DBL_MAX);
}
// 20 gives 10 and 100 gives 0, while -5 gives -6. Zero has no power of ten, so it takes a fixed
// step of 1 instead of calling Step.
double ViewerTrackBars::Below(double p) const {
  return p == 0.0 ? -1.0 : std::fmax(p - Step(p), -DBL_MAX);
}

void ViewerTrackBars::SetRangesForChoice() {
  if (m_dist == nullptr) return;
  const bool bothBounds = m_dist->Bound() == kBoundBoth;
  // The mode's bar shares the range of the two ends.
  const bool triangular = ViewerRules(m_dist->Index()).order == BarOrder::kTriangle;
  for (int k = 1; k <= kBars; ++k) {
    switch (m_types[k - 1]) {
      case kParameterReal:
        // With both bounds set, bar 1 also sets the range of bar 2, and of bar 3 in the triangular
        // order, so those bars are passed over at their own turn. Ranges of their own would break
        // the common scale that lets KeepOrder order values by ordering positions.
        if (k == 1) {
          SetSymmetricRange(bothBounds ? (triangular ? 6 : 5) : 1);
        } else if (!(k == 2 && bothBounds) && !(k == 3 && triangular)) {
          SetSymmetricRange(k);
        }
        break;
      case kParameterPositiveReal: SetDecadeRange(k); break;
      case kParameterPositiveInteger: SetIntegerRange(k, 1); break;
      case kParameterInteger:
        // Kind 5 covers bars 1 and 2 at once and does not read the 0; an integer parameter 2
        // therefore needs nothing at its own turn.
        if (k == 1) SetIntegerRange(5, 0);
        break;
      case kParameterProbability: SetProbabilityRange(k); break;
      default: break;
    }
  }
}

void ViewerTrackBars::SetSymmetricRange(int kind) {
  if (kind >= 1 && kind <= 4) {
    const double p = P(kind);
    const double h = p == 0.0 ? 10.0 : std::min(10.0 * std::fabs(p), kMaxMagnitude);
    m_ranges[kind - 1] = {-h, h};
    Place(kind);
    return;
  }
  if (kind != 5 && kind != 6) return;
  // P3 is not measured, as the triangular order keeps it between the ends. P1 = 2 and P2 = 30 put
  // the bars on -300 to 300.
  const double m = std::max(std::fabs(P(1)), std::fabs(P(2)));
  // Two parameters of 0 get the range of a single 0, never an empty one.
  const double h = m == 0.0 ? 10.0 : std::min(10.0 * m, kMaxMagnitude);
  const int bars = kind == 5 ? 2 : 3;
  for (int k = 1; k <= bars; ++k) {
    m_ranges[k - 1] = {-h, h};
    Place(k);
  }
}

// A parameter of 25 has step 10 and gets the range 1 to 100. The parameter must not be 0, because
// Step takes its logarithm.
void ViewerTrackBars::SetDecadeRange(int k) {
  const double d = Step(P(k));
  m_ranges[k - 1] = {std::max(0.1 * d, kMinPositive), std::min(10.0 * d, kMaxMagnitude)};
  Place(k);
}

void ViewerTrackBars::SetIntegerRange(int kind, int lowest) {
  if (kind >= 1 && kind <= 3) {
    SetP(kind, std::floor(P(kind)));
    // 25 with lowest 1 gets 1 to 101. The span is capped, so 5000 gets 1 to 1001 and its bar
    // stands at the last position.
    const double w = std::min(10.0 * Step(P(kind)), static_cast<double>(kMaxIntegerSpan));
    m_ranges[kind - 1] = {static_cast<double>(lowest), lowest + w};
    Place(kind);
    return;
  }
  if (kind != 5) return;
  for (int k = 1; k <= 2; ++k) {
    SetP(k, std::floor(P(k)));
    const double m = std::max(std::fabs(P(1)), std::fabs(P(2)));
    const double w = std::min(10.0 * Step(m), static_cast<double>(kMaxIntegerSpan));
    m_ranges[k - 1] = {-w, w};
    Place(k);
  }
}

void ViewerTrackBars::SetProbabilityRange(int k) {
  m_ranges[k - 1] = {0.0, 1.0};
  Place(k);
}

// The tests read the parameters, which do not change during the call; only positions move. The
// caller has to take the parameters of the answered bars from their new positions, including bar k
// itself, which may have been shifted as well.
unsigned ViewerTrackBars::KeepOrder(int k) {
  if (m_dist == nullptr) return 0;
  const BarOrder order = ViewerRules(m_dist->Index()).order;
  const int s = order == BarOrder::kIntegerEnds ? 5 : 1;
  const int p = Position(k);
  // Away from the ends g + s and h - s are p again, so the moved bar stays put: with s = 1 and bar
  // 1 at 40, bar 2 goes to 41. At p = 0, g is 0 too, and the pair becomes 1 and 2.
  const int g = std::max(p - s, 0);
  const int h = std::min(p + s, kLastPosition);
  unsigned moved = 0;
  auto to = [&](int bar, int position) {
    SetPosition(bar, position);
    moved |= Bit(bar);
  };
  switch (order) {
    case BarOrder::kEnds:
      if (P(1) < P(2)) break;
      if (k == 1) {
        if (p == kLastPosition) {
          // No position is left above bar 1 here, so it steps back to 99 and bar 2 takes 100.
          to(2, kLastPosition), to(1, kLastPosition - 1);
        } else {
          to(2, g + 2), to(1, g + 1);
        }
      } else if (k == 2) {
        if (p == 0) {
          to(1, 0), to(2, 1);
        } else {
          to(1, h - 2), to(2, h - 1);
        }
      }
      break;
    case BarOrder::kIntegerEnds:
      if (P(1) < P(2)) break;
      if (k == 1) {
        if (p == kLastPosition) {
          to(2, kLastPosition), to(1, kLastPosition - 5);
        } else {
          // Near the end the gap shrinks rather than pushing bar 1 back: at p = 98, g is 93, bar 2
          // stops at 100 and bar 1 stays at 98.
          to(2, std::min(g + 10, kLastPosition)), to(1, g + 5);
        }
      } else if (k == 2) {
        if (p == 0) {
          to(1, 0), to(2, 5);
        } else {
          to(1, std::max(h - 10, 0)), to(2, h - 5);
        }
      }
      break;
    case BarOrder::kTriangle:
      if (k == 1) {
        if (P(1) >= P(2)) {
          const int at = p == kLastPosition ? kLastPosition : g + 2;
          // Bar 3 goes with bar 2, so the mode ends on the upper end: from p = 40, bars 2 and 3
          // stand at 41 and bar 1 at 40.
          to(2, at), to(3, at), to(1, p == kLastPosition ? kLastPosition - 1 : g + 1);
        } else if (P(3) < P(1)) {
          to(3, g + 1), to(1, g + 1);
        }
      } else if (k == 2) {
        if (P(1) >= P(2)) {
          const int at = p == 0 ? 0 : h - 2;
          to(1, at), to(3, at), to(2, p == 0 ? 1 : h - 1);
        } else if (P(2) < P(3)) {
          to(3, h - 1), to(2, h - 1);
        }
      } else if (k == 3) {
        // The mode may equal an end, so it drags the end it passed to its own position, with no
        // gap.
        if (P(3) > P(2)) {
          to(2, p), to(3, p);
        } else if (P(3) < P(1)) {
          to(1, p), to(3, p);
        }
      }
      break;
    case BarOrder::kSampleInLot:
      if (k == 1 && P(1) >= P(3)) {
        if (p == kLastPosition) {
          to(3, kLastPosition), to(1, kLastPosition - 1);
        } else {
          to(3, g + 2), to(1, g + 1);
        }
      } else if (k == 2 && P(2) >= P(3)) {
        if (p == 0) {
          to(3, 1), to(2, 0);
        } else {
          to(3, h), to(2, h - 1);
        }
      } else if (k == 3) {
        // Both rows look at P3, which the first leaves as it was.
        const bool belowM = P(3) < P(2);
        const bool belowSample = P(3) < P(1);
        // Both rows can apply: a P3 below P1 and P2 brings all three bars to p.
        if (belowM) to(2, p), to(3, p);
        if (belowSample) to(1, p), to(3, p);
      }
      break;
    case BarOrder::kFree: break;
  }
  return moved;
}

// New values are written before a range is set, because the range setters measure the current
// parameters. A typed value that needs no reordering and stays within its range changes neither
// range nor position here.
unsigned ViewerTrackBars::AdjustAfterEdit(int k) {
  if (m_dist == nullptr) return 0;
  unsigned shown = 0;
  auto show = [&](int j, double value) {
    SetP(j, value);
    shown |= Bit(j);
  };
  auto symmetricIfOutside = [&](int j) {
    if (Outside(j)) SetSymmetricRange(j);
  };
  auto decadeIfOutside = [&](int j) {
    if (Outside(j)) SetDecadeRange(j);
  };
  switch (ViewerRules(m_dist->Index()).typed) {
    case TypedRule::kEnds:
      if (k == 1 || k == 2) {
        if (P(1) >= P(2)) {
          // Typing P1 = 25 over P2 = 20 makes P2 35, and both bars then span -350 to 350. Typing
          // P2 = 20 under P1 = 25 makes P1 10.
          if (k == 1) show(2, Above(P(1)));
          else show(1, Below(P(2)));
          SetSymmetricRange(5);
        } else if (Outside(k)) {
          SetSymmetricRange(5);
        }
      } else {
        decadeIfOutside(k);
      }
      break;
    case TypedRule::kCount:
      if (k == 1 && P(1) > Range(1).hi) SetIntegerRange(1, 1);
      break;
    case TypedRule::kIntegerEnds: {
      const int other = 3 - k;
      if (P(1) >= P(2)) {
        if (k == 1) show(2, Above(P(1)));
        else show(1, Below(P(2)));
        SetIntegerRange(other, 0);
      }
      if (Outside(k)) SetIntegerRange(k, 0);
      break;
    }
    case TypedRule::kErlang:
      if (k == 1) symmetricIfOutside(1);
      if (k == 2 && P(2) > Range(2).hi) SetIntegerRange(2, 1);
      if (k == 3) decadeIfOutside(3);
      break;
    case TypedRule::kLocationScales:
      if (k == 1) symmetricIfOutside(1);
      else decadeIfOutside(k);
      break;
    case TypedRule::kTwoLocations:
      if (k <= 2) symmetricIfOutside(k);
      else decadeIfOutside(k);
      break;
    case TypedRule::kScales:
      decadeIfOutside(k);
      break;
    case TypedRule::kJohnson:
      if (k == 1 || k == 3) symmetricIfOutside(k);
      else decadeIfOutside(k);
      break;
    case TypedRule::kTriangle:
      if (k == 1) {
        if (P(1) >= P(2)) {
          show(2, Above(P(1)));
          // Reads the P2 just written: P1 = 25 typed over P2 = 20 makes both P2 and P3 35.
          show(3, P(2));
          SetSymmetricRange(6);
        } else if (P(1) > P(3)) {
          show(3, P(1));
          SetSymmetricRange(6);
        } else if (Outside(1)) {
          SetSymmetricRange(6);
        }
      } else if (k == 2) {
        if (P(1) >= P(2)) {
          show(1, Below(P(2)));
          show(3, P(1));
          SetSymmetricRange(6);
        } else if (P(2) < P(3)) {
          show(3, P(2));
          SetSymmetricRange(6);
        } else if (Outside(2)) {
          SetSymmetricRange(6);
        }
      } else if (k == 3) {
        if (P(3) > P(2)) {
          show(2, P(3));
          SetSymmetricRange(6);
        } else if (P(3) < P(1)) {
          show(1, P(3));
          SetSymmetricRange(6);
        }
      }
      break;
    case TypedRule::kSampleInLot:
      if (k == 1 || k == 2) {
        if (P(k) >= P(3)) {
          // P1 = 25 typed with P3 = 20 raises P3 to 35, on a bar from 1 to 101. The typed
          // parameter is kept and the lot gives way.
          show(3, P(k) + Step(P(k)));
          SetIntegerRange(3, 1);
        }
        if (Outside(k)) SetIntegerRange(k, 1);
      } else if (k == 3) {
        const double m = std::max(P(1), P(2));
        if (m > P(3)) {
          show(3, m + Step(m));
          SetIntegerRange(3, 1);
        }
      }
      break;
    case TypedRule::kNone: break;
  }
  return shown;
}
