// The program's own socket frames: a length and the message, cut from what
// arrived so far, a length above the limit refused before anything is kept;
// the hand-over frames' fuzzing corpus replayed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/frames.h"
#include "tests/support/corpus_replay.h"

bool CheckHandOverFramesInput(const std::uint8_t* data, std::size_t size);

namespace {

using namespace std::string_literals;

TEST(LengthFrames, AreCutWhenWholeAndRefusedAboveTheLimit) {
  const std::string frame = LengthFrame("a\0b"s);
  EXPECT_EQ(frame, "\x03\x00\x00\x00"s + "a\0b"s);
  for (std::size_t n = 0; n < frame.size(); ++n) {
    EXPECT_EQ(CutLengthFrame(frame.substr(0, n), 16).kind, FrameCut::kNeedMore) << n;
  }
  EXPECT_EQ(CutLengthFrame(frame + "more", 16), FrameCut::Frame(7));
  EXPECT_EQ(LengthFrameMessage(frame), "a\0b"s);
  EXPECT_EQ(CutLengthFrame(LengthFrame(std::string(16, 'x')), 16), FrameCut::Frame(20)) << "the limit itself";
  for (const std::string& length : {"\x11\x00\x00\x00"s, "\x00\x00\x00\x80"s, "\xff\xff\xff\xff"s}) {
    EXPECT_EQ(CutLengthFrame(length, 16).kind, FrameCut::kRefused) << "refused on its 4 length bytes alone";
  }
  EXPECT_EQ(ReadLittleEndian32("\x01\x02\x03\x84"), 0x84030201u);
}

TEST(FuzzingCorpus, HandOverFramesReplay) {
  EXPECT_GE(ReplayCorpus(ORV_HANDOVERFRAMES_CORPUS, CheckHandOverFramesInput), 6);
}

}  // namespace
