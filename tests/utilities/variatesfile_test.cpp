// Generate Variates File: the dialog's exchange, the file's lines, blocks
// that continue one stream, the streams of the two generators, a Gamma file
// against its law, and failures that leave the old file as it was.
#include <gtest/gtest.h>

#include <boost/math/distributions/gamma.hpp>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "app/kit/fieldexchange.h"
#include "app/kit/parameterfields.h"
#include "app/utilities/variatesfile.h"
#include "distributions/catalogue.h"
#include "platform/msgbox.h"
#include "platform/replacefile.h"
#include "tests/support/failing_file.h"
#include "tests/support/ks.h"
#include "tests/support/odd_files.h"
#include "tests/support/tables.h"

namespace {

namespace fs = std::filesystem;

// The dialog answered by the test's fields, the save dialog by `path`.
class TestHost : public VariatesHost {
 public:
  // A new FieldExchange is made for each call, so a refusal in one run cannot carry over when a
  // test uses the same host again.
  bool AskChoice(VariatesChoice& choice) override {
    FieldExchange exchange;
    return ExchangeVariates(fields, choice, exchange);
  }
  // Counting the calls tells a run that ended before the save dialog from one cancelled in it. An
  // empty `path` plays the user's Cancel.
  std::optional<std::string> AskPath() override {
    ++asked;
    return path;
  }
  std::unique_ptr<ReplacingFile> CreateFile(const std::string& p) override {
    // Zero is a real limit, the one that fails within the first line, so only a negative value can
    // mean "no failure wanted" and select the real file of the base class.
    if (failAfter < 0) return VariatesHost::CreateFile(p);
    return std::make_unique<FailingFile>(p.c_str(), static_cast<std::size_t>(failAfter));
  }

  VariatesFields fields;
  std::optional<std::string> path;
  long long failAfter = -1;
  int asked = 0;
};

// Gives each test a new folder of its own. FilesInFolder can then count everything a run left
// behind, a forgotten temporary file included.
class VariatesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's, so the pattern has to be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/orv-variates-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // Drops boxes recorded earlier, so the counts a test checks are those of its own runs.
    TakeRecordedMessageBoxes();
  }
  void TearDown() override { fs::remove_all(folder); }

  // A host for `name` with its sample parameters, `points` and the stream
  // and generator given, writing to `file` in the test's folder.
  TestHost Host(const char* name, const char* points, const char* stream, int generator, const char* file) {
    TestHost host;
    host.fields.name = name;
    host.fields.points = points;
    host.fields.stream = stream;
    host.fields.generator = generator;
    const int index = DistributionIndex(name);
    // The catalogue counts parameters from 1 and the dialog's fields from 0, hence k + 1. All four
    // slots are filled, and a test overwrites the ones it cares about afterwards.
    for (int k = 0; k < 4; ++k) {
      host.fields.types[k] = DistributionParameterType(index, k + 1);
      host.fields.parameters[k] = ParameterFieldText(index, k + 1);
    }
    host.path = folder + "/" + file;
    return host;
  }

  static std::string Read(const std::string& path) {
    // Binary mode hands over CR LF unchanged, also where text mode would translate it.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Splits behind each line feed and keeps the line's ending, so tests can check it. Text after
  // the last line feed counts as a line too: "a\r\nb" gives "a\r\n" and "b", and an empty text
  // gives no lines.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      if (end == std::string::npos) {
        lines.push_back(text.substr(at));
        break;
      }
      lines.push_back(text.substr(at, end + 1 - at));
      at = end + 1;
    }
    return lines;
  }
  // The values of a file's lines.
  static std::vector<double> Values(const std::string& text) {
    std::vector<double> values;
    for (const std::string& line : Lines(text)) {
      double v = 0;
      // The four characters cut off are the comma, the blank, CR and LF, so "0.5, \r\n" is scanned
      // as "0.5". A line that does not scan fails the test but still adds an entry, which keeps
      // the count equal to the number of lines.
      EXPECT_TRUE(ScanNumber(line.substr(0, line.size() - 4), &v)) << line;
      values.push_back(v);
    }
    return values;
  }
  // Counts the direct entries only: a subfolder is one entry, whatever it holds.
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  std::string folder;
};

// The cases cover both forms of the number. A whole value keeps its point, the exponent has three
// digits, and 12345678901 is rounded to ten digits, 1.234567890, whose last zero is then dropped.
TEST(VariateLine, TenSignificantDigitsThenCommaBlankAndCrLf) {
  EXPECT_EQ(VariateLine(1.0 / 3.0), "0.3333333333, \r\n");
  EXPECT_EQ(VariateLine(0.05), "5.e-002, \r\n");
  EXPECT_EQ(VariateLine(1234.5), "1234.5, \r\n");
  EXPECT_EQ(VariateLine(-2.0), "-2., \r\n");
  EXPECT_EQ(VariateLine(12345678901.0), "1.23456789e+010, \r\n");
}

