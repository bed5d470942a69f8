// The dialogs' field exchange: texts to values, ranges, lengths, and the
// prompt and field of the first failure.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/kit/fieldexchange.h"

namespace {

TEST(FieldExchange, Integers) {
  struct Case {
    const char* text;
    bool ranged;
    bool ok;
    int value;
    const char* prompt;
  };
  // The form of the text is judged before its range: "2.5" gets the plain prompt even with bounds.
  // "99999999999" is a whole number too large for an int, so it gets the range prompt where bounds
  // are given and the plain one where not.
  const Case cases[] = {
      {" 42 ", false, true, 42, ""},
      {"-7", false, true, -7, ""},
      {"+3", false, true, 3, ""},
      {"2.5", false, false, 0, "Please enter an integer."},
      {"1e3", false, false, 0, "Please enter an integer."},
      {"", false, false, 0, "Please enter an integer."},
      {"-", false, false, 0, "Please enter an integer."},
      {"99999999999", false, false, 0, "Please enter an integer."},
      {"1000", true, true, 1000, ""},
      {"0", true, false, 0, "Please enter an integer between 1 and 1000."},
      {"1001", true, false, 0, "Please enter an integer between 1 and 1000."},
      {"99999999999", true, false, 0, "Please enter an integer between 1 and 1000."},
      {"2.5", true, false, 0, "Please enter an integer."},
  };
  for (const Case& c : cases) {
    // A new exchange for each case, as one that has failed refuses every later field.
    FieldExchange exchange;
    int value = 0;
    const bool ok = c.ranged ? exchange.Integer(5, c.text, value, 1, 1000) : exchange.Integer(5, c.text, value);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(exchange.Failed(), !c.ok) << c.text;
    EXPECT_EQ(exchange.Prompt(), c.prompt) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    if (!c.ok) {
      EXPECT_EQ(exchange.FailedField(), 5);
    }
  }
}

TEST(FieldExchange, Reals) {
  struct Case {
    const char* text;
    bool ok;
    double value;
    const char* prompt;
  };
  // Both bounds are allowed values. "1e400" is beyond a double but still a number, so it counts as
  // out of range, while "1,5" is no number at all: the comma is not taken as a decimal point.
  const Case ranged[] = {
      {"308", true, 308.0, ""},
      {"-308", true, -308.0, ""},
      {" 2.5e1 ", true, 25.0, ""},
      {"309", false, 0, "Please enter a number between -308 and 308."},
      {"1e400", false, 0, "Please enter a number between -308 and 308."},
      {"abc", false, 0, "Please enter a number."},
      {"1,5", false, 0, "Please enter a number."},
  };
  for (const Case& c : ranged) {
    FieldExchange exchange;
    // No accepted case yields -1, so finding it after a refusal shows that the caller's value was
    // left alone.
    double value = -1.0;
    EXPECT_EQ(exchange.Real(1, c.text, value, -308.0, 308.0), c.ok) << c.text;
    EXPECT_EQ(exchange.Prompt(), c.prompt) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -1.0) << c.text;
  }
  FieldExchange exchange;
  double value = 0.0;
  // Without bounds to name, a number too large for a double gets the plain prompt.
  EXPECT_FALSE(exchange.Real(2, "1e400", value));
  EXPECT_EQ(exchange.Prompt(), "Please enter a number.");
  // The largest bounds are written with 15 digits.
  FieldExchange wide;
  // Zero lies just below the lower bound. At 15 digits 0.9999999999999998 rounds to 1, and the
  // lower bound loses its last digits, so the prompt can differ slightly from the bounds compared.
  EXPECT_FALSE(wide.Real(3, "0", value, 2.2250738585072014e-308, 0.9999999999999998));
  EXPECT_EQ(wide.Prompt(), "Please enter a number between 2.2250738585072e-308 and 1.");
}

TEST(FieldExchange, TheFirstFailureStopsTheExchange) {
  FieldExchange exchange;
  std::string name;
  // Starting at -1 lets the test tell a field that was never read from one that was.
  int stream = -1, points = -1;
  EXPECT_TRUE(exchange.Text(1, "Normal", name, 31));
  EXPECT_FALSE(exchange.Integer(2, "1000", stream, 0, 999));
  EXPECT_FALSE(exchange.Integer(3, "100", points));  // not read after a failure
  EXPECT_EQ(points, -1);
  // The field and prompt stay those of the first failure, not of field 3, whose text "100" would
  // have been valid by itself.
  EXPECT_EQ(exchange.FailedField(), 2);
  EXPECT_EQ(exchange.Prompt(), "Please enter an integer between 0 and 999.");

  FieldExchange lengths;
  // One character over the limit of 31.
  EXPECT_FALSE(lengths.Text(4, std::string(32, 'x'), name, 31));
  EXPECT_EQ(lengths.Prompt(), "Please enter no more than 31 characters.");
  FieldExchange later;
  // Range checks a number already at hand, here 12 against an upper bound of 10.
  EXPECT_FALSE(later.Range(6, 12, INT_MIN + 1, 10));
  EXPECT_EQ(later.Prompt(), "Please enter an integer between -2147483647 and 10.");
}

}  // namespace
