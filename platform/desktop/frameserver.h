// A server of framed messages on a listening local socket, run on a thread
// of its own: it accepts the user's connections, reads them without ever
// blocking, cuts their bytes into frames (no frame longer than the cutter
// allows is ever kept), and hands whole frames to the program's thread,
// which answers through it. No client, idle, slow or hostile, holds the
// program's thread: a connection that sends no whole first frame in time,
// that sends what no frame begins with, or that does not take what is sent
// to it, is closed. Clients are served in turn: the program takes one frame
// of each connection after the other, and while many frames of one
// connection wait for the program, only that connection is read no more.
// Places are counted per client process as well as in all: a client that
// holds its share, or the client holding most when all places are taken,
// makes room for a new connection by losing its longest idle one (among
// clients tied at the most, the longest idle of all their connections), so
// no client shuts the others out.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/frames.h"

class LocalListener;

class FrameServer {
 public:
  // Cuts the bytes a connection sent so far; `first` until it sent a frame.
  using Cutter = std::function<FrameCut(std::string_view received, bool first)>;

  struct Options {
    Cutter cut;
    // Places in all, and for the connections of one client process.
    std::size_t maxConnections = 256;
    std::size_t maxPerClient = 128;
    // A connection must send its first whole frame within this time.
    std::chrono::milliseconds firstFrameWait{10000};
    // A connection must take what is sent to it: it is closed when it took
    // nothing for this time, or when more than `maxUnsent` bytes wait.
    std::chrono::milliseconds stalledWait{10000};
    std::size_t maxUnsent = std::size_t{16} << 20;
    // When not empty: sent on the server's thread for each frame, after
    // which the connection closes (the frame still goes to the program).
    std::string receipt;
  };

  struct Event {
    enum Kind { kFrame, kClosed };
    Kind kind = kFrame;
    int connection = 0;
    std::string frame;
    // Closed because it did not take what was sent to it.
    bool stalled = false;
  };

  FrameServer();
  ~FrameServer();
  FrameServer(const FrameServer&) = delete;
  FrameServer& operator=(const FrameServer&) = delete;

  // Serves `listener` (which must outlive the server) for peers of user
  // `uid`; false when the thread could not start.
  bool Start(const LocalListener& listener, Options options, uid_t uid);
  void Stop();
  bool Running() const { return m_thread.joinable(); }

  // The user whose connections are taken; others are closed unread.
  void AcceptUser(uid_t uid) { m_uid = uid; }

  // A descriptor that is readable while events wait (for the program's
  // event loop); -1 before Start.
  int EventsFd() const { return m_eventsFd; }
  // The frames and closures since the last call: each connection's in
  // order, the connections in turn (the first of each, then the second of
  // each, ...). A closure is reported only for connections that sent a frame.
  std::vector<Event> TakeEvents();

  // Sends `bytes` to the connection; then, with `close`, closes it.
  void Send(int connection, std::string bytes, bool close = false);
  void Close(int connection) { Send(connection, {}, true); }

  // The number of open connections (for tests).
  std::size_t Connections() const { return m_open.load(); }

 private:
  struct Outgoing {
    int connection;
    std::string bytes;
    bool close;
  };
  struct Peer;
  using Peers = std::map<int, Peer>;
  // What waits for the program from one connection.
  struct Queue {
    std::deque<Event> events;
    std::size_t bytes = 0;
  };
  void Run();
  void Notify();
  // The connection to close so that one more of client `process` fits;
  // peers.end() when there is room.
  Peers::iterator MakeRoomFor(Peers& peers, pid_t process) const;

  Options m_options;
  int m_listenFd = -1;
  int m_wakeFd = -1;
  int m_eventsFd = -1;
  std::atomic<uid_t> m_uid{0};
  std::atomic<bool> m_stop{false};
  std::atomic<std::size_t> m_open{0};
  std::thread m_thread;

  std::mutex m_mutex;
  std::map<int, Queue> m_queues;
  std::vector<Outgoing> m_outgoing;
};
