#include "platform/desktop/frameserver.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>

#include "platform/desktop/localsocket.h"

namespace {

using Clock = std::chrono::steady_clock;

// The most a connection may have received without a whole frame in it,
// whatever its cutter says.
constexpr std::size_t kMostPending = std::size_t{1} << 20;
constexpr std::size_t kReadChunk = 16384;
// While this many frames wait for the program, nothing more is read: a
// client that sends faster than the program handles its messages waits.
constexpr std::size_t kMostWaitingFrames = 1024;

void Signal(int fd) {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
}

void Drain(int fd) {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t n = ::read(fd, &count, sizeof count);
}

std::optional<uid_t> PeerUser(int fd) {
  ucred cred{};
  socklen_t size = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred) return std::nullopt;
  return cred.uid;
}

}  // namespace

struct FrameServer::Peer {
  int id = 0;
  LocalSocket socket;
  std::string received;
  std::string unsent;
  bool sentFrame = false;
  bool closing = false;  // close once everything is sent; read nothing more
  Clock::time_point firstFrameBy;
  Clock::time_point lastTaken;  // when it last took bytes, or was given some to take
};

FrameServer::FrameServer() = default;

FrameServer::~FrameServer() { Stop(); }

bool FrameServer::Start(const LocalListener& listener, Options options, uid_t uid) {
  Stop();
  if (listener.Fd() < 0 || !options.cut) return false;
  m_options = std::move(options);
  m_listenFd = listener.Fd();
  m_uid = uid;
  m_stop = false;
  m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  m_eventsFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (m_wakeFd < 0 || m_eventsFd < 0) {
    Stop();
    return false;
  }
  try {
    m_thread = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    Stop();
    return false;
  }
  return true;
}

void FrameServer::Stop() {
  if (m_thread.joinable()) {
    m_stop = true;
    Signal(m_wakeFd);
    m_thread.join();
  }
  for (int* fd : {&m_wakeFd, &m_eventsFd}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  m_listenFd = -1;
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_events.clear();
  m_outgoing.clear();
}

std::vector<FrameServer::Event> FrameServer::TakeEvents() {
  if (m_eventsFd >= 0) Drain(m_eventsFd);
  const std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<Event> events;
  events.swap(m_events);
  return events;
}

void FrameServer::Send(int connection, std::string bytes, bool close) {
  if (m_wakeFd < 0) return;
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_outgoing.push_back({connection, std::move(bytes), close});
  }
  Signal(m_wakeFd);
}

void FrameServer::Notify() { Signal(m_eventsFd); }

