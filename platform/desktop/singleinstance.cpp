#include "platform/desktop/singleinstance.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

constexpr int kTimeoutMs = 5000;
constexpr std::size_t kLongestPath = 65536;
constexpr const char* kReceived = "ok";

// Sends `file` to the program listening at `path`: true when it confirmed.
bool HandOver(const std::string& path, const std::string& file) {
  const LocalSocket socket = ConnectLocal(path, kTimeoutMs);
  if (!socket.IsOpen()) return false;
  const std::optional<uid_t> peer = socket.PeerUid();
  if (!peer || *peer != ::getuid()) return false;
  if (!socket.Send(file)) return false;
  const std::optional<std::string> answer = socket.Receive(16);
  return answer && *answer == kReceived;
}

}  // namespace

SingleInstance::Role SingleInstance::Claim(const std::string& folder, const std::string& file) {
  if (folder.empty()) return Role::kAlone;
  std::string absolute = file;
  if (!file.empty()) {
    std::error_code error;
    const std::filesystem::path made = std::filesystem::absolute(file, error);
    if (!error) absolute = made.string();
  }
  const std::string path = folder + "/" + kSocketName;
  if (HandOver(path, absolute)) return Role::kHandedOver;
  switch (m_listener.Listen(path)) {
    case LocalListener::Result::kListening: return Role::kFirst;
    case LocalListener::Result::kTaken:
      // Another start began listening meanwhile.
      return HandOver(path, absolute) ? Role::kHandedOver : Role::kAlone;
    case LocalListener::Result::kFailed: break;
  }
  return Role::kAlone;
}

std::vector<std::string> SingleInstance::TakeRequests() {
  std::vector<std::string> requests;
  for (;;) {
    const LocalSocket peer = m_listener.Accept(m_uid, kTimeoutMs);
    if (!peer.IsOpen()) break;
    std::optional<std::string> file = peer.Receive(kLongestPath);
    if (!file) continue;
    peer.Send(kReceived);
    requests.push_back(std::move(*file));
  }
  return requests;
}
