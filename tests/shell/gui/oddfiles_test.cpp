// Files of other kinds named on the command line or listed among the recent
// files: a pipe, /dev/zero and a folder get the file error at once (a pipe
// would block in open(), /dev/zero would be read for ever), and the program
// goes on as it does after any file error. Settings files that cannot be
// read as they are: one above the size read (kept beside as
// orvanta.conf.bad), one with a line in Latin-1 (kept byte for byte), one
// with a line without a key.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <wx/filehistory.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "errorlog/brclog.h"
#include "platform/desktop/localsocket.h"
#include "platform/desktop/singleinstance.h"
#include "shellwindow.h"

namespace {

using namespace shelltest;

// The file error each odd file gives: one box, "invalid file".
void ExpectInvalidFile(const std::string& what) {
  const std::vector<MessageBoxRecord> shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 1u) << what;
  EXPECT_EQ(shown[0].text, "invalid file") << what;
  EXPECT_EQ(shown[0].caption, "FILE ERROR") << what;
}

// The program started with the recent-file list naming a pipe, a folder
// and /dev/zero.
class RecentOddFilesTest : public ShellWindowTest {
 protected:
  void BeforeStart() override {
    pipe = state + "/pipe.ovp";
    folder = state + "/folder.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(folder);
    fs::create_directories(config + "/orvanta");
    std::ofstream(config + "/orvanta/orvanta.conf")
        << "[Recent File List]\nfile1=" << pipe << "\nfile2=" << folder << "\nfile3=/dev/zero\n";
  }
  std::string pipe, folder;
};

TEST_F(RecentOddFilesTest, EachGivesTheFileErrorAndLeavesTheList) {
  if (wxWindow* splash = app->GetSplash()) splash->Destroy();
  app->GetDocManager()->CloseDocuments(true);
  PumpUntil([this] { return app->GetDocManager()->GetDocuments().empty(); });
  TakeRecordedMessageBoxes();
  wxFileHistory* history = app->GetDocManager()->GetFileHistory();
  ASSERT_EQ(history->GetCount(), 3u);
  for (const std::string& path : {pipe, folder, std::string("/dev/zero")}) {
    ASSERT_EQ(history->GetHistoryFile(0).utf8_string(), path);
    app->GetMainFrame()->ProcessCommand(wxID_FILE1);
    ExpectInvalidFile(path);
    EXPECT_TRUE(app->GetDocManager()->GetDocuments().empty()) << path;
  }
  EXPECT_EQ(history->GetCount(), 0u);
  // The settings file's list is emptied with it.
  std::ifstream conf(config + "/orvanta/orvanta.conf");
  const std::string text((std::istreambuf_iterator<char>(conf)), {});
  for (const std::string& path : {pipe, folder, std::string("/dev/zero")}) {
    EXPECT_EQ(text.find(path), std::string::npos) << text;
  }
}

// The program started with an odd file on its command line: start-up
// fails, as for any file that cannot be opened, after the file error.
class CommandLineOddFileTest : public ShellWindowTest {
 protected:
  void SetUp() override { UseOwnFolders(config, state, runtime); }

  // Starts the program with `file` as its argument; answers what start-up answered.
  bool StartWith(const std::string& file) {
    m_file = file;
    m_args[0] = name;
    m_args[1] = m_file.data();
    m_args[2] = nullptr;
    m_argc = 2;
    app = new COrvantaApp;
    app->UseMessageDialogs(false);
    wxApp::SetInstance(app);
    if (!wxEntryStart(m_argc, m_args)) return false;
    started = true;
    return app->CallOnInit();
  }

 private:
  std::string m_file;
  int m_argc = 0;
  char* m_args[3] = {};
};

TEST_F(CommandLineOddFileTest, APipe) {
  const std::string pipe = state + "/pipe.txt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(StartWith(pipe));
  ExpectInvalidFile(pipe);
}

TEST_F(CommandLineOddFileTest, TheZeroDevice) {
  EXPECT_FALSE(StartWith("/dev/zero"));
  ExpectInvalidFile("/dev/zero");
}

TEST_F(CommandLineOddFileTest, AFolder) {
  const std::string folder = state + "/folder.ovp";
  fs::create_directories(folder);
  EXPECT_FALSE(StartWith(folder));
  ExpectInvalidFile(folder);
}

// A later start with a name longer than a path can be (64 KiB): the file
// error says so, and nothing is handed to the running program.
TEST_F(CommandLineOddFileTest, ANameLongerThanAPathCanBe) {
  SingleInstance running;
  ASSERT_EQ(running.Claim(PrivateFolder(), ""), SingleInstance::Role::kFirst);
  const std::string name = state + "/" + std::string(SingleInstance::kLongestPath, 'n') + ".txt";
  EXPECT_TRUE(StartWith(name));
  const std::vector<MessageBoxRecord> shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "FILE ERROR");
  EXPECT_EQ(shown[0].text, "bad path");
  EXPECT_EQ(app->GetMainFrame(), nullptr);
  EXPECT_EQ(app->OnRun(), 1) << "ends at once with a failure";
  EXPECT_TRUE(running.TakeRequests().empty());
}

