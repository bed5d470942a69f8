/*
 * Registers the test environment, reads reference tables and distribution lists, and implements a
 * distribution with scripted estimators. Each estimator records its call first, then passes a
 * lambda that sets the single parameter, from the input mean or the bound, to a shared runner.
 * Only Mle can also report progress or fail on request.
 */
#include "support.h"

#include <cstdio>
#include <sstream>

#include "shared/calcexcept.h"

namespace {

const auto* const g_environment = AddLibraryEnvironment("pipeline", CalculatingHandshakes());

}  // namespace

// Splits each line at its first space and skips lines that do not parse; a repeated key keeps its
// last value.
std::map<std::string, double> ReadReference(const std::string& name) {
  std::map<std::string, double> table;
  std::istringstream in(ReadText(name));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    double value = 0.0;
    if (ScanNumber(line.substr(space + 1), &value)) table[line.substr(0, space)] = value;
  }
  return table;
}

std::vector<Distribution*> Entries(DistributionList* list) {
  std::vector<Distribution*> out;
  for (Distribution* d = list->Next(nullptr); d != nullptr; d = list->Next(d)) out.push_back(d);
  return out;
}

// ---------------------------------------------------------------------------

Scripted::Scripted(int index, int type, int bound) {
  Index(index);
  Type(type);
  Bound(bound);
}

char* Scripted::Name(char* buf, int size) {
  if (buf != nullptr && size > 0) {
    std::snprintf(buf, static_cast<std::size_t>(size), "Scripted");
  }
  return buf;
}

void Scripted::Mom(tallyDoc* doc) {
  calls.push_back("Mom");
  RunEstimator(doc, [&] { P1(doc->InputMean()); });
}

void Scripted::MomBound(tallyDoc* doc, double bound) {
  // std::to_string writes six decimals, so a bound of 2.5 is recorded as "MomBound 2.500000".
  calls.push_back("MomBound " + std::to_string(bound));
  RunBoundEstimator(doc, bound, kDistMomBoundAboveMinimumId, [&] { P1(bound); });
}

void Scripted::Mle(tallyDoc* doc) {
  calls.push_back("Mle");
  // Thrown before RunEstimator is entered, so the fault goes straight to Mle's caller.
  if (escapeMathFault) {
    const MathErrorRecord record{MATH_DOMAIN, "log", -1.0, 0.0, 0.0};
    throw MathException(record);
  }
  RunEstimator(doc, [&] {
    double params[6] = {0.5, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < reports; ++i) {
      params[0] += 1.0;
      Report(params);
    }
    // Comes after the progress reports; the id is cleared before the throw so the next call gets
    // past this point.
    if (failNextMle != 0) {
      const int id = failNextMle;
      failNextMle = 0;
      throw CalcException(id);
    }
    P1(doc->InputMean());
  });
}

void Scripted::MleBound(tallyDoc* doc, double bound) {
  calls.push_back("MleBound " + std::to_string(bound));
  RunBoundEstimator(doc, bound, kDistMleBoundAboveMinimumId, [&] { P1(bound); });
}
