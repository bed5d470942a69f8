// A client of the program's local sockets answered while others hold the
// server: the time from its request to the answer, alone, and beside 64
// linked clients that stay idle and one that sends requests without a
// pause. The server is the program's own (platform/desktop/frameserver.h);
// a thread of the bench stands for the program's thread and answers every
// frame at once.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/frameserver.h"
#include "platform/desktop/localsocket.h"
#include "platform/frames.h"

namespace {

// The server and a thread that answers each frame with the frame itself.
class AnsweringServer {
 public:
  AnsweringServer() {
    char pattern[] = "/tmp/orv-bench-XXXXXX";
    m_folder = ::mkdtemp(pattern) != nullptr ? pattern : "";
    m_path = m_folder + "/bench.sock";
    if (m_listener.Listen(m_path) != LocalListener::Result::kListening) return;
    FrameServer::Options options;
    options.cut = [](std::string_view received, bool) { return CutLengthFrame(received, 4096); };
    if (!m_server.Start(m_listener, std::move(options), ::getuid())) return;
    m_program = std::thread([this] {
      while (!m_stop) {
        for (FrameServer::Event& e : m_server.TakeEvents()) {
          if (e.kind == FrameServer::Event::kFrame) m_server.Send(e.connection, std::move(e.frame));
        }
        pollfd waiting{m_server.EventsFd(), POLLIN, 0};
        ::poll(&waiting, 1, 100);
      }
    });
  }
  ~AnsweringServer() {
    m_stop = true;
    if (m_program.joinable()) m_program.join();
    m_server.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  bool Ok() const { return m_program.joinable(); }
  LocalSocket Client() const { return ConnectLocal(m_path, 10000); }

 private:
  std::string m_folder;
  std::string m_path;
  LocalListener m_listener;
  FrameServer m_server;
  std::atomic<bool> m_stop{false};
  std::thread m_program;
};

// Sends one request and waits for its answer.
bool Ask(const LocalSocket& client, const std::string& request) {
  return client.Send(request) && client.Receive(4096).has_value();
}

void BM_AnsweredRequest(benchmark::State& state) {
  const bool crowded = state.range(0) != 0;
  AnsweringServer server;
  if (!server.Ok()) {
    state.SkipWithError("no server");
    return;
  }
  std::vector<LocalSocket> idle;
  std::atomic<bool> stop{false};
  std::vector<std::thread> flood;
  if (crowded) {
    for (int i = 0; i < 64; ++i) {
      idle.push_back(server.Client());
      if (!Ask(idle.back(), "link")) state.SkipWithError("an idle client was not answered");
    }
    LocalSocket flooder = server.Client();
    const int fd = flooder.Fd();
    flood.emplace_back([fd, &stop] {
      std::string burst;
      for (int i = 0; i < 64; ++i) burst += LengthFrame("request");
      while (!stop && ::send(fd, burst.data(), burst.size(), MSG_NOSIGNAL) > 0) {
      }
    });
    flood.emplace_back([fd, &stop] {
      char buffer[65536];
      while (!stop && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
      }
    });
    idle.push_back(std::move(flooder));
  }
  const LocalSocket client = server.Client();
  for (auto _ : state) {
    if (!Ask(client, "request")) {
      state.SkipWithError("not answered");
      break;
    }
  }
  stop = true;
  for (LocalSocket& s : idle) ::shutdown(s.Fd(), SHUT_RDWR);
  for (std::thread& t : flood) t.join();
}
BENCHMARK(BM_AnsweredRequest)->ArgName("crowded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
