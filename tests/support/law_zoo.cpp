/*
 * Turns a seed and a count into a repeatable random sample of a chosen shape, optionally piled up
 * at one place or rounded, and optionally scaled and shifted. Draw picks the shape and the change
 * from the seed, fills the values, alters them and names the result; DrawMoved puts PickedMove's
 * scale and shift on top. Remade goes the other way, from a name back to the sample. All
 * randomness comes from seeded Draws objects, so adding, dropping or reordering a draw changes the
 * samples that existing names stand for.
 */
#include "tests/support/law_zoo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <random>

namespace zoo {

namespace {

// Draws of our own from the engine's bits (the standard library's
// distributions may differ between library versions; the engine does not).
class Draws {
 public:
  // The multiplier is odd, so two different seeds never reach the engine as the same number.
  explicit Draws(std::uint64_t seed) : m_engine(seed * 0x9E3779B97F4A7C15ull + 0x5851F42D4C957F2Dull) {}

  // Uniform on (0, 1), never 0 or 1.
  double Uniform() { return (static_cast<double>(m_engine() >> 11) + 0.5) * 0x1.0p-53; }
  double Between(double a, double b) { return a + (b - a) * Uniform(); }
  // Truncates the scaled draw: 0.7 with a count of 3 gives 2.1, so index 2.
  int Index(int count) { return static_cast<int>(Uniform() * count); }
  // Box-Muller turns two uniforms into two normals; the second waits in m_spare, so every other
  // call takes nothing from the engine.
  double Normal() {
    if (m_haveSpare) {
      m_haveSpare = false;
      return m_spare;
    }
    const double r = std::sqrt(-2.0 * std::log(Uniform()));
    const double t = 2.0 * M_PI * Uniform();
    m_spare = r * std::sin(t);
    m_haveSpare = true;
    return r * std::cos(t);
  }
  // Gamma of shape k, scale 1 (Marsaglia and Tsang; below 1 by the boost
  // U^(1/k)).
  double Gamma(double k) {
    if (k < 1.0) return Gamma(k + 1.0) * std::pow(Uniform(), 1.0 / k);
    // Here k is at least 1, which keeps d at 2/3 or more and the root real. The inner loop repeats
    // until v is positive, because the acceptance test takes its logarithm.
    const double d = k - 1.0 / 3.0;
    const double c = 1.0 / std::sqrt(9.0 * d);
    for (;;) {
      double z = 0.0, v = 0.0;
      do {
        z = Normal();
        v = 1.0 + c * z;
      } while (v <= 0.0);
      v = v * v * v;
      const double u = Uniform();
      if (std::log(u) < 0.5 * z * z + d - d * v + d * std::log(v)) return d * v;
    }
  }
  double Beta(double a, double b) {
    const double x = Gamma(a);
    const double y = Gamma(b);
    return x / (x + y);
  }
  // Student's t with nu degrees of freedom.
  double StudentT(double nu) { return Normal() / std::sqrt(2.0 * Gamma(nu / 2.0) / nu); }