void FrameServer::Run() {
  std::map<int, Peer> peers;
  int nextId = 1;
  std::vector<Event> found;

  // Closes a peer; the program hears of it when it knew the peer.
  auto drop = [&](std::map<int, Peer>::iterator at, bool stalled) {
    if (at->second.sentFrame && m_options.receipt.empty()) {
      Event closed;
      closed.kind = Event::kClosed;
      closed.connection = at->first;
      closed.stalled = stalled;
      found.push_back(std::move(closed));
    }
    return peers.erase(at);
  };

  while (!m_stop) {
    // What to watch, and until when.
    std::vector<pollfd> watched;
    std::vector<int> ids;
    watched.push_back({m_wakeFd, POLLIN, 0});
    watched.push_back({m_listenFd, POLLIN, 0});
    Clock::time_point next = Clock::now() + std::chrono::seconds(60);
    std::size_t waiting = 0;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      waiting = m_events.size();
    }
    // Whether as many frames as the program may have waiting were found.
    const auto tooMany = [&] { return waiting + found.size() >= kMostWaitingFrames; };
    const bool full = tooMany();
    // (Looked at again soon, once the program has taken some.)
    if (full) next = Clock::now() + std::chrono::milliseconds(20);
    for (auto& [id, peer] : peers) {
      short events = peer.closing || full ? 0 : POLLIN;
      if (!peer.unsent.empty()) events |= POLLOUT;
      // (A negative descriptor is not watched: not even its hang-up is reported.)
      watched.push_back({events != 0 ? peer.socket.Fd() : -1, events, 0});
      ids.push_back(id);
      if (!peer.sentFrame) next = std::min(next, peer.firstFrameBy);
      if (!peer.unsent.empty()) next = std::min(next, peer.lastTaken + m_options.stalledWait);
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    const int ready = ::poll(watched.data(), watched.size(), static_cast<int>(std::clamp<long long>(wait + 1, 0, 60000)));
    if (ready < 0 && errno != EINTR) break;
    const Clock::time_point now = Clock::now();

    // What the program sends.
    if (watched[0].revents != 0) Drain(m_wakeFd);
    std::vector<Outgoing> outgoing;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      outgoing.swap(m_outgoing);
    }
    for (Outgoing& out : outgoing) {
      const auto at = peers.find(out.connection);
      if (at == peers.end()) continue;
      if (at->second.unsent.empty()) at->second.lastTaken = now;
      at->second.unsent += out.bytes;
      if (out.close) at->second.closing = true;
    }

    // The connections of those already known, then new ones.
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const auto at = peers.find(ids[i]);
      if (at == peers.end()) continue;
      Peer& peer = at->second;
      const short revents = watched[i + 2].revents;
      bool gone = (revents & (POLLERR | POLLNVAL)) != 0;
      if (!gone && (revents & (POLLIN | POLLHUP)) != 0 && !peer.closing && !tooMany()) {
        // What is waiting, a chunk at a time, cut into frames as it comes.
        char chunk[kReadChunk];
        for (;;) {
          const ssize_t n = ::recv(peer.socket.Fd(), chunk, sizeof chunk, MSG_DONTWAIT);
          if (n < 0 && errno == EINTR) continue;
          if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
          if (n <= 0) {
            gone = true;
            break;
          }
          peer.received.append(chunk, static_cast<std::size_t>(n));
          while (!peer.closing) {
            const FrameCut cut = m_options.cut(peer.received, !peer.sentFrame);
            if (cut.kind == FrameCut::kNeedMore) {
              if (peer.received.size() > kMostPending) gone = true;
              break;
            }
            if (cut.kind == FrameCut::kRefused || cut.size == 0 || cut.size > peer.received.size()) {
              gone = true;
              break;
            }
            Event frame;
            frame.connection = peer.id;
            frame.frame = peer.received.substr(0, cut.size);
            found.push_back(std::move(frame));
            peer.received.erase(0, cut.size);
            peer.sentFrame = true;
            if (!m_options.receipt.empty()) {
              if (peer.unsent.empty()) peer.lastTaken = now;
              peer.unsent += m_options.receipt;
              peer.closing = true;
              peer.received.clear();
            }
          }
          if (gone || peer.closing || tooMany() || static_cast<std::size_t>(n) < sizeof chunk) break;
        }
      }
      if (!gone && !peer.unsent.empty() && (revents & POLLOUT) != 0) {
        const ssize_t n = ::send(peer.socket.Fd(), peer.unsent.data(), peer.unsent.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
          peer.unsent.erase(0, static_cast<std::size_t>(n));
          peer.lastTaken = now;
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
          gone = true;
        }
      }
      // A first frame not sent in time, what was sent not taken, or all sent before closing.
      const bool late = !peer.sentFrame && now >= peer.firstFrameBy;
      const bool stalled = !peer.unsent.empty() &&
                           (peer.unsent.size() > m_options.maxUnsent || now >= peer.lastTaken + m_options.stalledWait);
      if (gone || late || stalled || (peer.closing && peer.unsent.empty())) drop(at, stalled && !gone);
    }

    if ((watched[1].revents & POLLIN) != 0) {
      for (;;) {
        LocalSocket socket(::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!socket.IsOpen()) break;
        const std::optional<uid_t> user = PeerUser(socket.Fd());
        if (!user || *user != m_uid.load()) continue;  // closed unread
        if (peers.size() >= m_options.maxConnections) {
          // The longest waiting connection that sent nothing whole makes room.
          auto oldest = peers.end();
          for (auto at = peers.begin(); at != peers.end(); ++at) {
            if (!at->second.sentFrame && (oldest == peers.end() || at->second.firstFrameBy < oldest->second.firstFrameBy)) {
              oldest = at;
            }
          }
          if (oldest == peers.end()) continue;  // every place serves a client: this one is closed
          drop(oldest, false);
        }
        Peer peer;
        peer.id = nextId++;
        peer.socket = std::move(socket);
        peer.firstFrameBy = now + m_options.firstFrameWait;
        peer.lastTaken = now;
        peers.emplace(peer.id, std::move(peer));
      }
    }
    m_open = peers.size();

    if (!found.empty()) {
      {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (Event& e : found) m_events.push_back(std::move(e));
      }
      found.clear();
      Notify();
    }
  }
  m_open = 0;
}
