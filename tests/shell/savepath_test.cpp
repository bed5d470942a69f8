// The road of every save dialog without a display: the name chosen becomes
// the final path with the dialog's default extension, and the user is asked
// before a file already at that final path is replaced.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/savepath.h"
#include "platform/msgbox.h"
#include "support.h"

namespace {

TEST(FinalSavePath, TheDefaultExtensionGoesOnANameWithoutOne) {
  const struct {
    const char* chosen;
    const char* extension;
    const char* final;
  } cases[] = {
      {"/home/u/p1", "ovp", "/home/u/p1.ovp"},
      {"/home/u/p1.ovp", "ovp", "/home/u/p1.ovp"},
      {"/home/u/p1.OVP", "ovp", "/home/u/p1.OVP"},
      {"/home/u/fits.csv", "txt", "/home/u/fits.csv"},   // an extension of the user's own
      {"/home/u/p1.", "ovp", "/home/u/p1."},             // a dot typed at the end: no extension wanted
      {"/home/u.d/graph", "bmp", "/home/u.d/graph.bmp"}, // a dot in a folder's name counts for nothing
      {"/home/u/.hidden", "txt", "/home/u/.hidden.txt"}, // a leading dot starts a name, not an extension
      {"p1", "ovp", "p1.ovp"},
      {"/home/u/p1", "", "/home/u/p1"},
  };
  for (const auto& c : cases) EXPECT_EQ(FinalSavePath(c.chosen, c.extension), c.final) << c.chosen;
}

// The message boxes' answers, in order, and what they were asked.
std::deque<int> g_answers;
std::vector<MessageBoxRecord> g_asked;
int Answer(const char* text, const char* caption, unsigned type) {
  g_asked.push_back({text, caption, type});
  if (g_answers.empty()) return IDOK;
  const int answer = g_answers.front();
  g_answers.pop_front();
  return answer;
}

class ChooseSavePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = SetMessageBoxHook(Answer);
    g_answers.clear();
    g_asked.clear();
    std::ofstream(folder.Slash() + "p1.ovp") << "the project kept";
  }
  void TearDown() override { SetMessageBoxHook(m_previous); }

  // Runs the road with a dialog that answers `names` in turn (then Cancel),
  // recording what each showing was asked to show again.
  std::optional<std::string> Choose(std::vector<std::string> names, bool replaces, const char* extension = "ovp") {
    shown.clear();
    std::size_t next = 0;
    return ChooseSavePath(
        [&](const std::string& again) -> std::optional<std::string> {
          shown.push_back(again);
          if (next == names.size()) return std::nullopt;
          return folder.Slash() + names[next++];
        },
        extension, replaces);
  }

  TempFolder folder;
  std::vector<std::string> shown;

 private:
  MessageBoxHook m_previous = nullptr;
};

TEST_F(ChooseSavePathTest, AnExistingFinalFileIsReplacedOnlyAfterYes) {
  const std::string kept = folder.Slash() + "p1.ovp";
  const std::string question = kept + " already exists.\nDo you want to replace it?";

  // "p1" names the existing p1.ovp: asked; No shows the dialog again on the
  // final path, and Cancel there ends the command.
  g_answers = {IDNO};
  EXPECT_EQ(Choose({"p1"}, true), std::nullopt);
  ASSERT_EQ(g_asked.size(), 1u);
  EXPECT_EQ(g_asked[0].text, question);
  EXPECT_EQ(g_asked[0].caption, "Save As");
  EXPECT_EQ(g_asked[0].type, MB_YESNO | MB_ICONEXCLAMATION);
  EXPECT_EQ(shown, (std::vector<std::string>{"", kept}));

  // No, then another name: that one is written, without a question.
  g_asked.clear();
  g_answers = {IDNO};
  EXPECT_EQ(Choose({"p1", "p2"}, true), folder.Slash() + "p2.ovp");
  EXPECT_EQ(g_asked.size(), 1u);

  // Yes replaces; a box closed without Yes or No cancels.
  const struct {
    int answer;
    std::optional<std::string> path;
  } answers[] = {{IDYES, kept}, {IDCANCEL, std::nullopt}, {IDOK, std::nullopt}};
  for (const auto& a : answers) {
    g_asked.clear();
    g_answers = {a.answer};
    EXPECT_EQ(Choose({"p1.ovp"}, true), a.path) << a.answer;
    EXPECT_EQ(g_asked.size(), 1u) << a.answer;
  }
}

TEST_F(ChooseSavePathTest, NewFilesAndAppendedFilesAreNoQuestion) {
  EXPECT_EQ(Choose({"p2"}, true), folder.Slash() + "p2.ovp");
  // Export Fit adds to the file it names, so an existing one is welcome.
  EXPECT_EQ(Choose({"p1"}, false), folder.Slash() + "p1.ovp");
  EXPECT_TRUE(g_asked.empty());
}

TEST_F(ChooseSavePathTest, ANameWithWildcardsShowsTheDialogAgain) {
  EXPECT_EQ(Choose({"*.txt", "fits"}, false, "txt"), folder.Slash() + "fits.txt");
  EXPECT_EQ(shown, (std::vector<std::string>{"", folder.Slash() + "*.txt"}));
  EXPECT_TRUE(g_asked.empty());
}

}  // namespace
