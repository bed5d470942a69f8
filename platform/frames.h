// Frames of the program's local sockets, cut from the bytes a peer sent so
// far: every declared length is checked against a limit before anything is
// kept for it, so no peer makes the program reserve more than the limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/api.h"

// How the bytes received so far begin: with a whole frame of `size` bytes,
// with the start of one (more bytes are needed), or with bytes that begin
// no acceptable frame (the connection is to be closed).
struct FrameCut {
  enum Kind { kNeedMore, kFrame, kRefused };
  Kind kind = kNeedMore;
  std::size_t size = 0;

  static FrameCut NeedMore() { return {kNeedMore, 0}; }
  static FrameCut Frame(std::size_t size) { return {kFrame, size}; }
  static FrameCut Refused() { return {kRefused, 0}; }
  bool operator==(const FrameCut&) const = default;
};

// The unsigned 32-bit little-endian number at `bytes`.
ORV_EXPORT std::uint32_t ReadLittleEndian32(const char* bytes);
// Appends `value` as 4 little-endian bytes.
ORV_EXPORT void AppendLittleEndian32(std::string& out, std::uint32_t value);

// The program's own framing: the message's length in 4 little-endian bytes,
// then the message. A declared length above `limit` is refused.
ORV_EXPORT FrameCut CutLengthFrame(std::string_view received, std::size_t limit);
// The frame of `message` (at most 4 GB - 1 bytes).
ORV_EXPORT std::string LengthFrame(std::string_view message);
// The message of a frame that CutLengthFrame cut.
ORV_EXPORT std::string_view LengthFrameMessage(std::string_view frame);
