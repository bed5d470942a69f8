// Faster likelihood fits lose nothing: every fit that succeeded with the
// iterations the estimators had before they were made fast still succeeds,
// and reaches at least the log-likelihood it reached then, less 1e-9
// relative. data/reached_before.txt holds what those iterations reached on
// the committed samples (every row of maxima.txt at the default accuracy and
// at 1e-10; the 10^5-point samples at the default accuracy). It was written
// by the disabled test below, run on the estimators before the change:
//
//   ORV_REACHED_TABLE=tests/likelihood/data/reached_before.txt \
//     likelihood_tests --gtest_also_run_disabled_tests \
//                      --gtest_filter='Reached.DISABLED_WriteTable'
//
// The 10^5-point rows run in the Release build only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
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
#ifndef NDEBUG
    if (Large(row)) continue;
#endif
    rows.push_back(row);
  }
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  const Row& row = info.param;
  return row.family + "_" + row.sample + (row.bounded ? "_bound" : "") +
         (row.accuracy > 0 ? "_fine" : "_default");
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

class Reached : public ::testing::TestWithParam<Row> {};

TEST_P(Reached, NoLessLikelyThanBefore) {
  const Row& before = GetParam();
  if (!before.succeeded) return;  // a fit that failed before may now succeed
  Row now = before;
  Fit(now);
  ASSERT_TRUE(now.succeeded) << "failed with " << now.error << " where it succeeded before";
  ASSERT_FALSE(std::isnan(now.loglik));
  // A fit that ended on an end of infinite density (a shape below 1 at the
  // data minimum: no finite maximum) keeps ending there.
  if (std::isinf(before.loglik)) {
    EXPECT_EQ(now.loglik, before.loglik);
    return;
  }
  EXPECT_GE(now.loglik, before.loglik - 1e-9 * std::fabs(before.loglik))
      << "less likely than before by " << before.loglik - now.loglik;
}

INSTANTIATE_TEST_SUITE_P(Likelihood, Reached, ::testing::ValuesIn(ReadTable()), RowName);

}  // namespace
