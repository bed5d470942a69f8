/*
 * Serves the data-exchange link from the program's event loop. Start opens the socket, starts the
 * frame server and has the loop watch its event descriptor; when that becomes readable,
 * HandleMessages takes the waiting events and answers each frame. The exchange decides what a
 * client may link to or read, while the map here remembers the topic each connection was accepted
 * for. Post goes the other way, sending new text to the connections the exchange names.
 */
#include "app/export/ui/ddeserver.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include "app/export/ipcframes.h"
#include "errorlog/brclog.h"

namespace {

constexpr int kProbeMilliseconds = 2000;

bool IsText(unsigned format) { return format == ipc::kFormatText || format == ipc::kFormatUtf8Text; }

}  // namespace

// Tells the server when its socket thread has messages waiting.
class DdeServer::Watch : public wxEventLoopSourceHandler {
 public:
  explicit Watch(DdeServer& owner) : m_owner(owner) {}
  void OnReadWaiting() override {
    // Called by the toolkit's loop directly, not as an event: what escapes
    // goes where an event handler's would.
    try {
      m_owner.HandleMessages();
    } catch (...) {
      if (wxTheApp != nullptr) wxTheApp->OnExceptionInMainLoop();
    }
  }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  DdeServer& m_owner;
};

DdeServer::DdeServer() = default;

DdeServer::~DdeServer() {
  // The order matters: the callback is cleared first, then the loop source is deleted while the
  // handler it points to and the descriptor it watches still exist, and the server is stopped
  // last.
  m_exchange.SetNotify({});
  delete m_source;
  m_source = nullptr;
  m_server.Stop();
}

DdeServer::StartResult DdeServer::Start(const std::string& folder) {
  if (folder.empty()) {
    ErrorLog("Data exchange: no private folder, so no service");
    return StartResult::kFailed;
  }
  const std::string path = folder + "/" + kSocketName;
  // A program that answers the probe already owns the path, and Listen is then not tried at all.
  // Listen can still find it taken when the probe got no answer; both count as served elsewhere.
  if (ConnectLocal(path, kProbeMilliseconds).IsOpen() ||
      m_listener.Listen(path) == LocalListener::Result::kTaken) {
    const std::string line = "Data exchange: another program serves " + path + ", so none here";
    ErrorLog(line.c_str());
    return StartResult::kServedElsewhere;
  }
  FrameServer::Options options;
  options.cut = [](std::string_view received, bool first) { return ipc::CutClientMessage(received, first); };
  // The first test catches a Listen that failed for a reason other than a taken path.
  if (m_listener.Fd() < 0 || !m_server.Start(m_listener, std::move(options), ::getuid())) {
    const std::string line = "Data exchange: could not serve at " + path;
    ErrorLog(line.c_str());
    return StartResult::kFailed;
  }
  // Made before the source, which keeps only a plain pointer to it.
  m_watch = std::make_unique<Watch>(*this);
  m_source = wxEventLoopBase::AddSourceForFD(m_server.EventsFd(), m_watch.get(), wxEVENT_SOURCE_INPUT);
  if (m_source == nullptr) {
    m_server.Stop();
    ErrorLog("Data exchange: the event loop cannot watch the socket, so no service");
    return StartResult::kFailed;
  }
  return StartResult::kServing;
}

void DdeServer::HandleMessages() {
  for (FrameServer::Event& event : m_server.TakeEvents()) {
    if (event.kind == FrameServer::Event::kClosed) {
      if (event.stalled) ErrorLog("Data exchange: a client did not take its data and was dropped");
      Dropped(event.connection);
    } else {
      Handle(event.connection, event.frame);
    }
  }
}

// The cutter lets a connect through only as the first message, so a connection's topic is set once
// and the later messages rely on it.
void DdeServer::Handle(int connection, const std::string& frame) {
  const ipc::Message message = ipc::ReadClientMessage(frame);
  if (message.code == ipc::kConnect) {
    if (DataExchange::Connect(DataExchange::kService, message.name)) {
      m_topics[connection] = message.name;
      m_server.Send(connection, ipc::CodeMessage(ipc::kConnect));
    } else {
      m_server.Send(connection, ipc::CodeMessage(ipc::kFail), true);
    }
    return;
  }
  const auto known = m_topics.find(connection);
  // No topic is known after a refused connect or a disconnect; frames of that connection still in
  // the queue are passed over without an answer.
  if (known == m_topics.end()) return;
  // A reference into the map: it dangles once Dropped erases the entry, so the disconnect case
  // must not use it afterwards.
  const std::string& topic = known->second;
  switch (message.code) {
    case ipc::kAdviseStart:
    case ipc::kAdviseStop: {
      const bool start = message.code == ipc::kAdviseStart;
      const bool ok = start ? m_exchange.AdviseStart(connection, topic, message.name, true)
                            : m_exchange.AdviseStop(connection, topic, message.name, true);
      // Success is answered with the request's own code, 4 for a start and 7 for a stop, and
      // failure with 9.
      m_server.Send(connection, ipc::CodeMessage(ok ? message.code : ipc::kFail));
      break;
    }
    case ipc::kRequest: {
      const std::optional<std::string> text = m_exchange.Request(topic, message.name, IsText(message.format));
      // The text with its terminating zero.
      m_server.Send(connection, text ? ipc::RequestReply(std::string_view(text->c_str(), text->size() + 1))
                                     : ipc::CodeMessage(ipc::kFail));
      break;
    }
    case ipc::kDisconnect:
      Dropped(connection);
      m_server.Close(connection);
      break;
    default: break;  // executes, pokes and advises are not served, and not answered
  }
}

void DdeServer::Dropped(int connection) {
  // Both a disconnect message and a closed event can arrive for one connection; the erase count
  // lets only the first reach the exchange.
  if (m_topics.erase(connection) > 0) m_exchange.Disconnect(connection);
}

void DdeServer::Post(const std::string& text, int topic, const std::string& item) {
  for (int id : m_exchange.Post(text, topic, item)) {
    // The size counts the terminating zero, as in a request's reply: "abc" goes out with length 4.
    m_server.Send(id, ipc::AdviseMessage(item, ipc::kFormatText, std::string_view(text.c_str(), text.size() + 1)));
  }
}
