// One running program per user: the first start listens at "open.sock" in
// the private folder; a later start hands its file (or nothing) to it there
// and ends. The first program answers on a thread of its own, so a later
// start is answered at once whatever the program is doing (a message shown,
// a calculation running, idle clients connected); the files wait until the
// program collects them.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop/frameserver.h"
#include "platform/desktop/localsocket.h"

class SingleInstance {
 public:
  enum class Role {
    kFirst,        // listening: later starts hand their files here
    kHandedOver,   // the file went to the program already running
    kAlone,        // no socket could be used: this program runs on its own
    kUnreachable,  // a running program holds the socket but did not take the file
    kNameTooLong,  // the file's name is longer than kLongestPath: nothing was tried
  };

  // The socket's name in the private folder.
  static constexpr const char* kSocketName = "open.sock";
  // The longest path a later start may hand over.
  static constexpr std::size_t kLongestPath = 65536;

  SingleInstance();
  ~SingleInstance();

  // Hands `file` (made absolute; empty for a start without a file) to the
  // program listening in `folder`, or listens there when none does. An empty
  // `folder` (no private folder) gives kAlone.
  Role Claim(const std::string& folder, const std::string& file);

  // The files handed over since the last call, in order; an empty text
  // stands for a start without a file. Never waits.
  std::vector<std::string> TakeRequests();

  // The user whose starts are accepted (by default the program's own user).
  void AcceptUser(uid_t uid) { m_server.AcceptUser(uid); }

  // The number of connections the program holds open (for tests).
  std::size_t Connections() const { return m_server.Connections(); }

 private:
  LocalListener m_listener;
  FrameServer m_server;
};
