// The display-free rules of the Fit Setup sheet: which distributions the
// Distributions page offers for the data, the lower bound the Calculations
// page accepts, and the three distribution lists brought into line with a
// selection.
#pragma once

#include <string>
#include <vector>

class BArray;
class tallyDoc;

// The distribution indexes the Distributions page offers, ascending.
// `statisticsKnown`: the descriptive statistics exist (otherwise every
// index is offered); `dataType`: the histogram distribution type (0 either,
// 1 continuous, 2 discrete); `forceDiscreteOff`: the data rule out discrete
// distributions (not all integers, or a value or range above 5000).
std::vector<int> OfferedDistributions(bool statisticsKnown, int dataType, bool forceDiscreteOff);
// The same, read from a statistics document.
std::vector<int> OfferedDistributions(tallyDoc& doc);

// A fixed lower bound is accepted when it lies no more than |limit|·2^-50
// above `limit` (the data minimum); a bound that is not a number never is.
bool LowerBoundAccepted(double bound, double limit);
// The refusal of a bound above `limit`: string 433 and the limit written
// with 15 significant digits.
std::string LowerBoundRefusal(double limit);

// Brings the moment, likelihood and goodness-of-fit lists of `doc` into
// line with `selection` by their content: every chosen index gets an entry
// in each list that lacks one (the estimate states are then cleared), and
// every entry of an index not chosen leaves all three lists. Answers
// whether any list changed.
bool ReconcileDistributionLists(tallyDoc& doc, const BArray& selection);
