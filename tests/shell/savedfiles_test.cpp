// How saved files and the settings file are replaced: the order of the
// system's steps (a temporary file beside the target, flushed, renamed over
// it, the folder flushed), the settings file whole after a kill between
// any two steps, one rewrite per change, the temporary files a killed
// writer left removed by the next save, and only regular files opened.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/settings.h"
#include "app/shell/startup.h"
#include "platform/desktop/configstore.h"
#include "platform/msgbox.h"
#include "platform/appendfile.h"
#include "platform/openfile.h"
#include "platform/replacefile.h"
#include "support.h"
#include "tests/support/odd_files.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

// The steps as the system takes them, each written down (consecutive
// writes once) with the names of the files it touches.
class RecordedSteps : public FileSteps {
 public:
  int Create(const char* path, int mode) override {
    Note("create " + NameOf(path));
    created = path;
    return FileSteps::Create(path, mode);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (steps.empty() || steps.back() != "write") Note("write");
    return FileSteps::Write(fd, data, size);
  }
  int SyncFile(int fd) override {
    Note("sync file");
    return FileSteps::SyncFile(fd);
  }
  int Close(int fd) override {
    Note("close");
    return FileSteps::Close(fd);
  }
  int Rename(const char* from, const char* to) override {
    Note("rename " + NameOf(from) + " " + NameOf(to));
    ++renames;
    return FileSteps::Rename(from, to);
  }
  int SyncFolder(const char* folder) override {
    Note("sync folder " + std::string(folder));
    return FileSteps::SyncFolder(folder);
  }

  std::vector<std::string> steps;
  std::string created;
  int renames = 0;

 protected:
  virtual void Note(const std::string& step) { steps.push_back(step); }
};

// Ends the process at once (SIGKILL) before its step number `at` (from 0).
class KilledAtStep : public RecordedSteps {
 public:
  explicit KilledAtStep(int at) : m_at(at) {}

 protected:
  void Note(const std::string& step) override {
    if (m_next++ == m_at) raise(SIGKILL);
    RecordedSteps::Note(step);
  }

 private:
  int m_at;
  int m_next = 0;
};

TEST(ReplacingFile, TemporaryFileFlushedRenamedOverTheTargetThenTheFolderFlushed) {
  TempFolder folder;
  const std::string target = folder.Slash() + "project.ovp";
  std::ofstream(target) << "old";
  RecordedSteps steps;
  ReplacingFile file(target.c_str(), steps);
  ASSERT_TRUE(file.Write("new", 3));
  ASSERT_TRUE(file.Commit());
  const std::string temp = NameOf(steps.created);
  EXPECT_EQ(TemporaryFileOwner(temp, "project.ovp"), static_cast<long>(getpid())) << temp;
  const std::vector<std::string> expected = {
      "create " + temp, "write", "sync file", "close", "rename " + temp + " project.ovp",
      "sync folder " + folder.Path().string()};
  EXPECT_EQ(steps.steps, expected);
  EXPECT_EQ(Slurp(target), "new");
}

