// Hostile parameters, the translations: every simulation package's text of
// every hostile parameter set ends inside its buffer and writes no number
// as NaN or infinity.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "distributions/brcdist.h"
#include "tests/hostile/parameter_sets.h"
#include "translators/brcapp.h"

namespace {

using namespace hostile;

// Builds one translator per application number, then runs each parameter set of a family through
// all of them at three precisions and inspects the raw buffer. The translators are made once per
// family and reused for every set. The deleter hands each one back to
// DestroyApplicationTranslator, even when a failed assertion leaves the test early.
struct TranslatorDeleter {
  void operator()(ApplicationTranslator* t) const { DestroyApplicationTranslator(t); }
};
using TranslatorPtr = std::unique_ptr<ApplicationTranslator, TranslatorDeleter>;

// A package text that holds a number written as NaN or infinity.
bool HasNonNumber(const std::string& text) {
  // Only a letter on either side rules a match out, so "info" passes while "-inf" or "(NaN," is
  // caught in either case.
  static const std::regex kNonNumber("(^|[^A-Za-z])(nan|inf)([^A-Za-z]|$)", std::regex::icase);
  return std::regex_search(text, kNonNumber);
}

class FamilyTranslations : public ::testing::TestWithParam<int> {};

TEST_P(FamilyTranslations, TextsHoldNumbers) {
  const int index = GetParam();
  std::vector<TranslatorPtr> translators;
  for (int app = 0; app < MaxApplicationNumber(); ++app) {
    translators.emplace_back(CreateApplicationTranslator(app));
    ASSERT_NE(translators.back(), nullptr) << app;
  }
  for (const Params& p : ParameterSets(index)) {
    const std::string where = Describe(index, p);
    DistPtr d = Make(index, p);
    ASSERT_NE(d, nullptr);
    for (const TranslatorPtr& t : translators) {
      for (int precision : {0, 6, 15}) {
        // Filled with 'x' so that no zero byte is there beforehand: a terminator found below was
        // written by Translate.
        std::vector<char> out(ApplicationTranslator::kOutputCapacity, 'x');
        t->Translate(d.get(), out.data(), precision, true, -1.0, 1.0);
        const void* end = std::memchr(out.data(), '\0', out.size());
        // Fatal, because building the string from an unterminated buffer would read past its end.
        ASSERT_NE(end, nullptr) << where << " application " << t->Number();
        const std::string text(out.data());
        EXPECT_FALSE(HasNonNumber(text))
            << where << " application " << t->Number() << " precision " << precision << ": "
            << text;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, FamilyTranslations, ::testing::ValuesIn(AllFamilies()),
                         FamilyName);

}  // namespace
