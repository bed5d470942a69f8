/*
 * Carries out the dialog-driven commands that change or mark a project's data. A command fills a
 * choice struct with starting values, lets InputDialogs edit it, and hands the accepted choice to
 * the statistics document. A data operation counts as done when it answers 1; the old state is
 * then cleared, the project recalculated and marked as modified, in that order. The Exchange
 * functions at the end turn the dialogs' field texts into the same choice structs and answer
 * whether the checks passed.
 */
#include "app/datatable/inputcommands.h"

#include <cmath>
#include <memory>
#include <vector>

#include "app/datatable/tablemodel.h"
#include "app/document/orvantadoc.h"
#include "app/resources/strings.h"
#include "app/kit/fieldexchange.h"
#include "app/kit/parameterfields.h"
#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "platform/msgbox.h"
#include "random/rannum.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"

namespace {

// Operate's answer when the user cancelled a sort: the data are unchanged.
constexpr int kOperateCancelled = 4;

void MathError(unsigned id) {
  const std::string text = ProgramString(id);
  ShowMessageBox(text.c_str(), "MATH ERROR", MB_OK);
}

// After a command changed the data.
void DataChanged(COrvantaDoc& doc) {
  // The state is cleared before Recalculate, the order InputTransform and InputOptions also
  // follow.
  doc.GetTallyDoc()->ClearState(0);
  doc.Recalculate(kChangeData);
  doc.SetModifiedFlag(true);
}

}  // namespace

void RunInputCommand(COrvantaDoc& doc, unsigned command, InputDialogs& dialogs) {
  // The handlers dereference GetTallyDoc() without a test and rely on this line. Code that calls a
  // handler directly must make sure first that a statistics document exists.
  if (doc.GetTallyDoc() == nullptr || !doc.CommandEnabled(command)) return;
  switch (command) {
    case kCmdInputGenerate: InputGenerate(doc, dialogs); break;
    case kCmdInputRepopulate: InputRepopulate(doc, dialogs); break;
    case kCmdInputFilter: InputFilter(doc, dialogs); break;
    case kCmdInputOperate: InputOperate(doc, dialogs); break;
    case kCmdInputTransform: InputTransform(doc, dialogs); break;
    case kCmdInputOptions: InputOptions(doc, dialogs); break;
    default: break;
  }
}

