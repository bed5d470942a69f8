// String table lookup and the floating-point / math fault texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc_support.h"
#include "platform/strings.h"
#include "shared/calcexcept.h"
#include "shared/floattexts.h"

namespace {

// The ids ascend with gaps between them, so that the cases below can ask for an id before the
// first (4), between two (7) and after the last (21).
const StringEntry kSmallEntries[] = {{5, "five"}, {10, "ten"}, {20, "twenty"}};
const StringTable kSmallTable{kSmallEntries, std::size(kSmallEntries)};

TEST(LoadString, FindsCutsAndTerminates) {
  struct Case {
    HINSTANCE module;
    unsigned id;
    int size;
    const char* expected;
  };
  // The size counts the terminator: "twenty" needs 7, so 7 holds it whole, 6 cuts it to "twent"
  // and 1 leaves room for the terminator alone. An id not in the table, or no table, gives an
  // empty string.
  const Case cases[] = {
      {&kSmallTable, 5, 100, "five"},   {&kSmallTable, 10, 100, "ten"},
      {&kSmallTable, 20, 100, "twenty"}, {&kSmallTable, 20, 7, "twenty"},
      {&kSmallTable, 20, 6, "twent"},   {&kSmallTable, 10, 2, "t"},
      {&kSmallTable, 10, 1, ""},        {&kSmallTable, 4, 100, ""},
      {&kSmallTable, 7, 100, ""},       {&kSmallTable, 21, 100, ""},
      {nullptr, 10, 100, ""},
  };
  for (const Case& c : cases) {
    char buffer[128];
    // The fill makes any write visible. The buffer is larger than the largest size used (100), so
    // buffer[c.size] below is a valid element that must still hold its 'X'.
    std::memset(buffer, 'X', sizeof buffer);
    const int copied = LoadStringA(c.module, c.id, buffer, c.size);
    EXPECT_STREQ(buffer, c.expected) << "id " << c.id << " size " << c.size;
    // The result counts the characters copied without the terminator, after any cut: 5 for
    // "twent", 0 for an id that is not found.
    EXPECT_EQ(copied, static_cast<int>(std::strlen(c.expected))) << "id " << c.id;
    // Nothing is written past the capacity.
    EXPECT_EQ(buffer[c.size], 'X') << "id " << c.id << " size " << c.size;
  }
}

TEST(LoadString, NoRoomOrNoBufferWritesNothing) {
  char buffer[4] = {'X', 'X', 'X', 'X'};
  EXPECT_EQ(LoadStringA(&kSmallTable, 10, buffer, 0), 0);
  EXPECT_EQ(LoadStringA(&kSmallTable, 10, buffer, -5), 0);
  EXPECT_EQ(buffer[0], 'X');
  EXPECT_EQ(LoadStringA(&kSmallTable, 10, nullptr, 10), 0);
  // With room in the buffer, a failed lookup still writes the terminator; only a size of zero or
  // less leaves the buffer as it was.
  const StringTable empty{nullptr, 0};
  EXPECT_EQ(LoadStringA(&empty, 10, buffer, 4), 0);
  EXPECT_STREQ(buffer, "");
}

// The fault texts by code, as the catching entries show them.
struct TextCase {
  unsigned code;
  const char* text;
};
// Both table tests below run through this list, so a text must come out the same from the
// program's own module and from a larger table. 0x89 has the same text as the codes without one.
const TextCase kFaultTexts[] = {
    {0x88, "negative square root"},
    {0x87, "unemulated function call"},
    {0x82, "denormal number incountered"},
    {0x81, "invalid floating point operation"},
    {0x83, "floating point divide by zero"},
    {0x84, "numeric overflow"},
    {0x85, "numeric underflow"},
    {0x86, "loss of precision"},
    {0x8C, "explicit call to floating point error"},
    {0x8A, "floating point stack overflow"},
    {0x89, "unknown floating point error"},
    {1, "function domain error"},
    {2, "function singularity error"},
    {3, "function overflow"},
    {4, "function underflow"},
    {5, "function loss of significance"},
    {6, "function partial loss of significance"},
    {0x8B, "floating point stack underflow"},
    // Codes without a text of their own.
    {0, "unknown floating point error"},
    {7, "unknown floating point error"},
    {0x80, "unknown floating point error"},
    {0x8D, "unknown floating point error"},
    {2022, "unknown floating point error"},
};

TEST(FloatErrorText, EveryCodeFromTheFaultTable) {
  for (const TextCase& c : kFaultTexts) {
    // The junk must be replaced for every code, also for those that fall back to the unknown
    // error.
    char text[256] = "junk";
    GetFloatErrorText(FaultTextModule(), c.code, text, sizeof text);
    EXPECT_STREQ(text, c.text) << "code 0x" << std::hex << c.code;
  }
}

TEST(FloatErrorText, SplicedIntoALargerTable) {
  // A library's own table with the fault texts among its other entries.
  static constexpr StringEntry entries[] = {
      {1, "one"}, {2010, "before"}, ORV_FLOAT_ERROR_STRINGS, {2029, "after"}, {3000, "last"}};
  // The spliced entries have to keep the whole table in order between 2010 and 2029. Codes are not
  // used as ids directly: code 1 must give "function domain error", not this table's "one".
  static_assert(StringEntriesAscending(entries));
  const StringTable table{entries, std::size(entries)};
  for (const TextCase& c : kFaultTexts) {
    char text[256];
    GetFloatErrorText(&table, c.code, text, sizeof text);
    EXPECT_STREQ(text, c.text) << "code 0x" << std::hex << c.code;
  }
}

TEST(FloatErrorText, CutToTheCapacity) {
  char text[8];
  std::memset(text, 'X', sizeof text);
  // Capacity 5 is four characters and the terminator, so text[5] is the first element out of
  // bounds for the call.
  GetFloatErrorText(FaultTextModule(), MATH_DOMAIN, text, 5);
  EXPECT_STREQ(text, "func");
  EXPECT_EQ(text[5], 'X');
}

TEST(FloatErrorText, WithoutModule) {
  char text[32];
  std::memset(text, 'X', sizeof text);
  // The text used without a module has 20 characters, so 21 is the smallest capacity that holds
  // it.
  GetFloatErrorText(nullptr, 0x83, text, 21);
  EXPECT_STREQ(text, "floating point error");

  std::memset(text, 'X', sizeof text);
  // One short, this text is dropped whole rather than cut as a module's text is: only the
  // terminator is written, and text[1] keeps its 'X'.
  GetFloatErrorText(nullptr, 0x83, text, 20);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(text[1], 'X');

  std::memset(text, 'X', sizeof text);
  GetFloatErrorText(nullptr, 0x83, text, 0);
  EXPECT_EQ(text[0], 'X');
}

TEST(FloatErrorText, NullTextDoesNothing) {
  // There is nothing to compare here; the test passes when both calls return without touching the
  // null pointer.
  GetFloatErrorText(FaultTextModule(), 0x83, nullptr, 256);
  GetFloatErrorText(nullptr, 0x83, nullptr, 256);
}

TEST(CalcExceptions, CodesCopiesAndTexts) {
  const FloatException f(0x83);
  // Throwing or catching by value may copy an exception, so the copy has to carry the code, and
  // for a MathException the whole record.
  const FloatException fCopy(f);
  EXPECT_EQ(fCopy.Code(), 0x83);

  const MathErrorRecord record{MATH_SING, "log", 0.0, 0.0, -1.0};
  const MathException m(record);
  const MathException mCopy(m);
  EXPECT_EQ(mCopy.Code(), MATH_SING);
  EXPECT_STREQ(mCopy.Record().name, "log");

  const CalcException c(241);
  const CalcException cCopy(c);
  EXPECT_EQ(cCopy.Code(), 241);

  // what() is never null, so generic handlers can print it.
  const std::exception* all[] = {&f, &m, &c};
  for (const std::exception* e : all) {
    ASSERT_NE(e->what(), nullptr);
    EXPECT_GT(std::strlen(e->what()), 0u);
  }
}

TEST(MathHook, UnderflowAndTotalLossAnswerZero) {
  for (int type : {MATH_UNDERFLOW, MATH_TLOSS}) {
    // The return value starts as a tiny nonzero number, so that finding 0.0 afterwards proves the
    // hook stored it in the caller's record.
    MathErrorRecord record{type, "exp", -800.0, 0.0, 1e-320};
    EXPECT_EQ(MathErrorHook(record), 1);
    EXPECT_EQ(record.retval, 0.0);
  }
  // These types are thrown instead of answered, and the exception must hand on the type and both
  // arguments unchanged.
  for (int type : {MATH_DOMAIN, MATH_SING, MATH_OVERFLOW, MATH_PLOSS}) {
    MathErrorRecord record{type, "pow", -8.0, 0.5, 0.0};
    try {
      MathErrorHook(record);
      ADD_FAILURE() << "type " << type << " did not throw";
    } catch (const MathException& e) {
      EXPECT_EQ(e.Code(), type);
      EXPECT_EQ(e.Record().arg1, -8.0);
      EXPECT_EQ(e.Record().arg2, 0.5);
    }
  }
}

}  // namespace