TEST_F(VariatesFileTest, DefaultsWriteAHundredUniformLinesInTheFormat) {
  TestHost host = Host("Uniform", "100", "0", 1, "uniform.txt");
  ASSERT_TRUE(GenerateVariatesFile(host));
  const std::string text = Read(*host.path);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 100u);
  // The general conversion's fixed form (below 0.1 the exponent form).
  const std::regex line(R"((0\.\d{1,10}|[1-9]\.\d*e-0\d\d|1\.), \r\n)");
  // The pattern's last alternative, "1.", is for a draw so near to one that ten digits round it
  // up, such as 0.99999999999.
  for (const std::string& l : lines) EXPECT_TRUE(std::regex_match(l, line)) << l;
  for (double v : Values(text)) EXPECT_TRUE(v >= 0 && v <= 1) << v;
  EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file left";
}

// With blocks of 8000 lines the long file takes two full blocks and one of 4000, and the short
// file exactly one. Distribution, stream and generator are the same, so the short file has to be
// the beginning of the long one.
TEST_F(VariatesFileTest, BlocksContinueOneStream) {
  TestHost longer = Host("Gamma", "20000", "7", 1, "long.txt");
  TestHost shorter = Host("Gamma", "8000", "7", 1, "short.txt");
  ASSERT_TRUE(GenerateVariatesFile(longer));
  ASSERT_TRUE(GenerateVariatesFile(shorter));
  const std::vector<std::string> all = Lines(Read(*longer.path));
  const std::vector<std::string> first = Lines(Read(*shorter.path));
  ASSERT_EQ(all.size(), 20000u);
  ASSERT_EQ(first.size(), 8000u);
  // This form of std::equal reads as many lines from the second range as the first one holds, so
  // the size assertions above must come first.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), all.begin()));
  // The next blocks go on drawing: no block repeats the first.
  EXPECT_FALSE(std::equal(all.begin(), all.begin() + 8000, all.begin() + 8000));
}

// Generator 0 has a hundred streams: 250 is 2 x 100 + 50 and draws what stream 50 draws. Stream 51
// is there to show that the files agree because of the folding and not because all streams are
// alike.
TEST_F(VariatesFileTest, ThePmmLcgFoldsStreamsBeyondItsHundred) {
  TestHost s250 = Host("Normal", "50", "250", 0, "s250.txt");
  TestHost s50 = Host("Normal", "50", "50", 0, "s50.txt");
  TestHost s51 = Host("Normal", "50", "51", 0, "s51.txt");
  ASSERT_TRUE(GenerateVariatesFile(s250) && GenerateVariatesFile(s50) && GenerateVariatesFile(s51));
  EXPECT_EQ(Read(*s250.path), Read(*s50.path));
  EXPECT_NE(Read(*s51.path), Read(*s50.path));
  // The shuffled generator has streams of its own up to 999.
  TestHost t250 = Host("Normal", "50", "250", 1, "t250.txt");
  TestHost t50 = Host("Normal", "50", "50", 1, "t50.txt");
  ASSERT_TRUE(GenerateVariatesFile(t250) && GenerateVariatesFile(t50));
  EXPECT_NE(Read(*t250.path), Read(*t50.path));
}

// 12.9 points give 12 lines and not the 13 that rounding would give.
TEST_F(VariatesFileTest, APastedFractionOfPointsIsDropped) {
  TestHost host = Host("Exponential", "12.9", "3", 1, "twelve.txt");
  ASSERT_TRUE(GenerateVariatesFile(host));
  EXPECT_EQ(Lines(Read(*host.path)).size(), 12u);
}

TEST_F(VariatesFileTest, NoPointsStillReplaceTheFileWithAnEmptyOne) {
  TestHost host = Host("Uniform", "0", "0", 1, "empty.txt");
  // The old content is what makes the test tell: a run that skipped writing because there are no
  // points would leave "old" in place.
  std::ofstream(*host.path) << "old\n";
  ASSERT_TRUE(GenerateVariatesFile(host));
  EXPECT_TRUE(fs::exists(*host.path));
  EXPECT_EQ(Read(*host.path), "");
}