void InputGenerate(COrvantaDoc& doc, InputDialogs& dialogs) {
  tallyDoc& stats = *doc.GetTallyDoc();
  // The question comes up only when there are values already. The generated ones are added to
  // them, not put in their place.
  if (stats.Size() > 0) {
    const std::string warning = ProgramString(IDS_GENERATE_WARNING);
    if (ShowMessageBox(warning.c_str(), "GENERATE WARNING", MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return;
  }
  GenerateChoice choice;
  if (!dialogs.Generate(choice)) return;
  const int index = DistributionIndex(choice.name.c_str());
  OwnedDistribution distribution(CreateDistribution(index));
  // The range of points is tested here as well as in ExchangeGenerate, because it sizes the buffer
  // below: a count of -1 cast to size_t would ask for an enormous vector.
  if (!distribution || choice.points < 1 || choice.points > GenerateChoice::kMostPoints) return;

  std::vector<double> values(static_cast<std::size_t>(choice.points));
  int stream = choice.stream;
  OwnedRannum generator = CreateChosenGenerator(choice.generator, stream);
  SetParameters(*distribution, index, choice.real, choice.integer);
  if (!generator) return;
  // The variates go into the buffer first and reach the document only when the whole run
  // succeeded, so a failed run leaves the data as they were.
  if (distribution->Variates(values.data(), choice.points, generator.get(), stream) == 1) {
    for (double x : values) stats.Add(x);
    DataChanged(doc);
  } else {
    MathError(IDS_GENERATE_FAILED);
  }
}

void InputRepopulate(COrvantaDoc& doc, InputDialogs& dialogs) {
  tallyDoc& stats = *doc.GetTallyDoc();
  RepopulateChoice choice;
  choice.precision = 6;
  choice.stream = 0;
  // trunc cuts toward zero, so data from 2.7 to 9.4 give 2 and 9. Init makes these both the
  // proposed bounds and the limits that ExchangeRepopulate tests later.
  choice.Init(static_cast<int>(std::trunc(stats.InputMinimum())), static_cast<int>(std::trunc(stats.InputMaximum())));
  if (!dialogs.Repopulate(choice)) return;
  if (stats.Repopulate(choice.precision, choice.stream, choice.lowerKnown, choice.lower, choice.upperKnown,
                       choice.upper) == 1) {
    DataChanged(doc);
  } else {
    MathError(IDS_REPOPULATE_FAILED);
  }
}

void InputFilter(COrvantaDoc& doc, InputDialogs& dialogs) {
  tallyDoc& stats = *doc.GetTallyDoc();
  FilterChoice choice;
  BArray marks(stats.Size());
  // Rounding outward makes the proposed limits enclose all the data: 2.3 to 7.6 become 2 and 8.
  choice.minimum = std::floor(stats.InputMinimum());
  choice.maximum = std::ceil(stats.InputMaximum());
  choice.spread = 3.0;
  if (!dialogs.Filter(choice)) return;
  const bool identify = choice.handling == 1;
  if (stats.Filter(choice.type, choice.minimum, choice.maximum, choice.spread, identify, &marks) != 1) {
    MathError(IDS_FILTER_FAILED);
    return;
  }
  if (!identify) {
    DataChanged(doc);
    return;
  }
  // The marked rows are selected in the data table; the data stay as they are.
  doc.OpenOrRaise(WindowKind::kDataTable);
  // The lookup has to follow OpenOrRaise, since a table model registers itself with the document
  // in its constructor. Without a table the marks are simply dropped.
  auto* table = dynamic_cast<DataTableModel*>(doc.GetWindow(WindowKind::kDataTable));
  if (table == nullptr) return;
  // An earlier selection is removed first, so that afterwards exactly the marked rows are
  // selected.
  table->ClearSelection();
  for (int i = 0; i < stats.Size(); ++i) {
    if (marks.Test(i)) table->SelectRow(i, true);
  }
}

void InputOperate(COrvantaDoc& doc, InputDialogs& dialogs) {
  OperateChoice choice;
  if (!dialogs.Operate(choice)) return;
  // 0 is neither success nor kOperateCancelled, so a step that never set the result is reported as
  // a failure.
  int result = 0;
  doc.RunLongStep(IDS_SORTING_CAPTION, [&] { result = doc.GetTallyDoc()->Operate(choice.operation, choice.value); });
  if (result == 1) {
    DataChanged(doc);
  } else if (result != kOperateCancelled) {
    MathError(IDS_OPERATE_FAILED);
  }
}

void InputTransform(COrvantaDoc& doc, InputDialogs& dialogs) {
  TransformChoice choice;
  if (!dialogs.Transform(choice)) return;
  tallyDoc& stats = *doc.GetTallyDoc();
  if (stats.Transform(choice.function, choice.value) == 1) {
    // The steps of DataChanged are spelled out because the views must get kHintBusy between the
    // clearing and the recalculation.
    stats.ClearState(0);
    doc.UpdateAllViews(kHintBusy);
    doc.Recalculate(kChangeData);
    doc.SetModifiedFlag(true);
  } else {
    MathError(IDS_TRANSFORM_FAILED);
  }
}

int IntervalsOfRule(tallyDoc* statistics, int rule) {
  return statistics != nullptr ? statistics->ProvideIntervals(rule) : 1;
}

bool DiscreteOffered(tallyDoc* statistics) {
  return statistics != nullptr && statistics->IntegerData() && !statistics->ForceDiscreteOff();
}

void InputOptions(COrvantaDoc& doc, InputDialogs& dialogs) {
  tallyDoc& stats = *doc.GetTallyDoc();
  if (!stats.IsState(kStateBaseStatistics)) stats.Calculate(kCalcBaseStatistics);
  // When the base statistics still aren't there after Calculate, the command ends without showing
  // the dialog.
  if (!stats.IsState(kStateBaseStatistics)) return;
  OptionsChoice choice;
  choice.rule = stats.IntervalBox();
  choice.type = stats.DistributionType();
  choice.defaultPrecision = stats.PrecisionBox() != 0;
  choice.precision = stats.Precision();
  // The present count is taken before the dialog, to be compared with the accepted one.
  // choice.intervals is not filled in here and starts at 1, so the dialog has to set it even if
  // the user changes nothing.
  const int remembered = stats.ProvideIntervals(stats.IntervalBox());
  if (!dialogs.Options(choice, &stats)) return;

  // Rule and count are compared separately: a manual rule stays 4 while its count goes from 10 to
  // 12, and that must still count as a change. This block and the two below are independent, so
  // one OK can run all three.
  if (stats.IntervalBox() != choice.rule || remembered != choice.intervals) {
    stats.ClearState(kStateIntervals);
    stats.IntervalBox(choice.rule);
    stats.Intervals(choice.intervals);
    doc.Recalculate(kChangeIntervals);
    doc.SetModifiedFlag(true);
    doc.UpdateAllViews(kChangeIntervals);
  }
  // A new precision marks the project as modified and tells the views, but nothing is
  // recalculated.
  if (stats.Precision() != choice.precision) {
    stats.PrecisionBox(choice.defaultPrecision ? 1 : 0);
    stats.Precision(choice.precision);
    doc.SetModifiedFlag(true);
    doc.UpdateAllViews(kChangePrecision);
  }
  if (stats.DistributionType() != choice.type) {
    // A new type clears the state as a data change does, where new intervals clear just
    // kStateIntervals.
    stats.ClearState(0);
    stats.DistributionType(choice.type, false);
    doc.Recalculate(kChangeDistributionType);
    doc.SetModifiedFlag(true);
    doc.UpdateAllViews(kChangeDistributionType);
  }
}

// ---------------------------------------------------------------------------
// The dialogs' exchanges

bool ExchangeGenerate(const GenerateFields& fields, GenerateChoice& choice, FieldExchange& exchange) {
  exchange.Text(kFieldDistribution, fields.name, choice.name, 31);
  exchange.Integer(kFieldStream, fields.stream, choice.stream, 0, 999);
  // The generator is copied whatever the checks find, so a caller must not use the choice after an
  // answer of false.
  choice.generator = fields.generator;
  exchange.Integer(kFieldPoints, fields.points, choice.points, 1, GenerateChoice::kMostPoints);
  for (int k = 0; k < 4; ++k) {
    ExchangeParameter(exchange, kFieldParameter1 + 2 * k, fields.types[k], fields.parameters[k], choice.real[k],
                      choice.integer[k]);
  }
  return !exchange.Failed();
}

bool ExchangeRepopulate(const RepopulateFields& fields, RepopulateChoice& choice, FieldExchange& exchange) {
  exchange.Integer(kFieldLowerBound, fields.lower, choice.lower);
  exchange.Integer(kFieldUpperBound, fields.upper, choice.upper);
  exchange.Integer(kFieldPrecision, fields.precision, choice.precision, 1, 15);
  exchange.Integer(kFieldRepopulateStream, fields.stream, choice.stream, 0, 99);
  choice.lowerKnown = fields.lowerKnown;
  choice.upperKnown = fields.upperKnown;
  // Tested whether or not the boxes are ticked.
  exchange.Range(kFieldLowerBound, choice.lower, -2147483647, choice.largestLower);
  exchange.Range(kFieldUpperBound, choice.upper, choice.smallestUpper, 2147483647);
  return !exchange.Failed();
}

bool ExchangeFilter(const FilterFields& fields, FilterChoice& choice, FieldExchange& exchange) {
  // This is the largest finite double, so the range lets every finite number through. All three
  // fields are read whatever filter type is chosen.
  constexpr double kLargest = 1.7976931348623157e308;
  choice.handling = fields.handling;
  choice.type = fields.type;
  exchange.Real(kFieldMaximum, fields.maximum, choice.maximum, -kLargest, kLargest);
  exchange.Real(kFieldMinimum, fields.minimum, choice.minimum, -kLargest, kLargest);
  exchange.Real(kFieldSpread, fields.spread, choice.spread, -kLargest, kLargest);
  return !exchange.Failed();
}

bool ExchangeOperate(const std::string& value, int operation, OperateChoice& choice, FieldExchange& exchange) {
  exchange.Real(kFieldOperateValue, value, choice.value);
  choice.operation = operation;
  return !exchange.Failed();
}

bool ExchangeTransform(int function, const std::string& value, TransformChoice& choice, FieldExchange& exchange) {
  choice.function = function;
  exchange.Real(kFieldTransformValue, value, choice.value, -308.0, 308.0);
  return !exchange.Failed();
}

bool ExchangeOptions(const OptionsFields& fields, OptionsChoice& choice, FieldExchange& exchange) {
  exchange.Integer(kFieldIntervals, fields.intervals, choice.intervals, 1, 3000);
  choice.defaultPrecision = fields.defaultPrecision;
  // The digits are read and checked even when the default precision is ticked.
  exchange.Integer(kFieldDigits, fields.precision, choice.precision, 1, 15);
  choice.rule = fields.rule;
  choice.type = fields.type;
  return !exchange.Failed();
}
