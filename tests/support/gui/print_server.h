// A print server of the test's own: the print system's scheduler (`cupsd`)
// run in the foreground with its own configuration, spool and state folders
// and its own socket, never touching the machine's own print system. It has
// one queue, "testq", the default destination, whose device is a small
// program of the server's own that writes every job it gets as the file
// "job-<id>.prn" in the server's output folder (the file shows once whole).
// Clients reach it through $CUPS_SERVER: the client library the program
// asks and the toolkit's printing both read it.
//
// Where the scheduler cannot run (no root, the package missing, it does
// not answer) `Problem()` says why; the test then skips, saying so.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace printserver {

class PrivatePrintServer {
 public:
  static constexpr const char* kQueue = "testq";

  // Starts the scheduler in a new folder under /tmp.
  PrivatePrintServer() { Start(); }
  ~PrivatePrintServer() { Stop(); }
  PrivatePrintServer(const PrivatePrintServer&) = delete;
  PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

  // Empty while the server runs, else why it does not.
  const std::string& Problem() const { return m_problem; }
  // The value of $CUPS_SERVER that reaches it.
  std::string Socket() const { return m_folder + "/run/cups.sock"; }
  const std::string& Folder() const { return m_folder; }

  // Runs a client command of the print system (lpadmin, lpstat,
  // cupsdisable, ...) against this server; answers whether it succeeded.
  bool Client(const std::string& command, std::string* output = nullptr) const {
    const std::string line = "CUPS_SERVER='" + Socket() + "' " + command + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[1024];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = ::pclose(pipe);
    if (output != nullptr) *output = out;
    return status == 0;
  }

  // Makes the queue (again, after a test took it away), the default
  // destination; answers whether the scheduler took it.
  bool MakeQueue(std::string* output = nullptr) const {
    return Client(std::string("lpadmin -p ") + kQueue + " -E -v capture:" + m_folder + "/out", output) &&
           Client(std::string("lpadmin -d ") + kQueue, output);
  }

