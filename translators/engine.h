// Inside the translator library: the writer with which the package tables
// build their texts, the shared pieces of the tables, and the translation
// engine that applies the common contract of every translator.
//
// A package table has one row per distribution index 0-31. A row is a short
// function that appends its pieces to the writer in order:
//   w << kName            a text of the library's string table
//   w << "text"           a separator or fixed tail of the code
//   w << E(value)         a real number with the export precision
//   w << Shift            a shared piece (a function of the writer)
// and reads the parameters as w.P1 ... w.P4.
#pragma once

#include <string>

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
// AweSim 2.0 (variant 0) and FACTOR/AIM (variant 1) share.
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

class Writer {
 public:
  Writer(int index, double p1, double p2, double p3, double p4, int precision, bool numeric,
         double dataMin, double dataMax, int variant);

  Writer& operator<<(TextId text);
  Writer& operator<<(TextPair texts);
  Writer& operator<<(const char* constant);
  Writer& operator<<(Real real);
  Writer& operator<<(Whole whole);
  Writer& operator<<(void (*piece)(Writer&)) {
    piece(*this);
    return *this;
  }
  const int index;
  const double P1, P2, P3, P4;
  const int precision;
  const bool numeric;
  const double dataMin, dataMax;
  const int variant;
  std::string text;
};

using Row = void (*)(Writer&);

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

// ---- the package tables (one per syntax) ----
extern const Row kTrelmoRows[32];
extern const Row kKestwellRows[32];
extern const Row kManSimRows[32];
extern const Row kSimanRows[32];
extern const Row kArenaRows[32];
extern const Row kAweSimFactorAimRows[32];
extern const Row kGpssHRows[32];
extern const Row kSlxRows[32];
extern const Row kAutoModRows[32];
extern const Row kWitnessRows[32];
extern const Row kPalvornRows[32];
extern const Row kRiskyProjectRows[32];
extern const Row kCrystalBallRows[32];

// ---- the engine ----
// The whole translation of d for application `number`: the own notation for
// 0, the row of the number's table otherwise. Never throws: a value that
// cannot be computed, or any other failure, gives the empty text.
std::string TranslateText(int number, Distribution* d, int precision, bool numeric, double dataMin,
                          double dataMax);
// The string-table id of the display name of `number`; 0 outside 0-38.
unsigned ApplicationNameId(int number);
// Copies text into out (capacity size): at most size - 1 characters, always
// terminated; nothing for a null out or a size below 1. Returns out.
char* CopyBounded(const std::string& text, char* out, int size);

}  // namespace brcapp

// Declares the TextId constants of one text list: BRCAPP_TEXT_IDS(LIST).
#define BRCAPP_TEXT_ID(id, name, text) inline constexpr ::brcapp::TextId name{id};
#define BRCAPP_TEXT_IDS(LIST) LIST(BRCAPP_TEXT_ID)
