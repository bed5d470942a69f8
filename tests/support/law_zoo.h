// The law zoo: seeded samples of the kinds of data users bring, drawn
// rather than listed. A seed picks a shape (bounded laws of every shape,
// right and two-sided tails of index 1.2 to 5, mixtures of two or three
// components, smooth skewed laws), its parameters, a change to the values
// (none, a pile of equal values at either end or at the smallest value,
// rounding to 1 to 3 significant digits) and a move of the whole sample
// (scaled by 10^-150 to 10^150 and shifted by up to 10^9 spreads), all
// from the seed alone, so that a sample is made again from its name.
// Shared by the tests (tests/likelihood) and the benchmarks (bench/).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zoo {

// The shape of a sample's law.
enum class Shape {
  kJShaped,         // bounded, the density rising without bound at one end
  kUShaped,         // bounded, rising without bound at both ends
  kRisingToEnd,     // bounded, rising to a finite sharp end
  kFallingFromEnd,  // bounded, falling from a finite end
  kRightTail,       // a heavy right tail of index 1.2 to 5
  kTwoSidedTail,    // heavy tails both ways, index 1.2 to 5
  kMixture,         // two or three components, random weights and separations
  kSkewed,          // a smooth skewed law (gamma, lognormal, Weibull-like)
};
constexpr int kShapes = 8;

// What was done to the values after they were drawn.
enum class Change {
  kNone,
  kPileAtTop,      // the largest 5-25% set to one value (censored above)
  kPileAtBottom,   // the smallest 5-25% set to one value (censored below)
  kPileAtMinimum,  // 5-30% of the values equal to the smallest value
  kRounded,        // rounded to 1-3 significant digits
};
constexpr int kChanges = 5;

struct Sample {
  std::uint64_t seed = 0;
  Shape shape = Shape::kSkewed;
  Change change = Change::kNone;
  double scale = 1.0;  // the values are base * scale + shift
  double shift = 0.0;
  std::string name;    // "<shape>/<change>/<seed>", then "/moved" where moved by PickedMove
  std::vector<double> values;
};

// The sample of `seed` with n values, drawn unmoved (scale 1, shift 0).
Sample Draw(std::uint64_t seed, int n);

// The same sample moved: every value v becomes v * scale + shift (rounded
// once, as data of that size are), the name saying so.
Sample Moved(const Sample& base, double scale, double shift);

// The move the seed picks for a sample: a scale of 10^-150 to 10^150
// (uniform in its logarithm) and, three times in four, a shift of 10^-1 to
// 10^9 of the sample's spread either way (uniform in its logarithm; spread:
// the standard deviation after the scale).
void PickedMove(const Sample& base, double* scale, double* shift);

// The sample of `seed` moved by the move the seed picks (PickedMove).
Sample DrawMoved(std::uint64_t seed, int n);

// The sample named `name` (as Draw or DrawMoved names it) with n values,
// made again from its seed; empty values where the name is none of them.
Sample Remade(const std::string& name, int n);

// The names of the shapes and changes, as the samples' names use them.
const char* ShapeName(Shape shape);
const char* ChangeName(Change change);

}  // namespace zoo
