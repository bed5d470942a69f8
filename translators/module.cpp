// The library's handshake, its module handle, the table of target
// applications, the translator factory and the translator classes.
#include <cstring>
#include <new>

#include "translators/brcapp.h"
#include "translators/engine.h"
#include "translators/translatorclasses.h"

// Exposes a table of target applications by number and creates translator objects that turn a
// fitted distribution into text for one of them. OpenBrcappInterface must accept the caller's
// identifier first, because the lookups, the factory and the destroy call all test the flag it
// sets. A translator keeps its application number and uses it both to load its name and to select
// the text in TranslateText.
HINSTANCE g_hBrcappModule = &brcapp::kStringTable;

namespace {

int g_interfaceOpen = 0;

// Valid numbers run from 0 to 38.
constexpr int kApplicationCount = 39;

// The order in which ApplicationIndex compares the names (7 twice).
constexpr int kSearchOrder[] = {0,  1,  7,  2,  3,  7,  25, 10, 5,  4,  6,  9,  8,  11,
                                26, 12, 13, 14, 15, 16, 17, 18, 19, 27, 20, 21, 22, 23,
                                24, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};

// The buffer in which ApplicationIndex loads each name.
constexpr int kSearchBufferSize = 32;
constexpr int kSearchCapacity = 31;

bool InRange(int number) { return number >= 0 && number < kApplicationCount; }

}  // namespace

namespace brcapp {

bool InterfaceOpen() { return g_interfaceOpen != 0; }

}  // namespace brcapp

// Each call overwrites the flag, so a later call with a different identifier closes an interface
// that was open.
int OpenBrcappInterface(const GUID& id) {
  g_interfaceOpen = SameGuid(id, kBrcappInterfaceId) ? 1 : 0;
  return g_interfaceOpen;
}

// This is the count, one above the highest number, so a loop from 0 up to it visits nothing while
// the interface is closed.
int MaxApplicationNumber() { return brcapp::InterfaceOpen() ? kApplicationCount : 0; }

// Number 7 reports false here, yet it still has a name lookup and a case in the factory.
bool ApplicationSupported(int number) {
  return brcapp::InterfaceOpen() && InRange(number) && number != 7;
}

bool ApplicationNumericForm(int number) { return brcapp::InterfaceOpen() && brcapp::NumericForm(number); }

char* ApplicationName(char* out, int number, int size) {
  if (out == nullptr || size < 1) return out;
  // Clearing first leaves an empty string when the interface is closed or the number is out of
  // range.
  out[0] = '\0';
  if (!brcapp::InterfaceOpen() || !InRange(number)) return out;
  LoadStringA(g_hBrcappModule, brcapp::ApplicationNameId(number), out, size);
  return out;
}

int ApplicationIndex(const char* name) {
  if (!brcapp::InterfaceOpen() || name == nullptr) return -1;
  char buf[kSearchBufferSize];
  for (int number : kSearchOrder) {
    LoadStringA(g_hBrcappModule, brcapp::ApplicationNameId(number), buf, kSearchCapacity);
    // The match is exact, including case, and the first hit in the search order wins.
    if (std::strcmp(buf, name) == 0) return number;
  }
  return -1;
}

// Returns null when the interface is closed, the number is unknown or memory runs out. The class
// list must not use 7, since a second case with that label would not compile.
ApplicationTranslator* CreateApplicationTranslator(int number) {
  if (!brcapp::InterfaceOpen()) return nullptr;
  switch (number) {
#define BRCAPP_CREATE_CASE(Class, num) \
  case num:                            \
    return new (std::nothrow) Class();
    BRCAPP_TRANSLATOR_CLASSES(BRCAPP_CREATE_CASE)
#undef BRCAPP_CREATE_CASE
    case 7:
      return new (std::nothrow) TrelmoTranslator();
    default:
      return nullptr;
  }
}

// Does nothing while the interface is closed, so translators must be destroyed before it closes.
void DestroyApplicationTranslator(ApplicationTranslator* translator) {
  if (!brcapp::InterfaceOpen()) return;
  delete translator;
}

// ---- the base class ----

ApplicationTranslator::ApplicationTranslator() : number(-1) {}

ApplicationTranslator::~ApplicationTranslator() = default;

std::string ApplicationTranslator::TranslateWhole(Distribution* d, int precision, bool numeric,
                                                  double dataMin, double dataMax) const {
  return brcapp::TranslateText(Number(), d, precision, numeric, dataMin, dataMax);
}

// The caller's buffer must hold kNameCapacity characters, as no size is passed in.
char* ApplicationTranslator::WriteName(char* out) const {
  if (out == nullptr) return out;
  out[0] = '\0';
  LoadStringA(g_hBrcappModule, brcapp::ApplicationNameId(Number()), out, kNameCapacity);
  return out;
}

char* ApplicationTranslator::WriteTranslation(Distribution* d, char* out, int precision,
                                              bool numeric, double dataMin, double dataMax) const {
  if (out == nullptr) return out;
  // If building the text throws, the caller is left with an empty string.
  out[0] = '\0';
  return brcapp::CopyBounded(TranslateWhole(d, precision, numeric, dataMin, dataMax), out,
                             kOutputCapacity);
}

// ---- the translator classes ----

#define BRCAPP_DEFINE_CLASS(Class, num)                                                           \
  Class::Class() { number = num; }                                                                \
  Class::~Class() = default;                                                                      \
  int Class::Number() const { return number; }                                                    \
  char* Class::Name(char* out) const { return WriteName(out); }                                   \
  char* Class::Translate(Distribution* d, char* out, int precision, bool numeric, double dataMin, \
                         double dataMax) const {                                                  \
    return WriteTranslation(d, out, precision, numeric, dataMin, dataMax);                        \
  }
BRCAPP_TRANSLATOR_CLASSES(BRCAPP_DEFINE_CLASS)
#undef BRCAPP_DEFINE_CLASS
