#include "app/export/ui/ddeserver.h"

#include <wx/app.h>
#include <wx/sckipc.h>
#include <wx/socket.h>

#include "errorlog/brclog.h"
#include "platform/desktop/localsocket.h"

namespace {

constexpr int kTimeoutSeconds = 3;
constexpr int kProbeMilliseconds = 2000;

bool IsText(wxIPCFormat format) { return format == wxIPC_TEXT || format == wxIPC_UTF8TEXT; }

}  // namespace

class DdeServer::Connection : public wxTCPConnection {
 public:
  Connection(DdeServer& owner, int id) : m_owner(&owner), m_id(id) {}

  int Id() const { return m_id; }
  void Orphan() { m_owner = nullptr; }

  // Short timeouts on the socket, once it is given to the connection.
  void LimitWaits() {
    if (m_sock != nullptr) m_sock->SetTimeout(kTimeoutSeconds);
  }

  bool OnStartAdvise(const wxString& topic, const wxString& item) override {
    LimitWaits();
    return m_owner != nullptr &&
           m_owner->m_exchange.AdviseStart(m_id, topic.utf8_string(), item.utf8_string(), true);
  }

  bool OnStopAdvise(const wxString& topic, const wxString& item) override {
    LimitWaits();
    return m_owner != nullptr &&
           m_owner->m_exchange.AdviseStop(m_id, topic.utf8_string(), item.utf8_string(), true);
  }

  const void* OnRequest(const wxString& topic, const wxString& item, size_t* size,
                        wxIPCFormat format) override {
    LimitWaits();
    if (m_owner == nullptr) return nullptr;
    const std::optional<std::string> text =
        m_owner->m_exchange.Request(topic.utf8_string(), item.utf8_string(), IsText(format));
    if (!text) return nullptr;
    m_reply = *text;
    if (size != nullptr) *size = m_reply.size() + 1;  // with its terminating zero
    return m_reply.c_str();
  }

  bool OnDisconnect() override {
    if (m_owner != nullptr) m_owner->Dropped(m_id);
    delete this;
    return true;
  }

 private:
  DdeServer* m_owner;
  int m_id;
  std::string m_reply;
};

class DdeServer::Listener : public wxTCPServer {
 public:
  explicit Listener(DdeServer& owner) : m_owner(owner) {}
  wxConnectionBase* OnAcceptConnection(const wxString& topic) override {
    return m_owner.Accept(topic.utf8_string());
  }

 private:
  DdeServer& m_owner;
};

DdeServer::DdeServer() = default;

DdeServer::~DdeServer() {
  m_exchange.SetNotify({});
  for (auto& [id, connection] : m_connections) {
    connection->Orphan();
    delete connection;
  }
  m_connections.clear();
  m_server.reset();
}

bool DdeServer::Start(const std::string& folder) {
  if (folder.empty()) {
    ErrorLog("Data exchange: no private folder, so no service");
    return false;
  }
  const std::string path = folder + "/" + kSocketName;
  // wx removes whatever is at the path before it binds: ask first.
  if (ConnectLocal(path, kProbeMilliseconds).IsOpen()) {
    const std::string line = "Data exchange: another program serves " + path + ", so none here";
    ErrorLog(line.c_str());
    return false;
  }
  if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
  auto server = std::make_unique<Listener>(*this);
  if (!server->Create(wxString::FromUTF8(path))) {
    const std::string line = "Data exchange: could not serve at " + path;
    ErrorLog(line.c_str());
    return false;
  }
  m_server = std::move(server);
  return true;
}

DdeServer::Connection* DdeServer::Accept(const std::string& topic) {
  if (!DataExchange::Connect(DataExchange::kService, topic)) return nullptr;
  const int id = m_nextId++;
  auto* connection = new Connection(*this, id);
  m_connections[id] = connection;
  // The socket is handed to the connection after this returns.
  wxTheApp->CallAfter([this, id, alive = std::weak_ptr<int>(m_alive)] {
    if (alive.expired()) return;
    const auto found = m_connections.find(id);
    if (found != m_connections.end()) found->second->LimitWaits();
  });
  return connection;
}

void DdeServer::Dropped(int id) {
  m_connections.erase(id);
  m_exchange.Disconnect(id);
}

void DdeServer::Post(const std::string& text, int topic, const std::string& item) {
  const std::string itemName = item;
  for (int id : m_exchange.Post(text, topic, item)) {
    const auto found = m_connections.find(id);
    if (found == m_connections.end()) continue;
    Connection* connection = found->second;
    connection->LimitWaits();
    if (!connection->Advise(wxString::FromUTF8(itemName), text.c_str())) {
      // A client that does not take its data is let go.
      const std::string line = "Data exchange: a client did not take its data and was dropped";
      ErrorLog(line.c_str());
      Dropped(id);
      connection->Orphan();
      delete connection;
    }
  }
}
