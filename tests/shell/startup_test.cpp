// Start-up order, default directory and the enabling of the application's commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/kit/commands.h"
#include "app/shell/startup.h"
#include "errorlog/brclog.h"
#include "platform/desktop/configstore.h"
#include "platform/msgbox.h"
#include "support.h"

namespace {

// Everything start-up does, in order: host steps, handshakes, message boxes.
std::vector<std::string>* g_events = nullptr;

// Stands in for the real message box: it writes caption and text as one event and answers OK at
// once, so no test waits for a user.
int RecordMessage(const char* text, const char* caption, unsigned) {
  g_events->push_back(std::string("message ") + caption + ": " + text);
  return IDOK;
}

// Number and answer are template arguments, so each instantiation is a plain function with its own
// address that can tell which handshake it is without any captured state.
template <int N, int Answer>
int FakeHandshake(const GUID&) {
  g_events->push_back("handshake " + std::to_string(N));
  return Answer;
}

// The fakes ignore the id they get, so one constant serves all seven entries.
constexpr GUID kAnyId = {};

// Records each step start-up asks of the host. A test steers the run by setting makeWindow,
// commandLine and answers before it calls Start; left alone, the host lets start-up go through.
class FakeHost : public StartupHost {
 public:
  void MakeTemplates() override { g_events->push_back("templates"); }
  bool MakeMainWindow() override {
    g_events->push_back("main window");
    return makeWindow;
  }
  CommandLineResult ProcessCommandLine() override {
    g_events->push_back("command line");
    return commandLine;
  }
  void ShowMainWindow() override { g_events->push_back("show"); }
  // Hands out the prepared answers in order, one a call. Once they are used up it returns nullopt,
  // which stands for the user cancelling, so a test that sets no answers cancels at the first
  // question.
  std::optional<std::string> ChooseFolder(const std::string& initial) override {
    g_events->push_back("choose " + initial);
    if (answers.empty()) return std::nullopt;
    std::string next = answers.front();
    answers.erase(answers.begin());
    return next;
  }
  void ShowSplash() override { g_events->push_back("splash"); }

  bool makeWindow = true;
  CommandLineResult commandLine = CommandLineResult::kContinue;
  std::vector<std::string> answers;
};

// Gives each test its own event list, configuration folder, documents folder and host. The global
// pointer is set before the message hook goes in, and the hook is taken out before the pointer is
// cleared, because RecordMessage dereferences it unchecked.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events = &events;
    previous = SetMessageBoxHook(RecordMessage);
  }
  void TearDown() override {
    SetMessageBoxHook(previous);
    g_events = nullptr;
  }

  // With failFourth the fourth entry still logs "handshake 4" but answers 0, so the recorded
  // events are the same in both variants and only the answer differs.
  std::vector<Handshake> Seven(bool failFourth) const {
    std::vector<Handshake> list = {
        {FakeHandshake<1, 1>, &kAnyId}, {FakeHandshake<2, 1>, &kAnyId},
        {FakeHandshake<3, 1>, &kAnyId}, {FakeHandshake<4, 1>, &kAnyId},
        {FakeHandshake<5, 1>, &kAnyId}, {FakeHandshake<6, 1>, &kAnyId},
        {FakeHandshake<7, 1>, &kAnyId}};
    if (failFourth) list[3] = {FakeHandshake<4, 0>, &kAnyId};
    return list;
  }
  // The "orvanta" subfolder does not exist in the fresh folder, so storing a value here also needs
  // the folder to be made.
  std::string ConfigFile() const { return (config.Path() / "orvanta" / "orvanta.conf").string(); }
  // Reads the file's text instead of asking the store, so it shows what really reached the disk. A
  // missing file or key gives an empty string.
  std::string StoredDirectory() const {
    return ReadSection(config.Path() / "orvanta" / "orvanta.conf", "orvanta")["DefaultDirectory"];
  }

  std::vector<std::string> events;
  MessageBoxHook previous = nullptr;
  TempFolder config;
  TempFolder documents;
  FakeHost host;
};

// Written with the prefix RecordMessage adds, so that it can be compared with an event directly.
const std::string k428 =
    "message Orvanta: Some of the required software interfaces are not available. Orvanta will "
    "terminate.";
const std::string k446 =
    "message Orvanta: The system registry is locked or missing. Orvanta will run with default "
    "values and partial functionality.";

// The fourth handshake answers 0, yet five to seven are still called and the window is made and
// shown. Only then comes the message, and no splash follows it.
TEST_F(StartupTest, OneFailedHandshakeStillCallsAllAndFailsAfterTheMainWindow) {
  ConfigFileStore store(ConfigFile());
  ShellCore core(&store, store.Writable());
  EXPECT_EQ(core.Start(host, Seven(true), documents.Path().string()), StartupResult::kFail);
  const std::vector<std::string> expected = {
      "handshake 1", "handshake 2", "handshake 3", "handshake 4", "handshake 5",
      "handshake 6", "handshake 7", "templates",   "main window", "command line",
      "show",        k428};
  EXPECT_EQ(events, expected);
  // The print and graph settings exist even after a start that failed.
  ASSERT_NE(core.m_pPrintSet, nullptr);
  ASSERT_NE(core.m_pGraphSet, nullptr);
}

