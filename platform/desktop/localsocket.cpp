#include "platform/desktop/localsocket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/frames.h"

namespace {

void SetProblem(std::string* problem, const std::string& text) {
  if (problem != nullptr) *problem = text;
}

bool FillAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.data(), path.size());
  return true;
}

void SetTimeouts(int fd, int timeoutMs) {
  timeval tv{};
  tv.tv_sec = timeoutMs / 1000;
  tv.tv_usec = (timeoutMs % 1000) * 1000;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReceiveAll(int fd, char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::recv(fd, data, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

namespace {

// The longest socket name the program puts in its private folder.
constexpr std::size_t kLongestSocketName = 9;  // "open.sock"

// Why `folder` cannot be made or kept in the folder it is in (empty: it
// can). Whoever owns that folder can rename an entry of it and put one of
// their own in its place, and so can anyone who may write in it unless its
// sticky bit keeps them to their own entries: it must be the user's own, or
// the superuser's with the sticky bit (as /tmp).
std::string CheckParent(const std::string& folder) {
  const std::size_t last = folder.find_last_of('/');
  const std::string parent = last == std::string::npos ? "." : last == 0 ? "/" : folder.substr(0, last);
  struct stat st{};
  if (::stat(parent.c_str(), &st) != 0) return parent + ": " + std::strerror(errno);
  if (st.st_uid == ::getuid() || (st.st_uid == 0 && (st.st_mode & S_ISVTX) != 0)) return {};
  return folder + " is in " + parent + ", which another user controls";
}

// Makes `folder` with mode 0700 when missing (its missing parents too, when
// `parents`), then checks it: a real directory of the user's own that only
// the user can enter, in a folder no other user controls (CheckParent), with
// room for a socket's path. Empty, or why not.
std::string CheckFolder(const std::string& folder, bool parents) {
  if (folder.size() + 1 + kLongestSocketName >= sizeof(sockaddr_un::sun_path)) {
    return folder + " is too long a path for a socket";
  }
  if (parents) {
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
      ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
  }
  if (std::string refused = CheckParent(folder); !refused.empty()) return refused;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return folder + ": " + std::strerror(errno);
  struct stat st{};
  if (::lstat(folder.c_str(), &st) != 0) return folder + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  if (st.st_uid != ::getuid()) return folder + " belongs to another user";
  if ((st.st_mode & 077) != 0) return folder + " can be entered by other users";
  return {};
}

}  // namespace

std::vector<std::string> PrivateFolderPlaces() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return {std::string(runtime) + "/orvanta"};
  std::vector<std::string> places = {"/tmp/orvanta-" + std::to_string(::getuid())};
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (cache != nullptr && cache[0] == '/') places.push_back(std::string(cache) + "/orvanta");
  if (home != nullptr && home[0] == '/') places.push_back(std::string(home) + "/.cache/orvanta");
  return places;
}

std::string PrivateFolderAmong(const std::vector<std::string>& places, std::string* problem) {
  std::string why;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::string refused = CheckFolder(places[i], i > 0);
    if (refused.empty()) {
      if (!why.empty()) SetProblem(problem, why + ", so " + places[i] + " is used");
      return places[i];
    }
    why += (why.empty() ? "" : ", ") + refused;
  }
  SetProblem(problem, why);
  return {};
}

std::string PrivateFolder(std::string* problem) { return PrivateFolderAmong(PrivateFolderPlaces(), problem); }

LocalSocket& LocalSocket::operator=(LocalSocket&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

LocalSocket::~LocalSocket() {
  if (m_fd >= 0) ::close(m_fd);
}

std::optional<uid_t> LocalSocket::PeerUid() const {
  ucred cred{};
  socklen_t size = sizeof cred;
  if (::getsockopt(m_fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred) {
    return std::nullopt;
  }
  return cred.uid;
}

bool LocalSocket::Send(const std::string& message) const {
  if (m_fd < 0 || message.size() > 0xFFFFFFFFu) return false;
  const std::string frame = LengthFrame(message);
  return SendAll(m_fd, frame.data(), frame.size());
}

std::optional<std::string> LocalSocket::Receive(std::size_t limit) const {
  char length[4];
  if (m_fd < 0 || !ReceiveAll(m_fd, length, 4)) return std::nullopt;
  const std::size_t n = ReadLittleEndian32(length);
  if (n > limit) return std::nullopt;
  std::string message(n, '\0');
  if (!ReceiveAll(m_fd, message.data(), n)) return std::nullopt;
  return message;
}

LocalSocket ConnectLocal(const std::string& path, int timeoutMs) {
  sockaddr_un address;
  if (!FillAddress(path, &address)) return {};
  LocalSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.IsOpen()) return {};
  SetTimeouts(socket.Fd(), timeoutMs);
  if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return {};
  }
  return socket;
}

LocalListener::~LocalListener() {
  if (m_socket.IsOpen()) ::unlink(m_path.c_str());
}

LocalListener::Result LocalListener::Listen(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, &address)) return Result::kFailed;
  // Two tries: the second after removing a socket file nobody listens at.
  for (int attempt = 0; attempt < 2; ++attempt) {
    LocalSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.IsOpen()) return Result::kFailed;
    if (::bind(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      if (::chmod(path.c_str(), 0600) != 0 || ::listen(socket.Fd(), 8) != 0) {
        ::unlink(path.c_str());
        return Result::kFailed;
      }
      m_socket = std::move(socket);
      m_path = path;
      return Result::kListening;
    }
    if (errno != EADDRINUSE) return Result::kFailed;
    if (ConnectLocal(path, 1000).IsOpen()) return Result::kTaken;
    // Only a socket file is removed, never anything else at that path.
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return Result::kFailed;
    ::unlink(path.c_str());
  }
  return Result::kFailed;
}

LocalSocket LocalListener::Accept(uid_t uid, int timeoutMs) {
  while (m_socket.IsOpen()) {
    LocalSocket peer(::accept4(m_socket.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!peer.IsOpen()) return {};
    const std::optional<uid_t> peerUid = peer.PeerUid();
    if (!peerUid || *peerUid != uid) continue;  // closed unread
    SetTimeouts(peer.Fd(), timeoutMs);
    return peer;
  }
  return {};
}
