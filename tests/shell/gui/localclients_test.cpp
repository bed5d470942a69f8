// Clients of the program's two local sockets that a person's own programs
// could be, driven in-process: exchange messages declaring lengths of 2 and
// 4 GB, idle and half-sent clients by the dozen on both sockets, a later
// start while the program shows a message; and an error escaping a command,
// caught at the event loop.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/export/exchange.h"
#include "app/export/ipcframes.h"
#include "app/export/ui/ddeserver.h"
#include "app/resources/strings.h"
#include "app/shell/ui/bitmapdoc.h"
#include "errorlog/brclog.h"
#include "platform/desktop/frameserver.h"
#include "platform/desktop/localsocket.h"
#include "platform/desktop/singleinstance.h"
#include "shellwindow.h"

namespace {

using namespace shelltest;
using namespace std::string_literals;

std::string Length(std::uint32_t n) {
  std::string out;
  AppendLittleEndian32(out, n);
  return out;
}

std::string Connect(const std::string& topic) { return "\x0a"s + Length(topic.size()) + topic; }

// The peak of the program's address space, in kB.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmPeak:", 0) == 0) return std::stol(line.substr(7));
  }
  return -1;
}

class LocalClientsTest : public ShellWindowTest {
 protected:
  void SetUp() override {
    ShellWindowTest::SetUp();
    CloseStartingWindows();
    folder = runtime + "/orvanta";
  }

