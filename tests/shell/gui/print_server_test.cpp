// The real program printing from the command line ("orvanta /p FILE")
// through a real print system: a print server of the test's own whose
// default queue keeps every job it gets. A data file and a project of six
// windows (tables, reports and graphs, every window printed) each end with
// exit code 0 and one job in the queue holding every window's texts under
// each page's header; a stopped queue ends the program with the print error
// on standard error and a failure, and no job.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/projectfile/codec.h"
#include "app/projectfile/image.h"
#include "tests/shell/gui/twelve_values_project.h"
#include "tests/support/gui/print_server.h"
#include "tests/support/gui/printed_text.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class PrintServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.Problem().empty()) GTEST_SKIP() << "No print server of the test's own: " << server.Problem();
    if (!printedtext::HavePdfReader()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    char pattern[] = "/tmp/orv-p-XXXXXX";
    home = ::mkdtemp(pattern);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!home.empty()) fs::remove_all(home, ignored);
  }

  // Every window of a project prints, not only the one on top.
  void PrintEveryWindow() {
    fs::create_directories(home + "/config/orvanta");
    std::ofstream(home + "/config/orvanta/orvanta.conf") << "[printset]\nPrintType=1\n";
  }

  // A project of the values 1 to 12 with windows of `kinds`, the last on top.
  std::string WriteProject(const std::vector<int>& kinds) {
    return shelltest::WriteTwelveValuesProject(home, kinds);
  }

  // Runs "orvanta /p `file`" against the print server, with folders of its
  // own and its standard error kept; answers its wait status (-1: it still
  // ran when a hang's limit had passed, and was ended).
  int PrintFromCommandLine(const std::string& file) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      bool dropped = false;
      for (const char* name : {"CUPS_SERVER=", "PRINTER=", "LPDEST=", "HOME=", "XDG_CONFIG_HOME=",
                               "XDG_STATE_HOME=", "XDG_RUNTIME_DIR="}) {
        dropped = dropped || entry.rfind(name, 0) == 0;
      }
      if (!dropped) env.push_back(entry);
    }
    for (const std::string& own : {"CUPS_SERVER=" + server.Socket(), "HOME=" + home,
                                   "XDG_CONFIG_HOME=" + home + "/config", "XDG_STATE_HOME=" + home + "/state",
                                   "XDG_RUNTIME_DIR=" + home}) {
      env.push_back(own);
    }
    std::vector<std::string> words = {ORV_PROGRAM, "/p", file};
    std::vector<char*> args, envp;
    for (std::string& w : words) args.push_back(w.data());
    for (std::string& e : env) envp.push_back(e.data());
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    const std::string errors = home + "/stderr.txt";
    ::posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (::waitpid(pid, &status, WNOHANG) != pid) {
      if (std::chrono::steady_clock::now() > limit) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
  }

  std::string StandardError() const { return printedtext::ReadWhole(home + "/stderr.txt"); }

  // Waits until the queue holds no job and `count` jobs were written.
  bool JobsWritten(std::size_t count) const {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!(server.Jobs().size() >= count && server.QueueEmpty())) {
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  static bool EndedWith(int status, int code) { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code; }

  // Prints `file` from the command line: the program ends with exit code 0
  // and the queue receives one job, a whole PDF, whose pages' texts land in
  // `*pages`.
  void PrintOneJob(const std::string& file, std::vector<std::string>* pages) {
    const int status = PrintFromCommandLine(file);
    EXPECT_TRUE(EndedWith(status, 0)) << "status " << status << "\n" << StandardError();
    ASSERT_TRUE(JobsWritten(1));
    const std::vector<std::string> jobs = server.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_TRUE(printedtext::WholePdf(jobs[0])) << jobs[0];
    *pages = printedtext::PdfPages(jobs[0]);
  }

  printserver::PrivatePrintServer server;
  std::string home;
};

TEST_F(PrintServerTest, ADataFilePrintsItsTableAndTheProgramEndsWithExitCodeZero) {
  const std::string values = home + "/values.txt";
  std::ofstream(values) << "1.5 2.5\n3.5\n0x10\n";
  std::vector<std::string> pages;
  ASSERT_NO_FATAL_FAILURE(PrintOneJob(values, &pages));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(printedtext::Holds(pages[0], "values")) << pages[0];
  EXPECT_TRUE(printedtext::Holds(pages[0], "input data")) << pages[0];
  for (const char* value : {"1.5", "2.5", "3.5", "0.", "10."}) {
    EXPECT_TRUE(printedtext::Holds(pages[0], value)) << value << " in\n" << pages[0];
  }
}

// Data table, statistics, input graph, scatter plot, runs tests and binned
// data: one job, the windows in the order of the window list, each page
// under the project's name, the graphs with their titles and axis numbers.
TEST_F(PrintServerTest, EveryWindowOfAProjectPrintsInOneJob) {
  PrintEveryWindow();
  std::vector<std::string> pages;
  ASSERT_NO_FATAL_FAILURE(PrintOneJob(WriteProject({12, 1, 0, 2, 4, 13}), &pages));
  ASSERT_GE(pages.size(), 6u);
  std::string all;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_TRUE(printedtext::Holds(pages[i], "twelve")) << "page " << i + 1 << ":\n" << pages[i];
    all += printedtext::Squeezed(pages[i]);
  }
  // Each window's title, and what follows it, before the next window's.
  const std::vector<std::vector<const char*>> windows = {
      {"input data", "1.", "12."},
      {"descriptive statistics", "6.5"},
      {"Input Density", "0.0", "12."},
      {"Scatter of Input Data", "0.0", "12."},
      {"runs test on input"},
      {"binned data"},
  };
  std::size_t at = 0;
  for (const std::vector<const char*>& texts : windows) {
    for (const char* text : texts) {
      const std::size_t found = all.find(printedtext::Squeezed(text), at);
      EXPECT_NE(found, std::string::npos) << text << " after " << at << " in\n" << all;
      if (found != std::string::npos) at = found;
    }
  }
}

// A stopped queue: the program says so on standard error and ends with a
// failure, and nothing reaches the queue. The wait for its end is only a
// hang's limit.
TEST_F(PrintServerTest, AStoppedQueueEndsTheProgramWithThePrintError) {
  std::string out;
  ASSERT_TRUE(server.Client(std::string("cupsdisable ") + printserver::PrivatePrintServer::kQueue, &out)) << out;
  const std::string values = home + "/values.txt";
  std::ofstream(values) << "1 2 3 4 5 6 7 8 9 10 11 12\n";
  const int status = PrintFromCommandLine(values);
  ASSERT_NE(status, -1) << "the program still ran";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
  EXPECT_NE(StandardError().find("PRINT ERROR: The default printer does not exist, cannot be reached or is "
                                 "stopped, so nothing was printed."),
            std::string::npos)
      << StandardError();
  EXPECT_TRUE(server.Jobs().empty());
}

}  // namespace
