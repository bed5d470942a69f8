/*
 * Checks the dialog's texts and runs the command that writes random variates to a file.
 * GenerateVariatesFile takes the choice from the host, makes the distribution and the generator,
 * sets the parameters and only then asks for a path. WriteVariates draws and writes block by block
 * and commits at the end, so a failure on the way leaves the target alone. Its outcome decides
 * which message the user sees.
 */
#include "app/utilities/variatesfile.h"

#include <cerrno>
#include <cmath>
#include <vector>

#include "app/resources/strings.h"
#include "app/kit/fieldexchange.h"
#include "app/kit/fileerror.h"
#include "app/kit/parameterfields.h"
#include "distributions/brcdist.h"
#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "platform/msgbox.h"
#include "platform/realtext.h"
#include "platform/replacefile.h"
#include "shared/calculate.h"

namespace {

void MathError() {
  const std::string text = ProgramString(IDS_GENERATE_FAILED);
  ShowMessageBox(text.c_str(), "MATH ERROR", MB_OK);
}

}  // namespace

// The generator's position is copied unchecked, while the other fields go through the exchange.
// Parameter k has the id 1153 + 2k, so the third one (k = 2) is 1157, and its kind decides between
// the real and the integer slot.
bool ExchangeVariates(const VariatesFields& fields, VariatesChoice& choice, FieldExchange& exchange) {
  exchange.Text(kVariatesDistribution, fields.name, choice.name, 31);
  exchange.Integer(kVariatesStream, fields.stream, choice.stream, 0, 999);
  choice.generator = fields.generator;
  exchange.Real(kVariatesPoints, fields.points, choice.points, 0.0, VariatesChoice::kMostPoints);
  for (int k = 0; k < 4; ++k) {
    ExchangeParameter(exchange, kVariatesParameter1 + 2 * k, fields.types[k], fields.parameters[k], choice.real[k],
                      choice.integer[k]);
  }
  return !exchange.Failed();
}

std::string VariateLine(double x) { return RealText(x, 10) + ", \r\n"; }

VariatesOutcome WriteVariates(Distribution& d, rannum& generator, int stream, double points, ReplacingFile& file) {
  std::vector<double> block(kVariatesBlock);
  std::string text;
  // The caller's bound keeps the count far inside an int.
  for (long remaining = static_cast<long>(std::floor(points)); remaining > 0; remaining -= kVariatesBlock) {
    // The last block may be short: 20000.7 points are cut to 20000 and written as 8000, 8000 and
    // 4000. Below 1 point the loop does not run, and an empty file is committed.
    const int n = remaining >= kVariatesBlock ? kVariatesBlock : static_cast<int>(remaining);
    // Starts as a failure, so a calculation that ends before Variates returns is reported as a
    // math error.
    int drawn = 0;
    RunCalculation(g_hBrcdistModule, [&] { drawn = d.Variates(block.data(), n, &generator, stream); });
    if (drawn != 1) return VariatesOutcome::kMathError;
    text.clear();
    for (int i = 0; i < n; ++i) text += VariateLine(block[i]);
    if (!file.Write(text.data(), text.size())) return VariatesOutcome::kFileError;
  }
  // Reached only after every block was written; a failed commit counts as a file error like a
  // failed write.
  return file.Commit() ? VariatesOutcome::kWritten : VariatesOutcome::kFileError;
}

std::unique_ptr<ReplacingFile> VariatesHost::CreateFile(const std::string& path) {
  return std::make_unique<ReplacingFile>(path.c_str());
}

bool GenerateVariatesFile(VariatesHost& host) {
  VariatesChoice choice;
  if (!host.AskChoice(choice)) return false;
  const int index = DistributionIndex(choice.name.c_str());
  OwnedDistribution distribution(CreateDistribution(index));
  if (!distribution) return false;
  int stream = choice.stream;
  // Made before the path is asked for, so the user does not pick a file for a generator that
  // cannot be made.
  OwnedRannum generator = CreateChosenGenerator(choice.generator, stream);
  if (!generator) {
    MathError();
    return false;
  }
  SetParameters(*distribution, index, choice.real, choice.integer);
  const std::optional<std::string> path = host.AskPath();
  if (!path) return false;
  std::unique_ptr<ReplacingFile> file = host.CreateFile(*path);
  if (!file) {
    // Without a file object there is no error code to ask for, so the general EIO is reported.
    ReportFileError(EIO);
    return false;
  }
  switch (WriteVariates(*distribution, *generator, stream, choice.points, *file)) {
    case VariatesOutcome::kWritten: return true;
    case VariatesOutcome::kMathError: MathError(); return false;
    // Error() may be 0 although writing failed; EIO then stands in, so that the message does not
    // report success.
    case VariatesOutcome::kFileError: ReportFileError(file->Error() != 0 ? file->Error() : EIO); return false;
  }
  // Every named outcome returns above; this line gives the function a value for anything else.
  return false;
}