TEST_F(VariatesFileTest, AGammaFilePassesKolmogorovSmirnovAtOnePercent) {
  // The stream is fixed, so the file and its p-value are the same on each run and the one percent
  // level brings no occasional failures.
  TestHost host = Host("Gamma", "5000", "11", 1, "gamma.txt");
  host.fields.parameters[0] = "2";
  host.fields.parameters[1] = "2.5";
  host.fields.parameters[2] = "1.5";
  ASSERT_TRUE(GenerateVariatesFile(host));
  const std::vector<double> values = Values(Read(*host.path));
  ASSERT_EQ(values.size(), 5000u);
  const boost::math::gamma_distribution<> gamma(2.5, 1.5);
  // Boost's gamma distribution has no location parameter. The file's minimum of 2 is therefore
  // subtracted first, and values up to 2 get probability 0 without a call, since Boost reports a
  // domain error for a negative argument.
  const double p = KsPValue(values, [&](double x) { return x <= 2 ? 0.0 : boost::math::cdf(gamma, x - 2); });
  EXPECT_GT(p, 0.01);
  // And not every law fits: the same file against a shape of 3.
  const boost::math::gamma_distribution<> other(3, 1.5);
  // Shape 3 puts the mean 3 x 1.5 = 4.5 above the minimum, against 2.5 x 1.5 = 3.75 for the file's
  // own law, a gap that 5000 values show clearly.
  EXPECT_LT(KsPValue(values, [&](double x) { return x <= 2 ? 0.0 : boost::math::cdf(other, x - 2); }), 0.01);
}

TEST_F(VariatesFileTest, AWriterFailingAnywhereLeavesTheOldFile) {
  // Within the first line, at the first block's end, inside the second
  // block, and at the commit.
  for (long long k : {0LL, 5LL, 8000LL * 6, 8000LL * 16 + 100}) {
    TestHost host = Host("Normal", "9000", "1", 1, "kept.txt");
    // Written anew for each failure point, so each round starts from the same old file. 9000
    // points are used because they reach into a second block.
    std::ofstream(*host.path, std::ios::binary) << "the old file\r\n";
    host.failAfter = k;
    EXPECT_FALSE(GenerateVariatesFile(host)) << k;
    EXPECT_EQ(Read(*host.path), "the old file\r\n") << k;
    // The one file is the old one: the half-written replacement has to be gone as well.
    EXPECT_EQ(FilesInFolder(), 1u) << k;
    // Taking the boxes also empties the record, so each round finds just its own.
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << k;
    EXPECT_EQ(boxes[0].caption, "FILE ERROR");
    EXPECT_EQ(boxes[0].text, "disk full");
  }
}

TEST_F(VariatesFileTest, AFileThatCannotBeMadeIsReported) {
  TestHost host = Host("Normal", "10", "1", 1, "unused.txt");
  // "plain" is a regular file, so no file can be created beneath it.
  std::ofstream(folder + "/plain") << "x";
  host.path = folder + "/plain/under.txt";
  EXPECT_FALSE(GenerateVariatesFile(host));
  auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "FILE ERROR");
  // A pipe is no file to replace: it stays one.
  host.path = folder + "/pipe.txt";
  // Opening a pipe for writing normally waits for a reader, and there is none here. The run has to
  // refuse the path by its kind, and must not rename a regular file over it.
  ASSERT_TRUE(oddfiles::MakeFifo(*host.path));
  EXPECT_FALSE(GenerateVariatesFile(host));
  boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "FILE ERROR");
  EXPECT_EQ(boxes[0].text, "invalid file");
  EXPECT_EQ(oddfiles::KindAt(*host.path), S_IFIFO);
}

TEST_F(VariatesFileTest, AFileReachedThroughASymbolicLinkIsReplacedAndTheLinkStays) {
  // The target lies in another folder than the link. A rename onto the link's own path would
  // replace the link and leave the old values behind it untouched.
  fs::create_directory(folder + "/elsewhere");
  const std::string target = folder + "/elsewhere/values.txt";
  std::ofstream(target) << "old values";
  TestHost host = Host("Uniform", "10", "0", 1, "link.txt");
  fs::create_symlink(target, *host.path);
  ASSERT_TRUE(GenerateVariatesFile(host));
  EXPECT_TRUE(fs::is_symlink(*host.path));
  EXPECT_EQ(Lines(Read(target)).size(), 10u);
  // A link that leads nowhere is the file error, and stays as it was.
  fs::remove(target);
  // The same host runs again with its target removed. The run must neither create the target nor
  // put a regular file in the link's place.
  EXPECT_FALSE(GenerateVariatesFile(host));
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "FILE ERROR");
  EXPECT_EQ(boxes[0].text, "file not found");
  EXPECT_TRUE(fs::is_symlink(*host.path));
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(VariatesFileTest, BadParametersAreAMathErrorAndLeaveTheOldFile) {
  TestHost host = Host("Uniform", "100", "0", 1, "bad.txt");
  // A minimum of 10 above a maximum of 1: each number is acceptable by itself, so the exchange
  // lets them through and the refusal comes from the generation, as the box's caption shows.
  host.fields.parameters[0] = "10";
  host.fields.parameters[1] = "1";
  std::ofstream(*host.path) << "old";
  EXPECT_FALSE(GenerateVariatesFile(host));
  EXPECT_EQ(Read(*host.path), "old");
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "MATH ERROR");
  EXPECT_EQ(boxes[0].text, "Math error, random variates not generated");
}

