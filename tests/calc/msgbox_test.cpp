// The process-wide message box hook.
#include <gtest/gtest.h>

#include <string>

#include "platform/msgbox.h"
#include "tests/support/failing_heap.h"

namespace {

// Tests the hook that ShowMessageBox calls, both the default, which records each box and answers
// IDOK, and one installed by a test. AnswerNo copies what it is given into g_seen, where the test
// reads it back. The default's record and the installed hook belong to the whole process, so each
// test first empties the record, and the one that installs AnswerNo puts the default back.
struct Seen {
  std::string text, caption;
  unsigned type = 0;
  int calls = 0;
} g_seen;

int AnswerNo(const char* text, const char* caption, unsigned type) {
  // Assigning to a std::string needs a non-null pointer, so boxes shown through this hook must
  // have both a text and a caption.
  g_seen.text = text;
  g_seen.caption = caption;
  g_seen.type = type;
  ++g_seen.calls;
  return IDNO;
}

TEST(MessageBox, DefaultRecordsAndAnswersOk) {
  TakeRecordedMessageBoxes();
  EXPECT_EQ(ShowMessageBox("Math error, goodness of fit not calculated", "MATH ERROR",
                           MB_OK | MB_ICONEXCLAMATION),
            IDOK);
  EXPECT_EQ(ShowMessageBox(nullptr, nullptr, MB_YESNO), IDOK);
  const std::vector<MessageBoxRecord> seen = TakeRecordedMessageBoxes();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "Math error, goodness of fit not calculated");
  EXPECT_EQ(seen[0].caption, "MATH ERROR");
  EXPECT_EQ(seen[0].type, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(seen[1].text, "");
  EXPECT_EQ(seen[1].caption, "");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());  // taking clears the record
}

TEST(MessageBox, CustomHookThenRestoreWithNull) {
  TakeRecordedMessageBoxes();
  g_seen = Seen{};
  EXPECT_EQ(SetMessageBoxHook(&AnswerNo), nullptr);  // the default was installed
  EXPECT_EQ(ShowMessageBox("Replace the data?", "INPUT ERROR", MB_YESNO), IDNO);
  EXPECT_EQ(g_seen.calls, 1);
  EXPECT_EQ(g_seen.text, "Replace the data?");
  EXPECT_EQ(g_seen.caption, "INPUT ERROR");
  EXPECT_EQ(g_seen.type, unsigned{MB_YESNO});
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());  // the default saw nothing

  // Without this step AnswerNo would stay installed for the tests that follow.
  EXPECT_EQ(SetMessageBoxHook(nullptr), &AnswerNo);
  EXPECT_EQ(ShowMessageBox("again", "FILE ERROR", MB_OK), IDOK);
  EXPECT_EQ(g_seen.calls, 1);
  EXPECT_EQ(TakeRecordedMessageBoxes().size(), 1u);
}

// Showing a box never throws into the library that shows it: with the heap
// exhausted the default still answers OK and only its record is lost.
TEST(MessageBox, DefaultAnswersOkWhenTheHeapIsExhausted) {
  TakeRecordedMessageBoxes();
  // 0 differs from IDOK, so the check below passes only if the call really returned.
  int answer = 0;
  bool threw = false;
  {
    failing_heap::Scope fail(1, true);
    try {
      answer = ShowMessageBox("An unrecoverable math error has occured! Check the data.", nullptr,
                              MB_OKCANCEL);
    } catch (...) {
      threw = true;
    }
  }
  // The checks wait until `fail` is out of scope, as they may need the heap themselves.
  EXPECT_FALSE(threw);
  EXPECT_EQ(answer, IDOK);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

}  // namespace