TEST(ReplacingFile, TemporaryFileNames) {
  const struct {
    const char* name;
    long owner;
  } cases[] = {
      {"a.ovp.123.0.tmp", 123},        {"a.ovp.4194304.17.tmp", 4194304},
      {"a.ovp.123.tmp", 0},            {"a.ovp.123.4.tmp.x", 0},
      {"a.ovp.12x.4.tmp", 0},          {"a.ovp..4.tmp", 0},
      {"a.ovp.0.4.tmp", 0},            {"b.ovp.123.4.tmp", 0},
      {"a.ovpx.123.4.tmp", 0},         {"a.ovp.123.4.5.tmp", 0},
      {"a.ovp.123.4294967295.tmp", 123}, {"a.ovp", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TemporaryFileOwner(c.name, "a.ovp"), c.owner) << c.name;
}

// A process id that no process has now: a child that has ended and been waited for.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

TEST(ReplacingFile, ASaveRemovesTheTemporaryFilesOfEndedWritersOnly) {
  TempFolder folder;
  const std::string target = folder.Slash() + "p.ovp";
  std::ofstream(target) << "old";
  const std::string dead = std::to_string(EndedProcess());
  const std::string alive = std::to_string(getppid());
  const std::string self = std::to_string(getpid());
  const std::vector<std::string> removed = {"p.ovp." + dead + ".3.tmp", "p.ovp." + dead + ".4.tmp"};
  const std::vector<std::string> kept = {
      "p.ovp." + alive + ".1.tmp",  // a running process may still be writing it
      "p.ovp." + self + ".2.tmp",   // so may this one
      "q.ovp." + dead + ".1.tmp",   // another file's
      "p.ovp." + dead + ".x.tmp",   // not the pattern
      "p.ovp." + dead + ".tmp",
  };
  for (const auto& name : removed) std::ofstream(folder.Path() / name) << "half";
  for (const auto& name : kept) std::ofstream(folder.Path() / name) << "half";
  fs::create_directory(folder.Path() / ("p.ovp." + dead + ".9.tmp"));  // a folder stays

  // A failed save removes nothing.
  {
    ReplacingFile failed((folder.Slash() + "p.ovp").c_str());
    failed.Write("x", 1);
  }
  for (const auto& name : removed) EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;

  ReplacingFile file(target.c_str());
  ASSERT_TRUE(file.Write("new", 3) && file.Commit());
  for (const auto& name : removed) EXPECT_FALSE(fs::exists(folder.Path() / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;
  EXPECT_TRUE(fs::is_directory(folder.Path() / ("p.ovp." + dead + ".9.tmp")));
  EXPECT_EQ(Slurp(target), "new");
}

TEST(ReplacingFile, ALeftoverOfAProcessWhoseIdWasTakenAgainIsToldFromALiveSave) {
  TempFolder folder;
  const std::string target = folder.Slash() + "p.ovp";
  std::ofstream(target) << "old";
  // Temporary files name their writer's id and start time: with the start
  // time of the process that has the id now they may be a live save; with
  // another, an earlier process with the same id left them.
  const long self = static_cast<long>(getpid());
  const long parent = static_cast<long>(getppid());
  const long long selfStart = ProcessStartTime(self);
  const long long parentStart = ProcessStartTime(parent);
  ASSERT_GT(parentStart, 0);
  ASSERT_GE(selfStart, parentStart) << "this process started after the one that started it";
  const auto name = [](long pid, long long start, int n) {
    return "p.ovp." + std::to_string(pid) + "-" + std::to_string(start) + "." + std::to_string(n) + ".tmp";
  };
  const std::vector<std::string> live = {name(self, selfStart, 1), name(parent, parentStart, 2)};
  const std::vector<std::string> left = {name(self, selfStart + 1, 3), name(parent, parentStart - 1, 4),
                                         name(EndedProcess(), parentStart, 5)};
  for (const auto& n : live) std::ofstream(folder.Path() / n) << "half";
  for (const auto& n : left) std::ofstream(folder.Path() / n) << "half";
  for (const auto& n : live) EXPECT_NE(TemporaryFileOwner(n, "p.ovp"), 0) << n;

  RecordedSteps steps;
  ReplacingFile file(target.c_str(), steps);
  ASSERT_TRUE(file.Write("new", 3) && file.Commit());
  EXPECT_EQ(NameOf(steps.created).rfind("p.ovp." + std::to_string(self) + "-" + std::to_string(selfStart) + ".", 0), 0u)
      << steps.created;
  for (const auto& n : left) EXPECT_FALSE(fs::exists(folder.Path() / n)) << n;
  for (const auto& n : live) EXPECT_TRUE(fs::exists(folder.Path() / n)) << n;
  EXPECT_EQ(Slurp(target), "new");
}

TEST(ReplacingFile, ASymbolicLinkStaysAndTheFileItLeadsToIsReplacedInItsOwnFolder) {
  TempFolder here;
  TempFolder elsewhere;
  const std::string real = elsewhere.Slash() + "real.ovp";
  std::ofstream(real) << "old";
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  // A link to it, and a relative link to that link.
  const std::string link = here.Slash() + "link.ovp";
  fs::create_symlink(real, link);
  fs::create_symlink("link.ovp", here.Slash() + "chain.ovp");
  for (const char* name : {"link.ovp", "chain.ovp"}) {
    RecordedSteps steps;
    ReplacingFile file((here.Slash() + name).c_str(), steps);
    ASSERT_TRUE(file.Write(name, std::strlen(name)) && file.Commit()) << name;
    const std::string temp = NameOf(steps.created);
    EXPECT_EQ(fs::path(steps.created).parent_path(), fs::canonical(elsewhere.Path())) << name;
    const std::vector<std::string> expected = {
        "create " + temp, "write", "sync file", "close", "rename " + temp + " real.ovp",
        "sync folder " + fs::canonical(elsewhere.Path()).string()};
    EXPECT_EQ(steps.steps, expected) << name;
    EXPECT_EQ(Slurp(real), name);
    EXPECT_EQ(fs::read_symlink(link), real);
    EXPECT_EQ(fs::read_symlink(here.Path() / "chain.ovp"), "link.ovp");
    struct stat st{};
    ASSERT_EQ(::lstat(real.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the permission bits of the file replaced";
  }
  // Links that cannot be followed fail before anything is made.
  fs::create_symlink(elsewhere.Slash() + "missing.ovp", here.Slash() + "dangling.ovp");
  fs::create_symlink("loop.ovp", here.Slash() + "loop.ovp");
  for (const auto& [name, error] : {std::pair("dangling.ovp", ENOENT), std::pair("loop.ovp", ELOOP)}) {
    RecordedSteps steps;
    ReplacingFile file((here.Slash() + name).c_str(), steps);
    EXPECT_FALSE(file.Write("x", 1) && file.Commit()) << name;
    EXPECT_EQ(file.Error(), error) << name;
    EXPECT_TRUE(steps.steps.empty()) << name;
    EXPECT_TRUE(fs::is_symlink(here.Path() / name)) << name;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.Path()), fs::directory_iterator()), 1);
}

// Only a regular file is replaced: a pipe, a device node, a folder and
// links to them stay what they are, and nothing is written beside them.
TEST(ReplacingFile, NothingButARegularFileIsReplaced) {
  TempFolder folder;
  const std::string pipe = folder.Slash() + "pipe.ovp";
  const std::string device = folder.Slash() + "null.ovp";
  const std::string inner = folder.Slash() + "folder.ovp";
  ASSERT_TRUE(oddfiles::MakeFifo(pipe));
  fs::create_directory(inner);
  const bool withDevice = oddfiles::MakeNullDevice(device);
  fs::create_symlink(pipe, folder.Slash() + "to-pipe.ovp");
  std::vector<std::string> targets = {pipe, inner, folder.Slash() + "to-pipe.ovp"};
  if (withDevice) {
    fs::create_symlink(device, folder.Slash() + "to-null.ovp");
    targets.insert(targets.end(), {device, folder.Slash() + "to-null.ovp"});
  }
  const std::size_t entries = std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator());
  for (const std::string& target : targets) {
    RecordedSteps steps;
    ReplacingFile file(target.c_str(), steps);
    EXPECT_FALSE(file.Write("new", 3) && file.Commit()) << target;
    EXPECT_EQ(file.Error(), kNotRegularFile) << target;
    EXPECT_TRUE(steps.steps.empty()) << target << ": " << (steps.steps.empty() ? "" : steps.steps[0]);
  }
  EXPECT_EQ(oddfiles::KindAt(pipe), S_IFIFO);
  EXPECT_EQ(oddfiles::KindAt(inner), S_IFDIR);
  EXPECT_TRUE(oddfiles::LinksTo(folder.Slash() + "to-pipe.ovp", pipe));
  if (withDevice) {
    EXPECT_TRUE(oddfiles::IsNullDevice(device));
    EXPECT_TRUE(oddfiles::LinksTo(folder.Slash() + "to-null.ovp", device));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), entries);
  EXPECT_TRUE(oddfiles::SystemNullIsIntact());
  if (!withDevice) GTEST_SKIP() << "no device node of our own: the process may not make one";
}

// A pipe put in the file's place while the new file was written stays:
// the rename asks again.
TEST(ReplacingFile, APipePutInTheFilesPlaceMeanwhileStays) {
  TempFolder folder;
  const std::string target = folder.Slash() + "p.ovp";
  std::ofstream(target) << "old";
  ReplacingFile file(target.c_str());
  ASSERT_TRUE(file.Write("new", 3));
  ASSERT_EQ(::unlink(target.c_str()), 0);
  ASSERT_TRUE(oddfiles::MakeFifo(target));
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(file.Error(), kNotRegularFile);
  EXPECT_EQ(oddfiles::KindAt(target), S_IFIFO);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1) << "no temporary file left";
}

