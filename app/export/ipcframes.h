// The messages of the data-exchange link as wx IPC frames them over a
// socket, read and written without wx so that every declared length is
// checked before anything is kept for it.
//
// Every message starts with a one-byte code. A name (topic or item) is a
// 4-byte little-endian length and that many UTF-8 bytes; a format is one
// byte (1 for text); data are a 4-byte little-endian length and the bytes.
//   connect        10 name(topic)              answered 10, or 9 (refused)
//   execute         1 format data              not answered
//   request         2 name(item) format        answered 8 data, or 9
//   poke            3 name(item) format data   not answered
//   advise start    4 name(item)               answered 4, or 9
//   advise          6 name(item) format data   (server to client)
//   advise stop     7 name(item)               answered 7, or 9
//   disconnect     11
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/frames.h"

namespace ipc {

enum Code : unsigned char {
  kExecute = 1,
  kRequest = 2,
  kPoke = 3,
  kAdviseStart = 4,
  kAdviseRequest = 5,
  kAdvise = 6,
  kAdviseStop = 7,
  kRequestReply = 8,
  kFail = 9,
  kConnect = 10,
  kDisconnect = 11,
};

enum Format : unsigned char {
  kFormatText = 1,
  kFormatUtf8Text = 17,
};

// The longest name or data a client may send: the exchange's topics, items
// and requests are short texts.
constexpr std::size_t kLongestField = 4096;

// One message a client sends.
struct Message {
  Code code = kConnect;
  std::string name;      // the topic of a connect, the item of the others
  unsigned format = 0;   // for request, poke, execute and advise
  std::string data;      // for poke, execute and advise
  bool operator==(const Message&) const = default;
};

// Cuts the next message a client sent from `received`. The first message of
// a connection must be a connect, and no later one may be; any code a
// client does not send, and a name or data longer than `limit`, is refused.
FrameCut CutClientMessage(std::string_view received, bool first, std::size_t limit = kLongestField);
// The message of a frame CutClientMessage cut.
Message ReadClientMessage(std::string_view frame);
// The bytes a client sends for `message`.
std::string WriteClientMessage(const Message& message);

// What the server sends: a bare code (the answers to connect, advise start
// and stop, and a failure), a request's reply, an advise.
std::string CodeMessage(Code code);
std::string RequestReply(std::string_view data);
std::string AdviseMessage(std::string_view item, unsigned format, std::string_view data);

}  // namespace ipc
