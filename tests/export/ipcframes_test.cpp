// The data-exchange link's messages: the bytes a wx IPC client sends and
// expects (as it sends them over a socket), cut from what arrived so far,
// and every declared length above the limit refused before anything is
// kept for it; the committed fuzzing corpus replayed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/export/ipcframes.h"
#include "tests/support/corpus_replay.h"

bool CheckExchangeFramesInput(const std::uint8_t* data, std::size_t size);

namespace {

using namespace std::string_literals;

// A length as the link writes it, 4 bytes little-endian.
std::string Length(std::uint32_t n) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
  return out;
}

TEST(ExchangeFrames, TheBytesOfAClientAndOfTheServer) {
  // What a wx client sends to connect on "distribution", to request and to
  // link the item "Orvanta" as text, and what it takes as answers.
  const std::string connect = "\x0a"s + Length(12) + "distribution";
  const std::string request = "\x02"s + Length(7) + "Orvanta" + "\x01";
  const std::string advise = "\x04"s + Length(7) + "Orvanta";
  EXPECT_EQ(ipc::WriteClientMessage({ipc::kConnect, "distribution", 0, ""}), connect);
  EXPECT_EQ(ipc::WriteClientMessage({ipc::kRequest, "Orvanta", ipc::kFormatText, ""}), request);
  EXPECT_EQ(ipc::WriteClientMessage({ipc::kAdviseStart, "Orvanta", 0, ""}), advise);
  EXPECT_EQ(ipc::RequestReply("hello\0"s), "\x08"s + Length(6) + "hello\0"s);
  EXPECT_EQ(ipc::AdviseMessage("Orvanta", ipc::kFormatText, "hello\0"s),
            "\x06"s + Length(7) + "Orvanta" + "\x01" + Length(6) + "hello\0"s);
  EXPECT_EQ(ipc::CodeMessage(ipc::kFail), "\x09");

  // A whole session, arriving in one piece, is cut message by message.
  const std::string poke = "\x03"s + Length(5) + "Arena" + "\x01" + Length(2) + "x\0"s;
  const std::string execute = "\x01\x01"s + Length(3) + "ab\0"s;
  const std::string stop = "\x07"s + Length(7) + "Orvanta";
  const std::string session = connect + request + advise + poke + execute + stop + "\x0b";
  std::string_view rest = session;
  std::vector<ipc::Message> read;
  for (bool first = true; !rest.empty(); first = false) {
    const FrameCut cut = ipc::CutClientMessage(rest, first);
    ASSERT_EQ(cut.kind, FrameCut::kFrame) << read.size();
    read.push_back(ipc::ReadClientMessage(rest.substr(0, cut.size)));
    rest.remove_prefix(cut.size);
  }
  ASSERT_EQ(read.size(), 7u);
  EXPECT_EQ(read[0], (ipc::Message{ipc::kConnect, "distribution", 0, ""}));
  EXPECT_EQ(read[1], (ipc::Message{ipc::kRequest, "Orvanta", 1, ""}));
  EXPECT_EQ(read[3], (ipc::Message{ipc::kPoke, "Arena", 1, "x\0"s}));
  EXPECT_EQ(read[4], (ipc::Message{ipc::kExecute, "", 1, "ab\0"s}));
  EXPECT_EQ(read[5].code, ipc::kAdviseStop);
  EXPECT_EQ(read[6].code, ipc::kDisconnect);
  // Every shorter start of a message asks for more.
  for (std::size_t n = 0; n < poke.size(); ++n) {
    EXPECT_EQ(ipc::CutClientMessage(poke.substr(0, n), false).kind, FrameCut::kNeedMore) << n;
  }
}

TEST(ExchangeFrames, ALengthAboveTheLimitOrAMessageOutOfPlaceIsRefusedAtOnce) {
  const std::string connect = "\x0a"s + Length(12) + "distribution";
  struct Case {
    const char* what;
    std::string bytes;
    bool first;
  };
  const Case refused[] = {
      {"a topic of 2^31 bytes", "\x0a"s + Length(0x80000000u), true},
      {"a topic of 4 GB", "\x0a"s + Length(0xFFFFFFFFu), true},
      {"an item of 2^31 bytes", "\x02"s + Length(0x80000000u), false},
      {"an advise item of 4 GB", "\x04"s + Length(0xFFFFFFFFu), false},
      {"poke data of 4 GB", "\x03"s + Length(5) + "Arena" + "\x01" + Length(0xFFFFFFFFu), false},
      {"execute data of 2^31 bytes", "\x01\x01"s + Length(0x80000000u), false},
      {"one byte over the limit", "\x02"s + Length(ipc::kLongestField + 1), false},
      {"a request before connecting", "\x02"s + Length(1) + "x\x01", true},
      {"a second connect", connect, false},
      {"a reply sent by a client", "\x08"s + Length(1) + "x", false},
      {"an advise request", "\x05"s + Length(1) + "x", false},
      {"an unknown code", "\x63"s, false},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(ipc::CutClientMessage(c.bytes, c.first).kind, FrameCut::kRefused) << c.what;
  }
  // The longest accepted: a name of exactly the limit.
  const std::string longest = "\x04"s + Length(ipc::kLongestField) + std::string(ipc::kLongestField, 'a');
  EXPECT_EQ(ipc::CutClientMessage(longest, false), FrameCut::Frame(longest.size()));
}

TEST(FuzzingCorpus, ExchangeFramesReplay) {
  EXPECT_GE(ReplayCorpus(ORV_EXCHANGEFRAMES_CORPUS, CheckExchangeFramesInput), 8);
}

}  // namespace
