// Inside the distributions library: the handshake flag, the string loader
// and the ungated forms of the catalogue and factory.
#pragma once

#include "distributions/brcdist.h"

namespace brcdist {

// The handshake flag that gates the catalogue and factory exports.
bool InterfaceOpen();
// Loads text `id` of the library's table into buf (capacity size); returns
// buf. Nothing for a null buf or a size below 1.
char* LoadText(unsigned id, char* buf, int size);
// The catalogue's parameter count of `index` (0 outside the catalogue),
// whatever the flag.
int ParameterCount(int index);
// The catalogue's type of parameter k (1-based) of `index`
// (kParameterNone outside it), whatever the flag.
int ParameterType(int index, int k);
// The string id of the display name of `index` (0 outside the catalogue).
unsigned DisplayNameId(int index);
// A new object of the family of `index` (null outside the catalogue or when
// memory runs out), and its release, whatever the flag.
Distribution* NewDistribution(int index);
void DeleteDistribution(Distribution* d);

}  // namespace brcdist

// After a pass over the data inside an estimator's iteration that no status
// report of its own follows: shows the status of the running estimator
// again (its parameters as last reported; nothing before its first report)
// and throws CalcException(232) once its fit is to stop, as a report would.
// Nothing outside an estimator.
void RepeatFitStatus();
// While set, RepeatFitStatus only checks the cancel (no status text).
void QuietFitPasses(bool quiet);
// Counts a pass over the data (LikelihoodPassCount).
void CountPass();