// Text appended (Export Fit) goes to a regular file only: a pipe, with a
// reader or without one, and a link to a device node are refused at once.
TEST(AppendingFile, OnlyARegularFileTakesTheTextAndNothingWaits) {
  TempFolder folder;
  const std::string pipe = folder.Slash() + "pipe.txt";
  ASSERT_TRUE(oddfiles::MakeFifo(pipe));
  {
    // A reader at the other end: opening does not wait either way.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    AppendingFile file(pipe.c_str());
    EXPECT_FALSE(file.Write("line\r\n", 6) && file.Commit());
    EXPECT_EQ(file.Error(), kNotRegularFile);
    char got[8];
    EXPECT_LE(::read(reader, got, sizeof got), 0) << "nothing went down the pipe";
    ::close(reader);
  }
  // Without a reader, in a child process that a hang cannot hold (its alarm
  // ends it): it ends at once with the refusal.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(120);
    AppendingFile file(pipe.c_str());
    _exit(file.Error() == kNotRegularFile ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(oddfiles::KindAt(pipe), S_IFIFO);

  const std::string device = folder.Slash() + "null";
  if (!oddfiles::MakeNullDevice(device)) GTEST_SKIP() << "no device node of our own: the process may not make one";
  fs::create_symlink(device, folder.Slash() + "to-null.txt");
  AppendingFile file((folder.Slash() + "to-null.txt").c_str());
  EXPECT_FALSE(file.Write("line\r\n", 6) && file.Commit());
  EXPECT_EQ(file.Error(), kNotRegularFile);
  EXPECT_TRUE(oddfiles::IsNullDevice(device));
  EXPECT_TRUE(oddfiles::SystemNullIsIntact());
}

// The settings file: the same steps, and whole after a kill between any two.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(File().parent_path());
    TakeRecordedMessageBoxes();
  }
  fs::path File() const { return folder.Path() / "orvanta" / "orvanta.conf"; }
  std::vector<std::string> Temporaries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(File().parent_path())) {
      if (TemporaryFileOwner(entry.path().filename().string(), "orvanta.conf") != 0) {
        names.push_back(entry.path().filename().string());
      }
    }
    return names;
  }
  TempFolder folder;
};

