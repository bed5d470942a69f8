// Utilities, Generate Variates File without a display: the dialog's
// exchange on OK and the command, which draws the variates of a
// distribution the user parameterised and writes them to a text file, one
// line a variate, in blocks through one buffer. The file replaces its
// target whole: on any failure the old file stays as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/kit/parameterfields.h"

class Distribution;
class FieldExchange;
class ReplacingFile;
class rannum;

// The dialog's fields after OK.
struct VariatesChoice {
  static constexpr double kMostPoints = 1e7;
  std::string name;                // the distribution's name
  double real[4] = {0, 0, 0, 0};   // parameters 1-4 when they are real
  int integer[4] = {1, 1, 1, 1};   // parameters 1-4 when they are integers
  int stream = 0;                  // 0-999
  int generator = -1;              // the generator list's position
  double points = 100;             // 0 to kMostPoints; the fraction is dropped
};

// Field ids (the failing one gets the focus).
enum VariatesField : int {
  kVariatesDistribution = 1151,
  kVariatesParameter1 = 1153,  // parameters 2-4: 1155, 1157, 1159
  kVariatesPoints = 1161,
  kVariatesStream = 1163,
  kVariatesGenerator = 1166,
};

using VariatesFields = DistributionFields;
// The name (31 characters), the stream (0-999), the generator, the points
// (a real from 0 to 10^7) and each parameter by its kind.
bool ExchangeVariates(const VariatesFields& fields, VariatesChoice& choice, FieldExchange& exchange);

// The variates per block, drawn into one buffer and written at once.
inline constexpr int kVariatesBlock = 8000;

// One line of the file: 10 significant digits and ", \r\n".
std::string VariateLine(double x);

// What went wrong while writing.
enum class VariatesOutcome { kWritten, kMathError, kFileError };

// Writes floor(points) variates of `d` from `stream` of `generator` into
// `file` in blocks of kVariatesBlock and commits it. On kFileError the
// file's Error() tells the cause.
VariatesOutcome WriteVariates(Distribution& d, rannum& generator, int stream, double points, ReplacingFile& file);

// What the command asks of the windowing layer.
class VariatesHost {
 public:
  virtual ~VariatesHost() = default;
  // The dialog; false for Cancel.
  virtual bool AskChoice(VariatesChoice& choice) = 0;
  // The save dialog for text files; nothing for Cancel.
  virtual std::optional<std::string> AskPath() = 0;
  // The file the variates go through (tests make it fail).
  virtual std::unique_ptr<ReplacingFile> CreateFile(const std::string& path);
};

// The command. A distribution that cannot be made ends it silently; a
// generator that cannot be made, a math error while drawing and a file
// error are reported and leave the old file. True when a file was written.
bool GenerateVariatesFile(VariatesHost& host);
