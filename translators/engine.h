// Inside the translator library: the writer with which the package tables
// build their texts, the shared pieces of the tables, and the translation
// engine that applies the common contract of every translator.
//
// A package table has a row for each family the package writes, and its
// refusal for every other family. A row is a short function that appends
// its pieces to the writer in order:
//   w << kName            a text of the library's string table
//   w << "text"           a separator or fixed tail of the code
//   w << E(value)         a real number with the export precision
//   w << I(value)         a real value truncated to a whole number
//   w << Shift            a shared piece (a function of the writer)
// and reads the parameters as w.P1 ... w.P4.
#pragma once

#include <string>

#include "distributions/family_table.h"
#include "platform/api.h"
#include "platform/strings.h"
#include "translators/texts.h"

class Distribution;

namespace brcapp {

// The library's string table and its handshake flag.
extern const StringTable kStringTable;
bool InterfaceOpen();

// A text of the string table, by id.
struct TextId {
  unsigned id;
};

// Two texts of which the writer takes the one of its variant: the rows that
// AweSim 2.0 (variant 0) and FACTOR/AIM (variant 1) share, and the one
// wording that Taylor II and ShowFlow, or Taylor ED and Enterprise Dynamics,
// load from entries of their own.
struct TextPair {
  TextId text[2];
};

// A real number, written with the export precision.
struct Real {
  double value;
};
inline Real E(double value) { return Real{value}; }

// A whole number, written in base 10.
struct Whole {
  long long value;
};

// A real value truncated toward zero and written as a whole number in base
// 10 ("-" in front when negative). A value too large for a 64-bit integer is
// written as real-number text. An infinite or undefined value, here or in
// E(), leaves the whole translation empty.
struct Truncated {
  double value;
};
inline Truncated I(double value) { return Truncated{value}; }

class Writer {
 public:
  Writer(int index, bool discrete, double p1, double p2, double p3, double p4, int precision,
         bool numeric, double dataMin, double dataMax, int variant);