TEST_F(SettingsFileTest, IsReplacedThroughTheSameStepsAndOnlyWhenAValueChanges) {
  std::ofstream(File()) << "[fitset]\nFitSignificance=5e-002\n";
  RecordedSteps steps;
  ConfigFileStore store(File().string(), steps);
  ASSERT_TRUE(store.Writable());
  EXPECT_TRUE(store.WriteString("fitset", "FitSignificance", "5e-002"));
  EXPECT_TRUE(steps.steps.empty()) << "the value stored already";
  EXPECT_TRUE(store.WriteString("fitset", "FitSignificance", "1e-002"));
  const std::string temp = NameOf(steps.created);
  const std::vector<std::string> expected = {
      "create " + temp, "write", "sync file", "close", "rename " + temp + " orvanta.conf",
      "sync folder " + File().parent_path().string()};
  EXPECT_EQ(steps.steps, expected);
  EXPECT_EQ(ReadSection(File(), "fitset")["FitSignificance"], "1e-002");
  EXPECT_TRUE(fs::is_regular_file(File()));
}

TEST_F(SettingsFileTest, OneRewritePerChangeNotOnePerValue) {
  RecordedSteps steps;
  ConfigFileStore store(File().string(), steps);
  const Profile profile(&store, store.Writable());
  struct NoWindows : StartupHost {
    void MakeTemplates() override {}
    bool MakeMainWindow() override { return true; }
    CommandLineResult ProcessCommandLine() override { return CommandLineResult::kContinue; }
    void ShowMainWindow() override {}
    std::optional<std::string> ChooseFolder(const std::string&) override { return std::nullopt; }
    void ShowSplash() override {}
  } host;
  const std::vector<Handshake> none;
  TempFolder documents;
  {
    // A first start fills 65 values and the default directory: two changes.
    ShellCore core(&store, store.Writable());
    ASSERT_EQ(core.Start(host, none, documents.Path().string()), StartupResult::kRun);
    EXPECT_EQ(steps.renames, 2);
    // A new project's fit settings: one more.
    FitSet first(&profile);
    EXPECT_EQ(steps.renames, 3);
    EXPECT_EQ(ReadSection(File(), "fitset").size(), 11u);
    EXPECT_EQ(ReadSection(File(), "graphset").size(), 52u);
  }
  // A later start and its projects change nothing, so nothing is written.
  steps.renames = 0;
  ConfigFileStore again(File().string(), steps);
  const Profile reloaded(&again, again.Writable());
  ShellCore core(&again, again.Writable());
  ASSERT_EQ(core.Start(host, none, documents.Path().string()), StartupResult::kRun);
  FitSet second(&reloaded);
  FitSet third(&reloaded);
  EXPECT_EQ(steps.renames, 0);
}