TEST_F(VariatesFileTest, CancelAndUnknownNamesWriteNothing) {
  TestHost cancelled = Host("Normal", "10", "0", 1, "x.txt");
  cancelled.path.reset();
  EXPECT_FALSE(GenerateVariatesFile(cancelled));
  EXPECT_EQ(cancelled.asked, 1);
  TestHost unknown = Host("Normal", "10", "0", 1, "y.txt");
  // Set only after Host has looked up the parameters of a known name, so that the name is the only
  // thing wrong with the fields.
  unknown.fields.name = "Abnormal";
  EXPECT_FALSE(GenerateVariatesFile(unknown));
  EXPECT_EQ(unknown.asked, 0) << "ends silently before the save dialog";
  EXPECT_EQ(FilesInFolder(), 0u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST(VariatesExchange, RangesOfTheFields) {
  struct Case {
    const char* name;
    const char* points;
    const char* stream;
    const char* first;  // the first parameter
    int failed;         // the failing field, -1 none
    const char* prompt;
  };
  const Case cases[] = {
      {"Binomial", "10", "0", "5", -1, ""},
      {"Binomial", "10", "0", "0", kVariatesParameter1, "Please enter an integer between 1 and 2147483647."},
      {"Binomial", "10", "0", "2.5", kVariatesParameter1, "Please enter an integer."},
      {"Binomial", "10", "1000", "5", kVariatesStream, "Please enter an integer between 0 and 999."},
      {"Binomial", "10", "", "5", kVariatesStream, "Please enter an integer."},
      {"Binomial", "1e8", "0", "5", kVariatesPoints, "Please enter a number between 0 and 10000000."},
      {"Binomial", "-1", "0", "5", kVariatesPoints, "Please enter a number between 0 and 10000000."},
      {"Binomial", "0", "0", "5", -1, ""},
      {"Binomial", "12.9", "0", "5", -1, ""},
      {"A name longer than thirty-one characters", "1", "0", "5", kVariatesDistribution,
       "Please enter no more than 31 characters."},
  };
  for (const Case& c : cases) {
    // The types are those of Binomial in each case, a positive integer and a probability, even
    // where the name is another one. The second parameter stays valid, so a refusal comes from the
    // field the case is about.
    VariatesFields fields;
    fields.name = c.name;
    fields.points = c.points;
    fields.stream = c.stream;
    fields.generator = 1;
    fields.types[0] = kParameterPositiveInteger;
    fields.types[1] = kParameterProbability;
    fields.parameters[0] = c.first;
    fields.parameters[1] = "0.5";
    VariatesChoice choice;
    FieldExchange exchange;
    EXPECT_EQ(ExchangeVariates(fields, choice, exchange), c.failed < 0) << c.name << " " << c.points;
    // The failed field is asked for only after a failure. Without one, -1 stands in, to match the
    // table.
    EXPECT_EQ(exchange.Failed() ? exchange.FailedField() : -1, c.failed) << c.points << " " << c.first;
    if (c.failed >= 0) {
      EXPECT_EQ(exchange.Prompt(), c.prompt);
    }
  }
  // The accepted values arrive by type: the integer parameter in `integer`, the probability in
  // `real`, both at the index of their field. The points keep their fraction here, since it is
  // dropped only when the file is generated, and stream 250 is not folded yet.
  VariatesFields fields;
  fields.name = "Binomial";
  fields.points = "12.9";
  fields.stream = "250";
  fields.generator = 0;
  fields.types[0] = kParameterPositiveInteger;
  fields.types[1] = kParameterProbability;
  fields.parameters[0] = "7";
  fields.parameters[1] = "0.25";
  VariatesChoice choice;
  FieldExchange exchange;
  ASSERT_TRUE(ExchangeVariates(fields, choice, exchange));
  EXPECT_EQ(choice.points, 12.9);
  EXPECT_EQ(choice.stream, 250);
  EXPECT_EQ(choice.generator, 0);
  EXPECT_EQ(choice.integer[0], 7);
  EXPECT_EQ(choice.real[1], 0.25);
}

}  // namespace