  Writer& operator<<(TextId text);
  Writer& operator<<(TextPair texts);
  Writer& operator<<(const char* constant);
  Writer& operator<<(Real real);
  Writer& operator<<(Whole whole);
  Writer& operator<<(Truncated truncated);
  Writer& operator<<(void (*piece)(Writer&)) {
    piece(*this);
    return *this;
  }
  const int index;
  const bool discrete;  // a family of whole-numbered values
  const double P1, P2, P3, P4;
  const int precision;
  const bool numeric;
  const double dataMin, dataMax;
  const int variant;
  std::string text;
};

using Row = void (*)(Writer&);
// A package table: a row for every family the package writes and its
// refusal for the others, written as
// ByFamilyOr<Row>(Unsupported, {{kDistBeta, row}, ...}): a family without a
// row takes the refusal, and a row too many does not compile.
using brcdist::ByFamily;
using brcdist::ByFamilyOr;
using brcdist::FamilyTable;

// ---- shared pieces ----
// [if P1 != 0: {P1} "+"]: the minimum (location) as an added constant.
void Shift(Writer& w);
// [if P2 - P1 != 1: {P2 - P1} "*"]: the width of a range as a factor.
void RangeFactor(Writer& w);
// [if P2 != 0: {P2}] [if P1 > 0: "-" {|P1|}] [if P1 < 0: "+" {|P1|}]: the
// width P2 - P1 of a Discrete Uniform as a sum that leaves out zeros.
void WidthTerms(Writer& w);
// 1 / n with n = floor(P2 - P1 + 1), the number of integer values of a
// Discrete Uniform from P1 to P2: the probability of each of them.
double DiscreteProbability(const Writer& w);

// The lognormal's mean M = exp(mu + sigma^2 / 2), its variance
// V = (exp(sigma^2) - 1) M^2 and its standard deviation sqrt(V), from the
// mean and the standard deviation of the logarithm; squares by the power
// function. They throw MathException where a value cannot be computed.
double LognormalMean(double mu, double sigma);
double LognormalVariance(double mean, double sigma);
double LognormalSd(double mean, double sigma);
// The same standard deviation written through the logarithms alone,
// sqrt((exp(sigma^2) - 1) exp(sigma^2 + 2 mu)), 2 mu computed as mu + mu.
double LognormalSdOfLogs(double mu, double sigma);

// Euler's constant and pi^2 / 6 to five places: the location shift and the
// variance factor of the extreme value families.
inline constexpr double kGumbelShift = 0.57722;
inline constexpr double kGumbelVarianceFactor = 1.64493;
// The standard deviation of an extreme value family of scale beta,
// sqrt(beta^2 1.64493).
double GumbelSd(double beta);
// The standard deviation of a logistic of scale beta,
// sqrt(pi^2 beta^2 / 3), squares by the power function.
double LogisticSd(double beta);
// The mean of the unshifted Weibull of shape alpha and scale beta,
// exp(gammaln(1 / alpha)) beta / alpha, that is beta Gamma(1 + 1 / alpha).
double WeibullMean(double alpha, double beta);

// ---- the package tables (one per syntax) ----
extern const FamilyTable<Row> kTrelmoRows;
extern const FamilyTable<Row> kKestwellRows;
extern const FamilyTable<Row> kManSimRows;
extern const FamilyTable<Row> kSimanRows;
extern const FamilyTable<Row> kArenaRows;
extern const FamilyTable<Row> kAweSimFactorAimRows;
extern const FamilyTable<Row> kGpssHRows;
extern const FamilyTable<Row> kSlxRows;
extern const FamilyTable<Row> kAutoModRows;
extern const FamilyTable<Row> kWitnessRows;
extern const FamilyTable<Row> kPalvornRows;
extern const FamilyTable<Row> kRiskyProjectRows;
extern const FamilyTable<Row> kCrystalBallRows;
extern const FamilyTable<Row> kGoldSimRows;
extern const FamilyTable<Row> kSimCadRows;
extern const FamilyTable<Row> kYarrinRows;
extern const FamilyTable<Row> kHighMastRows;
extern const FamilyTable<Row> kSimioRows;
extern const FamilyTable<Row> kAnyLogicRows;
extern const FamilyTable<Row> kTaylorIIRows;
extern const FamilyTable<Row> kTaylorEDRows;
extern const FamilyTable<Row> kFlexsimRows;
extern const FamilyTable<Row> kOptimaRows;
extern const FamilyTable<Row> kMicroSaintRows;
extern const FamilyTable<Row> kOrcaRows;
extern const FamilyTable<Row> kSimplePlusPlusRows;
extern const FamilyTable<Row> kStrategizerRows;
extern const FamilyTable<Row> kWorkbenchRows;
extern const FamilyTable<Row> kQuestRows;

// ---- the engine ----
// The whole translation of d for application `number`: the own notation for
// 0, the row of the number's table otherwise. Never throws: a value that
// cannot be computed, or any other failure, gives the empty text.
std::string TranslateText(int number, Distribution* d, int precision, bool numeric, double dataMin,
                          double dataMax);
// True for the applications whose text has a numeric form.
bool NumericForm(int number);
// The string-table id of the display name of `number`; 0 outside 0-38.
unsigned ApplicationNameId(int number);
// Copies text into out (capacity size): at most size - 1 characters, always
// terminated; nothing for a null out or a size below 1. Returns out.
char* CopyBounded(const std::string& text, char* out, int size);

}  // namespace brcapp

// Declares the TextId constants of one text list: BRCAPP_TEXT_IDS(LIST).
#define BRCAPP_TEXT_ID(id, name, text) inline constexpr ::brcapp::TextId name{id};
#define BRCAPP_TEXT_IDS(LIST) LIST(BRCAPP_TEXT_ID)
// Declares the TextPair constants of a shared wording:
// BRCAPP_TEXT_PAIR_IDS(LIST).
#define BRCAPP_PAIR_ID(id0, id1, name, text) \
  inline constexpr ::brcapp::TextPair name{{::brcapp::TextId{id0}, ::brcapp::TextId{id1}}};
#define BRCAPP_TEXT_PAIR_IDS(LIST) LIST(BRCAPP_PAIR_ID)
