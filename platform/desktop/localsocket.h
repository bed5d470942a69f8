// The program's local sockets: a private folder that only the user can
// enter, Unix-domain stream sockets in it, and short framed messages over
// them. A peer of another user is refused; nothing is ever sent over TCP.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// The private folder: $XDG_RUNTIME_DIR/orvanta, or /tmp/orvanta-<uid> when
// that variable is unset, empty or relative. It is made with mode 0700 when
// missing and checked with lstat: a real directory (no symbolic link) owned
// by the user, with no group or other permission bits, in a folder that no
// other user controls (the user's own, or the superuser's with the sticky
// bit, as /tmp). When another user
// took /tmp/orvanta-<uid> first (or it fails the check otherwise), a folder
// under the user's own takes its place: $XDG_CACHE_HOME/orvanta, else
// ~/.cache/orvanta, checked the same way and short enough for a socket's
// path; every start of the user's finds the same one. Empty when none can
// be used. `problem` says why the first place could not be used (with a
// folder: which one is used instead).
std::string PrivateFolder(std::string* problem = nullptr);

// The places PrivateFolder tries, in order.
std::vector<std::string> PrivateFolderPlaces();
// The first of `places` that can be used as the private folder (the later
// ones are made with their parents), as PrivateFolder.
std::string PrivateFolderAmong(const std::vector<std::string>& places, std::string* problem = nullptr);

// An open socket, closed when the object goes.
class LocalSocket {
 public:
  LocalSocket() = default;
  explicit LocalSocket(int fd) : m_fd(fd) {}
  LocalSocket(LocalSocket&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
  LocalSocket& operator=(LocalSocket&& other) noexcept;
  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;
  ~LocalSocket();

  bool IsOpen() const { return m_fd >= 0; }
  int Fd() const { return m_fd; }

  // The user id of the process at the other end (SO_PEERCRED).
  std::optional<uid_t> PeerUid() const;

  // One message: its length (4 bytes, little-endian) and its bytes. Sends
  // and receives give up after the socket's timeout; a message longer than
  // `limit` is refused.
  bool Send(const std::string& message) const;
  std::optional<std::string> Receive(std::size_t limit) const;

 private:
  int m_fd = -1;
};

// Connects to the socket at `path` with send and receive timeouts of
// `timeoutMs`; a closed socket when nobody listens there.
LocalSocket ConnectLocal(const std::string& path, int timeoutMs);

// A listening socket at a path in the private folder, mode 0600, removed when
// the object goes. Accepting never waits.
class LocalListener {
 public:
  enum class Result { kListening, kTaken, kFailed };

  LocalListener() = default;
  LocalListener(const LocalListener&) = delete;
  LocalListener& operator=(const LocalListener&) = delete;
  ~LocalListener();

  // Listens at `path`. kTaken: another process listens there already. A
  // socket file nobody listens at (left by a program that ended) is removed
  // and taken over.
  Result Listen(const std::string& path);

  // A waiting connection whose peer is user `uid`, with send and receive
  // timeouts of `timeoutMs`; connections of other users are closed unread.
  // A closed socket when none is waiting.
  LocalSocket Accept(uid_t uid, int timeoutMs);

  const std::string& Path() const { return m_path; }
  // The listening socket (non-blocking); -1 when not listening.
  int Fd() const { return m_socket.Fd(); }

 private:
  LocalSocket m_socket;
  std::string m_path;
};