 private:
  std::mt19937_64 m_engine;
  bool m_haveSpare = false;
  double m_spare = 0.0;
};

// Takes a copy because nth_element reorders it, while the caller's values keep their order. With
// 10 values and p = 0.75 the index is 7, the eighth smallest. The sample must not be empty, or
// size() - 1 wraps round.
double Quantile(std::vector<double> x, double p) {
  const std::size_t k = std::min(x.size() - 1, static_cast<std::size_t>(p * static_cast<double>(x.size())));
  std::nth_element(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(k), x.end());
  return x[k];
}

// A bounded law on (0, 1) of shapes a and b, mirrored half the time.
void FillBeta(Draws& d, double a, double b, std::vector<double>& x) {
  // Decided once for the whole sample; a choice per value would blend the law with its mirror
  // image.
  const bool mirrored = d.Uniform() < 0.5;
  for (double& v : x) {
    const double y = d.Beta(a, b);
    v = mirrored ? 1.0 - y : y;
  }
}

void FillShape(Draws& d, Shape shape, std::vector<double>& x) {
  switch (shape) {
    case Shape::kJShaped:
      FillBeta(d, d.Between(0.25, 0.9), d.Between(1.0, 6.0), x);
      break;
    case Shape::kUShaped:
      FillBeta(d, d.Between(0.2, 0.9), d.Between(0.2, 0.9), x);
      break;
    case Shape::kRisingToEnd:
      FillBeta(d, d.Between(1.5, 8.0), d.Between(1.0, 1.4), x);
      break;
    case Shape::kFallingFromEnd:
      FillBeta(d, d.Between(1.0, 1.4), d.Between(1.5, 8.0), x);
      break;
    case Shape::kRightTail: {
      // The tail exponent in all three laws: the chance of exceeding a large v falls like
      // v^-index, so below 2 the variance is infinite. For Lomax with index 2, u = 0.25 gives 2 -
      // 1 = 1.
      const double index = d.Between(1.2, 5.0);
      const int kind = d.Index(3);
      // Only the third law uses this, but it is drawn for each, so the values start at the same
      // point of the stream whatever the kind.
      const double body = d.Between(0.3, 3.0);
      for (double& v : x) {
        const double u = d.Uniform();
        if (kind == 0) {
          v = std::pow(u, -1.0 / index) - 1.0;  // Lomax
        } else if (kind == 1) {
          v = std::pow(u / (1.0 - u), 1.0 / index);  // log-logistic
        } else {
          v = body * std::pow(-std::log(u), -1.0 / index);  // largest-value extreme (Frechet)
        }
      }
      break;
    }
    case Shape::kTwoSidedTail: {
      // Student's t on each side, the two sides of their own indices half
      // the time.
      const double left = d.Between(1.2, 5.0);
      const double right = d.Uniform() < 0.5 ? left : d.Between(1.2, 5.0);
      for (double& v : x) {
        const bool below = d.Uniform() < 0.5;
        const double t = std::fabs(d.StudentT(below ? left : right));
        v = below ? -t : t;
      }
      break;
    }
    case Shape::kMixture: {
      const int components = 2 + d.Index(2);
      double weight[3], where[3], spread[3];
      int law[3];
      double total = 0.0;
      for (int k = 0; k < components; ++k) {
        weight[k] = d.Between(0.1, 1.0);
        total += weight[k];
        where[k] = k == 0 ? 0.0 : where[k - 1] + d.Between(0.5, 8.0);
        spread[k] = d.Between(0.3, 2.0);
        law[k] = d.Index(3);
      }
      for (double& v : x) {
        // The weights are not normalised; u runs over their sum instead. With weights 0.5, 0.3 and
        // 0.2, u = 0.6 passes the first, leaves 0.1 and stops at the second. The last component
        // takes whatever remains, rounding included.
        double u = d.Uniform() * total;
        int k = 0;
        while (k + 1 < components && u > weight[k]) u -= weight[k++];
        // Each law is centred near 0 before it is placed: the log-normal has median 0 after the
        // subtraction, the gamma mean 0.
        const double z = law[k] == 0 ? d.Normal() : law[k] == 1 ? std::exp(0.5 * d.Normal()) - 1.0 : d.Gamma(3.0) / 3.0 - 1.0;
        v = where[k] + spread[k] * z;
      }
      break;
    }
    case Shape::kSkewed: {
      const int kind = d.Index(3);
      // The gamma shape is drawn evenly in its logarithm, so half the draws fall below 3, the
      // geometric middle of 0.3 and 30.
      const double p = kind == 0 ? std::exp(d.Between(std::log(0.3), std::log(30.0)))
                                 : kind == 1 ? d.Between(0.1, 2.0) : d.Between(0.5, 5.0);
      for (double& v : x) {
        if (kind == 0) {
          v = d.Gamma(p);
        } else if (kind == 1) {
          v = std::exp(p * d.Normal());
        } else {
          v = std::pow(-std::log(d.Uniform()), 1.0 / p);
        }
      }
      break;
    }
  }
}

// Rounds v to `digits` significant digits, as a data file written with
// that many digits holds it (the decimal text read back, so that the value
// is the nearest double to the rounded decimal).
double Rounded(double v, int digits) {
  if (v == 0.0 || !std::isfinite(v)) return v;
  char text[40];
  // The precision counts digits after the point, hence digits - 1: 0.012345 at 2 digits becomes
  // "1.2e-02" and reads back as 0.012.
  std::snprintf(text, sizeof text, "%.*e", digits - 1, v);
  return std::strtod(text, nullptr);
}

void ApplyChange(Draws& d, Change change, std::vector<double>& x) {
  switch (change) {
    case Change::kNone:
      break;
    case Change::kPileAtTop: {
      const double cut = Quantile(x, 1.0 - d.Between(0.05, 0.25));
      for (double& v : x) v = std::min(v, cut);
      break;
    }
    case Change::kPileAtBottom: {
      const double cut = Quantile(x, d.Between(0.05, 0.25));
      for (double& v : x) v = std::max(v, cut);
      break;
    }
    case Change::kPileAtMinimum: {
      // Unlike the cut at the bottom, this pile sits on the smallest value already there and takes
      // values from anywhere in the sample.
      const double least = *std::min_element(x.begin(), x.end());
      const double share = d.Between(0.05, 0.3);
      for (double& v : x) {
        if (d.Uniform() < share) v = least;
      }
      break;
    }
    case Change::kRounded: {
      const int digits = 1 + d.Index(3);
      for (double& v : x) v = Rounded(v, digits);
      break;
    }
  }
}

std::size_t Distinct(std::vector<double> x) {
  std::sort(x.begin(), x.end());
  return static_cast<std::size_t>(std::unique(x.begin(), x.end()) - x.begin());
}

// Divides by the count, not the count less one, so a single value gives 0 instead of 0/0.
double Spread(const std::vector<double>& x) {
  const double mean = std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size());
  double s = 0.0;
  for (double v : x) s += (v - mean) * (v - mean);
  return std::sqrt(s / static_cast<double>(x.size()));
}

}  // namespace

