// What the likelihood fits reached before they were made fast:
// data/reached_before.txt holds, for the committed samples (every row of
// maxima.txt at the default accuracy and at 1e-10; the 10^5-point samples at
// the default accuracy), whether the fit succeeded and the log-likelihood it
// reached. The sweep (sweep_test.cpp) checks every fit against its row: a
// fit that succeeded then still succeeds, at least as likely less 1e-9
// relative. The table was written by the disabled test below, run on the
// estimators before the change with today's log-densities (logdensity.cpp,
// which keeps its digits where a second beta or Pearson 6 shape runs to
// 10^8; the estimators' own code being that of the commit that first
// committed the table):
//
//   ORV_REACHED_TABLE=tests/likelihood/data/reached_before.txt likelihood_tests
//       --gtest_also_run_disabled_tests --gtest_filter='Reached.DISABLED_WriteTable'
//
// (one command line).
#include "reached.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "support.h"

namespace {

const char* const kLargeSamples[] = {"big_gamma", "big_weibull", "big_lognormal", "big_normal"};

struct Row {
  std::string family;
  std::string sample;
  bool bounded = false;
  double bound = 0.0;
  double accuracy = 0.0;  // 0: the document's default
  bool succeeded = false;
  int error = 0;
  double loglik = 0.0;
};

bool Large(const Row& row) { return row.sample.rfind("big_", 0) == 0; }

// Fits `row`'s family to its sample and fills in the outcome.
void Fit(Row& row) {
  const std::vector<double>& data = Sample(row.sample);
  const int index = FamilyIndex(row.family);
  ASSERT_GE(index, 0) << row.family;
  DocPtr doc = NewDoc(data);
  ASSERT_TRUE(doc);
  if (row.accuracy > 0) doc->FitAccuracy(row.accuracy);
  DistPtr dist(CreateDistribution(index));
  ASSERT_TRUE(dist);
  if (row.bounded) {
    dist->MleBound(doc.get(), row.bound);
  } else {
    dist->Mle(doc.get());
  }
  row.succeeded = dist->EstimateDone();
  row.error = dist->CalcError();
  row.loglik = row.succeeded
                   ? LogLikelihood(index, {dist->P1(), dist->P2(), dist->P3(), dist->P4()}, data)
                   : 0.0;
}

std::vector<Row> TableRows() {
  std::vector<Row> rows;
  std::set<std::string> families;
  for (const Maximum& m : Maxima()) {
    if (m.sample.rfind("big_", 0) == 0) continue;
    families.insert(m.family);
    for (double accuracy : {0.0, 1e-10}) {
      Row row;
      row.family = m.family;
      row.sample = m.sample;
      row.bounded = m.bounded;
      row.bound = m.bound;
      row.accuracy = accuracy;
      rows.push_back(row);
    }
  }
  for (const char* sample : kLargeSamples) {
    for (const std::string& family : families) {
      Row row;
      row.family = family;
      row.sample = sample;
      rows.push_back(row);
    }
  }
  return rows;
}

std::vector<Row> ReadTable() {
  std::vector<Row> rows;
  // (read once, for the sweep's lookups)
  std::ifstream in(std::string(ORV_TEST_DATA) + "/reached_before.txt");
  EXPECT_TRUE(in.good()) << "missing data/reached_before.txt";
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Row row;
    std::string method, bound, accuracy, outcome, loglik;
    fields >> row.family >> row.sample >> method >> bound >> accuracy >> outcome >> loglik;
    if (!fields) continue;
    row.bounded = method == "mlebound";
    row.bound = std::stod(bound);
    row.accuracy = std::stod(accuracy);
    row.succeeded = outcome == "ok";
    row.error = row.succeeded ? 0 : std::atoi(outcome.c_str() + 5);  // "fail:<id>"
    row.loglik = std::stod(loglik);
    rows.push_back(row);
  }
  return rows;
}

TEST(Reached, DISABLED_WriteTable) {
  const char* path = std::getenv("ORV_REACHED_TABLE");
  ASSERT_NE(path, nullptr) << "set ORV_REACHED_TABLE to the table's path";
  FILE* out = std::fopen(path, "w");
  ASSERT_NE(out, nullptr) << path;
  std::fprintf(out,
               "# The log-likelihoods the estimators reached before they were made fast;\n"
               "# written by reached_test.cpp (Reached.DISABLED_WriteTable); do not edit.\n"
               "# family sample method bound accuracy outcome loglik\n");
  for (Row row : TableRows()) {
    Fit(row);
    std::fprintf(out, "%s %s %s %.17g %.17g %s %.17g\n", row.family.c_str(), row.sample.c_str(),
                 row.bounded ? "mlebound" : "mle", row.bound, row.accuracy,
                 row.succeeded ? "ok" : ("fail:" + std::to_string(row.error)).c_str(),
                 row.loglik);
    std::fflush(out);
  }
  std::fclose(out);
}

}  // namespace

const Reached* ReachedBefore(const std::string& family, const std::string& sample, bool bounded,
                             double accuracy) {
  using Key = std::tuple<std::string, std::string, bool, double>;
  static const std::map<Key, Reached> table = [] {
    std::map<Key, Reached> read;
    for (const Row& row : ReadTable()) {
      read[Key(row.family, row.sample, row.bounded, row.accuracy)] =
          Reached{row.succeeded, row.error, row.loglik};
    }
    return read;
  }();
  const auto found = table.find(Key(family, sample, bounded, accuracy));
  return found == table.end() ? nullptr : &found->second;
}

// Every row of the table is a case of the sweep.
TEST(Reached, EveryRowIsSwept) {
  for (const Row& row : ReadTable()) {
    bool swept = false;
    for (const Maximum& m : Maxima()) {
      swept = swept || (m.family == row.family && m.sample == row.sample &&
                        m.bounded == row.bounded && (!Large(row) || row.accuracy == 0.0));
    }
    EXPECT_TRUE(swept) << row.family << " " << row.sample;
  }
}