// No configuration file exists yet, so the folder passed to Start becomes the default directory.
// It is passed without a trailing slash and is kept and stored with one.
TEST_F(StartupTest, FirstStartStoresTheDocumentsFolderAndLeavesNoTestFile) {
  ConfigFileStore store(ConfigFile());
  ShellCore core(&store, store.Writable());
  EXPECT_EQ(core.Start(host, Seven(false), documents.Path().string()), StartupResult::kRun);
  EXPECT_EQ(events.back(), "splash");
  EXPECT_EQ(core.GetDefaultDirectory().Get(), documents.Slash());
  EXPECT_EQ(StoredDirectory(), documents.Slash());
  // The writability check puts a test file into the folder; an empty folder shows that it was
  // removed again.
  EXPECT_TRUE(std::filesystem::is_empty(documents.Path()));
}

TEST_F(StartupTest, ServerSwitchOrFailedMainWindowEndStartUp) {
  ConfigFileStore store(ConfigFile());
  ShellCore core(&store, store.Writable());
  host.commandLine = CommandLineResult::kExit;
  // The exit asked for by the command line outranks the failed handshake: the result is kExit, and
  // neither "show" nor the message is recorded.
  EXPECT_EQ(core.Start(host, Seven(true), documents.Path().string()), StartupResult::kExit);
  EXPECT_EQ(events.back(), "command line");
  events.clear();
  // commandLine is still kExit here, so kFail shows that a missing main window ends start-up
  // before the command line is looked at.
  host.makeWindow = false;
  EXPECT_EQ(core.Start(host, Seven(false), documents.Path().string()), StartupResult::kFail);
  EXPECT_EQ(events.back(), "main window");
}

TEST_F(StartupTest, UnusableConfigurationWarnsOnceAndKeepsTheDocumentsFolderUntested) {
  // A regular file stands where the path needs a folder, so the configuration file cannot be
  // created whatever rights the user running the tests has.
  std::ofstream(config.Path() / "plain") << "x";
  ConfigFileStore store((config.Path() / "plain" / "orvanta.conf").string());
  ShellCore core(&store, store.Writable());
  EXPECT_EQ(core.Start(host, Seven(false), documents.Path().string()), StartupResult::kRun);
  // Seven handshakes come first, so stepping back three events from the end stays inside the list.
  const std::vector<std::string> tail(events.end() - 3, events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"show", k446, "splash"}));
  EXPECT_EQ(core.GetDefaultDirectory().Get(), documents.Slash());

  // File/Default Directory shows the message again and asks nothing.
  events.clear();
  core.GetDefaultDirectory().Choose(core.GetProfile(), [&](const std::string& initial) {
    return host.ChooseFolder(initial);
  });
  // Comparing the whole list also proves that the chooser was not called, since ChooseFolder would
  // have added a "choose" event.
  EXPECT_EQ(events, std::vector<std::string>{k446});
}

// An error log that can be written nowhere is said once at start, as the
// unusable settings store is; a log that can be written says nothing.
TEST_F(StartupTest, AnErrorLogThatCannotBeWrittenIsSaidOnceAtStart) {
  const std::string k533 =
      "message Orvanta: The error log cannot be written. Orvanta will run without recording what "
      "goes wrong.";
  ASSERT_EQ(OpenBrclogInterface(kBrclogInterfaceId), 1);
  std::ofstream(config.Path() / "plain") << "x";
  // Both passes use the same configuration file, so the second one finds the default directory
  // that the first one stored.
  for (const bool writable : {false, true}) {
    SetErrorLogFolder(writable ? documents.Path().c_str() : (config.Path() / "plain" / "log").c_str());
    events.clear();
    ConfigFileStore store(ConfigFile());
    ShellCore core(&store, store.Writable());
    EXPECT_EQ(core.Start(host, Seven(false), documents.Path().string()), StartupResult::kRun);
    const std::vector<std::string> tail(events.end() - 2, events.end());
    if (writable) {
      EXPECT_EQ(std::count(events.begin(), events.end(), k533), 0);
      // The log's line of the start says what the folder it names is.
      std::ifstream log(documents.Path() / "brclog.txt");
      // Keeps the last line without its line end. For an empty line find_last_not_of gives npos,
      // and npos + 1 wraps to 0, which makes an empty string.
      std::string line, last;
      while (std::getline(log, line)) last = line.substr(0, line.find_last_not_of("\r\n") + 1);
      const std::string named = "Default directory: " + documents.Slash();
      // Only the end of the line is compared, as other text may stand before it. The size check
      // comes first because the subtraction would wrap for a shorter line and compare would throw.
      EXPECT_TRUE(last.size() >= named.size() && last.compare(last.size() - named.size(), named.size(), named) == 0)
          << last;
    } else {
      EXPECT_EQ(tail, (std::vector<std::string>{k533, "splash"}));
      // The tail shows where the message comes; the count shows that it did not come earlier as
      // well.
      EXPECT_EQ(std::count(events.begin(), events.end(), k533), 1);
    }
  }
  // The log folder and the interface are set through free functions that TearDown does not touch,
  // so the test has to undo them itself.
  std::filesystem::remove(documents.Path() / "brclog.txt");
  SetErrorLogFolder(nullptr);
  OpenBrclogInterface(GUID{});
}

