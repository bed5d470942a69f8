/*
 * Builds distributions with chosen parameters, runs them through a numbered translator and reads
 * the numbers back out of the text. Tests call OpenLibraries first, then hand MakeDist's result to
 * Translate and, where the values matter, its text to Numbers. A missing translator or terminator
 * is recorded as a failure and yields a placeholder text, so a sweep carries on.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "numerics/brcmath.h"
#include "platform/numscan.h"

namespace transl_test {

void OpenLibraries() {
  ASSERT_EQ(OpenBrcappInterface(kBrcappInterfaceId), 1);
  ASSERT_EQ(OpenBrcdistInterface(kBrcdistInterfaceId), 1);
  // The translators take the logarithm of the gamma function from the
  // numerical library.
  ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1);
}

DistPtr MakeDist(int index, double p1, double p2, double p3, double p4, bool done) {
  DistPtr d = NewDist(index, p1, p2, p3, p4);
  EXPECT_NE(d, nullptr) << "index " << index;
  if (d == nullptr) return d;
  d->EstimateDone(done);
  return d;
}

TranslatorPtr MakeTranslator(int number) {
  return TranslatorPtr(CreateApplicationTranslator(number));
}

std::string Translate(int number, Distribution* d, int precision, bool numeric, double dataMin,
                      double dataMax) {
  TranslatorPtr t = MakeTranslator(number);
  EXPECT_NE(t, nullptr) << "application " << number;
  if (t == nullptr) return "<no translator>";
  // The filler is nonzero so that a terminator the translator forgot cannot be supplied by zeroed
  // memory.
  std::vector<char> out(ApplicationTranslator::kOutputCapacity, 'x');
  char* result = t->Translate(d, out.data(), precision, numeric, dataMin, dataMax);
  EXPECT_EQ(result, out.data());
  const void* end = std::memchr(out.data(), '\0', out.size());
  EXPECT_NE(end, nullptr) << "not terminated";
  // Leaves before the string constructor below would read past the buffer.
  if (end == nullptr) return "<not terminated>";
  return std::string(out.data());
}

std::vector<double> Numbers(const std::string& text) {
  std::vector<double> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char before = i == 0 ? ' ' : text[i - 1];
    // A minus sign right after a digit counts as an operator: "1.5-2" gives 1.5 and 2, not -2.
    const bool boundary = !std::isalnum(static_cast<unsigned char>(before)) && before != '.';
    double v = 0;
    const char* end = nullptr;
    if (boundary && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-') &&
        ScanReal(text.c_str() + i, &v, &end)) {
      out.push_back(v);
      i = static_cast<std::size_t>(end - text.c_str());
    } else {
      ++i;
    }
  }
  return out;
}

const std::vector<int>& AllApplications() {
  static const std::vector<int> kAll = [] {
    std::vector<int> all;
    for (int n = 0; n < 39; ++n) all.push_back(n);
    return all;
  }();
  return kAll;
}

}  // namespace transl_test
