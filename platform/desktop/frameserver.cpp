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
// While this many frames (or bytes of frames) of one connection wait for
// the program, that connection is read no more: a client that sends faster
// than the program handles its messages waits, and the others do not.
constexpr std::size_t kMostWaitingFrames = 1024;
constexpr std::size_t kMostWaitingBytes = std::size_t{256} << 10;
// How long accepting pauses when the process has no descriptor left.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

void Signal(int fd) {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
}

void Drain(int fd) {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t n = ::read(fd, &count, sizeof count);
}

std::optional<ucred> PeerCredentials(int fd) {
  ucred cred{};
  socklen_t size = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred) return std::nullopt;
  return cred;
}

}  // namespace

struct FrameServer::Peer {
  int id = 0;
  pid_t process = 0;  // the client process that connected
  LocalSocket socket;
  std::string received;
  std::string unsent;
  bool sentFrame = false;
  bool closing = false;  // close once everything is sent; read nothing more
  std::size_t waiting = 0;  // frames the program has not taken yet
  std::size_t waitingBytes = 0;
  Clock::time_point firstFrameBy;
  Clock::time_point lastTaken;  // when it last took bytes, or was given some to take
  Clock::time_point lastActive;  // when it connected, sent a frame or took bytes

  bool Full() const { return waiting >= kMostWaitingFrames || waitingBytes >= kMostWaitingBytes; }
  bool Busy() const { return waiting > 0 || !unsent.empty(); }

  // Cuts the whole frames received so far into `found` until the program
  // has as many as it may have waiting; false when the bytes are refused.
  bool CutFrames(const Options& options, Clock::time_point now, std::vector<Event>& found);
  // Reads what waits, a chunk at a time, cutting frames as they come;
  // false when the connection ended or sent what is refused.
  bool Read(const Options& options, Clock::time_point now, std::vector<Event>& found);
  // Sends what it can of `unsent`; false when the connection is gone.
  bool SendWaiting(Clock::time_point now);
};

bool FrameServer::Peer::CutFrames(const Options& options, Clock::time_point now, std::vector<Event>& found) {
  while (!closing && !Full()) {
    const FrameCut cut = options.cut(received, !sentFrame);
    if (cut.kind == FrameCut::kNeedMore) return received.size() <= kMostPending;
    if (cut.kind == FrameCut::kRefused || cut.size == 0 || cut.size > received.size()) return false;
    Event frame;
    frame.connection = id;
    frame.frame = received.substr(0, cut.size);
    received.erase(0, cut.size);
    ++waiting;
    waitingBytes += frame.frame.size();
    found.push_back(std::move(frame));
    sentFrame = true;
    lastActive = now;
    if (!options.receipt.empty()) {
      if (unsent.empty()) lastTaken = now;
      unsent += options.receipt;
      closing = true;
      received.clear();
    }
  }
  return true;
}

bool FrameServer::Peer::Read(const Options& options, Clock::time_point now, std::vector<Event>& found) {
  char chunk[kReadChunk];
  while (!closing && !Full()) {
    const ssize_t n = ::recv(socket.Fd(), chunk, sizeof chunk, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n <= 0) return false;
    received.append(chunk, static_cast<std::size_t>(n));
    if (!CutFrames(options, now, found)) return false;
    if (static_cast<std::size_t>(n) < sizeof chunk) return true;
  }
  return true;
}

