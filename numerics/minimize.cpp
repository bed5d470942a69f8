// Minimisers: downhill simplex, bracketing, Brent's line searches, the
// quasi-Newton method and Powell's direction-set method.
//
// Work arrays are std::vector, so an exception thrown by a caller's objective
// leaves nothing behind. Their allocations fail with NoWorkMemory rather than
// std::bad_alloc: an exhausted heap ends a routine with -1 inside the library,
// while whatever a caller's function throws (std::bad_alloc included) passes
// through unchanged.
#include "numerics/minimize.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "numerics/module.h"

namespace {

using Objective = MinObjective;
using Gradient = MinGradient;

// Thrown when a work array of the library cannot be had; caught by the
// exports, never seen by a caller.
struct NoWorkMemory {};

// A std::vector allocator that holds no state, so a block obtained through one instance may be
// released through another and vectors can swap or move by exchanging pointers.
template <class T>
struct WorkAllocator {
  using value_type = T;
  WorkAllocator() = default;
  // The conversion between element types is part of the standard allocator requirements: a
  // container may rebind the allocator to a type of its own.
  template <class U>
  WorkAllocator(const WorkAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    // Checked before the multiplication, because n * sizeof(T) could wrap round to a small size
    // and yield a block too short for n elements.
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw NoWorkMemory{};
    // The nothrow form reports failure as null, which is what lets this failure be told apart from
    // a std::bad_alloc thrown by a caller's function.
    void* block = ::operator new(n * sizeof(T), std::nothrow);
    if (block == nullptr) throw NoWorkMemory{};
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) noexcept { ::operator delete(block); }
  template <class U>
  bool operator==(const WorkAllocator<U>&) const noexcept {
    return true;
  }
};

using Vec = std::vector<double, WorkAllocator<double>>;
using Mask = std::vector<char, WorkAllocator<char>>;
using Flags = std::unique_ptr<bool[]>;

// n flags, uninitialised.
Flags MakeFlags(int n) {
  // A negative n becomes 0 instead of turning into a huge unsigned size. An array of length 0
  // still has a non-null address, so null means failure alone.
  bool* block = new (std::nothrow) bool[static_cast<std::size_t>(n > 0 ? n : 0)];
  if (block == nullptr) throw NoWorkMemory{};
  return Flags(block);
}

// Runs an export's work; an exhausted heap inside the library answers -1.
template <class Work>
int WithWorkMemory(Work&& work) {
  // Work arrays owned by the callable are destroyed while the exception unwinds, before -1 is
  // returned. Other exception types are not caught here.
  try {
    return work();
  } catch (const NoWorkMemory&) {
    return -1;
  }
}

// With a = 0 and b = 1 the next point is 1 + 1.618034 = 2.618034.
constexpr double kGold = 1.618034;     // golden-ratio extension of a bracket
// Equals 2 - 1.618034, the smaller part of an interval cut by the golden ratio.
constexpr double kCGold = 0.381966;    // golden-section fraction of a bracket
// A hundredth of the largest double. Bracket stretches a step a hundredfold, and gives up with -1
// once a coordinate would pass this limit; an infinity passes it too.
constexpr double kHugeCoordinate = 1.7976931348623156e306;
// Floor for the denominator of the parabolic step, so that three points on a straight line do not
// divide by zero.
constexpr double kTiny = 1e-20;
// The limits on passes: running out gives -2 in the simplex and the line searches, -6 in the two
// outer searches.
constexpr int kSimplexIterations = 500;
constexpr int kLineIterations = 99;
constexpr int kOuterIterations = 199;

// ---------------------------------------------------------------- helpers

bool IsHeld(const bool* hold, int i) { return hold != nullptr && hold[i]; }
double Lower(const double* lower, int i) { return lower != nullptr ? lower[i] : -HUGE_VAL; }
double Upper(const double* upper, int i) { return upper != nullptr ? upper[i] : HUGE_VAL; }

double Clamp(double v, double lo, double hi) {
  if (v > hi) return hi;
  if (v < lo) return lo;
  return v;
}

// |magnitude| with the sign of `sign` (positive for 0).
double WithSign(double magnitude, double sign) {
  // A zero of either sign compares >= 0 and so counts as positive.
  return sign >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

double Norm(const double* v, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += v[i] * v[i];
  return std::sqrt(s);
}

double Distance(const double* a, const double* b, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(s);
}

double Dot(const double* a, const double* b, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

// The comparison is exact, without tolerance; arrays of length 0 are equal.
bool Equal(const double* a, const double* b, int n) {
  for (int i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

void Copy(double* to, const double* from, int n) {
  for (int i = 0; i < n; ++i) to[i] = from[i];
}

// q lies strictly between p and r in some coordinate.
bool StrictlyBetweenSomewhere(const double* p, const double* q, const double* r, int n) {
  // Both differences share a sign just when q is inside: p = 1, q = 2, r = 3 gives (-1)(-1) = 1. A
  // q equal to p or r gives 0 and does not count.
  for (int i = 0; i < n; ++i) {
    if ((p[i] - q[i]) * (q[i] - r[i]) > 0.0) return true;
  }
  return false;
}

// out = to + g (to - from) with g = kGold cut so that out stays inside the
// box, then clamped. Answers whether a bound cut the step.
bool GoldenExtension(const double* from, const double* to, double* out, const double* lower,
                     const double* upper, int n) {
  // One g serves all coordinates, which keeps out on the line through from and to. Each later
  // coordinate is tested with the g already cut, so the last value suits them all. With from = 0,
  // to = 1 and an upper bound of 2, the trial 2.618 is too far, g becomes (2 - 1) / 1 = 1 and out
  // = 2.
  double g = kGold;
  bool hit = false;
  for (int i = 0; i < n; ++i) {
    const double step = to[i] - from[i];
    // A coordinate that does not move cannot limit g, and its step would be a zero divisor.
    if (step == 0.0) continue;
    const double v = to[i] + g * step;
    if (v > Upper(upper, i)) {
      g = (Upper(upper, i) - to[i]) / step;
      hit = true;
    } else if (v < Lower(lower, i)) {
      g = (Lower(lower, i) - to[i]) / step;
      hit = true;
    }
  }
  for (int i = 0; i < n; ++i) {
    // The clamp removes the rounding left when the quotient g is multiplied by the step again, so
    // a cut point lands on the bound exactly.
    out[i] = Clamp(to[i] + g * (to[i] - from[i]), Lower(lower, i), Upper(upper, i));
  }
  return hit;
}

// ---------------------------------------------------------------- simplex

int SimplexSearch(Objective f, double** p, double* y, int n, int nfree, const Mask& held, double tol,
                  const Mask* integer) {
  // Each pass replaces the worst vertex by a reflected, expanded or contracted point, or else
  // shrinks the simplex towards its best vertex. y must already hold f at each vertex on entry. p
  // and y are changed in place, so after -2 they still hold the simplex reached so far.
  const int vertices = nfree + 1;
  const double ftol = tol > 0.0 ? tol : 3e-9;
  Vec pbar(n), ptry(n), pexp(n), pcon(n);
  // A held parameter is exempt from rounding, because it has to keep its value exactly.
  auto isInteger = [&](int j) { return integer != nullptr && (*integer)[j] && !held[j]; };
  auto replace = [&](int s, const Vec& point, double value) {
    Copy(p[s], point.data(), n);
    y[s] = value;
  };

  int iterations = 0;
  for (;;) {
    int ilo = 0;
    int ihi;
    int inhi;
    // Starting from the first two vertices keeps ihi and inhi distinct. This needs at least two
    // vertices, which CheckSimplex ensures by refusing nfree < 2.
    if (y[0] > y[1]) {
      ihi = 0;
      inhi = 1;
    } else {
      ihi = 1;
      inhi = 0;
    }
    // One scan finds the best, worst and second worst. For y = {5, 3, 9} it starts with ihi = 0
    // and inhi = 1, then vertex 2 pushes 0 down to inhi, leaving ilo = 1. The test s != ihi stops
    // the worst vertex from being taken as second worst as well.
    for (int s = 0; s < vertices; ++s) {
      if (y[s] < y[ilo]) ilo = s;
      if (y[s] > y[ihi]) {
        inhi = ihi;
        ihi = s;
      } else if (y[s] > y[inhi] && s != ihi) {
        inhi = s;
      }
    }
    // The spread of the values relative to their mean size: 1.0 and 1.1 give 0.2 / 2.1, about
    // 0.095.
    const double rtol = 2.0 * std::fabs(y[ihi] - y[ilo]) / (std::fabs(y[ihi]) + std::fabs(y[ilo]));
    // Tested before the limit, so a simplex that becomes flat on the 500th pass still counts as
    // converged. A simplex that is flat at the start returns 0.
    if (rtol < ftol) return iterations;
    if (iterations >= kSimplexIterations) return -2;
    ++iterations;

    for (int j = 0; j < n; ++j) {
      if (held[j]) {
        // Any vertex would do here, since CheckSimplex has refused simplexes whose held
        // coordinates differ between vertices.
        pbar[j] = p[0][j];
        continue;
      }
      double sum = 0.0;
      for (int s = 0; s < vertices; ++s) {
        if (s != ihi) sum += p[s][j];
      }
      // The centroid of the face opposite the worst vertex: leaving out one of nfree + 1 vertices
      // leaves nfree terms.
      pbar[j] = sum / nfree;
    }

    for (int j = 0; j < n; ++j) {
      // Mirrors the worst vertex in the centroid: centroid 3 and worst 1 give 5. From these, the
      // expansion below reaches 2 * 5 - 3 = 7 and the contraction 0.5 * 1 + 0.5 * 3 = 2.
      ptry[j] = held[j] ? pbar[j] : 2.0 * pbar[j] - p[ihi][j];
      if (isInteger(j)) ptry[j] = std::ceil(ptry[j]);
    }
    const double ytry = f(ptry.data());

    if (ytry <= y[ilo]) {
      for (int j = 0; j < n; ++j) {
        pexp[j] = held[j] ? pbar[j] : 2.0 * ptry[j] - pbar[j];
        if (isInteger(j)) pexp[j] = std::ceil(pexp[j]);
      }
      const double yexp = f(pexp.data());
      // The expanded point is measured against the old best, not against ytry, so it is kept
      // whenever it does not exceed that best, even if the reflection was lower.
      if (yexp > y[ilo]) {
        replace(ihi, ptry, ytry);
      } else {
        replace(ihi, pexp, yexp);
      }
    } else if (ytry >= y[inhi]) {
      // A reflection that beats only the worst vertex is stored first. The contraction below then
      // starts from the improved vertex, and its result has to beat the new y[ihi].
      if (ytry < y[ihi]) replace(ihi, ptry, ytry);
      for (int j = 0; j < n; ++j) {
        pcon[j] = held[j] ? pbar[j] : 0.5 * p[ihi][j] + 0.5 * pbar[j];
        if (isInteger(j)) pcon[j] = std::floor(pcon[j]);
      }
      const double ycon = f(pcon.data());
      if (ycon >= y[ihi]) {
        // Contraction failed too, so the other vertices move halfway to the best one (5 with best
        // 1 becomes 3) and are evaluated again. The best vertex keeps its place and value, which
        // means that the lowest value found is not lost.
        for (int s = 0; s < vertices; ++s) {
          if (s == ilo) continue;
          for (int j = 0; j < n; ++j) {
            if (held[j]) continue;
            p[s][j] = (p[s][j] + p[ilo][j]) / 2.0;
            if (isInteger(j)) p[s][j] = std::ceil(p[s][j]);
          }
          y[s] = f(p[s]);
        }
      } else {
        replace(ihi, pcon, ycon);
      }
    } else {
      replace(ihi, ptry, ytry);
    }
  }
}

// Checks shared by both simplex routines; fills the held mask. 0 when the
// call is acceptable.
int CheckSimplex(Objective f, double** p, double* y, int n, int nfree, const int* held, Mask& mask) {
  // The order of the tests decides which code a call with several errors gets. The pointers are
  // tested before the loops below read through them.
  if (n <= 1) return -1;
  if (nfree < 2 || nfree > n) return -3;
  // The list of held indices may be null only when nothing is held, that is when nfree equals n.
  if (!f || p == nullptr || y == nullptr || (held == nullptr && nfree < n)) return -5;
  // The simplex has one vertex more than free parameters, hence <=.
  for (int s = 0; s <= nfree; ++s) {
    if (p[s] == nullptr) return -5;
  }
  mask.assign(n, 0);
  if (nfree < n) {
    for (int k = 0; k < n - nfree; ++k) {
      // Tested before the index is used to write into the mask.
      if (held[k] < 0 || held[k] >= n) return -4;
      mask[held[k]] = 1;
    }
  }
  for (int s = 1; s <= nfree; ++s) {
    // The search takes held coordinates from vertex 0 and does not move them elsewhere, so a
    // disagreement between vertices would persist and mix different problems.
    for (int j = 0; j < n; ++j) {
      if (mask[j] && p[s][j] != p[0][j]) return -6;
    }
  }
  return 0;
}

// ---------------------------------------------------------------- bracketing

int Bracket(Objective f, const double* xi, double* a, double* b, double* c, const double* lower,
            const double* upper, const bool* hold, int n) {
  // Performs one bracketing step and rewrites a, b and c in place; the value of c on entry is not
  // used. 0 means that f rises again from b to c, 1 that the points were moved on using a parabola
  // or a longer step, and -6 that a bound stopped the extension while f was not rising. The other
  // negative codes are refusals or, for -1, coordinates grown too large.
  double fa = f(a);
  double fb = f(b);
  // Equal points or equal values give no downhill side to extend towards.
  if (Equal(a, b, n) || fa == fb) return -2;
  const double length = Norm(xi, n);
  // The direction must have unit length to within 1e-10, because the projections on it further
  // down are compared as positions along the line.
  if (length == 0.0 || !(length >= 0.9999999999 && length <= 1.0000000001)) return -4;
  for (int i = 0; i < n; ++i) {
    if (IsHeld(hold, i) && xi[i] != 0.0) return -5;
  }
  for (int i = 0; i < n; ++i) {
    // Where the direction has a real component, a and b must differ; otherwise they do not lie
    // along it.
    if (std::fabs(xi[i]) > 1e-6 && a[i] == b[i]) return -3;
  }
  // From here on f falls from a to b, so extending past b goes downhill. Equality was refused
  // above, hence fa > fb strictly.
  if (fb > fa) {
    for (int i = 0; i < n; ++i) std::swap(a[i], b[i]);
    std::swap(fa, fb);
  }

  const bool hit = GoldenExtension(a, b, c, lower, upper, n);
  double fc = f(c);

  // f has not risen by c and the box still leaves room, so the minimum may lie farther out.
  if (fb >= fc && !hit) {
    for (int i = 0; i < n; ++i) {
      if (std::fabs(a[i]) > kHugeCoordinate || std::fabs(c[i]) > kHugeCoordinate) return -1;
    }
    // Parabola through a, b, c, coordinate by coordinate.
    Vec u(n), ulim(n);
    for (int i = 0; i < n; ++i) {
      // For f = (x - 4)^2 with a = 0, b = 1, c = 2.618: fa = 16, fb = 9, fc = 1.909924, so r =
      // 7.090076, q = 11.326 and u = 1 + 25.415544 / 8.471848 = 4, the exact minimum. A coordinate
      // that does not move has r = q = 0, and the floor on the denominator leaves u = b there.
      const double r = (b[i] - a[i]) * (fb - fc);
      const double q = (b[i] - c[i]) * (fb - fa);
      const double diff = q - r;
      u[i] = b[i] - ((b[i] - c[i]) * q - (b[i] - a[i]) * r) /
                        (2.0 * WithSign(std::fmax(std::fabs(diff), kTiny), diff));
    }
    // The farthest parabolic step allowed, cut back to the box.
    double factor = 100.0;
    for (int i = 0; i < n; ++i) {
      // Looks at the full hundredfold step, before the box shortens it.
      if (std::fabs(b[i] + 100.0 * (c[i] - b[i])) > kHugeCoordinate) return -1;
    }
    for (int i = 0; i < n; ++i) {
      const double step = c[i] - b[i];
      // As in GoldenExtension, one factor is shared by the coordinates to keep ulim on the line,
      // and unmoved coordinates are skipped.
      if (step == 0.0) continue;
      const double v = b[i] + factor * step;
      if (v > Upper(upper, i)) {
        factor = (Upper(upper, i) - b[i]) / step;
      } else if (v < Lower(lower, i)) {
        factor = (Lower(lower, i) - b[i]) / step;
      }
    }
    for (int i = 0; i < n; ++i) {
      ulim[i] = Clamp(b[i] + factor * (c[i] - b[i]), Lower(lower, i), Upper(upper, i));
    }

    // The new far point u. Its value is not kept: the next call evaluates
    // the bracket afresh, so f is not called at u where nothing compares it.
    if (StrictlyBetweenSomewhere(b, u.data(), c, n)) {
      const double fu = f(u.data());
      if (fu < fc) {  // minimum between b and u
        Copy(a, b, n);
        Copy(b, u.data(), n);
        return 1;
      }
      if (fu > fb) {  // minimum between a and u
        Copy(c, u.data(), n);
        return 1;
      }
      // The parabolic point between b and c showed no minimum, so it is dropped for an ordinary
      // golden step beyond c.
      GoldenExtension(b, c, u.data(), lower, upper, n);
    } else if (StrictlyBetweenSomewhere(c, u.data(), ulim.data(), n)) {
      const double fu = f(u.data());
      if (fu < fc) {
        // f is still falling at u, so b and c move on and a new u is set beyond them. The shift at
        // the end then leaves old c, old u and the new point. Had f not fallen, that same shift
        // would give b, c, u.
        Copy(b, c, n);
        Copy(c, u.data(), n);
        GoldenExtension(b, c, u.data(), lower, upper, n);
      }
    } else if ((Dot(xi, u.data(), n) - Dot(xi, ulim.data(), n)) *
                   (Dot(xi, ulim.data(), n) - Dot(xi, c, n)) >=
               0.0) {
      // The parabola points past the permitted limit, so the limit itself becomes the new far
      // point.
      Copy(u.data(), ulim.data(), n);
    } else {
      // The parabolic point lies behind the search, or in no usable place, and a golden step
      // replaces it.
      GoldenExtension(b, c, u.data(), lower, upper, n);
    }
    // The oldest point is dropped. The copies must run in this order, since each overwrites the
    // source of the one before it.
    Copy(a, b, n);
    Copy(b, c, n);
    Copy(c, u.data(), n);
    return 1;
  }

  if (hit && fc <= fb) {
    // The point on the bound goes into b, so b holds the lowest point on -6 as well; both outer
    // searches pick it up from there.
    Copy(b, c, n);
    return -6;
  }
  return 0;
}

// ---------------------------------------------------------------- line minimisation

// Refusals shared by both line minimisers. 0 when the call is acceptable.
int CheckLine(const double* xi, const double* a, const double* c, const bool* hold, int n) {
  // The code tells why there is no usable interval: -1 for equal ends, -3 for a zero direction, -4
  // for ends that agree in the first coordinate the direction moves, -5 for a direction that moves
  // a held parameter.
  if (Equal(a, c, n)) return -1;
  int first = -1;
  for (int i = 0; i < n; ++i) {
    if (xi[i] != 0.0) {
      first = i;
      break;
    }
  }
  if (first < 0) return -3;
  if (a[first] == c[first]) return -4;
  for (int i = 0; i < n; ++i) {
    if (IsHeld(hold, i) && xi[i] != 0.0) return -5;
  }
  return 0;
}

// The smallest step along the line: tol1 times the direction, forwards when
// d points forwards (or is zero), backwards otherwise. The sense is taken
// from the projection of d on the direction, so that the new point stays on
// the line even when rounding leaves d's small components with stray signs.
void MinimalStep(const double* x, const double* d, const double* xi, double tol1, double* u, int n) {
  // With a direction of unit length the new point is exactly tol1 away from x, up to rounding.
  const double sense = Dot(xi, d, n) >= 0.0 ? 1.0 : -1.0;
  for (int i = 0; i < n; ++i) u[i] = x[i] + sense * tol1 * xi[i];
}

// Brent's method without derivatives, carried out on vectors: points are ordered by their
// projection on xi. x is the best point so far, w the second best and v the previous w, while lo
// and hi enclose the minimum. Success returns the number of the pass and writes xmin; a refusal or
// -2 leaves xmin as it was.
int Brent(Objective f, const double* xi, const double* a, const double* b, const double* c, double* xmin,
          const bool* hold, int n, double tol) {
  if (tol == 0.0) tol = 3e-8;
  if (const int refused = CheckLine(xi, a, c, hold, n)) return refused;

  // The ends may arrive in either order, since Bracket swaps its points to run downhill. Later
  // tests rely on lo projecting below hi.
  const bool cFirst = Dot(xi, c, n) <= Dot(xi, a, n);
  Vec lo(cFirst ? c : a, (cFirst ? c : a) + n);
  Vec hi(cFirst ? a : c, (cFirst ? a : c) + n);
  Vec x(b, b + n), w(b, b + n), v(b, b + n);
  // The zero e makes the first pass a golden-section step, as three equal points define no
  // parabola.
  Vec e(n, 0.0), d(n, 0.0), etemp(n), u(n), xm(n), p(n), q(n), qe(n);
  double fx = f(x.data());
  double fw = fx;
  double fv = fx;

  for (int iteration = 1; iteration <= kLineIterations; ++iteration) {
    for (int i = 0; i < n; ++i) xm[i] = 0.5 * (lo[i] + hi[i]);
    // The absolute 1e-10 keeps the tolerance above zero when the minimum is at the origin.
    const double tol1 = tol * Norm(x.data(), n) + 1e-10;
    const double tol2 = 2.0 * tol1;
    // Rearranged, distance to the middle plus half the width is at most tol2: even the farther end
    // of the bracket is then within tol2 of x.
    if (Distance(x.data(), xm.data(), n) <= tol2 - 0.5 * Distance(hi.data(), lo.data(), n)) {
      Copy(xmin, x.data(), n);
      return iteration;
    }

    bool golden = true;
    // A parabola is tried only if the step before last was larger than the tolerance.
    if (Norm(e.data(), n) > tol1) {
      for (int i = 0; i < n; ++i) {
        // The step to the vertex of the parabola through x, w and v is p / q, with the sign moved
        // into p. For f = x^2 at x = 1, w = 2, v = 3: r = 8, qi = 6, pi = -4, then qi = -4, giving
        // p = -4, q = 4, a step of -1 to the minimum at 0.
        const double r = (x[i] - w[i]) * (fx - fv);
        double qi = (x[i] - v[i]) * (fx - fw);
        double pi = (x[i] - v[i]) * qi - (x[i] - w[i]) * r;
        qi = 2.0 * (qi - r);
        if (qi > 0.0) pi = -pi;
        p[i] = pi;
        q[i] = std::fabs(qi);
      }
      // The step before last must be saved before e is overwritten, as the acceptance test
      // compares with it.
      etemp = e;
      e = d;
      double projLo = 0.0;
      double projHi = 0.0;
      // Both sides of the tests are multiplied by q, so that no division takes place until the
      // step is accepted.
      for (int i = 0; i < n; ++i) {
        qe[i] = 0.5 * q[i] * etemp[i];
        projLo += xi[i] * q[i] * (lo[i] - x[i]);
        projHi += xi[i] * q[i] * (hi[i] - x[i]);
      }
      const double projP = Dot(xi, p.data(), n);
      // The parabolic step must be shorter than half the step before last, which forces the steps
      // to shrink, and must land strictly inside the bracket.
      const bool reject = Norm(p.data(), n) >= Norm(qe.data(), n) || projP <= projLo || projP >= projHi;
      if (!reject) {
        golden = false;
        for (int i = 0; i < n; ++i) {
          // q is 0 in coordinates where x, w and v agree; those do not move.
          d[i] = q[i] != 0.0 ? p[i] / q[i] : 0.0;
          u[i] = x[i] + d[i];
        }
        const double pu = Dot(xi, u.data(), n);
        // A point this close to an end would tell almost nothing new about f, so a minimal step
        // towards the middle replaces it.
        if (pu - Dot(xi, lo.data(), n) < tol2 || Dot(xi, hi.data(), n) - pu < tol2) {
          // A step of tol1 towards the middle of the bracket.
          const double sense = Dot(xi, xm.data(), n) >= Dot(xi, x.data(), n) ? 1.0 : -1.0;
          for (int i = 0; i < n; ++i) d[i] = sense * tol1 * xi[i];
        }
      }
    }
    if (golden) {
      // Steps into the larger part of the bracket. With lo = 0, hi = 1 and x = 0.7, e is -0.7, d
      // about -0.267 and the new point about 0.433.
      const Vec& end = Dot(xi, x.data(), n) >= Dot(xi, xm.data(), n) ? lo : hi;
      for (int i = 0; i < n; ++i) {
        e[i] = end[i] - x[i];
        d[i] = kCGold * e[i];
      }
    }

    // f is not sampled closer to x than tol1, where differences would be lost in the tolerance.
    if (Norm(d.data(), n) >= tol1) {
      for (int i = 0; i < n; ++i) u[i] = x[i] + d[i];
    } else {
      MinimalStep(x.data(), d.data(), xi, tol1, u.data(), n);
    }
    const double fu = f(u.data());

    if (fu <= fx) {
      // The new point is the better one: the old x becomes the end of the bracket on the side it
      // was left from.
      if (Dot(xi, u.data(), n) >= Dot(xi, x.data(), n)) {
        lo = x;
      } else {
        hi = x;
      }
      // The history shifts from the oldest point up, so that each point is copied before it is
      // replaced; the values must shift in step with the points.
      v = w;
      w = x;
      x = u;
      fv = fw;
      fw = fx;
      fx = fu;
    } else {
      // The new point is worse, so it closes the bracket on its own side and x stays.
      if (Dot(xi, u.data(), n) < Dot(xi, x.data(), n)) {
        lo = u;
      } else {
        hi = u;
      }
      // While w still coincides with x there is no true second-best point yet, and the new point
      // takes the place whatever its value.
      if (fu <= fw || w == x) {
        v = w;
        w = u;
        fv = fw;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  return -2;
}

// The same bracket and history as in Brent, with the slope of f along xi kept for each point as
// well. The sign of the slope at x tells which side holds the minimum, and secants through pairs
// of slopes propose the step.
int DBrent(Objective f, Gradient grad, const double* xi, const double* a, const double* b, const double* c,
           double* xmin, const bool* hold, int n, double tol) {
  if (tol == 0.0) tol = 3e-8;
  if (const int refused = CheckLine(xi, a, c, hold, n)) return refused;

  const bool cFirst = Dot(xi, c, n) <= Dot(xi, a, n);
  Vec lo(cFirst ? c : a, (cFirst ? c : a) + n);
  Vec hi(cFirst ? a : c, (cFirst ? a : c) + n);
  Vec x(b, b + n), w(b, b + n), v(b, b + n);
  Vec e(n, 0.0), d(n, 0.0), olde(n), u(n), xm(n), d1(n), d2(n), u1(n), u2(n), g(n);
  double fx = f(x.data());
  double fw = fx;
  double fv = fx;
  grad(x.data(), g.data());
  // Only the gradient's component along the line matters to a search on it.
  double dx = Dot(xi, g.data(), n);
  double dw = dx;
  double dv = dx;

  auto bisect = [&]() {
    // A negative slope at x means that f falls towards hi. e records the whole distance to that
    // end and d half of it.
    const Vec& end = dx < 0.0 ? hi : lo;
    for (int i = 0; i < n; ++i) {
      e[i] = end[i] - x[i];
      d[i] = 0.5 * e[i];
    }
  };
  // A secant point is acceptable when it lies strictly inside the bracket in
  // some coordinate where the bracket is open, and on the downhill side of x
  // in every coordinate.
  auto acceptable = [&](const Vec& point) {
    bool inside = false;
    for (int i = 0; i < n; ++i) {
      // The last tests use >= 0, so that coordinates in which the point does not move pass them.
      if (lo[i] != hi[i] && (lo[i] - point[i]) * (point[i] - hi[i]) > 0.0) inside = true;
      const bool downhill = dx <= 0.0 ? (point[i] - x[i]) * (hi[i] - point[i]) >= 0.0
                                      : (point[i] - lo[i]) * (x[i] - point[i]) >= 0.0;
      if (!downhill) return false;
    }
    return inside;
  };

  for (int iteration = 1; iteration <= kLineIterations; ++iteration) {
    for (int i = 0; i < n; ++i) xm[i] = 0.5 * (lo[i] + hi[i]);
    const double tol1 = tol * Norm(x.data(), n) + 1e-10;
    const double tol2 = 2.0 * tol1;
    if (Distance(x.data(), xm.data(), n) <= tol2 - 0.5 * Distance(hi.data(), lo.data(), n)) {
      Copy(xmin, x.data(), n);
      return iteration;
    }

    if (Norm(e.data(), n) <= tol1) {
      bisect();
    } else {
      for (int i = 0; i < n; ++i) {
        // Twice the bracket width lands outside the bracket. This value stays only when the slopes
        // are equal and the secant would divide by zero, and acceptable then rejects it.
        d1[i] = 2.0 * (hi[i] - lo[i]);
        d2[i] = d1[i];
        // The zero of the line through two slopes. For f = x^2 with x = 1, dx = 2 and w = 2, dw =
        // 4, the step is 1 * 2 / (2 - 4) = -1, which reaches the minimum at 0.
        if (dw != dx) d1[i] = (w[i] - x[i]) * dx / (dx - dw);
        if (dv != dx) d2[i] = (v[i] - x[i]) * dx / (dx - dv);
        u1[i] = x[i] + d1[i];
        u2[i] = x[i] + d2[i];
      }
      const bool ok1 = acceptable(u1);
      const bool ok2 = acceptable(u2);
      olde = e;
      e = d;
      if (ok1 || ok2) {
        if (ok1 && ok2) {
          // With two acceptable secants the shorter, more cautious step wins.
          d = Norm(d1.data(), n) < Norm(d2.data(), n) ? d1 : d2;
        } else {
          d = ok1 ? d1 : d2;
        }
        // As in Brent, a step has to be at most half the step before last; otherwise the bracket
        // is bisected.
        if (Norm(d.data(), n) <= 0.5 * Norm(olde.data(), n)) {
          for (int i = 0; i < n; ++i) u[i] = x[i] + d[i];
          if (Distance(u.data(), lo.data(), n) < tol2 || Distance(u.data(), hi.data(), n) < tol2) {
            const double sign = Dot(xi, xm.data(), n) < Dot(xi, x.data(), n) ? -1.0 : 1.0;
            for (int i = 0; i < n; ++i) d[i] = sign * tol1 * xi[i];
          }
        } else {
          bisect();
        }
      } else {
        bisect();
      }
    }

    double fu;
    if (Norm(d.data(), n) >= tol1) {
      for (int i = 0; i < n; ++i) u[i] = x[i] + d[i];
      fu = f(u.data());
    } else {
      MinimalStep(x.data(), d.data(), xi, tol1, u.data(), n);
      fu = f(u.data());
      // The smallest permitted step downhill already raises f, so x is the minimum to within the
      // tolerance.
      if (fu > fx) {
        Copy(xmin, x.data(), n);
        return iteration;
      }
    }
    // Asked for after the early exit above, which saves one gradient evaluation there.
    grad(u.data(), g.data());
    const double du = Dot(xi, g.data(), n);

    if (fu > fx) {
      if (Dot(xi, u.data(), n) >= Dot(xi, x.data(), n)) {
        hi = u;
      } else {
        lo = u;
      }
      if (fu <= fw || w == x) {
        // w has to move into v before u overwrites it, and the value and the slope travel with
        // each point.
        v = w;
        fv = fw;
        dv = dw;
        w = u;
        fw = fu;
        dw = du;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
        dv = du;
      }
    } else {
      // u is at least as good as x: x becomes an end of the bracket, then the history shifts with
      // u as the new best point.
      if (Dot(xi, u.data(), n) < Dot(xi, x.data(), n)) {
        hi = x;
      } else {
        lo = x;
      }
      v = w;
      fv = fw;
      dv = dw;
      w = x;
      fw = fx;
      dw = dx;
      x = u;
      fx = fu;
      dx = du;
    }
  }
  return -2;
}

// ---------------------------------------------------------------- box searches

bool AllHeld(const bool* hold, int n) {
  // A null hold array means that nothing is held. For n <= 0 the answer is true, so both outer
  // searches refuse such a call with -7.
  for (int i = 0; i < n; ++i) {
    if (!IsHeld(hold, i)) return false;
  }
  return true;
}

bool Outside(const double* x, const double* lower, const double* upper, int n) {
  for (int i = 0; i < n; ++i) {
    // A start exactly on a bound counts as inside the box.
    if (x[i] < Lower(lower, i) || x[i] > Upper(upper, i)) return true;
  }
  return false;
}

bool OnBound(double v, const double* lower, const double* upper, int i) {
  // Exact comparison suffices for points cut by a bound, because Clamp puts them on the bound
  // itself.
  return v <= Lower(lower, i) || v >= Upper(upper, i);
}

// The trial point of a quasi-Newton line search: dir = s / |s|, a step of a
// tenth of |x| along it, cut back to the box. Answers false when s is zero
// (no direction to search).
bool FirstTrial(const Vec& s, const Vec& x, Vec& dir, Vec& b, const double* lower, const double* upper,
                int n) {
  const double length = Norm(s.data(), n);
  if (length == 0.0) return false;
  // Bracket insists on a direction of unit length.
  for (int i = 0; i < n; ++i) dir[i] = s[i] / length;
  double t = Norm(x.data(), n);
  // At the origin the relative step would be nothing; a unit scale stands in.
  if (t == 0.0) t = 1.0;
  for (int i = 0; i < n; ++i) {
    if (dir[i] == 0.0) continue;
    const double v = x[i] + 0.1 * t * dir[i];
    if (v > Upper(upper, i)) {
      // Solves x + 0.1 t dir = bound for t. With x = 10, dir = 1 and an upper bound of 10.5, the
      // trial 11 is too far, so t drops from 10 to 5 and b becomes 10.5.
      t = (Upper(upper, i) - x[i]) / (0.1 * dir[i]);
    } else if (v < Lower(lower, i)) {
      t = (Lower(lower, i) - x[i]) / (0.1 * dir[i]);
    }
  }
  for (int i = 0; i < n; ++i) b[i] = Clamp(x[i] + 0.1 * t * dir[i], Lower(lower, i), Upper(upper, i));
  return true;
}

// The gradient at x with the components held in h set to 0.
void HeldGradient(Gradient grad, Vec& x, Vec& g, const Flags& h, int n) {
  grad(x.data(), g.data());
  for (int i = 0; i < n; ++i) {
    // With a zero gradient a held parameter has zero entries in dg and s as well. Starting from
    // the unit matrix its row and column therefore stay those of the unit matrix, and no search
    // direction moves it.
    if (h[i]) g[i] = 0.0;
  }
}

int QuasiNewton(Objective f, Gradient grad, const double* start, double* xout, const double* lower,
                const double* upper, const bool* hold, int n, double tol, bool noDerivative,
                MinIterationCheck valid) {
  // Quasi-Newton search: a line search along s, an update of the inverse Hessian from the change
  // in gradient, then a new s. A result of 0 or more is the iteration at which it stopped, 0
  // meaning that the start could not be improved noticeably. The refusals -7 and -9 come before
  // xout is written; the later exits store the current x there.
  if (tol == 0.0) tol = 1e-10;
  if (AllHeld(hold, n)) return -7;
  if (Outside(start, lower, upper, n)) return -9;

  Flags h = MakeFlags(n);
  // A private copy, because parameters that reach a bound are added to it while the caller's array
  // stays unchanged.
  for (int i = 0; i < n; ++i) h[i] = IsHeld(hold, i);
  Vec x(start, start + n), xold(n), a(n), b(n), c(n), g(n), gold(n), s(n), dir(n), dg(n), hdg(n), u(n);
  const std::size_t side = static_cast<std::size_t>(n);
  // Written as a division so that the test itself cannot overflow. side is at least 1 here, since
  // AllHeld has already turned away n <= 0.
  if (side > Vec().max_size() / side) throw NoWorkMemory{};
  Vec hessian(side * side);
  auto H = [&](int i, int j) -> double& { return hessian[static_cast<std::size_t>(i) * n + j]; };
  auto resetHessian = [&]() {
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) H(i, j) = i == j ? 1.0 : 0.0;
    }
  };
  auto finish = [&](int code) {
    Copy(xout, x.data(), n);
    return code;
  };

  double fp = f(x.data());
  HeldGradient(grad, x, g, h, n);
  for (int i = 0; i < n; ++i) {
    if (h[i]) continue;
    // The search moves against the gradient: at the upper bound g = -2 would push x upwards, out
    // of the box. Such a parameter is held from the start.
    if ((x[i] >= Upper(upper, i) && g[i] < 0.0) || (x[i] <= Lower(lower, i) && g[i] > 0.0)) {
      h[i] = true;
      g[i] = 0.0;
    }
  }
  double gnorm = Norm(g.data(), n);
  resetHessian();
  for (int i = 0; i < n; ++i) s[i] = -g[i];
  // A start where the free gradient vanishes is already stationary.
  if (!FirstTrial(s, x, dir, b, lower, upper, n)) return finish(0);
  a = x;
  xold = x;
  {
    const double fb = f(b.data());
    // The start is accepted as the answer only if both f and each coordinate change negligibly
    // over the trial step.
    bool still = 2.0 * std::fabs(fb - fp) <= tol * (std::fabs(fp) + std::fabs(fb) + 1e-10);
    for (int i = 0; i < n && still; ++i) {
      still = 2.0 * std::fabs(b[i] - x[i]) <= tol * (std::fabs(b[i]) + std::fabs(x[i]) + 1e-10);
    }
    if (still) return finish(0);
  }

  for (int iteration = 1; iteration <= kOuterIterations; ++iteration) {
    // The trial point goes in as Bracket's a and the current point as its b, so after the call a
    // holds Bracket's middle point, its lowest, and b and c the ends.
    const int bracket = Bracket(f, dir.data(), b.data(), a.data(), c.data(), lower, upper, h.get(), n);
    // x still holds the last accepted point here, because bracketing works on a, b and c.
    if (bracket < 0 && bracket != -6) return finish(bracket);
    if (bracket == -6) {
      // The bracket ran into a bound with f still falling: continue from
      // there with the parameters on bounds held.
      x = a;
      bool allOnBounds = true;
      for (int i = 0; i < n; ++i) {
        // A parameter held by the caller inside its bounds also counts as not on a bound, so the
        // search goes on to the gradient test.
        if (OnBound(x[i], lower, upper, i)) {
          h[i] = true;
        } else {
          allOnBounds = false;
        }
      }
      if (allOnBounds) return finish(iteration);
      HeldGradient(grad, x, g, h, n);
      gnorm = Norm(g.data(), n);
      // The set of held parameters has changed, and the matrix still mixes the old free ones. Only
      // the unit matrix keeps the newly held ones out of later directions.
      resetHessian();
      for (int i = 0; i < n; ++i) s[i] = -g[i];
      if (!FirstTrial(s, x, dir, b, lower, upper, n)) return finish(iteration);
      a = x;
      xold = x;
      // The next pass judges its progress against fp, so it must belong to the point on the bound.
      fp = f(x.data());
      if (valid && !valid(x.data())) return finish(-8);
      continue;
    }

    // noDerivative affects the line search alone; the gradient still supplies the directions.
    const int line = noDerivative
                         ? Brent(f, dir.data(), b.data(), a.data(), c.data(), x.data(), hold, n, tol)
                         : DBrent(f, grad, dir.data(), b.data(), a.data(), c.data(), x.data(), hold, n, tol);
    // A failed line search has not written x, so the point returned is the last accepted one.
    if (line < 0) return finish(line);

    // Saved before HeldGradient overwrites g, since the update needs the difference of the two.
    gold = g;
    HeldGradient(grad, x, g, h, n);
    const double gnormNew = Norm(g.data(), n);
    const double fret = f(x.data());
    // The line search brought no gain, so the earlier point is restored and returned with a normal
    // iteration count.
    if (fret >= fp) {
      x = xold;
      return finish(iteration);
    }
    // A small change in f is not enough by itself: the gradient must also be small, or have grown
    // more than tenfold, a sign that the steps no longer make progress.
    if (2.0 * std::fabs(fret - fp) <= tol * (std::fabs(fret) + std::fabs(fp) + 1e-10) &&
        (gnormNew > 10.0 * gnorm || gnormNew <= tol * (std::fabs(fret) + 1e-10))) {
      return finish(iteration);
    }
    xold = x;
    if (valid && !valid(x.data())) return finish(-8);

    // Update of the inverse Hessian with the search vector s of this
    // iteration.
    for (int i = 0; i < n; ++i) dg[i] = g[i] - gold[i];
    for (int i = 0; i < n; ++i) {
      double sum = 0.0;
      for (int j = 0; j < n; ++j) sum += H(i, j) * dg[j];
      hdg[i] = sum;
    }
    const double fac = Dot(dg.data(), s.data(), n);
    const double fae = Dot(dg.data(), hdg.data(), n);
    // A vanishing denominator would fill the matrix with infinities; the
    // matrix is then kept as it is.
    if (fac != 0.0 && fae != 0.0) {
      // u is orthogonal to dg: their product is fac / fac - fae / fae = 0. The last term below
      // thus does not disturb the relation that the first two set up.
      for (int i = 0; i < n; ++i) u[i] = s[i] / fac - hdg[i] / fae;
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
          // The BFGS formula. Its terms are symmetric in i and j, so the matrix stays symmetric,
          // and afterwards it maps dg to s.
          H(i, j) += s[i] * s[j] / fac - hdg[i] * hdg[j] / fae + fae * u[i] * u[j];
        }
      }
    }

    // The quasi-Newton direction -H g. Its length does not matter, because FirstTrial scales it to
    // unit length.
    for (int i = 0; i < n; ++i) {
      double sum = 0.0;
      for (int j = 0; j < n; ++j) sum += H(i, j) * g[j];
      s[i] = -sum;
    }
    if (!FirstTrial(s, x, dir, b, lower, upper, n)) return finish(iteration);
    a = x;
    fp = fret;
    gnorm = gnormNew;
  }
  // Means that the iterations ran out. Bracket's own -6 is handled inside the loop and does not
  // reach the caller.
  return finish(-6);
}

// Powell's direction set. The line step below moves x along one direction.
class DirectionSet {
 public:
  // The bounds and the hold array are kept as pointers, so they must outlive the object. The work
  // vectors are allocated once and refilled by each LineStep; nothing in them carries over.
  DirectionSet(Objective f, const double* lower, const double* upper, const bool* hold, int n, double tol)
      : f_(f), lower_(lower), upper_(upper), hold_(hold), n_(n), tol_(tol), d_(n), b_(n), a_(n), c_(n),
        stepHold_(MakeFlags(n)) {}

  // Minimises along `direction` from x, updating x and fret. Answers false
  // to go on; true when the whole search ends with `*result` (a line
  // search's negative code, or `iteration` when the bracketing stopped at a
  // bound and no parameter is left strictly inside its bounds).
  bool LineStep(const double* direction, Vec& x, double& fret, int iteration, int* result) {
    const int n = n_;
    // The trial step is a tenth of |x|; at the origin a unit scale stands in
    // (a step of 1e-11 would look like convergence).
    double t = FreeNorm(x);
    if (t == 0.0) t = 1.0;
    // Keeps the trial step above zero even when |x| is extremely small.
    t += 1e-10;
    // Works on a copy, since the masking and scaling below must not alter the caller's direction
    // set.
    for (int i = 0; i < n; ++i) d_[i] = direction[i];
    // A parameter can move when it is free and inside its bounds, or on a
    // bound with the direction pointing inwards. The others are held for this
    // step, and the direction is renormalised over the movable ones before
    // the trial step is taken.
    for (int i = 0; i < n; ++i) {
      const double lo = Lower(lower_, i);
      const double hi = Upper(upper_, i);
      const bool movable = !IsHeld(hold_, i) && ((lo < x[i] && x[i] < hi) || (x[i] >= hi && d_[i] < 0.0) ||
                                                 (x[i] <= lo && d_[i] > 0.0));
      stepHold_[i] = !movable;
      if (!movable) d_[i] = 0.0;
    }
    if (!Renormalise()) return false;  // nothing can move along this direction
    for (int i = 0; i < n; ++i) {
      // Cuts t as FirstTrial does, so that the trial point meets the nearest bound in its path.
      if (stepHold_[i] || d_[i] == 0.0) continue;
      const double v = x[i] + 0.1 * t * d_[i];
      if (v > Upper(upper_, i)) {
        t = (Upper(upper_, i) - x[i]) / (0.1 * d_[i]);
      } else if (v < Lower(lower_, i)) {
        t = (Lower(lower_, i) - x[i]) / (0.1 * d_[i]);
      }
    }
    for (int i = 0; i < n; ++i) {
      b_[i] = stepHold_[i] ? x[i] : Clamp(x[i] + 0.1 * t * d_[i], Lower(lower_, i), Upper(upper_, i));
      // A coordinate that the trial step does not change is held as well.
      if (b_[i] == x[i]) {
        // Bracket answers -3 when the direction has a component above 1e-6 but the two points
        // agree there, so the component is cleared along with holding the parameter. The direction
        // then needs scaling again.
        stepHold_[i] = true;
        d_[i] = 0.0;
      }
    }
    if (!Renormalise()) return false;

    a_ = x;
    // As in QuasiNewton the trial point is passed first, so a_ receives the lowest point when a
    // bound is hit.
    const int bracket = Bracket(f_, d_.data(), b_.data(), a_.data(), c_.data(), lower_, upper_, stepHold_.get(), n);
    if (bracket < 0 && bracket != -6) {
      *result = bracket;
      return true;
    }
    if (bracket == -6) {
      x = a_;
      bool inside = false;
      for (int i = 0; i < n; ++i) {
        // One parameter strictly between its bounds is enough to continue, even a held one.
        if (Lower(lower_, i) < x[i] && x[i] < Upper(upper_, i)) inside = true;
      }
      if (!inside) {
        *result = iteration;
        return true;
      }
    } else {
      const int line = Brent(f_, d_.data(), b_.data(), a_.data(), c_.data(), x.data(), stepHold_.get(), n, tol_);
      if (line < 0) {
        *result = line;
        return true;
      }
    }
    // Neither Bracket nor Brent hands back the value of f, so it is computed again at the new
    // point.
    fret = f_(x.data());
    return false;
  }

  // Scales d_ to unit length; false when it is zero.
  bool Renormalise() {
    const double length = Norm(d_.data(), n_);
    if (length == 0.0) return false;
    for (int i = 0; i < n_; ++i) d_[i] /= length;
    return true;
  }

  double FreeNorm(const Vec& v) const {
    double s = 0.0;
    for (int i = 0; i < n_; ++i) {
      // Held parameters are left out so that a large fixed value does not inflate the trial step:
      // a free 3 beside a held 1000 gives a step of about 0.3, not 100.
      if (!IsHeld(hold_, i)) s += v[i] * v[i];
    }
    return std::sqrt(s);
  }

 private:
  Objective f_;
  const double* lower_;
  const double* upper_;
  const bool* hold_;
  int n_;
  double tol_;
  Vec d_, b_, a_, c_;
  // A plain bool array, because Bracket and Brent take their hold flags as const bool*; the char
  // vector used as the simplex mask would not fit.
  Flags stepHold_;
};

int Powell(Objective f, const double* start, double* xout, const double* lower, const double* upper,
           const bool* hold, int n, double tol, MinIterationCheck valid) {
  // Powell's method without derivatives: each iteration minimises along every non-zero direction
  // in turn, then may replace one direction by the overall movement. The result is the iteration
  // count or a negative code, and after the two refusals below x is stored in xout on each return.
  if (tol == 0.0) tol = 1e-10;
  if (AllHeld(hold, n)) return -7;
  if (Outside(start, lower, upper, n)) return -9;

  DirectionSet set(f, lower, upper, hold, n, tol);
  Vec x(start, start + n), pt(start, start + n), ptt(n), d(n);
  // Column i of the direction set is directions[i].
  std::vector<Vec, WorkAllocator<Vec>> directions(n, Vec(n, 0.0));
  for (int i = 0; i < n; ++i) {
    // The directions start as the unit vectors. At the upper bound the sign is reversed, since
    // LineStep holds a parameter whose direction points out of the box. A held parameter gets a
    // zero vector, which the loop below skips.
    if (!IsHeld(hold, i)) directions[i][i] = start[i] == Upper(upper, i) ? -1.0 : 1.0;
  }
  auto finish = [&](int code) {
    Copy(xout, x.data(), n);
    return code;
  };

  double fret = f(x.data());
  for (int iteration = 1; iteration <= kOuterIterations; ++iteration) {
    // del and ibig collect the largest change in f made by a single direction during this
    // iteration, and which direction made it.
    const double fp = fret;
    double del = 0.0;
    int ibig = 0;
    int result = 0;
    for (int i = 0; i < n; ++i) {
      bool zero = true;
      for (int j = 0; j < n; ++j) {
        if (directions[i][j] != 0.0) zero = false;
      }
      if (zero) continue;
      const double before = fret;
      if (set.LineStep(directions[i].data(), x, fret, iteration, &result)) return finish(result);
      if (std::fabs(before - fret) > del) {
        del = std::fabs(before - fret);
        ibig = i;
      }
    }

    bool unmoved = true;
    for (int i = 0; i < n; ++i) {
      if (!IsHeld(hold, i) && x[i] != pt[i]) unmoved = false;
    }
    // Stops when f has settled or when no free parameter has moved since pt was taken.
    if (2.0 * std::fabs(fp - fret) <= tol * (std::fabs(fp) + std::fabs(fret) + 1e-10) || unmoved) {
      return finish(iteration);
    }

    // The average direction of this iteration, and the point extrapolated
    // along it (cut back to the box).
    for (int i = 0; i < n; ++i) d[i] = IsHeld(hold, i) ? 0.0 : x[i] - pt[i];
    // At least one free coordinate has moved, or the loop would have ended above, so d is not the
    // zero vector.
    const double length = Norm(d.data(), n);
    // With t = 1 the iteration's whole movement is repeated: pt = 1 and x = 3 give 5. An upper
    // bound of 4 cuts t to 0.5 and the point to 4.
    double t = 1.0;
    for (int i = 0; i < n; ++i) {
      if (d[i] == 0.0) continue;
      const double v = x[i] + t * d[i];
      if (v > Upper(upper, i)) {
        t = (Upper(upper, i) - x[i]) / d[i];
      } else if (v < Lower(lower, i)) {
        t = (Lower(lower, i) - x[i]) / d[i];
      }
    }
    for (int i = 0; i < n; ++i) {
      ptt[i] = Clamp(x[i] + t * d[i], Lower(lower, i), Upper(upper, i));
      d[i] /= length;
    }
    // pt becomes the base of the next iteration only after d and ptt have been formed from its old
    // value. The extra line step below may move x beyond it.
    pt = x;
    const double fptt = f(ptt.data());
    if (fptt < fp) {
      // Powell's criterion for adopting the new direction. With fp = 10, fret = 4, fptt = 3 and
      // del = 5 it is 2 * 5 * 1 - 5 * 49 = -235, so the direction is taken. A positive value means
      // that one direction did most of the work or that the line is already near its minimum.
      const double test = 2.0 * (fp - 2.0 * fret + fptt) * (fp - fret - del) * (fp - fret - del) -
                          del * (fp - fptt) * (fp - fptt);
      if (test < 0.0) {
        if (set.LineStep(d.data(), x, fret, iteration, &result)) return finish(result);
        // Dropping the direction of largest decrease, which contributes most to d, helps to keep
        // the set from becoming linearly dependent.
        directions[ibig] = d;
      }
    }
    // The check is optional. When it answers false the search stops with -8 and still hands back
    // the current x.
    if (valid && !valid(x.data())) return finish(-8);
  }
  return finish(-6);
}

}  // namespace

// ---------------------------------------------------------------- exports

int NelderMeade(MinObjective f, double** simplex, double* y, int n, int nfree, int* held, double tol) {
  // -1 is shared by a closed interface, an exhausted heap and n <= 1, so a caller cannot tell
  // these apart by the code.
  if (!brcmath::InterfaceOpen()) return -1;
  return WithWorkMemory([&] {
    Mask mask;
    // The checks come before the first call of f, and a refused call leaves the simplex and y
    // unchanged.
    if (const int refused = CheckSimplex(f, simplex, y, n, nfree, held, mask)) return refused;
    return SimplexSearch(f, simplex, y, n, nfree, mask, tol, nullptr);
  });
}

int NelderMeadeInteger(MinObjective f, double** simplex, double* y, int n, int nfree, int* held,
                       int nint, int* integers) {
  if (!brcmath::InterfaceOpen()) return -1;
  // Repeated ahead of CheckSimplex so that a bad n or nfree is reported before the codes for the
  // integer list, whose length is judged against n.
  if (n <= 1) return -1;
  if (nfree < 2 || nfree > n) return -3;
  if (nint < 0 || nint > n) return -7;
  if (nint != 0 && integers == nullptr) return -5;
  return WithWorkMemory([&] {
    Mask mask;
    if (const int refused = CheckSimplex(f, simplex, y, n, nfree, held, mask)) return refused;
    Mask integer(n, 0);
    for (int k = 0; k < nint; ++k) {
      // The index is checked before it is used to write into the mask.
      if (integers[k] < 0 || integers[k] >= n) return -8;
      integer[integers[k]] = 1;
    }
    for (int s = 1; s <= nfree; ++s) {
      for (int j = 0; j < n; ++j) {
        if (integer[j] && simplex[s][j] != std::floor(simplex[s][j])) return -9;
      }
    }
    // A tolerance of 0 selects the default of 3e-9 inside SimplexSearch.
    return SimplexSearch(f, simplex, y, n, nfree, mask, 0.0, &integer);
  });
}

int MBrack(MinObjective f, double* xi, double* a, double* b, double* c, double* lower, double* upper,
           bool* hold, int n) {
  if (!brcmath::InterfaceOpen()) return -1;
  // The bounds and hold may be null, meaning no bounds and nothing held; the points and the
  // direction are required.
  if (!f || xi == nullptr || a == nullptr || b == nullptr || c == nullptr) return -5;
  return WithWorkMemory([&] { return Bracket(f, xi, a, b, c, lower, upper, hold, n); });
}

int BrentMin(MinObjective f, double* xi, double* a, double* b, double* c, double* xmin, bool* hold, int n,
             double tol) {
  if (!brcmath::InterfaceOpen()) return -1;
  if (!f || xi == nullptr || a == nullptr || b == nullptr || c == nullptr || xmin == nullptr) return -5;
  // On success xmin receives the minimum, while a, b and c are only read.
  return WithWorkMemory([&] { return Brent(f, xi, a, b, c, xmin, hold, n, tol); });
}

int DBrentMin(MinObjective f, MinGradient grad, double* xi, double* a, double* b, double* c,
              double* xmin, bool* hold, int n, double tol) {
  if (!brcmath::InterfaceOpen()) return -1;
  if (!f || !grad || xi == nullptr || a == nullptr || b == nullptr || c == nullptr ||
      xmin == nullptr) {
    return -5;
  }
  return WithWorkMemory([&] { return DBrent(f, grad, xi, a, b, c, xmin, hold, n, tol); });
}

int DFPMin(MinObjective f, MinGradient grad, double* start, double* x, double* lower,
           double* upper, bool* hold, int n, double tol, bool noDerivative, MinIterationCheck valid) {
  if (!brcmath::InterfaceOpen()) return -1;
  // The gradient is required even when noDerivative is set, because the search directions come
  // from it.
  if (!f || !grad || start == nullptr || x == nullptr) return -5;
  return WithWorkMemory(
      [&] { return QuasiNewton(f, grad, start, x, lower, upper, hold, n, tol, noDerivative, valid); });
}

int PowellMin(MinObjective f, double* start, double* x, double* lower, double* upper, bool* hold, int n,
              double tol, MinIterationCheck valid) {
  if (!brcmath::InterfaceOpen()) return -1;
  // start is only read. The search runs on a copy, and the result goes to x.
  if (!f || start == nullptr || x == nullptr) return -5;
  return WithWorkMemory([&] { return Powell(f, start, x, lower, upper, hold, n, tol, valid); });
}

// The pointer versions: the same searches through references to the functions.

int NelderMeade(double (*f)(double*), double** simplex, double* y, int n, int nfree, int* held, double tol) {
  // The explicit conversion selects the MinObjective overload; passing f unchanged would call this
  // same function again without end.
  return NelderMeade(MinObjective(f), simplex, y, n, nfree, held, tol);
}

int NelderMeadeInteger(double (*f)(double*), double** simplex, double* y, int n, int nfree, int* held,
                       int nint, int* integers) {
  return NelderMeadeInteger(MinObjective(f), simplex, y, n, nfree, held, nint, integers);
}

int MBrack(double (*f)(double*), double* xi, double* a, double* b, double* c, double* lower, double* upper,
           bool* hold, int n) {
  return MBrack(MinObjective(f), xi, a, b, c, lower, upper, hold, n);
}

int BrentMin(double (*f)(double*), double* xi, double* a, double* b, double* c, double* xmin, bool* hold, int n,
             double tol) {
  return BrentMin(MinObjective(f), xi, a, b, c, xmin, hold, n, tol);
}

int DBrentMin(double (*f)(double*), void (*grad)(double*, double*), double* xi, double* a, double* b, double* c,
              double* xmin, bool* hold, int n, double tol) {
  return DBrentMin(MinObjective(f), MinGradient(grad), xi, a, b, c, xmin, hold, n, tol);
}

int DFPMin(double (*f)(double*), void (*grad)(double*, double*), double* start, double* x, double* lower,
           double* upper, bool* hold, int n, double tol, bool noDerivative, IterationCallback valid) {
  // The per-iteration check is converted in the same way as the functions, so both forms share one
  // implementation.
  return DFPMin(MinObjective(f), MinGradient(grad), start, x, lower, upper, hold, n, tol, noDerivative,
                MinIterationCheck(valid));
}

int PowellMin(double (*f)(double*), double* start, double* x, double* lower, double* upper, bool* hold, int n,
              double tol, IterationCallback valid) {
  return PowellMin(MinObjective(f), start, x, lower, upper, hold, n, tol, MinIterationCheck(valid));
}
