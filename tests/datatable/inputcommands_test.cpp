// The Input commands with scripted dialogs: what they hand the statistics
// document, their messages, the recalculation and the modified flag; and
// the dialogs' exchanges on OK.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/datatable/inputcommands.h"
#include "app/datatable/tablemodel.h"
#include "app/document/orvantadoc.h"
#include "app/kit/fieldexchange.h"
#include "app/kit/profile.h"
#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "platform/msgbox.h"
#include "random/rannum.h"
#include "statistics/tallydoc.h"

namespace {

// Each fixture hands the address of this profile to its document, so it has to outlive them all;
// file scope gives it that lifetime.
const Profile g_noStore(nullptr, false);

// Dialogs that answer with the given edits of the preset choice (null: Cancel).
struct ScriptedDialogs : InputDialogs {
  std::function<void(GenerateChoice&)> generate;
  std::function<void(RepopulateChoice&)> repopulate;
  std::function<void(FilterChoice&)> filter;
  std::function<void(OperateChoice&)> operate;
  std::function<void(TransformChoice&)> transform;
  std::function<void(OptionsChoice&, tallyDoc*)> options;
  // Counts the dialogs opened, cancelled ones included, so a test can prove that a command stopped
  // before it asked anything.
  int shown = 0;

  // The call is counted before the script is looked at. An empty function returns false and leaves
  // the choice as the command preset it; otherwise the script edits the choice in place and the
  // answer counts as OK. A script cannot edit and then cancel.
  template <class F, class... C>
  bool Answer(F& f, C&... c) {
    ++shown;
    if (!f) return false;
    f(c...);
    return true;
  }
  bool Generate(GenerateChoice& c) override { return Answer(generate, c); }
  bool Repopulate(RepopulateChoice& c) override { return Answer(repopulate, c); }
  bool Filter(FilterChoice& c) override { return Answer(filter, c); }
  bool Operate(OperateChoice& c) override { return Answer(operate, c); }
  bool Transform(TransformChoice& c) override { return Answer(transform, c); }
  // Follows the same steps as Answer, but also hands the script the statistics document, which it
  // needs to work out the interval count that goes with a rule.
  bool Options(OptionsChoice& c, tallyDoc* t) override {
    ++shown;
    if (!options) return false;
    options(c, t);
    return true;
  }
};

// A window that records the hints it is sent.
class HintRecorder : public ProjectView {
 public:
  // The recorder is registered for exactly its own lifetime, so the document must outlive it. In
  // the tests it is a local of the test body while the document belongs to the fixture, which is
  // destroyed later.
  explicit HintRecorder(COrvantaDoc& doc) : m_doc(doc) { doc.AddView(this); }
  ~HintRecorder() override { m_doc.RemoveView(this); }
  WindowKind Kind() const override { return WindowKind::kOther; }
  // Queries are left out, so the list holds just the notices of change, in the order sent, and can
  // be compared whole with an expected sequence.
  void OnHint(COrvantaDoc&, unsigned hint, NeedFlags&) override {
    if (!IsQueryHint(hint)) hints.push_back(hint);
  }
  std::vector<unsigned> hints;

 protected:
  void PostClose() override {}

 private:
  COrvantaDoc& m_doc;
};

// The hook function receives nothing but the box's own arguments, so the button it presses is kept
// here. The value survives from one test to the next: set it before installing the hook.
int g_answer = IDOK;
int Answer(const char*, const char*, unsigned) { return g_answer; }

class CommandTest : public ::testing::Test {
 protected:
  // Drops boxes left by earlier tests, so that the counts checked later belong to the test itself.
  void SetUp() override { TakeRecordedMessageBoxes(); }
  // Appends to whatever the document already holds; a test that loads twice must call Clear in
  // between. The modified flag and the recorded boxes are reset last, so that whatever a test
  // finds there afterwards comes from the command it runs.
  void Load(const std::vector<double>& values) {
    for (double x : values) stats().Add(x);
    stats().ClearState(0);
    doc.Recalculate(kChangeData);
    doc.SetModifiedFlag(false);
    TakeRecordedMessageBoxes();
  }
  // Consecutive whole numbers: LoadCount(20) gives 1 to 20, with the value i + 1 in row i.
  void LoadCount(int count, double first = 1.0) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(first + i);
    Load(values);
  }
  std::vector<double> Data() {
    std::vector<double> values;
    for (int i = 0; i < stats().Size(); ++i) values.push_back(stats().InputData(i));
    return values;
  }
  tallyDoc& stats() { return *doc.GetTallyDoc(); }