  // A raw client of a socket in the private folder.
  LocalSocket Client(const char* name) const { return ConnectLocal(folder + "/" + name, 10000); }
  static void SendBytes(const LocalSocket& client, const std::string& bytes) {
    ASSERT_EQ(::send(client.Fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // What the program sends `client` while it handles its events: `want`
  // bytes, or fewer when it closes the connection first (`closed` says so).
  static std::string Receive(const LocalSocket& client, std::size_t want, bool* closed = nullptr) {
    std::string got;
    bool ended = false;
    PumpUntil([&] {
      char buffer[4096];
      for (;;) {
        const ssize_t n = ::recv(client.Fd(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
          got.append(buffer, static_cast<std::size_t>(n));
          continue;
        }
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
      }
      return ended || (!closed && got.size() >= want);
    });
    if (closed != nullptr) *closed = ended;
    return got;
  }

  std::string folder;
};

TEST_F(LocalClientsTest, ExchangeMessagesDeclaringTwoOrFourGigabytesCloseTheirConnectionAndReserveNothing) {
  DdeServer* server = app->GetDdeServer();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->Serving());
  const long before = PeakKb();
  ASSERT_GT(before, 0);
  struct Case {
    const char* what;
    bool connected;  // sent after a connect the program accepted
    std::string bytes;
  };
  const std::string connect = Connect("distribution");
  const Case cases[] = {
      {"a topic of 2^31 bytes", false, "\x0a"s + Length(0x80000000u)},
      {"a topic of 4 GB", false, "\x0a"s + Length(0xFFFFFFFFu)},
      {"a requested item of 2^31 bytes", true, "\x02"s + Length(0x80000000u)},
      {"an advise item of 4 GB", true, "\x04"s + Length(0xFFFFFFFFu)},
      {"poke data of 4 GB", true, "\x03"s + Length(5) + "Arena\x01" + Length(0xFFFFFFFFu)},
      {"execute data of 2^31 bytes", true, "\x01\x01"s + Length(0x80000000u)},
  };
  for (const Case& c : cases) {
    const LocalSocket hostile = Client(DdeServer::kSocketName);
    ASSERT_TRUE(hostile.IsOpen()) << c.what;
    if (c.connected) {
      SendBytes(hostile, connect);
      ASSERT_EQ(Receive(hostile, 1), "\x0a") << c.what;
    }
    SendBytes(hostile, c.bytes);
    bool closed = false;
    EXPECT_EQ(Receive(hostile, 0, &closed), "") << c.what;
    EXPECT_TRUE(closed) << c.what;
  }
  EXPECT_LT(PeakKb() - before, 128 * 1024) << "kB more address space at the peak";

  // The program still serves: a client links, asks, and receives a post.
  const LocalSocket client = Client(DdeServer::kSocketName);
  SendBytes(client, connect);
  EXPECT_EQ(Receive(client, 1), "\x0a");
  SendBytes(client, ipc::WriteClientMessage({ipc::kAdviseStart, "Orvanta", 0, ""}));
  EXPECT_EQ(Receive(client, 1), "\x04");
  EXPECT_TRUE(server->Exchange().DistributionLinkActive());
  SendBytes(client, ipc::WriteClientMessage({ipc::kRequest, "Orvanta", ipc::kFormatText, ""}));
  EXPECT_EQ(Receive(client, 1), "\x09") << "nothing posted yet";
  server->Post("Normal(1, 2)\r\n", kTopicDistribution, "Orvanta");
  const std::string advise = ipc::AdviseMessage("Orvanta", ipc::kFormatText, "Normal(1, 2)\r\n\0"s);
  EXPECT_EQ(Receive(client, advise.size()), advise);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// A client that asks for the distribution as fast as it can, on threads of
// its own: one sends requests, the other reads the answers.
class FloodingClient {
 public:
  explicit FloodingClient(LocalSocket socket) : m_socket(std::move(socket)) {
    m_sender = std::thread([this] {
      std::string burst;
      for (int i = 0; i < 64; ++i) burst += ipc::WriteClientMessage({ipc::kRequest, "Orvanta", ipc::kFormatText, ""});
      while (!m_stop) {
        const ssize_t n = ::send(m_socket.Fd(), burst.data(), burst.size(), MSG_NOSIGNAL);
        // (A full socket waits a while; anything else ends the flood.)
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) m_ended = true;
        if (m_ended) break;
      }
    });
    m_reader = std::thread([this] {
      char buffer[65536];
      while (!m_stop) {
        const ssize_t n = ::recv(m_socket.Fd(), buffer, sizeof buffer, 0);
        if (n > 0) m_received += static_cast<std::size_t>(n);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
          m_ended = true;
          break;
        }
      }
    });
  }
  ~FloodingClient() {
    m_stop = true;
    ::shutdown(m_socket.Fd(), SHUT_RDWR);
    m_sender.join();
    m_reader.join();
  }
  std::size_t Received() const { return m_received; }
  // The program closed it, or it could not go on.
  bool Ended() const { return m_ended; }

 private:
  LocalSocket m_socket;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_ended{false};
  std::atomic<std::size_t> m_received{0};
  std::thread m_sender;
  std::thread m_reader;
};

// Whether the program still holds `client` open: nothing to read, no end.
bool StillOpen(const LocalSocket& client) {
  char byte;
  const ssize_t n = ::recv(client.Fd(), &byte, 1, MSG_DONTWAIT);
  return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

TEST_F(LocalClientsTest, AnExchangeClientIsAnsweredWhileSixtyFourIdleClientsStayLinkedAndAnotherFloods) {
  DdeServer* server = app->GetDdeServer();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->Serving());
  server->Post("Normal(1, 2)\r\n", kTopicDistribution, "Orvanta");
  // Clients that link and then stay idle.
  std::vector<LocalSocket> idle;
  for (int i = 0; i < 64; ++i) {
    idle.push_back(Client(DdeServer::kSocketName));
    ASSERT_TRUE(idle.back().IsOpen()) << i;
    SendBytes(idle.back(), Connect(i % 2 == 0 ? "distribution" : "empirical"));
    ASSERT_EQ(Receive(idle.back(), 1), "\x0a") << i;
  }
  // The first waits for the distribution (so that it can be asked for).
  SendBytes(idle.front(), ipc::WriteClientMessage({ipc::kAdviseStart, "Orvanta", 0, ""}));
  ASSERT_EQ(Receive(idle.front(), 1), "\x04");
  // One that asks without a pause, until its flood is well under way.
  LocalSocket flooder = Client(DdeServer::kSocketName);
  ASSERT_TRUE(flooder.IsOpen());
  SendBytes(flooder, Connect("distribution"));
  ASSERT_EQ(Receive(flooder, 1), "\x0a") << "a 65th client is taken";
  const FloodingClient flood(std::move(flooder));
  const std::string reply = ipc::RequestReply("Normal(1, 2)\r\n\0"s);
  PumpUntil([&flood, &reply] { return flood.Ended() || flood.Received() >= 1000 * reply.size(); });
  ASSERT_FALSE(flood.Ended());
  ASSERT_GE(flood.Received(), 1000 * reply.size());

  // A well-behaved client links and is answered.
  const LocalSocket client = Client(DdeServer::kSocketName);
  ASSERT_TRUE(client.IsOpen());
  SendBytes(client, Connect("distribution"));
  EXPECT_EQ(Receive(client, 1), "\x0a");
  SendBytes(client, ipc::WriteClientMessage({ipc::kRequest, "Orvanta", ipc::kFormatText, ""}));
  EXPECT_EQ(Receive(client, reply.size()), reply);
  // No one was shut out to make room for it.
  for (std::size_t i = 0; i < idle.size(); ++i) EXPECT_TRUE(StillOpen(idle[i])) << "idle client " << i;
  EXPECT_FALSE(flood.Ended());
  EXPECT_EQ(server->Connections(), 66u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(LocalClientsTest, FiftyIdleClientsOnEachSocketLeaveTheWindowResponsive) {
  const std::string picture = runtime + "/idle.bmp";
  WriteQuadrants(picture, 40, 20);
  // Clients that send nothing, half a frame, or connect and then stay idle.
  std::vector<LocalSocket> idle;
  for (int i = 0; i < 50; ++i) {
    idle.push_back(Client(SingleInstance::kSocketName));
    ASSERT_TRUE(idle.back().IsOpen());
    if (i % 2 == 1) SendBytes(idle.back(), "\x20\0\0\0/half"s);
    idle.push_back(Client(DdeServer::kSocketName));
    ASSERT_TRUE(idle.back().IsOpen());
    if (i % 3 == 1) SendBytes(idle.back(), "\x0a\x0c\0\0\0dist"s);
    if (i % 3 == 2) SendBytes(idle.back(), Connect("empirical") + "\x02\x05\0\0"s);
  }
  // The window goes on handling its events while they wait: a timer keeps
  // ticking, and a menu command runs. (A read that waited for an idle
  // client would stop both until the test gave up.)
  wxTimer timer;
  int ticks = 0;
  timer.Bind(wxEVT_TIMER, [&ticks](wxTimerEvent&) { ++ticks; });
  timer.Start(20);
  EXPECT_TRUE(PumpUntil([&ticks] { return ticks >= 40; })) << ticks << " ticks";
  timer.Stop();
  wxQueueEvent(app->GetMainFrame(), new wxCommandEvent(wxEVT_MENU, wxID_NEW));
  EXPECT_TRUE(PumpUntil([this] { return Documents() == 1; })) << "File/New did not run";
  app->GetDocManager()->CloseDocuments(true);
  ASSERT_TRUE(PumpUntil([this] { return Documents() == 0; }));

  // A later start and an exchange client are served meanwhile.
  auto later = std::async(std::launch::async, [this, picture] { return SingleInstance().Claim(folder, picture); });
  PumpUntil([&later] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  EXPECT_EQ(later.get(), SingleInstance::Role::kHandedOver);
  PumpUntil([this] { return Documents() == 1; });
  EXPECT_EQ(Documents(), 1u);
  const LocalSocket client = Client(DdeServer::kSocketName);
  SendBytes(client, Connect("distribution"));
  EXPECT_EQ(Receive(client, 1), "\x0a");
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// The message hook of the next test: each message stays on the screen as a
// modal dialog, and `whileShown` is called every few hundredths of a second
// until it answers the dialog.
std::vector<std::string> g_shown;
std::function<void(wxDialog&)> g_whileShown;

int ModalMessage(const char* text, const char* caption, unsigned) {
  g_shown.push_back(text);
  wxDialog dialog(wxTheApp->GetTopWindow(), wxID_ANY, wxString::FromUTF8(caption));
  new wxStaticText(&dialog, wxID_ANY, wxString::FromUTF8(text));
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) { g_whileShown(dialog); });
  timer.Start(20);
  dialog.ShowModal();
  return IDOK;
}

TEST_F(LocalClientsTest, ASecondStartWhileAMessageIsShownHandsItsFileOverOnceItIsAnswered) {
  const std::string picture = runtime + "/second.bmp";
  WriteQuadrants(picture, 40, 20);
  // An earlier start hands over a file that is not there: the program shows
  // "file not found"; meanwhile a second start hands over the picture.
  auto handOver = [this](const std::string& file) {
    return std::async(std::launch::async, [this, file] { return SingleInstance().Claim(folder, file); });
  };
  std::future<SingleInstance::Role> second;
  std::optional<SingleInstance::Role> secondRole;
  std::size_t documentsWhileShown = 99;
  g_shown.clear();
  std::chrono::steady_clock::time_point giveUp;
  g_whileShown = [&](wxDialog& dialog) {
    if (!second.valid()) {
      second = handOver(picture);
      giveUp = std::chrono::steady_clock::now() + kWaitLimit;
    }
    if (second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      // A start never answered: the message is answered so that the test can fail.
      if (std::chrono::steady_clock::now() > giveUp) dialog.EndModal(wxID_CANCEL);
      return;
    }
    secondRole = second.get();
    documentsWhileShown = Documents();
    dialog.EndModal(wxID_OK);
  };
  const MessageBoxHook recording = SetMessageBoxHook(ModalMessage);
  EXPECT_EQ(handOver(runtime + "/missing.ovp").get(), SingleInstance::Role::kHandedOver);
  PumpUntil([&] { return g_shown.size() == 1 && (!second.valid() || secondRole) && Documents() == 1; });
  SetMessageBoxHook(recording);
  g_whileShown = nullptr;

  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0], "file not found");
  EXPECT_EQ(secondRole, SingleInstance::Role::kHandedOver) << "answered while the message was shown";
  EXPECT_EQ(documentsWhileShown, 0u) << "nothing opens while the message is shown";
  ASSERT_EQ(Documents(), 1u);
  auto* opened = dynamic_cast<CBmpDoc*>(app->GetDocManager()->GetDocuments().front());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetFilename(), picture);
  Pump(400);
  EXPECT_EQ(Documents(), 1u) << "the file is open once";
}

TEST_F(LocalClientsTest, AnErrorEscapingACommandIsLoggedReportedAndTheChangedProjectOfferedForSaving) {
  SetErrorLogFolder(state.c_str());
  CMainFrame* frame = app->GetMainFrame();
  frame->ProcessCommand(wxID_NEW);
  ASSERT_EQ(Documents(), 1u);
  static_cast<wxDocument*>(app->GetDocManager()->GetDocuments().front())->Modify(true);
  const int failing = wxID_HIGHEST + 901;
  frame->Bind(wxEVT_MENU, [](wxCommandEvent&) -> void { throw std::runtime_error("a fault in a command"); }, failing);
  // The command arrives through the event loop, as a menu's does.
  wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, failing));
  PumpUntil([this] { return app->Faulted() && Documents() == 0; });
  SetErrorLogFolder(nullptr);

  EXPECT_TRUE(app->Faulted());
  EXPECT_EQ(Documents(), 0u) << "the program closed its projects";
  const std::vector<MessageBoxRecord> shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, ProgramString(IDS_UNEXPECTED_ERROR));
  EXPECT_EQ(shown[1].text.rfind(ProgramString(IDS_SAVE_CHANGES_TO), 0), 0u) << shown[1].text;
  std::ifstream log(state + "/brclog.txt");
  const std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(text.find("An unexpected error ended a command: a fault in a command"), std::string::npos) << text;
}

// A program holds "open.sock" but takes no file: it closes every connection
// unread, as a program that hangs or belongs to another user looks.
class UnreachableTest : public ShellWindowTest {
 protected:
  void BeforeStart() override {
    const std::string folder = PrivateFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(holder.Listen(folder + "/" + SingleInstance::kSocketName), LocalListener::Result::kListening);
    FrameServer::Options options;
    options.cut = [](std::string_view received, bool) { return CutLengthFrame(received, 16); };
    ASSERT_TRUE(server.Start(holder, std::move(options), ::getuid() + 1));
  }
  LocalListener holder;
  FrameServer server;
};

TEST_F(UnreachableTest, AStartThatCannotReachTheRunningProgramSaysSoAndEndsWithoutOpeningAnything) {
  EXPECT_EQ(app->GetMainFrame(), nullptr) << "no window of its own";
  EXPECT_EQ(app->GetDocManager(), nullptr) << "no document opened";
  const std::vector<MessageBoxRecord> shown = TakeRecordedMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, ProgramString(IDS_RUNNING_UNREACHABLE));
  EXPECT_EQ(app->OnRun(), 1) << "ends at once with a failure";
  server.Stop();
}

}  // namespace
