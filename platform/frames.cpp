/*
 * Builds and cuts frames made of a 4-byte length and the message. The size CutLengthFrame reports
 * includes those 4 bytes, which LengthFrameMessage strips again.
 */
#include "platform/frames.h"

std::uint32_t ReadLittleEndian32(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  // Read as unsigned char, since a signed byte from 0x80 up would spread its sign into the higher
  // bits.
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

void AppendLittleEndian32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

FrameCut CutLengthFrame(std::string_view received, std::size_t limit) {
  if (received.size() < 4) return FrameCut::NeedMore();
  const std::uint32_t length = ReadLittleEndian32(received.data());
  if (length > limit) return FrameCut::Refused();
  // The size is at least 4 here, so the subtraction cannot wrap.
  if (received.size() - 4 < length) return FrameCut::NeedMore();
  return FrameCut::Frame(4 + std::size_t{length});
}

std::string LengthFrame(std::string_view message) {
  std::string frame;
  frame.reserve(4 + message.size());
  AppendLittleEndian32(frame, static_cast<std::uint32_t>(message.size()));
  frame += message;
  return frame;
}

std::string_view LengthFrameMessage(std::string_view frame) { return frame.substr(4); }
