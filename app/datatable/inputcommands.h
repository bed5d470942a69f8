// The Input commands of a project that change its data through dialogs:
// Generate, Repopulate, Filter, Operate, Transform and Options. The
// windowing layer shows the dialogs (InputDialogs); the commands hand the
// choices to the statistics document and recalculate the project.
#pragma once

#include <string>

#include "app/kit/parameterfields.h"

class COrvantaDoc;
class FieldExchange;
class tallyDoc;

// The Generate dialog's fields.
struct GenerateChoice {
  static constexpr int kMostPoints = 10000000;
  std::string name;             // the distribution's name
  double real[4] = {0, 0, 0, 0};  // parameters 1-4 when they are real
  int integer[4] = {1, 1, 1, 1};  // parameters 1-4 when they are integers
  int stream = 0;               // 0-999
  int generator = -1;           // 0 PMM LCG, 1 the shuffled generator
  int points = 100;             // 1 to kMostPoints
};

// The Repopulate dialog's fields.
struct RepopulateChoice {
  int lower = 0;
  int upper = 0;
  int precision = 6;       // 1-15 digits
  int stream = 0;          // 0-99
  bool lowerKnown = false;
  bool upperKnown = false;
  int largestLower = 0;    // the lower bound may not exceed it
  int smallestUpper = 0;   // the upper bound may not fall below it
  // Sets both bounds and their limits.
  void Init(int lowest, int highest) {
    lower = largestLower = lowest;
    upper = smallestUpper = highest;
  }
};

// The Filter dialog's fields; the indexes are the statistics document's codes.
struct FilterChoice {
  double maximum = 0.0;
  double minimum = 0.0;
  double spread = 3.0;  // standard deviations from the mean
  int handling = 0;     // 0 delete, 1 identify (select the rows)
  int type = 0;         // 0 minimum .. 5 near the mean
};

struct OperateChoice {
  double value = 0.0;
  int operation = 0;  // 0 add .. 9 randomly mix
};

struct TransformChoice {
  int function = 0;   // 0 ln .. 9 % change
  double value = 1.0; // the power, -308 to 308
};

struct OptionsChoice {
  int intervals = 1;           // 1-3000
  bool defaultPrecision = true;
  int precision = 6;           // 1-15
  int rule = 0;                // 0 automatic, 1 Sturges, 2 lower bound, 3 Scott, 4 manual
  int type = 0;                // 0 either, 1 continuous, 2 discrete
};

// The dialogs the commands show; each answers true for OK and leaves the
// fields as the user accepted them.
class InputDialogs {
 public:
  virtual ~InputDialogs() = default;
  virtual bool Generate(GenerateChoice& choice) = 0;
  virtual bool Repopulate(RepopulateChoice& choice) = 0;
  virtual bool Filter(FilterChoice& choice) = 0;
  virtual bool Operate(OperateChoice& choice) = 0;
  virtual bool Transform(TransformChoice& choice) = 0;
  virtual bool Options(OptionsChoice& choice, tallyDoc* statistics) = 0;
};

// Runs one Input command (kCmdInputGenerate ... kCmdInputOptions) on
// the project; its enabling is COrvantaDoc::CommandEnabled.
void RunInputCommand(COrvantaDoc& doc, unsigned command, InputDialogs& dialogs);

void InputGenerate(COrvantaDoc& doc, InputDialogs& dialogs);
void InputRepopulate(COrvantaDoc& doc, InputDialogs& dialogs);
void InputFilter(COrvantaDoc& doc, InputDialogs& dialogs);
void InputOperate(COrvantaDoc& doc, InputDialogs& dialogs);
void InputTransform(COrvantaDoc& doc, InputDialogs& dialogs);
void InputOptions(COrvantaDoc& doc, InputDialogs& dialogs);

// The interval count a rule gives, as the Options dialog shows it (1
// without a statistics document).
int IntervalsOfRule(tallyDoc* statistics, int rule);
// Whether the Options dialog offers "Discrete".
bool DiscreteOffered(tallyDoc* statistics);

// ---- the dialogs' exchanges on OK, in the dialogs' order ----
// Field ids (the failing one gets the focus).
enum InputField : int {
  kFieldDistribution = 1019,
  kFieldParameter1 = 1021,  // parameters 2-4: 1023, 1025, 1027
  kFieldPoints = 1031,
  kFieldStream = 1033,
  kFieldRepopulateStream = 7,
  kFieldUpperBound = 1022,
  kFieldPrecision = 1024,
  kFieldLowerBound = 1037,
  kFieldMinimum = 1049,
  kFieldMaximum = 1050,
  kFieldSpread = 1051,
  kFieldOperateValue = 1055,
  kFieldTransformValue = 1067,
  kFieldIntervals = 1089,
  kFieldDigits = 1091,
};

using GenerateFields = DistributionFields;
// The name (31 characters), the stream (0-999), the generator, the points
// (1 to 10^7) and each parameter by its kind.
bool ExchangeGenerate(const GenerateFields& fields, GenerateChoice& choice, FieldExchange& exchange);

struct RepopulateFields {
  std::string lower, upper, precision, stream;
  bool lowerKnown = false, upperKnown = false;
};
// The bounds, the precision (1-15), the stream (0-99), the boxes, then the
// bounds against their limits.
bool ExchangeRepopulate(const RepopulateFields& fields, RepopulateChoice& choice, FieldExchange& exchange);

struct FilterFields {
  std::string maximum, minimum, spread;
  int handling = 0, type = 0;
};
bool ExchangeFilter(const FilterFields& fields, FilterChoice& choice, FieldExchange& exchange);
bool ExchangeOperate(const std::string& value, int operation, OperateChoice& choice, FieldExchange& exchange);
// The power must lie from -308 to 308, also while its field is hidden.
bool ExchangeTransform(int function, const std::string& value, TransformChoice& choice, FieldExchange& exchange);

struct OptionsFields {
  std::string intervals, precision;
  bool defaultPrecision = true;
  int rule = 0, type = 0;
};
// The intervals (1-3000, also while hidden) and the precision (1-15).
bool ExchangeOptions(const OptionsFields& fields, OptionsChoice& choice, FieldExchange& exchange);