// A settings file far larger than settings can be: the program starts with
// what its start holds, and the error log says so once.
class LargeSettingsFileTest : public ShellWindowTest {
 protected:
  void BeforeStart() override {
    SetErrorLogFolder(state.c_str());
    fs::create_directories(config + "/orvanta");
    std::ofstream file(config + "/orvanta/orvanta.conf", std::ios::binary);
    file << "[fitset]\nFitSignificance=1e-002\n[filler]\n";
    const std::string line = "Key=" + std::string(95, 'x') + "\n";
    for (std::size_t written = 0; written < (std::size_t{10} << 20); written += line.size()) file << line;
    whole = static_cast<std::uintmax_t>(file.tellp());
  }
  void TearDown() override {
    ShellWindowTest::TearDown();
    SetErrorLogFolder(nullptr);
  }
  std::uintmax_t whole = 0;  // the file's size
};

// Lines of the error log in `folder` that contain `text`.
int LogLinesWith(const std::string& folder, const std::string& text) {
  std::ifstream log(folder + "/brclog.txt");
  int lines = 0;
  for (std::string line; std::getline(log, line);) lines += line.find(text) != std::string::npos;
  return lines;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(LargeSettingsFileTest, StartsWithWhatItsStartHoldsAndTheLogSaysSoOnce) {
  ASSERT_NE(app->GetMainFrame(), nullptr);
  EXPECT_EQ(LogLinesWith(state, "is larger than a settings file can be"), 1);
  // The start wrote the settings; the file as the user had it is kept beside.
  const std::string kept = config + "/orvanta/orvanta.conf.bad";
  EXPECT_EQ(fs::file_size(kept), whole);
  EXPECT_EQ(LogLinesWith(state, "is kept as it was in " + kept), 1);
}

// The program started on a settings file written by hand (Settings()),
// with its error log in the test's own folder.
class HandWrittenSettingsTest : public ShellWindowTest {
 protected:
  virtual std::string Settings() const = 0;
  void BeforeStart() override {
    SetErrorLogFolder(state.c_str());
    fs::create_directories(config + "/orvanta");
    std::ofstream(config + "/orvanta/orvanta.conf", std::ios::binary) << Settings();
  }
  void TearDown() override {
    ShellWindowTest::TearDown();
    SetErrorLogFolder(nullptr);
  }
  // Ends the program from its File menu; the settings file's bytes then.
  std::string ExitAndRead() {
    CMainFrame* frame = app->GetMainFrame();
    EXPECT_NE(frame, nullptr);
    if (frame != nullptr) frame->ProcessCommand(wxID_EXIT);
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    EXPECT_TRUE(wxTopLevelWindows.empty());
    return FileBytes(config + "/orvanta/orvanta.conf");
  }
};

// One line in Latin-1: the user's values are read and stay, the line is
// written back byte for byte, and the error log names it once.
class Latin1SettingsFileTest : public HandWrittenSettingsTest {
 protected:
  std::string Settings() const override {
    return "[graphset]\nMainHeight=22\nNote=caf\xe9\n[fitset]\nFitSignificance=1e-002\n";
  }
};

TEST_F(Latin1SettingsFileTest, KeepsTheUsersValuesAndTheLineAndTheLogSaysSoOnce) {
  const std::string text = ExitAndRead();
  EXPECT_NE(text.find("\nMainHeight=22\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nFitSignificance=1e-002\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nNote=caf\xe9\n"), std::string::npos) << text;
  EXPECT_GT(text.size(), 200u) << "the start wrote the settings it found missing";
  EXPECT_EQ(LogLinesWith(state, "holds bytes that are not UTF-8 on line 3:"), 1);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// A line without a key ("=1", one damaged byte away from "a=1"): the
// program starts without a failed check of the toolkit's (the fixture fails
// the test on one), and the line and the values around it stay.
class KeylessLineSettingsFileTest : public HandWrittenSettingsTest {
 protected:
  std::string Settings() const override { return "[graphset]\nMainHeight=22\n=1\n[fitset]\nFitSignificance=1e-002\n"; }
};

TEST_F(KeylessLineSettingsFileTest, StartsAndKeepsTheLine) {
  const std::string text = ExitAndRead();
  EXPECT_NE(text.find("\nMainHeight=22\n=1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nFitSignificance=1e-002\n"), std::string::npos) << text;
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

}  // namespace
