// The data-exchange server: a Unix-domain socket "dde.sock" in the private
// folder that speaks wx IPC's framing (app/export/ipcframes.h), whose
// transactions the display-free rules of app/export/exchange.h decide. The
// socket is read on a thread of its own that hands whole messages to the
// event loop, and no message longer than a few kilobytes is accepted, so no
// client can freeze the program or make it reserve memory.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/export/exchange.h"
#include "platform/desktop/frameserver.h"
#include "platform/desktop/localsocket.h"

class wxEventLoopSource;

class DdeServer {
 public:
  static constexpr const char* kSocketName = "dde.sock";

  DdeServer();
  ~DdeServer();
  DdeServer(const DdeServer&) = delete;
  DdeServer& operator=(const DdeServer&) = delete;

  enum class StartResult { kServing, kServedElsewhere, kFailed };
  // Serves at "dde.sock" in `folder` (the private folder). When another
  // program answers there already (kServedElsewhere), or the service cannot
  // be set up (kFailed), the program runs without a service and the error
  // log says why.
  StartResult Start(const std::string& folder);
  bool Serving() const { return m_server.Running(); }

  DataExchange& Exchange() { return m_exchange; }
  // Stores the text and sends it to the clients linked on the topic and item.
  void Post(const std::string& text, int topic, const std::string& item);

  // Handles what the clients sent (the event loop calls it when the socket
  // thread has messages waiting).
  void HandleMessages();
  // The number of open connections (for tests).
  std::size_t Connections() const { return m_server.Connections(); }

 private:
  class Watch;
  void Handle(int connection, const std::string& frame);
  void Dropped(int connection);

  DataExchange m_exchange;
  LocalListener m_listener;
  FrameServer m_server;
  std::unique_ptr<Watch> m_watch;
  wxEventLoopSource* m_source = nullptr;
  std::map<int, std::string> m_topics;  // the topic of each connected client
};