// Indexed by the enumerator's number, so the table must keep the enum's order. The texts are part
// of sample names, and Remade rejects a name whose text no longer matches.
const char* ShapeName(Shape shape) {
  static const char* const names[kShapes] = {"j-shaped", "u-shaped", "rising-to-end", "falling-from-end",
                                             "right-tail", "two-sided-tail", "mixture", "skewed"};
  return names[static_cast<int>(shape)];
}

const char* ChangeName(Change change) {
  static const char* const names[kChanges] = {"plain", "pile-at-top", "pile-at-bottom", "pile-at-minimum",
                                              "rounded"};
  return names[static_cast<int>(change)];
}

Sample Draw(std::uint64_t seed, int n) {
  Sample s;
  s.seed = seed;
  // Every combination of shape and change comes once in each run of
  // kShapes * kChanges seeds; the rest is drawn.
  s.shape = static_cast<Shape>(seed % kShapes);
  // With 8 shapes and 5 changes, seed 19 gives shape 19 % 8 = 3 and change (19 / 8) % 5 = 2.
  s.change = static_cast<Change>((seed / kShapes) % kChanges);
  s.values.resize(static_cast<std::size_t>(std::max(n, 1)));
  // A sample of a handful of distinct values (rounding a narrow law to one
  // digit) is drawn again with the next parameters.
  for (std::uint64_t attempt = 0;; ++attempt) {
    // The factor keeps the retries of neighbouring seeds apart, since attempt stays far below it.
    Draws d(seed * 1000003ull + attempt);
    FillShape(d, s.shape, s.values);
    ApplyChange(d, s.change, s.values);
    // A sample of 5 needs 5 distinct values, a larger one 8. After attempt 21 the sample is kept
    // however few it has.
    if (Distinct(s.values) >= std::min<std::size_t>(8, s.values.size()) || attempt > 20) break;
  }
  char name[96];
  std::snprintf(name, sizeof name, "%s/%s/%llu", ShapeName(s.shape), ChangeName(s.change),
                static_cast<unsigned long long>(seed));
  s.name = name;
  return s;
}

// The recorded scale and shift describe this move alone, so a base that was already moved loses
// its earlier ones.
Sample Moved(const Sample& base, double scale, double shift) {
  Sample s = base;
  s.scale = scale;
  s.shift = shift;
  for (double& v : s.values) v = v * scale + shift;
  char name[160];
  // Seventeen significant digits identify a double exactly, and the forced sign separates shift
  // from scale. Remade does not accept this form, as its seed field is not all digits.
  std::snprintf(name, sizeof name, "%s*%.17g%+.17g", base.name.c_str(), scale, shift);
  s.name = name;
  return s;
}

Sample DrawMoved(std::uint64_t seed, int n) {
  const Sample base = Draw(seed, n);
  double scale = 1.0, shift = 0.0;
  PickedMove(base, &scale, &shift);
  Sample s = Moved(base, scale, shift);
  // Replaces the name Moved built with one Remade can parse; the move itself follows from the seed
  // and the values.
  s.name = base.name + "/moved";
  return s;
}

Sample Remade(const std::string& name, int n) {
  // "<shape>/<change>/<seed>[/moved]": the seed is the third field.
  const std::size_t first = name.find('/');
  const std::size_t second = first == std::string::npos ? first : name.find('/', first + 1);
  if (second == std::string::npos) return {};
  const std::string rest = name.substr(second + 1);
  const bool moved = rest.size() > 6 && rest.compare(rest.size() - 6, 6, "/moved") == 0;
  const std::string digits = moved ? rest.substr(0, rest.size() - 6) : rest;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return {};
  const std::uint64_t seed = std::stoull(digits);
  // The name does not carry the count, so n must be the one the sample was first drawn with.
  Sample s = moved ? DrawMoved(seed, n) : Draw(seed, n);
  // Catches a shape or change that does not belong to the seed, and a seed written with leading
  // zeros.
  if (s.name != name) return {};
  return s;
}

void PickedMove(const Sample& base, double* scale, double* shift) {
  // A generator of its own, so the scale depends on the seed alone and not on how many draws the
  // values took.
  Draws d(base.seed ^ 0xA5A5A5A5ull);
  *scale = std::pow(10.0, d.Between(-150.0, 150.0));
  // No shift a quarter of the time, else 10^-1 to 10^9 spreads either way.
  const bool shifted = d.Uniform() >= 0.25;
  // Counted in spreads of the scaled sample, because Moved adds the shift after scaling: 1000
  // spreads of a base with spread 2 at scale 0.01 make a shift of 20.
  const double spreads = std::pow(10.0, d.Between(-1.0, 9.0)) * (d.Uniform() < 0.5 ? -1.0 : 1.0);
  *shift = shifted ? spreads * Spread(base.values) * *scale : 0.0;
}

}  // namespace zoo