TEST_F(SettingsFileTest, AKillBetweenAnyTwoStepsLeavesTheOldOrTheNewFileWhole) {
  const std::string old = "[fitset]\nFitSignificance=5e-002\n[Recent File List]\nfile1=/a/b.ovp\n";
  // The steps of one replacement: create, write, sync file, close, rename,
  // sync folder; no kill first (a whole write removes what earlier kills
  // left), then a kill before each.
  constexpr int kSteps = 6;
  std::string written;
  for (int at : {kSteps, 0, 1, 2, 3, 4, 5}) {
    std::ofstream(File(), std::ios::trunc) << old;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      KilledAtStep steps(at);
      ConfigFileStore store(File().string(), steps);
      const bool ok = store.WriteString("fitset", "FitSignificance", "1e-002");
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string now = Slurp(File());
    if (at < kSteps) {
      ASSERT_TRUE(WIFSIGNALED(status)) << at;
      EXPECT_EQ(WTERMSIG(status), SIGKILL) << at;
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
      written = now;
    }
    // Before the rename the old file is there as it was, after it the new one.
    if (at <= 4) {
      EXPECT_EQ(now, old) << "killed before step " << at;
    } else {
      EXPECT_EQ(ReadSection(File(), "fitset")["FitSignificance"], "1e-002") << at;
      EXPECT_EQ(ReadSection(File(), "Recent File List")["file1"], "/a/b.ovp") << at;
    }
  }
  // Every kill after the creation left its temporary file behind, until the
  // next write of the settings removed them all.
  EXPECT_EQ(Temporaries().size(), 4u);
  {
    ConfigFileStore store(File().string());
    ASSERT_TRUE(store.WriteString("fitset", "FitSignificance", "2e-002"));
  }
  EXPECT_TRUE(Temporaries().empty());
  EXPECT_NE(written.find("FitSignificance=1e-002"), std::string::npos) << written;
}

TEST_F(SettingsFileTest, ALevelOfSignificanceOutOfRangeIsReplacedWithOneMessage) {
  for (const char* level : {"1.5", "-1e308"}) {
    std::ofstream(File(), std::ios::trunc) << "[fitset]\nFitSignificance=" << level << "\n";
    ConfigFileStore store(File().string());
    const Profile profile(&store, store.Writable());
    FitSet fit(&profile);
    EXPECT_EQ(fit.m_dSignificance, 0.05);
    const auto shown = TakeRecordedMessageBoxes();
    ASSERT_EQ(shown.size(), 1u) << level;
    EXPECT_EQ(shown[0].text, std::string("The stored setting FitSignificance holds ") + level +
                                 ", which is out of range; the default 5e-002 is used instead.");
    EXPECT_EQ(ReadSection(File(), "fitset")["FitSignificance"], "5e-002");
    FitSet next(&profile);
    EXPECT_TRUE(TakeRecordedMessageBoxes().empty()) << level;
  }
}

TEST_F(SettingsFileTest, OfATenMegabyteFileOnlyTheStartIsReadAndTheRestTakeTheirDefaults) {
  {
    std::ofstream file(File(), std::ios::binary);
    file << "[fitset]\nFitSignificance=1e-002\n[filler]\n";
    const std::string line = "Key=" + std::string(95, 'x') + "\n";
    for (std::size_t written = 0; written < (std::size_t{10} << 20); written += line.size()) file << line;
    file << "[graphset]\nFontName=Far\n";
  }
  const std::string whole = Slurp(File());
  ConfigFileStore store(File().string());
  EXPECT_TRUE(store.CutShort());
  EXPECT_TRUE(store.Writable());
  EXPECT_EQ(store.GetString("fitset", "FitSignificance", "none"), "1e-002");
  EXPECT_EQ(store.GetString("graphset", "FontName", "none"), "none") << "beyond what is read";
  // The file as it was is kept beside it before anything is written over it.
  const fs::path kept = File().string() + ".bad";
  EXPECT_TRUE(Slurp(kept) == whole) << "the copy kept holds " << fs::file_size(kept) << " bytes";
  ASSERT_EQ(store.ReadingNotes().size(), 2u);
  EXPECT_NE(store.ReadingNotes()[0].find("is larger than a settings file can be"), std::string::npos);
  EXPECT_EQ(store.ReadingNotes()[1], "The settings file " + File().string() + " is kept as it was in " + kept.string());
  // A change stores what was read, and the next start reads it whole.
  EXPECT_TRUE(store.WriteString("graphset", "FontName", "Near"));
  EXPECT_LE(fs::file_size(File()), ConfigFileStore::kMostBytes + 64);
  const ConfigFileStore again(File().string());
  EXPECT_FALSE(again.CutShort());
  EXPECT_EQ(ReadSection(File(), "fitset")["FitSignificance"], "1e-002");
  EXPECT_EQ(ReadSection(File(), "graphset")["FontName"], "Near");
}

