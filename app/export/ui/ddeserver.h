// The data-exchange server over wx IPC: a Unix-domain socket "dde.sock" in
// the private folder, whose transactions the display-free rules of
// app/export/exchange.h decide. Each connection's socket gives up after a
// few seconds, so a stalled client cannot freeze the program.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/export/exchange.h"

class DdeServer {
 public:
  static constexpr const char* kSocketName = "dde.sock";

  DdeServer();
  ~DdeServer();
  DdeServer(const DdeServer&) = delete;
  DdeServer& operator=(const DdeServer&) = delete;

  // Serves at "dde.sock" in `folder` (the private folder). When another
  // program answers there already, or the socket cannot be made, the
  // program runs without a service and the error log says why; false then.
  bool Start(const std::string& folder);
  bool Serving() const { return m_server != nullptr; }

  DataExchange& Exchange() { return m_exchange; }
  // Stores the text and sends it to the clients linked on the topic and item.
  void Post(const std::string& text, int topic, const std::string& item);

  class Connection;
  class Listener;

 private:
  friend class Connection;
  friend class Listener;
  // A connection accepted on a topic; null when the topic is refused.
  Connection* Accept(const std::string& topic);
  // The connection ended: its links go.
  void Dropped(int id);

  DataExchange m_exchange;
  std::unique_ptr<Listener> m_server;
  std::map<int, Connection*> m_connections;
  int m_nextId = 1;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // for calls queued meanwhile
};
