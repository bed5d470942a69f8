// The progress of the likelihood passes: each pass counted, the running
// fit's status shown again and its cancel checked between passes.
#pragma once

namespace likelihood {

// After a pass over the data that no status report of its own follows
// (an ascent's start, a trial it does not keep): the running fit shows its
// last status again and ends as cancelled where it is asked to, so that no
// run of such passes keeps the user waiting. Each pass is counted.
void AfterPass();
// A minimiser's objective (or gradient) over `value` (or `gradient`), which
// makes one pass over the data for each value its line searches ask for:
// the pass is followed by AfterPass, so the cancel is checked and the
// status shown between them.
template <class Value>
auto ValueThenAfterPass(Value value) {
  return [value](double* x) {
    const double result = value(x);
    AfterPass();
    return result;
  };
}
template <class Gradient>
auto GradientThenAfterPass(Gradient gradient) {
  return [gradient](double* x, double* g) {
    gradient(x, g);
    AfterPass();
  };
}
// Counts a pass that a status report follows.
void CountPass();
// AfterPass without the count: the progress of an ascent that reports no
// steps of its own.
void RepeatStatus();

// While one lives, the passes check the cancel without showing the status
// again: for a fit that shows a fixed number of status texts.
class QuietPasses {
 public:
  QuietPasses();
  ~QuietPasses();
  QuietPasses(const QuietPasses&) = delete;
  QuietPasses& operator=(const QuietPasses&) = delete;
};

}  // namespace likelihood
