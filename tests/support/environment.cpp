/*
 * Hooks a test program into GoogleTest and reads back what the error log wrote. Registration only
 * stores the program name and handshakes; the folder is made when GoogleTest runs SetUp, which
 * fills the shared g_logFolder. LogMessages builds its path from that string on each call, so it
 * sees the file as it stands then.
 */
#include "environment.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/msgbox.h"

namespace {

std::string g_logFolder;

class LibraryEnvironment : public ::testing::Environment {
 public:
  LibraryEnvironment(std::string program, std::vector<Handshake> handshakes)
      : program_(std::move(program)), handshakes_(std::move(handshakes)) {}

  void SetUp() override {
    std::string pattern = "/tmp/orvanta-" + program_ + "-XXXXXX";
    // mkdtemp replaces the X's in place and returns the same buffer, so the path is copied before
    // pattern goes away.
    const char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr);
    g_logFolder = made;
    SetErrorLogFolder(g_logFolder.c_str());
    for (const Handshake& h : handshakes_) ASSERT_EQ(h.open(*h.id), 1);
  }
  void TearDown() override {
    // The log leaves the folder before the folder is deleted.
    SetErrorLogFolder(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(g_logFolder, ec);
  }

 private:
  std::string program_;
  std::vector<Handshake> handshakes_;
};

// Each test starts with no message box recorded: the boxes a test checks
// are its own, whichever tests ran before it in the process.
class FreshMessageBoxes : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { TakeRecordedMessageBoxes(); }
};

}  // namespace

::testing::Environment* AddLibraryEnvironment(const std::string& program,
                                              std::vector<Handshake> handshakes) {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshMessageBoxes);
  // GoogleTest owns both the listener and the environment and deletes them itself.
  return ::testing::AddGlobalTestEnvironment(
      new LibraryEnvironment(program, std::move(handshakes)));
}

const std::string& LogFolder() { return g_logFolder; }

std::vector<std::string> LogMessages() {
  std::vector<std::string> messages;
  std::ifstream in(g_logFolder + "/brclog.txt", std::ios::binary);
  std::string line;
  // "MM/DD/YYYY   hh:mm:ss   " precedes each message.
  constexpr std::size_t kStampLength = 24;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The stamp is 10 + 3 + 8 + 3 = 24 characters; a shorter line is kept whole.
    messages.push_back(line.size() >= kStampLength ? line.substr(kStampLength) : line);
  }
  return messages;
}