  // The jobs the queue's device wrote so far, oldest first.
  std::vector<std::string> Jobs() const {
    std::vector<std::pair<int, std::string>> jobs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder + "/out", error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("job-", 0) == 0 && entry.path().extension() == ".prn") {
        jobs.emplace_back(std::atoi(name.c_str() + 4), entry.path().string());
      }
    }
    std::sort(jobs.begin(), jobs.end());
    std::vector<std::string> paths;
    for (const auto& job : jobs) paths.push_back(job.second);
    return paths;
  }

  // Whether the queue holds no job that has not ended.
  bool QueueEmpty() const {
    std::string out;
    return Client(std::string("lpstat -o ") + kQueue, &out) && out.find_first_not_of(" \n") == std::string::npos;
  }

 private:
  // Waits until `done` holds or a hang's limit has passed.
  static bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  void Write(const std::string& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path) << text;
    ::chmod(path.c_str(), mode);
  }

  void Start() {
    const char* scheduler = "/usr/sbin/cupsd";
    if (::access(scheduler, X_OK) != 0) {
      m_problem = "the print scheduler /usr/sbin/cupsd is not installed (package cups-daemon)";
      return;
    }
    if (::access("/usr/sbin/lpadmin", X_OK) != 0) {
      m_problem = "the print system's client commands are not installed (package cups-client)";
      return;
    }
    if (::geteuid() != 0) {
      m_problem = "the print scheduler runs only as root here, and the tests do not";
      return;
    }
    char pattern[] = "/tmp/orv-cups-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
      m_problem = "no folder for the print server";
      return;
    }
    m_folder = pattern;
    ::chmod(m_folder.c_str(), 0755);
    for (const char* sub : {"conf", "spool", "cache", "state", "logs", "run", "out", "bin", "bin/backend",
                            "bin/daemon", "bin/filter"}) {
      std::filesystem::create_directories(m_folder + "/" + sub);
      ::chmod((m_folder + "/" + sub).c_str(), 0755);
    }
    // The scheduler's own helpers; the device is a backend of the server's
    // own, run as root (mode 0700), writing each job whole into out/.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/cups/daemon", error)) {
      std::filesystem::create_symlink(entry.path(), m_folder + "/bin/daemon/" + entry.path().filename().string(),
                                      error);
    }
    Write(m_folder + "/bin/backend/capture",
          "#!/bin/sh\n"
          "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture to a file\"'; exit 0; fi\n"
          "out=${DEVICE_URI#capture:}\n"
          "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out/job-$1.part\" || exit 1\n"
          "mv \"$out/job-$1.part\" \"$out/job-$1.prn\"\n",
          0700);
    Write(m_folder + "/conf/cupsd.conf", "Listen " + Socket() +
                                             "\nLogLevel warn\n<Location />\n  Order allow,deny\n  Allow all\n"
                                             "</Location>\n");
    Write(m_folder + "/conf/cups-files.conf",
          "ServerRoot " + m_folder + "/conf\nServerBin " + m_folder + "/bin\nRequestRoot " + m_folder +
              "/spool\nCacheDir " + m_folder + "/cache\nStateDir " + m_folder + "/state\nErrorLog " + m_folder +
              "/logs/error_log\nAccessLog " + m_folder + "/logs/access_log\nPageLog " + m_folder +
              "/logs/page_log\nTempDir " + m_folder + "/spool\n");
    const std::string conf = m_folder + "/conf/cupsd.conf", files = m_folder + "/conf/cups-files.conf";
    std::vector<char*> args = {const_cast<char*>(scheduler), const_cast<char*>("-f"), const_cast<char*>("-c"),
                               const_cast<char*>(conf.c_str()), const_cast<char*>("-s"),
                               const_cast<char*>(files.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    const std::string log = m_folder + "/logs/scheduler.out";
    ::posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = ::posix_spawn(&m_pid, scheduler, &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      m_pid = -1;
      m_problem = "the print scheduler could not be started";
      return;
    }
    const std::string socket = Socket();
    if (!WaitFor([&socket, this] {
          int status = 0;
          return std::filesystem::exists(socket) || ::waitpid(m_pid, &status, WNOHANG) == m_pid;
        }) ||
        !std::filesystem::exists(socket)) {
      m_problem = "the print scheduler did not open its socket: " + Log();
      return;
    }
    std::string out;
    if (!MakeQueue(&out)) {
      m_problem = "the print scheduler refused the test's queue: " + out;
    }
  }

  std::string Log() const {
    std::ifstream in(m_folder + "/logs/scheduler.out");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ifstream errors(m_folder + "/logs/error_log");
    text.append((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    return text;
  }

  void Stop() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      int status = 0;
      if (!WaitFor([this, &status] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; })) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
      }
      m_pid = -1;
    }
    if (!m_folder.empty() && std::getenv("ORV_KEEP_PRINT_SERVER") == nullptr) {
      std::error_code ignored;
      std::filesystem::remove_all(m_folder, ignored);
    }
  }

  std::string m_folder;
  std::string m_problem;
  pid_t m_pid = -1;
};

// Makes `server` the process's print server from now on: CUPS_SERVER set,
// no PRINTER or LPDEST, and the print system's client library made to
// forget the first server it was given for the process (a test's earlier
// one in the same process). Nothing when the server did not start.
inline void UseInThisProcess(const PrivatePrintServer& server) {
  if (!server.Problem().empty()) return;
  ::setenv("CUPS_SERVER", server.Socket().c_str(), 1);
  ::unsetenv("PRINTER");
  ::unsetenv("LPDEST");
  if (void* library = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
    using SetServer = void (*)(const char*);
    if (auto reset = reinterpret_cast<SetServer>(::dlsym(library, "cupsSetServer"))) reset(nullptr);
    ::dlclose(library);
  }
}

}  // namespace printserver