// A file above the size read that cannot be kept beside itself (a folder
// has the copy's name) is not written over: the store cannot be written.
TEST_F(SettingsFileTest, AFileNotReadWholeThatCannotBeKeptIsNotWrittenOver) {
  {
    std::ofstream file(File(), std::ios::binary);
    file << "[fitset]\nFitSignificance=1e-002\n[filler]\n";
    const std::string line = "Key=" + std::string(95, 'x') + "\n";
    for (std::size_t written = 0; written <= ConfigFileStore::kMostBytes; written += line.size()) file << line;
  }
  fs::create_directory(File().string() + ".bad");
  const std::string whole = Slurp(File());
  ConfigFileStore store(File().string());
  EXPECT_FALSE(store.Writable());
  EXPECT_FALSE(store.WriteString("graphset", "FontName", "Near"));
  EXPECT_TRUE(Slurp(File()) == whole) << "the file is left as it was";
  ASSERT_EQ(store.ReadingNotes().size(), 2u);
  EXPECT_EQ(store.ReadingNotes()[1], "The settings file " + File().string() + " could not be kept as " +
                                         File().string() + ".bad (not a regular file): it is not written over, " +
                                         "and changed settings are not stored");
}

// A byte that is not UTF-8 (a Latin-1 note, a face name typed in Latin-1)
// costs nothing: the values around it are read, its line is written back
// byte for byte, and the note names its line once; the recent-file list's
// names are bytes by nature and are named by no note.
TEST_F(SettingsFileTest, LinesThatAreNotUtf8AreReadAndWrittenBackByteForByte) {
  const std::string before =
      "[graphset]\nMainHeight=22\nNote=caf\xe9\nFaceName=Caf\xe9 Sans\n[fitset]\nFitSignificance=1e-002\n"
      "[Recent File List]\nfile1=/tmp/caf\xe9.ovp\n";
  std::ofstream(File(), std::ios::binary) << before;
  ConfigFileStore store(File().string());
  EXPECT_EQ(store.GetInt("graphset", "MainHeight", 18), 22);
  EXPECT_EQ(store.GetString("fitset", "FitSignificance", "5e-002"), "1e-002");
  EXPECT_EQ(store.GetString("graphset", "FaceName", "Arial"), "Caf\xe9 Sans") << "the byte is the Windows-1252 e acute";
  EXPECT_EQ(store.ReadingNotes(), std::vector<std::string>{"The settings file " + File().string() +
                                                           " holds bytes that are not UTF-8 on lines 3 and 4: they "
                                                           "are read one character each and kept as they are"});
  ASSERT_TRUE(store.WriteInt("graphset", "MainHeight", 20));
  std::string after = before;
  after.replace(after.find("MainHeight=22"), 13, "MainHeight=20");
  EXPECT_EQ(Slurp(File()), after);
  EXPECT_FALSE(fs::exists(File().string() + ".bad")) << "the file was read whole";
}

TEST_F(SettingsFileTest, APipeInItsPlaceIsNotWaitedOnAndCountsAsUnwritable) {
  ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
  ConfigFileStore store(File().string());
  EXPECT_FALSE(store.Writable());
  EXPECT_EQ(store.GetString("fitset", "FitSignificance", "none"), "none");
}

TEST(RegularFiles, OnlyARegularFileOpensAndNothingWaits) {
  TempFolder folder;
  const std::string plain = folder.Slash() + "plain.txt";
  std::ofstream(plain) << "1 2 3";
  const std::string pipe = folder.Slash() + "pipe.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {plain, 0},
      {pipe, kNotRegularFile},
      {"/dev/zero", kNotRegularFile},
      {folder.Path().string(), kNotRegularFile},
      {folder.Slash() + "missing.txt", ENOENT},
      {plain + "/under.txt", ENOTDIR},
  };
  for (const auto& c : cases) {
    int error = 12345;
    const int fd = OpenRegularFile(c.path.c_str(), &error);
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(fd >= 0, c.error == 0) << c.path;
    if (fd < 0) continue;
    // Reads block as usual.
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    close(fd);
  }
}

}  // namespace
