// The translation engine: the common contract of every translator, the
// writer and the shared pieces of the package tables.
#include "translators/engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "distributions/distribution.h"
#include "numerics/brcmath.h"
#include "platform/realtext.h"
#include "shared/calcexcept.h"
#include "shared/checkedmath.h"

namespace brcapp {

BRCAPP_TEXT_IDS(BRCAPP_COMMON_TEXTS)

namespace {

// The capacity with which a piece of the string table is loaded.
constexpr int kPieceCapacity = 189;
// The own notation asks the distribution for its full name with this
// capacity: far above its longest text, so that nothing is cut there.
constexpr int kFullNameCapacity = 1024;

std::string LoadText(TextId text) {
  char buf[kPieceCapacity];
  LoadStringA(&kStringTable, text.id, buf, kPieceCapacity);
  return std::string(buf);
}

// The table and the text variant of each application number, and whether
// its text has a numeric form (the family named by its code); null rows for
// the own notation (0) and for numbers outside 1-38.
struct Syntax {
  const FamilyTable<Row>* rows;
  int variant;
  bool numeric = false;
};

Syntax SyntaxOf(int number) {
  switch (number) {
    case 1:   // Carewick
    case 2:   // Trelmo
    case 3:   // Dunmoss
    case 7:   // Trelmo Products
    case 25:  // Flenwick
      return {&kTrelmoRows, 0};
    case 4:
      return {&kMicroSaintRows, 0};
    case 5:  // Kestwell
    case 6:  // Quoril III
      return {&kKestwellRows, 0};
    case 8:
      return {&kManSimRows, 0};
    case 9:
      return {&kWitnessRows, 0};
    case 10:
      return {&kPalvornRows, 0, true};
    case 11:  // Taylor II
      return {&kTaylorIIRows, 0};
    case 12:  // AweSim 2.0
      return {&kAweSimFactorAimRows, 0};
    case 13:  // FACTOR/AIM
      return {&kAweSimFactorAimRows, 1};
    case 14:
      return {&kSimplePlusPlusRows, 0};
    case 15:
      return {&kAutoModRows, 0};
    case 16:
      return {&kYarrinRows, 0};
    case 17:
      return {&kSimanRows, 0};
    case 18:
      return {&kArenaRows, 0};
    case 19:
      return {&kGpssHRows, 0};
    case 20:  // Optima!
    case 28:  // iGrafx
      return {&kOptimaRows, 0};
    case 21:
      return {&kStrategizerRows, 0};
    case 22:
      return {&kWorkbenchRows, 0};
    case 23:
      return {&kOrcaRows, 0};
    case 24:
      return {&kQuestRows, 0};
    case 26:  // Taylor ED
      return {&kTaylorEDRows, 0};
    case 27:
      return {&kSlxRows, 0};
    case 29:
      return {&kAnyLogicRows, 0};
    case 30:
      return {&kFlexsimRows, 0};
    case 31:  // Enterprise Dynamics
      return {&kTaylorEDRows, 1};
    case 32:
      return {&kHighMastRows, 0};
    case 33:
      return {&kGoldSimRows, 0};
    case 34:
      return {&kCrystalBallRows, 0};
    case 35:
      return {&kSimCadRows, 0};
    case 36:
      return {&kRiskyProjectRows, 0, true};
    case 37:  // ShowFlow
      return {&kTaylorIIRows, 1};
    case 38:
      return {&kSimioRows, 0};
    default:
      return {nullptr, 0};
  }
}

// A number of the text that cannot be written as a finite number: the
// translation has no text (TranslateText answers the empty text).
struct NotANumber {};

double Writable(double value) {
  if (!std::isfinite(value)) throw NotANumber{};
  return value;
}

// The program's own notation: the distribution writes its full name.
std::string OwnNotation(Distribution* d, int precision) {
  const double parameters[4] = {d->P1(), d->P2(), d->P3(), d->P4()};
  const int count = std::min(std::max(d->ParameterNumber(), 0), 4);
  for (int k = 0; k < count; ++k) Writable(parameters[k]);
  std::vector<char> buf(kFullNameCapacity, '\0');
  d->FullName(buf.data(), kFullNameCapacity, precision);
  buf.back() = '\0';
  return std::string(buf.data());
}

std::string Translation(int number, Distribution* d, int precision, bool numeric, double dataMin,
                        double dataMax) {
  if (d == nullptr) return std::string();
  if (!d->EstimateDone()) return LoadText(kNoFit);
  if (number == 0) return OwnNotation(d, precision);
  const Syntax syntax = SyntaxOf(number);
  if (syntax.rows == nullptr) return std::string();
  const int index = d->Index();
  if (index < 0 || index >= kDistributionCount) return std::string();
  Writer w(index, d->Type() == kDistDiscrete, d->P1(), d->P2(), d->P3(), d->P4(), precision,
           numeric, dataMin, dataMax, syntax.variant);
  FloatSignalGuard guard;
  (*syntax.rows)[index](w);
  guard.Check();
  return std::move(w.text);
}

}  // namespace

Writer::Writer(int index_, bool discrete_, double p1, double p2, double p3, double p4, int precision_,
               bool numeric_, double dataMin_, double dataMax_, int variant_)
    : index(index_),
      discrete(discrete_),
      P1(p1),
      P2(p2),
      P3(p3),
      P4(p4),
      precision(precision_),
      numeric(numeric_),
      dataMin(dataMin_),
      dataMax(dataMax_),
      variant(variant_) {}

Writer& Writer::operator<<(TextId piece) {
  text += LoadText(piece);
  return *this;
}

Writer& Writer::operator<<(TextPair pieces) { return *this << pieces.text[variant == 0 ? 0 : 1]; }

Writer& Writer::operator<<(const char* constant) {
  text += constant;
  return *this;
}

Writer& Writer::operator<<(Real real) {
  text += RealText(Writable(real.value), precision);
  return *this;
}

Writer& Writer::operator<<(Whole whole) {
  text += std::to_string(whole.value);
  return *this;
}

Writer& Writer::operator<<(Truncated truncated) {
  // 2^63: every truncated value below it in size converts exactly.
  constexpr double kWholeLimit = 9223372036854775808.0;
  const double whole = std::trunc(Writable(truncated.value));
  if (std::fabs(whole) < kWholeLimit) {
    text += std::to_string(static_cast<long long>(whole));
  } else {
    text += RealText(whole, precision);
  }
  return *this;
}

void Shift(Writer& w) {
  if (w.P1 != 0) w << E(w.P1) << "+";
}

void RangeFactor(Writer& w) {
  const double range = w.P2 - w.P1;
  if (range != 1) w << E(range) << "*";
}

void WidthTerms(Writer& w) {
  if (w.P2 != 0) w << E(w.P2);
  if (w.P1 > 0) w << "-" << E(std::fabs(w.P1));
  if (w.P1 < 0) w << "+" << E(std::fabs(w.P1));
}

double DiscreteProbability(const Writer& w) { return 1 / std::floor(w.P2 - w.P1 + 1); }

double LognormalMean(double mu, double sigma) { return mx::exp(mu + mx::pow(sigma, 2.0) / 2); }

double LognormalVariance(double mean, double sigma) {
  return (mx::exp(mx::pow(sigma, 2.0)) - 1) * mx::pow(mean, 2.0);
}

double LognormalSd(double mean, double sigma) { return mx::sqrt(LognormalVariance(mean, sigma)); }

double LognormalSdOfLogs(double mu, double sigma) {
  const double s2 = mx::pow(sigma, 2.0);
  return mx::sqrt((mx::exp(s2) - 1) * mx::exp(s2 + (mu + mu)));
}

double GumbelSd(double beta) { return mx::sqrt(mx::pow(beta, 2.0) * kGumbelVarianceFactor); }

double LogisticSd(double beta) {
  return mx::sqrt(mx::pow(std::numbers::pi, 2.0) * mx::pow(beta, 2.0) / 3);
}

double WeibullMean(double alpha, double beta) { return mx::exp(gammaln(1 / alpha)) * beta / alpha; }

bool NumericForm(int number) { return SyntaxOf(number).numeric; }

std::string TranslateText(int number, Distribution* d, int precision, bool numeric, double dataMin,
                          double dataMax) {
  try {
    return Translation(number, d, precision, numeric, dataMin, dataMax);
  } catch (...) {
    // A value of the text could not be computed (a math error, a
    // floating-point fault) or memory ran out: no text rather than a wrong one.
    ResetFloatingPoint();
    return std::string();
  }
}

unsigned ApplicationNameId(int number) {
  switch (number) {
#define BRCAPP_NAME_CASE(id, num, text) \
  case num:                             \
    return id;
    BRCAPP_APPLICATION_NAMES(BRCAPP_NAME_CASE)
#undef BRCAPP_NAME_CASE
    default:
      return 0;
  }
}

char* CopyBounded(const std::string& text, char* out, int size) {
  if (out == nullptr || size < 1) return out;
  std::size_t n = text.size();
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  if (n > room) n = room;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return out;
}

}  // namespace brcapp
