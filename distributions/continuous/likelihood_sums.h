// The sums of a likelihood pass over the data in blocks: the values seen
// in place, the checked logarithm and exponential, the softplus of a block,
// and the sums of logarithms taken as one logarithm of a product.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/api.h"
#include "shared/package.h"

namespace likelihood {

// Values held elsewhere (the document's, or its sorted copy) as a package
// for the passes, without a copy of their own (a fresh block of a million
// values costs several passes in page faults); valid while the values stay
// where they are.
class ValuesView {
 public:
  explicit ValuesView(const std::vector<double>& values);
  ~ValuesView();
  ValuesView(const ValuesView&) = delete;
  ValuesView& operator=(const ValuesView&) = delete;

  const DoublePackage& Package() const { return package_; }

 private:
  DoublePackage package_;
};

// The checked natural logarithm and exponential (for the templates here).
ORV_EXPORT double LogOf(double x);
double ExpOf(double x);

// ln(1 + e^s) and e^s / (1 + e^s) without overflow, for k values s[] in
// two loops of independent calls: e[] = e^-|s| and l[] = ln(1 + e), from
// which SoftplusOf gives the two for one value.
void SoftplusBlock(const double* s, int k, double* e, double* l);
inline void SoftplusOf(double s, double e, double l, double* softplus, double* logistic) {
  *softplus = s > 0.0 ? s + l : l;
  *logistic = s > 0.0 ? 1.0 / (1.0 + e) : e / (1.0 + e);
}

// The sum of ln(1 + e[j]) over the k values 0 <= e[j] <= 1 of one block (at
// most kBlock, so that their product stays below 2^kBlock): one logarithm of
// the product, for a pass that needs the terms only summed.
ORV_EXPORT double SumLogOnePlus(const double* e, int k);

// The sum of the natural logarithms of many factors, each between 2^-1000
// and 2^1000, formed as their product with the binary exponent taken out
// after each factor (four running products, the factors dealt to them in
// turn): one logarithm for the whole sum where a logarithm per factor costs
// one each. The product's rounding stays below n ulps, so that the sum is
// as exact as the sum of the factors' own logarithms.
class LogSum {
 public:
  void Add(int lane, double factor) {
    double& p = product_[lane & 3];
    p *= factor;
    std::uint64_t bits;
    std::memcpy(&bits, &p, sizeof bits);
    exponent_[lane & 3] += static_cast<std::int64_t>(bits >> 52) - 1023;
    bits = (bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL;
    std::memcpy(&p, &bits, sizeof bits);
  }
  // The sum of the logarithms of the factors added.
  double Value() const {
    constexpr double kLn2 = 0.6931471805599453;
    const double mantissas = (product_[0] * product_[1]) * (product_[2] * product_[3]);
    const std::int64_t exponents = exponent_[0] + exponent_[1] + exponent_[2] + exponent_[3];
    return LogOf(mantissas) + static_cast<double>(exponents) * kLn2;
  }

 private:
  double product_[4] = {1.0, 1.0, 1.0, 1.0};
  std::int64_t exponent_[4] = {};
};

// The sum of ln d[j] over the k values d[j] > 0 of a block: one logarithm
// of their product (LogSum) where every value lies between 2^-1000 and
// 2^1000, otherwise one of each value.
ORV_EXPORT double SumLog(const double* d, int k);

// The values of a pass go in blocks of this many: the logarithms and
// exponentials of a block are computed in loops of their own, whose calls
// do not wait for one another, before the sums take them in order.
inline constexpr int kBlock = 256;

// The offsets t = x - c of the values x of one block of the n values of
// data (from the value `first` on, at most kBlock of them) above c, into ts;
// answers how many, or -1 where a value lies at or below c and
// `refuseBelow` (the values there are left out otherwise).
int Offsets(const DoublePackage& data, int n, int first, double c, bool refuseBelow,
            double* ts);

}  // namespace likelihood
