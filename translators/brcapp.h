// The translator library: writes one fitted distribution in the program's own
// notation (application 0) or in the expression syntax of a simulation
// package (applications 1-38).
#pragma once

#include <string>

#include "platform/api.h"
#include "platform/strings.h"

class Distribution;

inline constexpr GUID kBrcappInterfaceId = {
    0x6f72766e, 0x000e, 0x4170, {0x70, 0x54, 0x72, 0x61, 0x6e, 0x73, 0x6c, 0x01}};

// The library's instance handle: its string table (target names, the syntax
// fragments of every package, "no fit").
ORV_EXPORT extern HINSTANCE g_hBrcappModule;

// A translator for one target application. Objects are made by
// CreateApplicationTranslator and freed only by DestroyApplicationTranslator.
// A translator holds nothing but its number: one object may translate any
// number of distributions.
class ORV_EXPORT ApplicationTranslator {
 public:
  // The capacity of the output buffer of Translate, terminator included.
  static constexpr int kOutputCapacity = 189;
  // The capacity with which Name writes, terminator included.
  static constexpr int kNameCapacity = 24;

  ApplicationTranslator();

  // ---- virtual operations, in slot order ----
  virtual ~ApplicationTranslator();
  // The application number of the translator's class.
  virtual int Number() const = 0;
  // Writes the display name of Number() into out (capacity kNameCapacity)
  // and returns out.
  virtual char* Name(char* out) const = 0;
  // Writes d in the target's syntax into out (capacity kOutputCapacity; a
  // longer text is cut at 188 characters) and returns out. The empty text
  // for a null distribution, for an index outside the catalogue and when a value of
  // the text cannot be computed; "no fit" while d holds no estimate; the
  // target's own message for a family it cannot express. `precision` is the
  // number of significant digits of every real number; `numeric` and the
  // data range are read only by the targets that use them.
  virtual char* Translate(Distribution* d, char* out, int precision, bool numeric, double dataMin,
                          double dataMax) const = 0;

  // The same text as Translate, whole, whatever its length: the sentences
  // of Flexsim 2.5 and the statements of Orca/VSE can pass 188 characters
  // with long values, and are exported whole from here.
  std::string TranslateWhole(Distribution* d, int precision, bool numeric, double dataMin,
                             double dataMax) const;

 protected:
  // The shared bodies of the overrides.
  char* WriteName(char* out) const;
  char* WriteTranslation(Distribution* d, char* out, int precision, bool numeric, double dataMin,
                         double dataMax) const;

  // The application number: -1 until the class's constructor sets it.
  int number;
};

// Handshake: compares `id` with kBrcappInterfaceId, stores the answer (1 or
// 0) in the library's flag and returns it. Each call replaces the flag; while
// it is 0 the free functions below answer their neutral values.
ORV_EXPORT int OpenBrcappInterface(const GUID& id);

// 39, the count of application numbers (0 while the flag is clear).
ORV_EXPORT int MaxApplicationNumber();
// True for the numbers offered to the user: 0-6 and 8-38.
ORV_EXPORT bool ApplicationSupported(int number);
// Writes the display name of `number` into out (capacity size, terminator
// included; a longer name is cut) and returns out; the empty text for a
// number outside 0-38. Nothing is written for a null out or a size below 1.
ORV_EXPORT char* ApplicationName(char* out, int number, int size);
// The number whose display name equals `name` exactly; -1 when none does.
ORV_EXPORT int ApplicationIndex(const char* name);
// True for the applications whose text has a numeric form, asked for with
// Translate's `numeric` (the family written as its code): 10 (Palvorn) and
// 36 (RiskyProject). False for any other number and while the flag is clear.
ORV_EXPORT bool ApplicationNumericForm(int number);
// A new translator for `number`; null outside 0-38 and when memory runs
// out. Number 7 gets the translator of number 2.
ORV_EXPORT ApplicationTranslator* CreateApplicationTranslator(int number);
// Deletes the translator; nothing for null.
ORV_EXPORT void DestroyApplicationTranslator(ApplicationTranslator* translator);
