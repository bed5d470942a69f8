// The exchange of a dialog's fields when the user presses OK, shared by
// every dialog of the program (the wx side is app/kit/ui/dialogexchange.h).
// Fields are read in the dialog's order; each text becomes its value, and
// the first field that fails stops the exchange: later calls do nothing and
// answer false, Prompt() holds the message the user sees and FailedField()
// the field that gets the focus. Texts:
//   integer field          "Please enter an integer."
//   integer field, range   "Please enter an integer between %1 and %2."
//   real field             "Please enter a number."
//   real field, range      "Please enter a number between %1 and %2."
//   text field, length     "Please enter no more than %1 characters."
// An integer is optional white space, a sign and decimal digits, then only
// white space ("2.5" and "1e3" are no integers); a real is one number of the
// locale-free scanner (ScanReal) with only white space around it. A value
// that overflows its type fails like text that is no value at all, or the
// range test when the field has a range. Range bounds are written in
// decimal, reals with 15 significant digits.
#pragma once

#include <string>

class FieldExchange {
 public:
  // `field` names the field to the caller (a control id or an index).
  bool Integer(int field, const std::string& text, int& value);
  bool Integer(int field, const std::string& text, int& value, int low, int high);
  bool Real(int field, const std::string& text, double& value);
  bool Real(int field, const std::string& text, double& value, double low, double high);
  // A text of at most `maxLength` bytes.
  bool Text(int field, const std::string& text, std::string& value, int maxLength);
  // A value checked after it was read (the range of one field depending on
  // another): fails with the range prompt when `value` lies outside.
  bool Range(int field, int value, int low, int high);

  bool Failed() const { return m_failed; }
  int FailedField() const { return m_field; }
  const std::string& Prompt() const { return m_prompt; }

  // The caption of the prompt's message box.
  static constexpr const char* kCaption = "Orvanta";

 private:
  bool Fail(int field, std::string prompt);

  bool m_failed = false;
  int m_field = -1;
  std::string m_prompt;
};
