// What the steps of the Pearson type 6 likelihood fit share between their
// files (pearson6_fit.cpp, pearson6_nearnormal.cpp).
#pragma once

namespace pearson6 {

// Copies the four parameters; true.
inline bool Take(const double* from, double* to) {
  for (int i = 0; i < 4; ++i) to[i] = from[i];
  return true;
}

// The passes over all the values of the ascents that go on from where
// those on a thinned sample ended.
inline constexpr int kFinishPasses = 20;

}  // namespace pearson6
