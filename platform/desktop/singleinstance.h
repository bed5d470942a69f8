// One running program per user: the first start listens at "open.sock" in
// the private folder; a later start hands its file (or nothing) to it there
// and ends. The first program collects what was handed over when it polls.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/desktop/localsocket.h"

class SingleInstance {
 public:
  enum class Role {
    kFirst,       // listening: later starts hand their files here
    kHandedOver,  // the file went to the program already running
    kAlone,       // no socket could be used: this program runs on its own
  };

  // The socket's name in the private folder.
  static constexpr const char* kSocketName = "open.sock";

  // Hands `file` (made absolute; empty for a start without a file) to the
  // program listening in `folder`, or listens there when none does. An empty
  // `folder` (no private folder) gives kAlone.
  Role Claim(const std::string& folder, const std::string& file);

  // The files handed over since the last call, in order; an empty text
  // stands for a start without a file. Never waits for a start to connect.
  std::vector<std::string> TakeRequests();

  // The user whose starts are accepted (by default the program's own user).
  void AcceptUser(uid_t uid) { m_uid = uid; }

 private:
  LocalListener m_listener;
  uid_t m_uid = ::getuid();
};
