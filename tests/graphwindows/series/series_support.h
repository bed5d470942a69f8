// Shared by the series tests: a document holding data and fits, the graph's
// series list with the arrays the builders made, and a distribution that
// forwards to a real one while it records its graph calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/graphwindows/seriesarrays.h"
#include "graphs/lists.h"
#include "graphs/records.h"
#include "tests/support/documents.h"

// The display name of a distribution index.
std::string NameOf(int index);

// A fitted copy of `d` (estimate done) appended to the document's
// maximum-likelihood list, which is the list in use.
Distribution* AddFit(tallyDoc& doc, DistPtr d);

// A series list whose arrays are freed with it.
struct SeriesList {
  DatagraphList list;
  ~SeriesList() { FreeSeriesArrays(list); }
  // A new series with `id`, draw style, graph type and frequency type.
  datagraph& Add(int id, int drawStyle = 1, int graphType = 0, int freqType = 1);
};

// A distribution that answers as `inner` does (its P1 and P2 may differ),
// records every PointGenerator call and, once `failAfter` function values
// were asked for, meets a math error.
class ProbeDistribution : public Distribution {
 public:
  struct Call {
    int n;
    double lo;
    double hi;
    int kind;
  };
  explicit ProbeDistribution(DistPtr inner);

  int ParameterNumber() override;
  char* FullName(char* buf, int size, int digits) override;
  int Variates(double* out, int n, rannum* gen, int stream) override;
  void Mom(tallyDoc*) override {}
  void MomBound(tallyDoc*, double) override {}
  void Mle(tallyDoc*) override {}
  void MleBound(tallyDoc*, double) override {}
  double ProbToPoint(double p, int kind) override;
  double PointToProb(double x, int kind) override;
  int PointGenerator(int n, double* x, double* y, double lo, double hi, int kind) override;
  void DisplayLimits(double* lo, double* hi) override;
  int CalculateMoments(double* mean, double* sd, double* skewness, double* kurtosis) override;
  int CalculateParameters(double, double, double, double, int, bool) override { return 0; }
  int UpdateMoments(double*, double*, double*, double*, int, bool) override { return 0; }

  std::vector<Call> calls;
  long failAfter = -1;  // -1: never

 private:
  void Count();
  DistPtr inner_;
  long asked_ = 0;
};
