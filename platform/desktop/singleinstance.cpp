#include "platform/desktop/singleinstance.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

// How long a later start waits for the running program to take its file:
// the program's own thread answers at once, so only a program that hangs
// takes this long.
constexpr int kAnswerMs = 10000;
constexpr const char* kReceived = "ok";

enum class Attempt { kTaken, kNobody, kNoAnswer };

// Sends `file` to the program listening at `path`.
Attempt HandOver(const std::string& path, const std::string& file) {
  const LocalSocket socket = ConnectLocal(path, kAnswerMs);
  if (!socket.IsOpen()) return Attempt::kNobody;
  const std::optional<uid_t> peer = socket.PeerUid();
  if (!peer || *peer != ::getuid()) return Attempt::kNoAnswer;
  if (!socket.Send(file)) return Attempt::kNoAnswer;
  const std::optional<std::string> answer = socket.Receive(16);
  return answer && *answer == kReceived ? Attempt::kTaken : Attempt::kNoAnswer;
}

}  // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() { m_server.Stop(); }

SingleInstance::Role SingleInstance::Claim(const std::string& folder, const std::string& file) {
  if (folder.empty()) return Role::kAlone;
  std::string absolute = file;
  if (!file.empty()) {
    std::error_code error;
    const std::filesystem::path made = std::filesystem::absolute(file, error);
    if (!error) absolute = made.string();
  }
  if (absolute.size() > kLongestPath) return Role::kNameTooLong;
  const std::string path = folder + "/" + kSocketName;
  const Attempt first = HandOver(path, absolute);
  if (first == Attempt::kTaken) return Role::kHandedOver;
  switch (m_listener.Listen(path)) {
    case LocalListener::Result::kListening: {
      FrameServer::Options options;
      options.cut = [](std::string_view received, bool) { return CutLengthFrame(received, kLongestPath); };
      options.receipt = LengthFrame(kReceived);
      if (!m_server.Start(m_listener, std::move(options), ::getuid())) return Role::kAlone;
      return Role::kFirst;
    }
    case LocalListener::Result::kTaken:
      // Another start began listening meanwhile, or the program that did not
      // answer still holds the socket.
      return HandOver(path, absolute) == Attempt::kTaken ? Role::kHandedOver : Role::kUnreachable;
    case LocalListener::Result::kFailed: break;
  }
  return first == Attempt::kNoAnswer ? Role::kUnreachable : Role::kAlone;
}

std::vector<std::string> SingleInstance::TakeRequests() {
  std::vector<std::string> requests;
  for (FrameServer::Event& event : m_server.TakeEvents()) {
    if (event.kind == FrameServer::Event::kFrame) requests.emplace_back(LengthFrameMessage(event.frame));
  }
  return requests;
}
