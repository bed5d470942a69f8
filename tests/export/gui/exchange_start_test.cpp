// The start of the data-exchange service as the program's start meets it: a
// service that cannot be set up (its socket's path longer than a socket
// takes) is said once, in the warning "could not initialize dde server
// status" with the caption "orvanta", and the program runs on without it;
// a service set up says nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/export/ui/ddeserver.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/msgbox.h"
#include "tests/support/gui/program_window.h"

namespace {

constexpr const char* kServiceFailed = "could not initialize dde server status";

int Count(const std::vector<MessageBoxRecord>& messages, const std::string& text) {
  int n = 0;
  for (const MessageBoxRecord& m : messages) n += m.text == text ? 1 : 0;
  return n;
}

class ExchangeStartTest : public ProgramWindowTest {};

// A runtime folder so deep that no socket's path fits under it: the
// private folder is made, but no socket can be bound in it.
class UnusableExchangeStartTest : public ProgramWindowTest {
 protected:
  void BeforeStart() override {
    const std::string deep = RuntimeFolder() + "/" + std::string(100, 'r');
    std::filesystem::create_directories(deep);
    ::setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
  }
};

TEST_F(UnusableExchangeStartTest, AServiceThatCannotStartIsSaidOnceAndTheProgramRuns) {
  ASSERT_NE(app->GetDdeServer(), nullptr);
  EXPECT_FALSE(app->GetDdeServer()->Serving());
  const std::vector<MessageBoxRecord>& messages = StartMessages();
  ASSERT_EQ(Count(messages, kServiceFailed), 1);
  for (const MessageBoxRecord& m : messages) {
    if (m.text != kServiceFailed) continue;
    EXPECT_EQ(m.caption, "orvanta");
    EXPECT_EQ(m.type & 0xF0u, static_cast<unsigned>(MB_ICONEXCLAMATION)) << "the warning icon";
    EXPECT_EQ(m.type & 0x0Fu, static_cast<unsigned>(MB_OK));
  }
  // The program runs on: its window is up and a new project opens.
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  const std::size_t before = app->GetDocManager()->GetDocuments().size();
  frame->ProcessCommand(wxID_NEW);
  EXPECT_TRUE(PumpUntil([&] { return app->GetDocManager()->GetDocuments().size() == before + 1; }));
  EXPECT_EQ(Count(TakeRecordedMessageBoxes(), kServiceFailed), 0) << "said once";
}

TEST_F(ExchangeStartTest, AServiceThatStartsSaysNothing) {
  ASSERT_NE(app->GetDdeServer(), nullptr);
  EXPECT_TRUE(app->GetDdeServer()->Serving());
  EXPECT_EQ(Count(StartMessages(), kServiceFailed), 0);
}

}  // namespace