  COrvantaDoc doc{&g_noStore};
  ScriptedDialogs dialogs;
};

// The values that `kind`'s generator draws on `stream` for the Normal(10, 2).
std::vector<double> Draws(int kind, int stream, int count) {
  // The expected values are drawn directly from the library, bypassing the command. The
  // distribution is looked up by name, so its place in the catalogue may change.
  const int index = DistributionIndex("Normal");
  Distribution* d = CreateDistribution(index);
  d->P1(10.0);
  d->P2(2.0);
  // A new generator for each call starts the stream afresh, so equal arguments give equal values
  // and the result can be compared with what the command drew.
  rannum* generator = CreateRannum(kind);
  std::vector<double> values(static_cast<std::size_t>(count));
  // A return of 1 means success. EXPECT is used because ASSERT cannot appear in a function that
  // returns a value; it also lets the two Destroy calls below run after a failure.
  EXPECT_EQ(d->Variates(values.data(), count, generator, stream), 1);
  DestroyRannum(generator);
  DestroyDistribution(d);
  return values;
}

// With choice 0 the stream 357 is folded to 57 and drawn from kind 0; with choice 1 it is used
// unchanged with kind 7.
TEST_F(CommandTest, GenerateFoldsTheStreamOfTheDefaultGenerator) {
  for (int generator : {0, 1}) {
    // Without this the second pass would start with the 25 values of the first, bringing up the
    // question about existing data and making Data() too long.
    stats().Clear();
    dialogs.generate = [&](GenerateChoice& c) {
      c.name = "Normal";
      c.real[0] = 10.0;
      c.real[1] = 2.0;
      c.stream = 357;
      c.generator = generator;
      c.points = 25;
    };
    RunInputCommand(doc, kCmdInputGenerate, dialogs);
    EXPECT_EQ(Data(), generator == 0 ? Draws(0, 57, 25) : Draws(7, 357, 25)) << generator;
    EXPECT_TRUE(doc.IsModified());
  }
  // Guards the comparison above: if both series were equal, it could not tell which generator and
  // stream had been used.
  EXPECT_NE(Draws(0, 57, 5), Draws(7, 357, 5));
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(CommandTest, GenerateWarnsBeforeAddingToData) {
  LoadCount(20);
  const std::vector<double> before = Data();
  MessageBoxHook previous = SetMessageBoxHook(Answer);
  g_answer = IDCANCEL;
  dialogs.generate = [](GenerateChoice& c) {
    c.name = "Normal";
    c.real[0] = 10.0;
    c.real[1] = 2.0;
    c.points = 50;
  };
  RunInputCommand(doc, kCmdInputGenerate, dialogs);
  // Cancel at the warning ends the command before the dialog appears, so the question comes first
  // and the data stay as they were.
  EXPECT_EQ(dialogs.shown, 0);
  EXPECT_EQ(Data(), before);
  g_answer = IDOK;
  RunInputCommand(doc, kCmdInputGenerate, dialogs);
  // Restored before the ASSERT below, which leaves the test on failure and would otherwise leave
  // the hook installed for later tests.
  SetMessageBoxHook(previous);
  // The new points are appended: 20 loaded plus 50 drawn make 70, and the first 20 keep their
  // values and order.
  ASSERT_EQ(stats().Size(), 70);
  const std::vector<double> after = Data();
  EXPECT_EQ(std::vector<double>(after.begin(), after.begin() + 20), before);
}

TEST_F(CommandTest, GenerateReportsFailedVariates) {
  // A Normal with a negative spread draws nothing.
  dialogs.generate = [](GenerateChoice& c) {
    c.name = "Normal";
    c.real[0] = 0.0;
    c.real[1] = -1.0;
  };
  RunInputCommand(doc, kCmdInputGenerate, dialogs);
  EXPECT_EQ(stats().Size(), 0);
  const auto boxes = TakeRecordedMessageBoxes();
  // Stops here if the count is wrong, since the lines below index the first box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Math error, random variates not generated");
  EXPECT_EQ(boxes[0].caption, "MATH ERROR");
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(CommandTest, RepopulateEnablingAtItsEdges) {
  struct Case {
    std::vector<double> values;
    bool enabled;
  };
  // Meets each condition exactly at its limit: ten values, all whole, with the extremes at -3000
  // and 3000. Each refused case below differs from it in one respect, so a failure points at one
  // condition.
  std::vector<double> whole = {-3000, 3000, 0, 1, 2, 3, 4, 5, 6, 7};
  auto with = [&](std::size_t i, double x) {
    std::vector<double> v = whole;
    v[i] = x;
    return v;
  };
  const Case cases[] = {
      {whole, true},
      {with(0, -3001), false},
      {with(1, 3001), false},
      {with(2, 2.5), false},
      {std::vector<double>(whole.begin(), whole.begin() + 9), false},
  };
  for (const Case& c : cases) {
    stats().Clear();
    Load(c.values);
    EXPECT_EQ(doc.CommandEnabled(kCmdInputRepopulate), c.enabled) << c.values[0] << " " << c.values[1];
  }
}

TEST_F(CommandTest, RepopulateSpreadsWholeNumbersInsideTheirIntervals) {
  Load({1, 2, 2, 3, 3, 3, 4, 4, 5, 6, 7, 8});
  const std::vector<double> before = Data();
  RepopulateChoice seen;
  // Copies out the preset values and accepts them unchanged, so the checks below see what the
  // command derived from the data, here the minimum 1 and the maximum 8.
  dialogs.repopulate = [&](RepopulateChoice& c) { seen = c; };
  RunInputCommand(doc, kCmdInputRepopulate, dialogs);
  EXPECT_EQ(seen.lower, 1);
  EXPECT_EQ(seen.largestLower, 1);
  EXPECT_EQ(seen.upper, 8);
  EXPECT_EQ(seen.precision, 6);
  ASSERT_EQ(stats().Size(), 12);
  int moved = 0;
  for (double x : Data()) {
    // A whole number may move by half a unit either way: 1 stays within 0.5 to 1.5 and 8 within
    // 7.5 to 8.5, which gives the outer limits checked here.
    EXPECT_GE(x, 0.5);
    EXPECT_LE(x, 8.5);
    if (x != std::floor(x)) ++moved;
  }
  // The range checks would also pass on untouched data; at least one value must have become a
  // fraction.
  EXPECT_GT(moved, 0);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(CommandTest, FilterIdentifySelectsRowsAndChangesNothing) {
  LoadCount(20);
  DataTableModel table(doc);
  dialogs.filter = [](FilterChoice& c) {
    EXPECT_EQ(c.minimum, 1.0);
    EXPECT_EQ(c.maximum, 20.0);
    EXPECT_EQ(c.spread, 3.0);
    // Of the values 1 to 20, those above 17 are 18, 19 and 20. They sit in the zero-based rows 17,
    // 18 and 19, and handling 1 selects them instead of removing them.
    c.type = 1;  // above the maximum
    c.maximum = 17.0;
    c.handling = 1;
  };
  RunInputCommand(doc, kCmdInputFilter, dialogs);
  EXPECT_EQ(stats().Size(), 20);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(table.SelectedCount(), 3);
  for (int row : {17, 18, 19}) EXPECT_TRUE(table.Selected(row)) << row;
  EXPECT_EQ(table.AnchorRow(), 19);

  // "Delete" removes them and recalculates.
  dialogs.filter = [](FilterChoice& c) {
    c.type = 1;
    c.maximum = 17.0;
  };
  RunInputCommand(doc, kCmdInputFilter, dialogs);
  EXPECT_EQ(stats().Size(), 17);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(table.PointsText(), "17");
}

TEST_F(CommandTest, OperateAndTransformFailuresLeaveTheProjectAlone) {
  // The leading 0 matters: its logarithm does not exist, so the transformation below fails on the
  // first value, while the division fails through its zero divisor.
  Load({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  HintRecorder recorder(doc);
  dialogs.operate = [](OperateChoice& c) {
    c.operation = 3;  // divide
    c.value = 0.0;
  };
  RunInputCommand(doc, kCmdInputOperate, dialogs);
  dialogs.transform = [](TransformChoice& c) { c.function = 0; };  // ln
  RunInputCommand(doc, kCmdInputTransform, dialogs);
  EXPECT_EQ(Data(), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(recorder.hints.empty());
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Math error, operation not performed");
  EXPECT_EQ(boxes[1].text, "Math error, transformation not performed");
  for (const auto& box : boxes) EXPECT_EQ(box.caption, "MATH ERROR");

  // Success: Transform tells the windows before it recalculates, Operate does not.
  dialogs.operate = [](OperateChoice& c) {
    c.operation = 0;
    c.value = 1.0;
  };
  RunInputCommand(doc, kCmdInputOperate, dialogs);
  EXPECT_EQ(stats().InputData(0), 1.0);
  EXPECT_EQ(recorder.hints, (std::vector<unsigned>{kHintComplete, kChangeData}));
  EXPECT_TRUE(doc.IsModified());
  recorder.hints.clear();
  doc.SetModifiedFlag(false);  // so that Transform's own marking shows
  // The script is still the logarithm set above. It now succeeds, and ln 1 = 0 is the value
  // checked in the first row.
  RunInputCommand(doc, kCmdInputTransform, dialogs);
  EXPECT_EQ(stats().InputData(0), 0.0);
  EXPECT_EQ(recorder.hints, (std::vector<unsigned>{kHintBusy, kHintComplete, kChangeData}));
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(CommandTest, OptionsApplyEachChangedSetting) {
  // Data where the automatic rule and Sturges give the same count.
  int n = 10;
  for (; n < 400; ++n) {
    stats().Clear();
    LoadCount(n);
    if (stats().ProvideIntervals(0) == stats().ProvideIntervals(1)) break;
  }
  // Reaching 400 means that no such size was found, and the rest of the test would prove nothing.
  ASSERT_LT(n, 400);
  stats().IntervalBox(0);
  HintRecorder recorder(doc);

  // OK without a change: nothing.
  dialogs.options = [](OptionsChoice& c, tallyDoc* t) { c.intervals = IntervalsOfRule(t, c.rule); };
  RunInputCommand(doc, kCmdInputOptions, dialogs);
  EXPECT_TRUE(recorder.hints.empty());
  EXPECT_FALSE(doc.IsModified());

  // Sturges with the same count still applies.
  dialogs.options = [](OptionsChoice& c, tallyDoc* t) {
    c.rule = 1;
    c.intervals = IntervalsOfRule(t, 1);
  };
  RunInputCommand(doc, kCmdInputOptions, dialogs);
  EXPECT_EQ(stats().IntervalBox(), 1);
  EXPECT_EQ(recorder.hints, (std::vector<unsigned>{kHintComplete, kChangeIntervals, kChangeIntervals}));
  EXPECT_TRUE(doc.IsModified());

  // The precision: a hint, no recalculation.
  recorder.hints.clear();
  // Rule and count are kept in step so that the precision is the one setting that differs; any
  // interval hint would show up in the list below.
  dialogs.options = [](OptionsChoice& c, tallyDoc* t) {
    c.intervals = IntervalsOfRule(t, c.rule);
    c.defaultPrecision = false;
    c.precision = 8;
  };
  RunInputCommand(doc, kCmdInputOptions, dialogs);
  EXPECT_EQ(stats().Precision(), 8);
  EXPECT_EQ(stats().PrecisionBox(), 0);
  EXPECT_EQ(recorder.hints, std::vector<unsigned>{kChangePrecision});

  // Whole-number data offer "Discrete"; a fraction does not.
  EXPECT_TRUE(DiscreteOffered(&stats()));
  // The data so far are whole numbers from LoadCount, so this one fraction is enough to withdraw
  // the offer.
  stats().Add(0.5);
  stats().ClearState(0);
  doc.Recalculate(kChangeData);
  EXPECT_FALSE(DiscreteOffered(&stats()));
  // Both helpers accept a null document: nothing is offered, and the interval count falls back to
  // 1.
  EXPECT_FALSE(DiscreteOffered(nullptr));
  EXPECT_EQ(IntervalsOfRule(nullptr, 0), 1);
}

TEST(InputExchange, TheDialogsRefuseWhatTheyMust) {
  const int binomial = DistributionIndex("Binomial");
  GenerateFields generate;
  generate.name = "Binomial";
  generate.stream = "0";
  generate.points = "100";
  // The catalogue numbers parameters from 1, the field arrays from 0.
  for (int k = 0; k < 4; ++k) generate.types[k] = DistributionParameterType(binomial, k + 1);
  // The refusal of "2.5" below rests on this type, so it is checked first.
  ASSERT_EQ(generate.types[0], kParameterPositiveInteger);
  generate.parameters[0] = "2.5";
  generate.parameters[1] = "0.5";
  GenerateChoice choice;
  // An exchange keeps the failed field and its prompt, so each attempt gets a new one and cannot
  // show an earlier refusal.
  FieldExchange refused;
  EXPECT_FALSE(ExchangeGenerate(generate, choice, refused));
  EXPECT_EQ(refused.FailedField(), kFieldParameter1);
  EXPECT_EQ(refused.Prompt(), "Please enter an integer.");
  generate.parameters[0] = "12";
  FieldExchange accepted;
  EXPECT_TRUE(ExchangeGenerate(generate, choice, accepted));
  // The parameter's type picks the array and its position picks the slot: the integer 12 goes to
  // integer[0], the probability 0.5 to real[1].
  EXPECT_EQ(choice.integer[0], 12);
  EXPECT_EQ(choice.real[1], 0.5);

  // Points from 1 to 10^7; the stream to 999.
  for (const char* points : {"0", "10000001"}) {
    generate.points = points;
    FieldExchange exchange;
    EXPECT_FALSE(ExchangeGenerate(generate, choice, exchange));
    EXPECT_EQ(exchange.Prompt(), "Please enter an integer between 1 and 10000000.");
    EXPECT_EQ(exchange.FailedField(), kFieldPoints);
  }

  // Repopulate: an upper bound below the data maximum.
  RepopulateChoice repopulate;
  // Init takes the data's minimum and maximum. The maximum 8 becomes the lowest upper bound
  // allowed, so the typed 7 is refused and the prompt starts at 8.
  repopulate.Init(1, 8);
  RepopulateFields fields{"1", "7", "6", "0", false, true};
  FieldExchange bounds;
  EXPECT_FALSE(ExchangeRepopulate(fields, repopulate, bounds));
  EXPECT_EQ(bounds.FailedField(), kFieldUpperBound);
  EXPECT_EQ(bounds.Prompt(), "Please enter an integer between 8 and 2147483647.");

  TransformChoice transform;
  FieldExchange power;
  // 309 is one past the limit, as is 3001 for the interval count below.
  EXPECT_FALSE(ExchangeTransform(7, "309", transform, power));
  EXPECT_EQ(power.Prompt(), "Please enter a number between -308 and 308.");

  OptionsChoice options;
  FieldExchange intervals;
  EXPECT_FALSE(ExchangeOptions({"3001", "6", true, 4, 0}, options, intervals));
  EXPECT_EQ(intervals.Prompt(), "Please enter an integer between 1 and 3000.");
}

// Every typed field of the six dialogs lands in its own value of the
// choice: each field gets a value no other field has, so that two fields
// read into each other's places, or one read twice, show.
TEST(InputExchange, EachTypedFieldReachesItsOwnValue) {
  // Everything is compared as double so that integers, flags and reals fit in one list. The
  // fractions used have exact binary forms, which makes plain equality valid.
  struct Check {
    const char* what;
    double got;
    double want;
  };
  // The exchange is passed in by the loop at the end, which can then report its prompt if a field
  // was refused.
  struct Case {
    const char* dialog;
    std::function<std::vector<Check>(FieldExchange&)> run;
  };
  const Case cases[] = {
      {"Generate",
       [](FieldExchange& exchange) {
         GenerateFields f;
         f.name = "Normal";
         f.stream = "17";
         f.points = "250";
         f.generator = 1;
         // Mixes the types so that both arrays are exercised: the first three parameters must
         // arrive in real[0] to real[2] and the fourth in integer[3], not integer[0].
         const int types[4] = {kParameterReal, kParameterPositiveReal, kParameterProbability, kParameterInteger};
         const char* texts[4] = {"-3.5", "7.25", "0.125", "9"};
         for (int k = 0; k < 4; ++k) {
           f.types[k] = types[k];
           f.parameters[k] = texts[k];
         }
         GenerateChoice c;
         EXPECT_TRUE(ExchangeGenerate(f, c, exchange));
         EXPECT_EQ(c.name, "Normal");
         return std::vector<Check>{{"stream", double(c.stream), 17},        {"points", double(c.points), 250},
                                   {"generator", double(c.generator), 1},   {"parameter 1", c.real[0], -3.5},
                                   {"parameter 2", c.real[1], 7.25},        {"parameter 3", c.real[2], 0.125},
                                   {"parameter 4", double(c.integer[3]), 9}};
       }},
      {"Repopulate",
       [](FieldExchange& exchange) {
         RepopulateChoice c;
         c.Init(5, 40);
         // The bounds must enclose the data range 5 to 40, and 2 and 61 do. The two flags differ
         // so that swapping them would show.
         const RepopulateFields f{"2", "61", "9", "33", true, false};
         EXPECT_TRUE(ExchangeRepopulate(f, c, exchange));
         return std::vector<Check>{{"lower", double(c.lower), 2},
                                   {"upper", double(c.upper), 61},
                                   {"precision", double(c.precision), 9},
                                   {"stream", double(c.stream), 33},
                                   {"lower known", double(c.lowerKnown), 1},
                                   {"upper known", double(c.upperKnown), 0}};
       }},
      {"Filter",
       [](FieldExchange& exchange) {
         FilterFields f;
         f.maximum = "80.5";
         f.minimum = "-12.25";
         f.spread = "2.75";
         f.handling = 1;
         f.type = 4;
         FilterChoice c;
         EXPECT_TRUE(ExchangeFilter(f, c, exchange));
         return std::vector<Check>{{"maximum", c.maximum, 80.5},
                                   {"minimum", c.minimum, -12.25},
                                   {"spread", c.spread, 2.75},
                                   {"handling", double(c.handling), 1},
                                   {"type", double(c.type), 4}};
       }},
      {"Operate",
       [](FieldExchange& exchange) {
         OperateChoice c;
         EXPECT_TRUE(ExchangeOperate("6.5", 3, c, exchange));
         return std::vector<Check>{{"value", c.value, 6.5}, {"operation", double(c.operation), 3}};
       }},
      {"Transform",
       [](FieldExchange& exchange) {
         TransformChoice c;
         EXPECT_TRUE(ExchangeTransform(7, "-2.5", c, exchange));
         return std::vector<Check>{{"function", double(c.function), 7}, {"power", c.value, -2.5}};
       }},
      {"Options",
       [](FieldExchange& exchange) {
         OptionsChoice c;
         // With rule 4 the typed count 42 is taken as it stands.
         EXPECT_TRUE(ExchangeOptions({"42", "11", false, 4, 2}, c, exchange));
         return std::vector<Check>{{"intervals", double(c.intervals), 42},
                                   {"precision", double(c.precision), 11},
                                   {"default precision", double(c.defaultPrecision), 0},
                                   {"rule", double(c.rule), 4},
                                   {"type", double(c.type), 2}};
       }},
  };
  for (const Case& c : cases) {
    FieldExchange exchange;
    for (const Check& check : c.run(exchange)) EXPECT_EQ(check.got, check.want) << c.dialog << ": " << check.what;
    // Checked after the values, so that a refused field also shows the prompt that explains the
    // mismatch.
    EXPECT_FALSE(exchange.Failed()) << c.dialog << ": " << exchange.Prompt();
  }
}

}  // namespace
