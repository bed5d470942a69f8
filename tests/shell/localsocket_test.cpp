// The private folder, the local sockets in it and the hand-over of a later
// start's file to the running program.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/localsocket.h"
#include "platform/desktop/singleinstance.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

// Points XDG_RUNTIME_DIR at `value` for the life of the object.
class RuntimeDir {
 public:
  explicit RuntimeDir(const std::string& value) {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) m_old = old;
    ::setenv("XDG_RUNTIME_DIR", value.c_str(), 1);
  }
  ~RuntimeDir() {
    if (m_old.empty()) {
      ::unsetenv("XDG_RUNTIME_DIR");
    } else {
      ::setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
    }
  }

 private:
  std::string m_old;
};

mode_t ModeOf(const fs::path& path) {
  struct stat st{};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Takes requests until `count` arrived or a few seconds passed.
std::vector<std::string> Collect(SingleInstance& first, std::size_t count) {
  std::vector<std::string> all;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (all.size() < count && std::chrono::steady_clock::now() < end) {
    for (std::string& r : first.TakeRequests()) all.push_back(std::move(r));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return all;
}

TEST(PrivateFolder, IsMadeForTheUserAloneAndRefusedOtherwise) {
  TempFolder temp;
  {
    RuntimeDir runtime(temp.Path().string());
    const fs::path folder = temp.Path() / "orvanta";
    EXPECT_EQ(PrivateFolder(), folder.string());
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(PrivateFolder(), folder.string()) << "an existing private folder is taken";

    struct Case {
      const char* what;
      void (*make)(const fs::path& folder);
    };
    const Case refused[] = {
        {"group bits", [](const fs::path& f) { fs::create_directory(f); ::chmod(f.c_str(), 0750); }},
        {"other bits", [](const fs::path& f) { fs::create_directory(f); ::chmod(f.c_str(), 0701); }},
        {"a symbolic link to a folder",
         [](const fs::path& f) {
           fs::create_directory(f.string() + "-real");
           ::chmod((f.string() + "-real").c_str(), 0700);
           fs::create_directory_symlink(f.string() + "-real", f);
         }},
        {"a regular file", [](const fs::path& f) { std::ofstream(f) << "x"; }},
    };
    for (const Case& c : refused) {
      fs::remove_all(folder);
      fs::remove_all(folder.string() + "-real");
      c.make(folder);
      std::string problem;
      EXPECT_EQ(PrivateFolder(&problem), "") << c.what;
      EXPECT_NE(problem.find(folder.string()), std::string::npos) << c.what << ": " << problem;
    }
  }
  {
    RuntimeDir relative("relative/runtime");
    EXPECT_EQ(PrivateFolder(), "/tmp/orvanta-" + std::to_string(::getuid()));
  }
}

TEST(LocalListener, OwnsItsPathAndTakesOverALeftSocket) {
  TempFolder temp;
  const std::string path = temp.Slash() + "open.sock";
  {
    LocalListener listener;
    ASSERT_EQ(listener.Listen(path), LocalListener::Result::kListening);
    EXPECT_EQ(ModeOf(path), 0600u);
    // One framed message each way; an oversized one is refused.
    const LocalSocket client = ConnectLocal(path, 2000);
    ASSERT_TRUE(client.IsOpen());
    LocalSocket server = listener.Accept(::getuid(), 2000);
    ASSERT_TRUE(server.IsOpen());
    EXPECT_EQ(server.PeerUid(), ::getuid());
    ASSERT_TRUE(client.Send(std::string("a\0b", 3)));
    EXPECT_EQ(server.Receive(16), std::string("a\0b", 3));
    ASSERT_TRUE(server.Send(std::string(17, 'x')));
    EXPECT_EQ(client.Receive(16), std::nullopt);
    EXPECT_FALSE(listener.Accept(::getuid(), 2000).IsOpen()) << "nothing waits";
    LocalListener second;
    EXPECT_EQ(second.Listen(path), LocalListener::Result::kTaken);
  }
  EXPECT_FALSE(fs::exists(path)) << "the listener removes its socket";

  // A socket file nobody listens at is taken over; anything else at the path is not.
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // as a program that ended leaves it
    LocalListener again;
    EXPECT_EQ(again.Listen(path), LocalListener::Result::kListening);
  }
  std::ofstream(temp.Slash() + "plain") << "data";
  LocalListener plain;
  EXPECT_EQ(plain.Listen(temp.Slash() + "plain"), LocalListener::Result::kFailed);
  EXPECT_TRUE(fs::exists(temp.Slash() + "plain"));
  EXPECT_EQ(LocalListener().Listen(temp.Slash() + std::string(120, 'n')),
            LocalListener::Result::kFailed)
      << "a path too long for a socket";
}

TEST(SingleInstance, LaterStartsHandTheirFilesToTheFirst) {
  TempFolder temp;
  SingleInstance first;
  ASSERT_EQ(first.Claim(temp.Path().string(), ""), SingleInstance::Role::kFirst);

  // Each later start waits for the first to confirm, so each runs on a thread
  // of its own while the first polls.
  auto later = [&temp](std::string file) {
    return std::async(std::launch::async, [&temp, file] {
      SingleInstance start;
      return start.Claim(temp.Path().string(), file);
    });
  };
  auto withFile = later("picture.bmp");
  const std::vector<std::string> got = Collect(first, 1);
  EXPECT_EQ(withFile.get(), SingleInstance::Role::kHandedOver);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (fs::current_path() / "picture.bmp").string()) << "made absolute";

  auto withoutFile = later("");
  EXPECT_EQ(Collect(first, 1), std::vector<std::string>{""});
  EXPECT_EQ(withoutFile.get(), SingleInstance::Role::kHandedOver);

  // A start of another user is closed unread: it cannot hand over, and a
  // live program holds the path, so it says so instead of running.
  first.AcceptUser(::getuid() + 1);
  auto stranger = later("/x.bmp");
  std::vector<std::string> taken;
  while (stranger.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    for (std::string& r : first.TakeRequests()) taken.push_back(std::move(r));
  }
  EXPECT_EQ(stranger.get(), SingleInstance::Role::kUnreachable);
  EXPECT_TRUE(taken.empty());

  // No private folder: no socket at all.
  EXPECT_EQ(SingleInstance().Claim("", "a.bmp"), SingleInstance::Role::kAlone);
}

}  // namespace