bool FrameServer::Peer::SendWaiting(Clock::time_point now) {
  const ssize_t n = ::send(socket.Fd(), unsent.data(), unsent.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (n > 0) {
    unsent.erase(0, static_cast<std::size_t>(n));
    lastTaken = now;
    lastActive = now;
    return true;
  }
  return n == 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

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
  m_queues.clear();
  m_outgoing.clear();
}

std::vector<FrameServer::Event> FrameServer::TakeEvents() {
  if (m_eventsFd >= 0) Drain(m_eventsFd);
  std::vector<Event> events;
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // In turn: the first event of each connection, then the second, ...
    for (std::size_t round = 0;; ++round) {
      const std::size_t before = events.size();
      for (auto& [id, queue] : m_queues) {
        if (round < queue.events.size()) events.push_back(std::move(queue.events[round]));
      }
      if (events.size() == before) break;
    }
    m_queues.clear();
  }
  // The server reads again what it stopped reading while they waited.
  if (!events.empty() && m_wakeFd >= 0) Signal(m_wakeFd);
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

FrameServer::Peers::iterator FrameServer::MakeRoomFor(Peers& peers, pid_t process) const {
  std::map<pid_t, std::size_t> held;
  for (const auto& [id, peer] : peers) ++held[peer.process];
  const bool atShare = held[process] >= m_options.maxPerClient;
  if (!atShare && peers.size() < m_options.maxConnections) return peers.end();
  // The clients that make room: the new one's own process at its share,
  // else every client holding most (clients tied at the most hold as many:
  // none of them goes first for its process id).
  std::size_t most = 0;
  for (const auto& [client, count] : held) most = std::max(most, count);
  const auto losing = [&](pid_t client) { return atShare ? client == process : held[client] == most; };
  // Their longest idle connection: one with nothing waiting either way before one in use.
  auto chosen = peers.end();
  for (auto at = peers.begin(); at != peers.end(); ++at) {
    const Peer& peer = at->second;
    if (!losing(peer.process)) continue;
    if (chosen == peers.end() || std::pair(peer.Busy(), peer.lastActive) <
                                     std::pair(chosen->second.Busy(), chosen->second.lastActive)) {
      chosen = at;
    }
  }
  return chosen;
}

void FrameServer::Run() {
  Peers peers;
  int nextId = 1;
  std::vector<Event> found;
  Clock::time_point acceptFrom{};

  // Closes a peer; the program hears of it when it knew the peer.
  auto drop = [&](Peers::iterator at, bool stalled) {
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
    Clock::time_point now = Clock::now();
    // What of each connection still waits for the program; the frames
    // received beyond what it could have waiting are cut now there is room.
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      for (auto& [id, peer] : peers) {
        const auto queue = m_queues.find(id);
        peer.waiting = queue == m_queues.end() ? 0 : queue->second.events.size();
        peer.waitingBytes = queue == m_queues.end() ? 0 : queue->second.bytes;
      }
    }
    for (auto at = peers.begin(); at != peers.end();) {
      at = at->second.CutFrames(m_options, now, found) ? std::next(at) : drop(at, false);
    }

    // What to watch, and until when.
    std::vector<pollfd> watched;
    std::vector<int> ids;
    watched.push_back({m_wakeFd, POLLIN, 0});
    watched.push_back({now >= acceptFrom ? m_listenFd : -1, POLLIN, 0});
    Clock::time_point next = now + std::chrono::seconds(60);
    if (acceptFrom > now) next = std::min(next, acceptFrom);
    for (auto& [id, peer] : peers) {
      short events = peer.closing || peer.Full() ? 0 : POLLIN;
      if (!peer.unsent.empty()) events |= POLLOUT;
      // (A negative descriptor is not watched: not even its hang-up is reported.)
      watched.push_back({events != 0 ? peer.socket.Fd() : -1, events, 0});
      ids.push_back(id);
      if (!peer.sentFrame) next = std::min(next, peer.firstFrameBy);
      if (!peer.unsent.empty()) next = std::min(next, peer.lastTaken + m_options.stalledWait);
    }
    // (Frames cut already go to the program without waiting.)
    const auto wait = found.empty() ? std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1 : 0;
    const int ready = ::poll(watched.data(), watched.size(), static_cast<int>(std::clamp<long long>(wait, 0, 60000)));
    if (ready < 0 && errno != EINTR) break;
    now = Clock::now();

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
      if (!gone && (revents & (POLLIN | POLLHUP)) != 0) gone = !peer.Read(m_options, now, found);
      if (!gone && !peer.unsent.empty() && (revents & POLLOUT) != 0) gone = !peer.SendWaiting(now);
      // A first frame not sent in time, what was sent not taken, or all sent before closing.
      const bool late = !peer.sentFrame && now >= peer.firstFrameBy;
      const bool stalled = !peer.unsent.empty() &&
                           (peer.unsent.size() > m_options.maxUnsent || now >= peer.lastTaken + m_options.stalledWait);
      if (gone || late || stalled || (peer.closing && peer.unsent.empty())) drop(at, stalled && !gone);
    }

    if ((watched[1].revents & POLLIN) != 0) {
      for (;;) {
        LocalSocket socket(::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!socket.IsOpen()) {
          // Out of descriptors: the waiting connection stays queued a while.
          if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) acceptFrom = now + kAcceptPause;
          break;
        }
        const std::optional<ucred> peerCred = PeerCredentials(socket.Fd());
        if (!peerCred || peerCred->uid != m_uid.load()) continue;  // closed unread
        const auto room = MakeRoomFor(peers, peerCred->pid);
        if (room != peers.end()) drop(room, false);
        Peer peer;
        peer.id = nextId++;
        peer.process = peerCred->pid;
        peer.socket = std::move(socket);
        peer.firstFrameBy = now + m_options.firstFrameWait;
        peer.lastTaken = now;
        peer.lastActive = now;
        peers.emplace(peer.id, std::move(peer));
      }
    }
    m_open = peers.size();

    if (!found.empty()) {
      {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (Event& e : found) {
          Queue& queue = m_queues[e.connection];
          queue.bytes += e.frame.size();
          queue.events.push_back(std::move(e));
        }
      }
      found.clear();
      Notify();
    }
  }
  m_open = 0;
}
