/*
 * Turns the link's byte stream into messages and messages back into bytes. One table says which
 * parts follow each code, and cutting, reading and writing all consult it, so the three agree on
 * the format. Received bytes go first to CutClientMessage, which checks the lengths and finds the
 * end of a message; only a frame it has cut may go to ReadClientMessage, which checks nothing
 * again. The remaining functions build the server's answers.
 */
#include "app/export/ipcframes.h"

namespace ipc {

namespace {

// The parts that follow each code a client may send.
struct Layout {
  bool name;
  bool format;
  bool data;
};

// A code without a layout is refused by the cutter, so adding a message a client may send starts
// here. The parts come in the fixed order name, format, data.
std::optional<Layout> LayoutOf(unsigned char code) {
  switch (code) {
    case kConnect:
    case kAdviseStart:
    case kAdviseStop: return Layout{true, false, false};
    case kRequest: return Layout{true, true, false};
    case kPoke:
    case kAdvise: return Layout{true, true, true};
    case kExecute: return Layout{false, true, true};
    case kDisconnect: return Layout{false, false, false};
    default: return std::nullopt;
  }
}

// Reads a length-prefixed field at `at`: its end, or no value when more
// bytes are needed; `refused` when its length is above `limit`.
std::optional<std::size_t> FieldEnd(std::string_view bytes, std::size_t at, std::size_t limit, bool& refused) {
  // The subtraction is unsigned and needs `at` to be no larger than the size; the cutter keeps to
  // this by moving on only past bytes that have arrived.
  if (bytes.size() - at < 4) return std::nullopt;
  const std::uint32_t length = ReadLittleEndian32(bytes.data() + at);
  // Tested before asking whether the bytes are there, so an overlong field is refused from its
  // four length bytes alone instead of being waited for.
  if (length > limit) {
    refused = true;
    return std::nullopt;
  }
  if (bytes.size() - at - 4 < length) return std::nullopt;
  return at + 4 + length;
}

void AppendField(std::string& out, std::string_view field) {
  AppendLittleEndian32(out, static_cast<std::uint32_t>(field.size()));
  out += field;
}

}  // namespace

// Call it again with the same bytes and more whenever it needs more; it keeps no state. A request
// for "ab" is code 2, length 2, two letters and a format: the name ends at 1 + 4 + 2 = 7, the
// format byte moves that to 8, and the frame is 8 bytes.
FrameCut CutClientMessage(std::string_view received, bool first, std::size_t limit) {
  if (received.empty()) return FrameCut::NeedMore();
  const auto code = static_cast<unsigned char>(received[0]);
  if (first != (code == kConnect)) return FrameCut::Refused();
  const std::optional<Layout> layout = LayoutOf(code);
  if (!layout) return FrameCut::Refused();
  std::size_t at = 1;
  bool refused = false;
  if (layout->name) {
    const std::optional<std::size_t> end = FieldEnd(received, at, limit, refused);
    if (!end) return refused ? FrameCut::Refused() : FrameCut::NeedMore();
    at = *end;
  }
  if (layout->format) {
    if (received.size() <= at) return FrameCut::NeedMore();
    ++at;
  }
  if (layout->data) {
    const std::optional<std::size_t> end = FieldEnd(received, at, limit, refused);
    if (!end) return refused ? FrameCut::Refused() : FrameCut::NeedMore();
    at = *end;
  }
  return FrameCut::Frame(at);
}

// The frame must be whole, as cut: it is indexed without a size test, and an empty one has no code
// to read.
Message ReadClientMessage(std::string_view frame) {
  Message message;
  message.code = static_cast<Code>(static_cast<unsigned char>(frame[0]));
  const Layout layout = LayoutOf(message.code).value_or(Layout{false, false, false});
  std::size_t at = 1;
  if (layout.name) {
    const std::uint32_t length = ReadLittleEndian32(frame.data() + at);
    message.name = std::string(frame.substr(at + 4, length));
    at += 4 + length;
  }
  if (layout.format) message.format = static_cast<unsigned char>(frame[at++]);
  if (layout.data) {
    const std::uint32_t length = ReadLittleEndian32(frame.data() + at);
    message.data = std::string(frame.substr(at + 4, length));
  }
  return message;
}

std::string WriteClientMessage(const Message& message) {
  std::string out(1, static_cast<char>(message.code));
  const Layout layout = LayoutOf(message.code).value_or(Layout{false, false, false});
  if (layout.name) AppendField(out, message.name);
  if (layout.format) out += static_cast<char>(message.format);
  if (layout.data) AppendField(out, message.data);
  return out;
}

std::string CodeMessage(Code code) { return std::string(1, static_cast<char>(code)); }

std::string RequestReply(std::string_view data) {
  std::string out = CodeMessage(kRequestReply);
  AppendField(out, data);
  return out;
}

std::string AdviseMessage(std::string_view item, unsigned format, std::string_view data) {
  std::string out = CodeMessage(kAdvise);
  AppendField(out, item);
  out += static_cast<char>(format);
  AppendField(out, data);
  return out;
}

}  // namespace ipc
