// A client of the program's data-exchange server, for the window tests
// only: it connects to the socket on a topic, requests the item once, starts
// an advise link on it and then records every advise it receives, each
// followed by a request of the same item. Every event is one line of the
// output file: the event's name and, for data, its bytes in hexadecimal.
//
//   dde_test_client <socket> <topic> <item> <output file>
//
// It ends when the server drops it, and when the test that started it ends.
#include <sys/prctl.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/sckipc.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

namespace {

FILE* g_out = nullptr;
wxEventLoopBase* g_loop = nullptr;

void Record(const char* event, const void* data = nullptr, std::size_t size = 0) {
  std::string line = event;
  if (data != nullptr) {
    line += ' ';
    static const char kDigits[] = "0123456789abcdef";
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      line += kDigits[bytes[i] >> 4];
      line += kDigits[bytes[i] & 15];
    }
  }
  std::fprintf(g_out, "%s\n", line.c_str());
  std::fflush(g_out);
}

class Link : public wxTCPConnection {
 public:
  bool OnAdvise(const wxString&, const wxString& item, const void* data, size_t size, wxIPCFormat) override {
    Record("advise", data, size);
    AskFor(item);
    return true;
  }
  bool OnDisconnect() override {
    Record("disconnected");
    if (g_loop != nullptr) g_loop->Exit(0);
    return true;
  }
  void AskFor(const wxString& item) {
    size_t size = 0;
    const void* data = Request(item, &size, wxIPC_TEXT);
    if (data == nullptr) {
      Record("request-none");
    } else {
      Record("request", data, size);
    }
  }
};

class Client : public wxTCPClient {
 public:
  wxConnectionBase* OnMakeConnection() override { return new Link; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  g_out = std::fopen(argv[4], "a");
  if (g_out == nullptr) return 2;
  wxInitializer initializer;
  if (!initializer.IsOk()) return 3;
  Client client;
  std::unique_ptr<Link> link(static_cast<Link*>(client.MakeConnection("localhost", argv[1], argv[2])));
  if (!link) {
    Record("refused");
    return 1;
  }
  Record("connected");
  link->AskFor(argv[3]);
  Record(link->StartAdvise(argv[3]) ? "linked" : "link-refused");
  std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
  g_loop = loop.get();
  wxEventLoopActivator active(loop.get());
  loop->Run();
  g_loop = nullptr;
  return 0;
}