TEST_F(StartupTest, VanishedStoredFolderIsReportedAndACancelKeepsIt) {
  // This folder is never created, so the stored directory points at nothing.
  const std::string vanished = documents.Slash() + "gone";
  {
    // The block ends the seeding store before the store under test opens the same file.
    ConfigFileStore seed(ConfigFile());
    seed.WriteString("orvanta", "DefaultDirectory", vanished + "/");
  }
  ConfigFileStore store(ConfigFile());
  ShellCore core(&store, store.Writable());
  EXPECT_EQ(core.Start(host, Seven(false), documents.Path().string()), StartupResult::kRun);
  const std::string writeError = "message WRITE ERROR: Files cannot be written to directory" +
                                 vanished + "\nPlease choose a new default directory for output files.";
  const std::vector<std::string> tail(events.end() - 4, events.end());
  // The stored value ends in a slash, while the message and the chooser's starting folder show it
  // without one. The host has no answers, so the question counts as cancelled and start-up still
  // goes on to the splash.
  EXPECT_EQ(tail, (std::vector<std::string>{"show", writeError, "choose " + vanished, "splash"}));
  EXPECT_EQ(core.GetDefaultDirectory().Get(), vanished + "/");
  EXPECT_EQ(StoredDirectory(), vanished + "/");
}

TEST_F(StartupTest, ChosenFolderIsTestedAndStored) {
  ConfigFileStore store(ConfigFile());
  ShellCore core(&store, store.Writable());
  ASSERT_EQ(core.Start(host, Seven(false), documents.Path().string()), StartupResult::kRun);
  TempFolder other;
  std::ofstream(other.Path() / "orvanta.tst") << "kept";
  events.clear();
  // The first answer does not exist and is refused with a message, so the user is asked again and
  // the second is taken: choose, message, choose make the three events.
  host.answers = {(config.Path() / "missing").string(), other.Path().string()};
  core.GetDefaultDirectory().Choose(core.GetProfile(), [&](const std::string& initial) {
    return host.ChooseFolder(initial);
  });
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], "choose " + documents.Path().string());
  EXPECT_EQ(events[1].rfind("message WRITE ERROR: ", 0), 0u);
  EXPECT_EQ(core.GetDefaultDirectory().Get(), other.Slash());
  EXPECT_EQ(StoredDirectory(), other.Slash());
  // A test file already there passes and stays.
  EXPECT_TRUE(std::filesystem::exists(other.Path() / "orvanta.tst"));
}

TEST(FolderWritable, AnswersByCreatingOrOpeningTheTestFile) {
  TempFolder folder;
  EXPECT_TRUE(FolderWritable(folder.Slash()));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "orvanta.tst"));
  EXPECT_FALSE(FolderWritable(folder.Slash() + "absent/"));
  // A folder of that name cannot be opened as a file, so the answer is no although the surrounding
  // folder could be written.
  std::filesystem::create_directory(folder.Path() / "orvanta.tst");  // not a file
  EXPECT_FALSE(FolderWritable(folder.Slash()));
}

TEST(ApplicationCommands, GreyedWhileTheActiveDataTableEdits) {
  // The commands that follow the editing state. Each is tried in all five states below, and only
  // the state with all three flags set greys them.
  const unsigned own[] = {kCmdAbout,         kCmdDefaultDirectory, kCmdFileNew,
                          kCmdFileOpen,      kCmdPrintStyle,       kCmdDistributionViewer,
                          kCmdReplications,  kCmdGenerateVariates, kCmdRecentFile,
                          kCmdDistributionPercentiles};
  struct Case {
    ActiveProjectState state;
    bool enabled;
  };
  const Case cases[] = {
      {{false, false, false}, true},  // no project
      {{true, false, false}, true},   // a project without its data table
      {{true, true, false}, true},    // the data table, not editing
      {{true, true, true}, false},    // the data table editing a cell
      {{false, true, true}, true},    // the active document is not a project
  };
  for (const Case& c : cases) {
    for (unsigned id : own) EXPECT_EQ(ApplicationCommandEnabled(id, c.state), c.enabled) << id;
    EXPECT_TRUE(ApplicationCommandEnabled(kCmdFilePrintSetup, c.state));
    // The id right after kCmdRecentFile stays enabled even during editing, so the rule holds for
    // that one id and not for those that follow it.
    EXPECT_TRUE(ApplicationCommandEnabled(kCmdRecentFile + 1, c.state));
  }
}

}  // namespace
