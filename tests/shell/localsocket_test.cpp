// The private folder, the local sockets in it and the hand-over of a later
// start's file to the running program.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/frameserver.h"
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

// Takes requests until `count` arrived (or a hang's limit passed).
std::vector<std::string> Collect(SingleInstance& first, std::size_t count) {
  std::vector<std::string> all;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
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

// Sets the environment variable `name` to `value` (unsets it for null) for
// the life of the object.
class Variable {
 public:
  Variable(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Variable() {
    if (m_old) {
      ::setenv(m_name.c_str(), m_old->c_str(), 1);
    } else {
      ::unsetenv(m_name.c_str());
    }
  }

 private:
  std::string m_name;
  std::optional<std::string> m_old;
};

TEST(PrivateFolder, WithoutARuntimeFolderTheSharedPlaceComesFirstThenTheUsersOwn) {
  const std::string shared = "/tmp/orvanta-" + std::to_string(::getuid());
  const Variable noRuntime("XDG_RUNTIME_DIR", nullptr);
  {
    const Variable cache("XDG_CACHE_HOME", "/home/someone/cache");
    const Variable home("HOME", "/home/someone");
    const std::vector<std::string> places = {shared, "/home/someone/cache/orvanta", "/home/someone/.cache/orvanta"};
    EXPECT_EQ(PrivateFolderPlaces(), places);
  }
  {
    const Variable cache("XDG_CACHE_HOME", "relative");
    const Variable home("HOME", "/home/someone");
    const std::vector<std::string> places = {shared, "/home/someone/.cache/orvanta"};
    EXPECT_EQ(PrivateFolderPlaces(), places);
  }
  const Variable runtime("XDG_RUNTIME_DIR", "/run/user/1000");
  EXPECT_EQ(PrivateFolderPlaces(), std::vector<std::string>{"/run/user/1000/orvanta"});
}

TEST(PrivateFolder, ASharedPlaceTakenByAnotherGivesWayToOneInTheUsersOwnFoldersForEveryStart) {
  TempFolder temp;
  const std::string shared = temp.Slash() + "orvanta-shared";
  const std::string own = temp.Slash() + "home/.cache/orvanta";
  struct Case {
    const char* what;
    void (*take)(const std::string& shared);
  };
  std::vector<Case> taken = {
      {"a link to a folder of the user's",
       [](const std::string& f) {
         fs::create_directory(f + "-real");
         ::chmod((f + "-real").c_str(), 0700);
         fs::create_directory_symlink(f + "-real", f);
       }},
      {"a link to nowhere", [](const std::string& f) { fs::create_symlink(f + "-nowhere", f); }},
      {"a regular file", [](const std::string& f) { std::ofstream(f) << "x"; }},
  };
  // (Only the superuser can give a folder to another user.)
  if (::geteuid() == 0) {
    taken.push_back({"a folder of another user's", [](const std::string& f) {
                       fs::create_directory(f);
                       ::chmod(f.c_str(), 0700);
                       ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
                     }});
  }
  for (const Case& c : taken) {
    fs::remove_all(shared);
    fs::remove_all(shared + "-real");
    fs::remove_all(temp.Path() / "home");
    c.take(shared);
    std::string problem;
    ASSERT_EQ(PrivateFolderAmong({shared, own}, &problem), own) << c.what;
    EXPECT_EQ(ModeOf(own), 0700u) << c.what;
    EXPECT_EQ(ModeOf(temp.Path() / "home/.cache"), 0700u) << c.what;
    EXPECT_NE(problem.find(shared), std::string::npos) << c.what << ": " << problem;
    EXPECT_NE(problem.find(own + " is used"), std::string::npos) << c.what << ": " << problem;
    // One program per user: a later start finds the same folder and hands over.
    SingleInstance first;
    ASSERT_EQ(first.Claim(own, ""), SingleInstance::Role::kFirst) << c.what;
    EXPECT_EQ(SingleInstance().Claim(PrivateFolderAmong({shared, own}), "/a.bmp"), SingleInstance::Role::kHandedOver)
        << c.what;
    EXPECT_EQ(Collect(first, 1), std::vector<std::string>{"/a.bmp"}) << c.what;
  }
  // A place whose socket paths would be too long is passed over.
  const std::string deep = temp.Slash() + std::string(120, 'd');
  std::string problem;
  EXPECT_EQ(PrivateFolderAmong({shared, deep, own}, &problem), own);
  EXPECT_NE(problem.find("too long"), std::string::npos) << problem;
  EXPECT_FALSE(fs::exists(deep));
  // The shared place, when it can be used, comes first and is said nothing of.
  fs::remove_all(shared);
  problem.clear();
  EXPECT_EQ(PrivateFolderAmong({shared, own}, &problem), shared);
  EXPECT_EQ(problem, "");
}

// Whoever controls the folder the private folder is in can put a folder of
// their own in its place: the folder must be in one of the user's own, or
// in the superuser's with the sticky bit (as /tmp).
TEST(PrivateFolder, OnlyAFolderOfTheUsersOwnOrASharedOneWithTheStickyBitHoldsIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a folder to another user";
  TempFolder temp;
  const std::string own = temp.Slash() + "home/.cache/orvanta";
  struct Case {
    const char* what;
    uid_t owner;
    mode_t mode;
    bool made;  // the private folder is there already
    bool accepted;
  };
  const Case cases[] = {
      {"another user's folder", 65534, 0755, false, false},
      {"another user's folder, with the private folder in it", 65534, 0755, true, false},
      {"another user's folder open to all, with the sticky bit", 65534, 01777, false, false},
      {"the superuser's folder open to all, with the sticky bit", 0, 01777, false, true},
  };
  for (const Case& c : cases) {
    const fs::path parent = temp.Path() / "parent";
    fs::remove_all(parent);
    fs::remove_all(temp.Path() / "home");
    fs::create_directory(parent);
    const std::string shared = (parent / "orvanta").string();
    if (c.made) {
      fs::create_directory(shared);
      ::chmod(shared.c_str(), 0700);
    }
    ASSERT_EQ(::chown(parent.c_str(), c.owner, c.owner), 0) << c.what;
    ASSERT_EQ(::chmod(parent.c_str(), c.mode), 0) << c.what;
    std::string problem;
    const std::string chosen = PrivateFolderAmong({shared, own}, &problem);
    if (c.accepted) {
      EXPECT_EQ(chosen, shared) << c.what;
      EXPECT_EQ(ModeOf(shared), 0700u) << c.what;
      EXPECT_EQ(problem, "") << c.what;
    } else {
      EXPECT_EQ(chosen, own) << c.what;
      EXPECT_NE(problem.find(parent.string() + ","), std::string::npos) << c.what << ": " << problem;
      EXPECT_NE(problem.find(own + " is used"), std::string::npos) << c.what << ": " << problem;
      EXPECT_EQ(fs::exists(shared), c.made) << c.what << ": nothing is made there";
    }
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

// A frame server on a listener in a fresh folder, and raw clients of it.
class FrameServerTest : public ::testing::Test {
 protected:
  void Serve(FrameServer::Options options) {
    ASSERT_EQ(listener.Listen(path), LocalListener::Result::kListening);
    ASSERT_TRUE(server.Start(listener, std::move(options), ::getuid()));
  }
  static FrameServer::Options Options(std::size_t limit) {
    FrameServer::Options options;
    options.cut = [limit](std::string_view received, bool) { return CutLengthFrame(received, limit); };
    return options;
  }
  LocalSocket Client() const { return ConnectLocal(path, 10000); }
  static void SendBytes(const LocalSocket& client, const std::string& bytes) {
    ASSERT_EQ(::send(client.Fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // Sends to a connection the server may close first (the point of the
  // test): all the bytes go, or the send finds the connection closed.
  static void SendUnlessClosed(const LocalSocket& client, const std::string& bytes) {
    const ssize_t n = ::send(client.Fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      EXPECT_TRUE(errno == EPIPE || errno == ECONNRESET) << std::strerror(errno);
    } else {
      EXPECT_EQ(n, static_cast<ssize_t>(bytes.size()));
    }
  }
  // Whether the server closed `client`: its end reads as the end of the
  // stream, or as reset when the server left bytes of it unread.
  static bool ClosedByServer(const LocalSocket& client) {
    char byte;
    const ssize_t n = ::recv(client.Fd(), &byte, 1, 0);
    return n == 0 || (n < 0 && errno == ECONNRESET);
  }
  // The server's events until `count` arrived (or a hang's limit passed).
  std::vector<FrameServer::Event> Events(std::size_t count) {
    std::vector<FrameServer::Event> all;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (all.size() < count && std::chrono::steady_clock::now() < end) {
      for (FrameServer::Event& e : server.TakeEvents()) all.push_back(std::move(e));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return all;
  }

  TempFolder temp;
  std::string path = temp.Slash() + "frames.sock";
  LocalListener listener;
  FrameServer server;
};

TEST_F(FrameServerTest, FramesSentAByteAtATimeArriveWholeAndHostileLengthsCloseTheirConnection) {
  Serve(Options(64));
  const LocalSocket slow = Client();
  ASSERT_TRUE(slow.IsOpen());
  for (char byte : LengthFrame("whole")) SendBytes(slow, std::string(1, byte));
  std::vector<FrameServer::Event> events = Events(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, FrameServer::Event::kFrame);
  EXPECT_EQ(LengthFrameMessage(events[0].frame), "whole");
  // The program answers through the server.
  server.Send(events[0].connection, "answer");
  char answer[6];
  ASSERT_EQ(::recv(slow.Fd(), answer, sizeof answer, MSG_WAITALL), 6);
  EXPECT_EQ(std::string(answer, 6), "answer");

  // A length above the limit, 2^31 or 4 GB closes its connection on its
  // four bytes alone; the program hears of the end of a connection it knew.
  for (const std::string length : {std::string("\x41\0\0\0", 4), std::string("\0\0\0\x80", 4),
                                   std::string("\xff\xff\xff\xff", 4)}) {
    const LocalSocket hostile = Client();
    SendBytes(hostile, length);
    EXPECT_TRUE(ClosedByServer(hostile));
  }
  SendBytes(slow, "\xff\xff\xff\xff");
  EXPECT_TRUE(ClosedByServer(slow));
  events = Events(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, FrameServer::Event::kClosed);
  EXPECT_FALSE(events[0].stalled);
}

TEST_F(FrameServerTest, IdleClientsHoldNothingAndMakeRoomForNewOnes) {
  FrameServer::Options options = Options(64);
  options.maxConnections = 8;
  options.receipt = LengthFrame("ok");
  Serve(std::move(options));
  // Idle clients, and some with half a frame, take every place.
  std::vector<LocalSocket> idle;
  for (int i = 0; i < 50; ++i) {
    idle.push_back(Client());
    ASSERT_TRUE(idle.back().IsOpen()) << i;
    // (The server may have closed it already to make room for a later one.)
    if (i % 2 == 1) SendUnlessClosed(idle.back(), std::string("\x09\0\0\0half", 8));
  }
  // A client with a whole frame is still served, and its receipt closes it.
  const LocalSocket served = Client();
  SendBytes(served, LengthFrame("/a.ovp"));
  EXPECT_EQ(served.Receive(16), "ok");
  EXPECT_TRUE(ClosedByServer(served));
  const std::vector<FrameServer::Event> events = Events(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(LengthFrameMessage(events[0].frame), "/a.ovp");
  EXPECT_LE(server.Connections(), 8u);
  // The oldest idle ones made room: the first is closed.
  EXPECT_TRUE(ClosedByServer(idle.front()));
}

// Each wait the server gives a client is set here: the one the test is
// about short, the other so long that a busy machine never reaches it.
TEST_F(FrameServerTest, AClientThatSendsNoFrameInTimeIsClosed) {
  FrameServer::Options options = Options(64);
  options.firstFrameWait = std::chrono::milliseconds(50);
  options.stalledWait = std::chrono::hours(1);
  Serve(std::move(options));
  const LocalSocket silent = Client();
  EXPECT_TRUE(ClosedByServer(silent)) << "waits until the server gives up on it";
}

TEST_F(FrameServerTest, AClientThatTakesNothingIsClosed) {
  FrameServer::Options options = Options(64);
  options.firstFrameWait = std::chrono::hours(1);
  options.stalledWait = std::chrono::milliseconds(50);
  options.maxUnsent = 1 << 20;
  Serve(std::move(options));
  const LocalSocket greedy = Client();
  SendBytes(greedy, LengthFrame("x"));
  std::vector<FrameServer::Event> events = Events(1);
  ASSERT_EQ(events.size(), 1u);
  // It never reads what is sent to it: more than the socket holds.
  for (int i = 0; i < 16; ++i) server.Send(events[0].connection, std::string(1 << 20, 'd'));
  events = Events(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, FrameServer::Event::kClosed);
  EXPECT_TRUE(events[0].stalled);
}

TEST_F(FrameServerTest, AClientSendingFasterThanTheProgramTakesWaitsAndLosesNothing) {
  Serve(Options(64));
  const LocalSocket flood = Client();
  constexpr int kFrames = 20000;
  auto sender = std::async(std::launch::async, [&flood] {
    std::string all;
    for (int i = 0; i < kFrames; ++i) all += LengthFrame(std::to_string(i % 10));
    return ::send(flood.Fd(), all.data(), all.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(all.size());
  });
  // The program takes its frames slowly: what waits for it stays bounded
  // (by the server's limit and one read's worth of frames), in order.
  std::size_t largest = 0;
  int got = 0;
  bool inOrder = true;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (got < kFrames && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::vector<FrameServer::Event> events = server.TakeEvents();
    largest = std::max(largest, events.size());
    for (const FrameServer::Event& e : events) {
      inOrder = inOrder && LengthFrameMessage(e.frame) == std::to_string(got % 10);
      ++got;
    }
  }
  EXPECT_TRUE(sender.get());
  EXPECT_EQ(got, kFrames);
  EXPECT_TRUE(inOrder);
  EXPECT_LE(largest, 1024u + 16384u / 5u);
}

// Whether the server still holds `client` open: nothing to read, no end.
bool StillOpen(const LocalSocket& client) {
  char byte;
  const ssize_t n = ::recv(client.Fd(), &byte, 1, MSG_DONTWAIT);
  return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

TEST_F(FrameServerTest, WhenAllPlacesAreTakenTheLongestIdleConnectionMakesRoom) {
  FrameServer::Options options = Options(64);
  options.maxConnections = 4;
  Serve(std::move(options));
  // Four linked clients take every place; the first is busy again since.
  std::vector<LocalSocket> linked;
  for (const char* name : {"a", "b", "c", "d"}) {
    linked.push_back(Client());
    SendBytes(linked.back(), LengthFrame(name));
    ASSERT_EQ(Events(1).size(), 1u) << name;
  }
  SendBytes(linked[0], LengthFrame("a again"));
  ASSERT_EQ(Events(1).size(), 1u);
  const LocalSocket later = Client();
  SendBytes(later, LengthFrame("e"));
  const std::vector<FrameServer::Event> events = Events(2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, FrameServer::Event::kClosed) << "b made room";
  EXPECT_EQ(LengthFrameMessage(events[1].frame), "e") << "the later client is served";
  EXPECT_TRUE(ClosedByServer(linked[1]));
  for (int i : {0, 2, 3}) EXPECT_TRUE(StillOpen(linked[i])) << i;
  EXPECT_EQ(server.Connections(), 4u);
}

// A client process of the test's own: told to go, it links `count`
// connections to the socket at `path`, sending the frame "<name> <i>" on the
// i-th, and holds them until the object goes, which waits for it to end. It
// is forked before the server's thread starts: the child of a process with
// threads may find the heap locked by one of them.
class ClientProcess {
 public:
  ClientProcess(const std::string& path, const std::string& name, int count) : m_name(name) {
    int go[2];
    int ready[2];
    int hold[2];
    if (::pipe(go) != 0 || ::pipe(ready) != 0 || ::pipe(hold) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(go[1]);
      ::close(ready[0]);
      ::close(hold[1]);
      char byte = 0;
      if (::read(go[0], &byte, 1) != 1) ::_exit(1);
      std::vector<LocalSocket> linked;
      bool sent = true;
      for (int i = 1; i <= count; ++i) {
        linked.push_back(ConnectLocal(path, 10000));
        sent = linked.back().Send(name + " " + std::to_string(i)) && sent;
      }
      byte = sent ? 'y' : 'n';
      [[maybe_unused]] ssize_t n = ::write(ready[1], &byte, 1);
      n = ::read(hold[0], &byte, 1);
      ::_exit(0);
    }
    ::close(go[0]);
    ::close(ready[1]);
    ::close(hold[0]);
    m_go = go[1];
    m_ready = ready[0];
    m_hold = hold[1];
  }
  // (A process forked later holds copies of the ends of the earlier ones:
  // the later goes first, as the objects of one scope do.)
  ~ClientProcess() {
    for (int fd : {m_go, m_ready, m_hold}) {
      if (fd >= 0) ::close(fd);
    }
    int status = 0;
    if (m_pid > 0) ::waitpid(m_pid, &status, 0);
  }
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  pid_t Pid() const { return m_pid; }
  const std::string& Name() const { return m_name; }
  // Links its connections and sends their frames; false when it could not.
  bool Go() const {
    char byte = 'g';
    if (m_pid <= 0 || ::write(m_go, &byte, 1) != 1) return false;
    return ::read(m_ready, &byte, 1) == 1 && byte == 'y';
  }

 private:
  std::string m_name;
  pid_t m_pid = -1;
  int m_go = -1;
  int m_ready = -1;
  int m_hold = -1;
};

TEST_F(FrameServerTest, AClientAtItsShareLosesItsOwnLongestIdleConnectionAndNoOneElses) {
  FrameServer::Options options = Options(64);
  options.maxPerClient = 3;
  ASSERT_EQ(listener.Listen(path), LocalListener::Result::kListening);
  // Another client process holds two linked connections.
  const ClientProcess other(path, "other", 2);
  ASSERT_TRUE(other.Go());
  ASSERT_TRUE(server.Start(listener, std::move(options), ::getuid()));
  ASSERT_EQ(Events(2).size(), 2u);

  std::vector<LocalSocket> own;
  for (int i = 0; i < 4; ++i) {
    own.push_back(Client());
    SendBytes(own.back(), LengthFrame("own " + std::to_string(i)));
    // The fourth takes the place of the first: its end and the fourth's
    // frame arrive together or one after the other.
    const std::size_t expected = i < 3 ? 1u : 2u;
    const std::vector<FrameServer::Event> events = Events(expected);
    ASSERT_EQ(events.size(), expected) << i;
    EXPECT_EQ(LengthFrameMessage(events.back().frame), "own " + std::to_string(i));
  }
  EXPECT_TRUE(ClosedByServer(own[0])) << "its own longest idle connection made room";
  for (int i : {1, 2, 3}) EXPECT_TRUE(StillOpen(own[i])) << i;
  EXPECT_EQ(server.Connections(), 5u) << "the other client's two stay";
}

// Clients tied at the most hold as many each: the longest idle connection
// of all theirs makes room, whatever the process ids (the client of the
// higher id links first here, so that an order by id would pick the other).
TEST_F(FrameServerTest, AmongClientsTiedAtTheMostTheLongestIdleConnectionOfAllMakesRoom) {
  FrameServer::Options options = Options(64);
  options.maxConnections = 4;
  options.firstFrameWait = std::chrono::hours(1);
  ASSERT_EQ(listener.Listen(path), LocalListener::Result::kListening);
  const ClientProcess a(path, "a", 2);
  const ClientProcess b(path, "b", 2);
  ASSERT_GT(a.Pid(), 0);
  ASSERT_GT(b.Pid(), 0);
  ASSERT_TRUE(server.Start(listener, std::move(options), ::getuid()));
  const ClientProcess& higher = a.Pid() > b.Pid() ? a : b;
  const ClientProcess& lower = a.Pid() > b.Pid() ? b : a;
  // Each client's two frames are taken before the next client links.
  std::map<std::string, int> connectionOf;
  for (const ClientProcess* client : {&higher, &lower}) {
    ASSERT_TRUE(client->Go()) << client->Name();
    const std::vector<FrameServer::Event> events = Events(2);
    ASSERT_EQ(events.size(), 2u) << client->Name();
    for (const FrameServer::Event& e : events) connectionOf[std::string(LengthFrameMessage(e.frame))] = e.connection;
  }
  // Every place is taken, two by each client: a later one makes room.
  const LocalSocket later = Client();
  SendBytes(later, LengthFrame("later"));
  const std::vector<FrameServer::Event> events = Events(2);
  ASSERT_EQ(events.size(), 2u);
  const auto closed = std::find_if(events.begin(), events.end(),
                                   [](const FrameServer::Event& e) { return e.kind == FrameServer::Event::kClosed; });
  const auto frame = std::find_if(events.begin(), events.end(),
                                  [](const FrameServer::Event& e) { return e.kind == FrameServer::Event::kFrame; });
  ASSERT_NE(closed, events.end());
  ASSERT_NE(frame, events.end());
  EXPECT_EQ(closed->connection, connectionOf.at(higher.Name() + " 1"))
      << "closed: " << closed->connection << "; the higher process id's first: "
      << connectionOf.at(higher.Name() + " 1") << ", the lower's: " << connectionOf.at(lower.Name() + " 1");
  EXPECT_EQ(LengthFrameMessage(frame->frame), "later");
  EXPECT_EQ(server.Connections(), 4u);
}

TEST_F(FrameServerTest, ClientsAreServedInTurn) {
  Serve(Options(64));
  const LocalSocket flood = Client();
  const LocalSocket polite = Client();
  // The flood's frames are all sent before the polite client's one.
  constexpr int kFrames = 3000;
  std::string all;
  for (int i = 0; i < kFrames; ++i) all += LengthFrame(std::to_string(i % 10));
  SendBytes(flood, all);
  SendBytes(polite, LengthFrame("polite"));
  int got = 0;
  std::optional<int> floodBeforePolite;
  std::optional<std::size_t> politeAt;
  bool inOrder = true;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((got < kFrames || !politeAt) && std::chrono::steady_clock::now() < end) {
    const std::vector<FrameServer::Event> events = server.TakeEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (LengthFrameMessage(events[i].frame) == "polite") {
        politeAt = i;
        floodBeforePolite = got;
        continue;
      }
      inOrder = inOrder && LengthFrameMessage(events[i].frame) == std::to_string(got % 10);
      ++got;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(got, kFrames);
  EXPECT_TRUE(inOrder);
  ASSERT_TRUE(politeAt);
  // Its one frame comes first or second among what waited with it, and the
  // flood does not go first whole.
  EXPECT_LE(*politeAt, 1u);
  EXPECT_LT(*floodBeforePolite, kFrames / 2);
}

TEST_F(FrameServerTest, ConnectionsOfAnotherUserAreClosedUnread) {
  Serve(Options(64));
  server.AcceptUser(::getuid() + 1);
  const LocalSocket stranger = Client();
  SendUnlessClosed(stranger, LengthFrame("x"));
  EXPECT_TRUE(ClosedByServer(stranger));
  server.AcceptUser(::getuid());
  const LocalSocket own = Client();
  SendBytes(own, LengthFrame("y"));
  const std::vector<FrameServer::Event> events = Events(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(LengthFrameMessage(events[0].frame), "y");
}

}  // namespace
