// Fuzz target of the data-exchange link's message cutter, which the server
// runs on every byte a client sends: cut from the whole stream or from any
// shorter start of it, a message is the same, never longer than what was
// received nor holding a name or data above the limit; a refused stream is
// refused whichever start of it shows the fault; every message cut reads
// back and writes to the very bytes it was cut from. The first input byte
// chooses the limit (a small one reaches refusals with short inputs).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/export/ipcframes.h"

bool CheckExchangeFramesInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return true;
  const std::size_t limit = data[0] % 2 == 0 ? 24 : ipc::kLongestField;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  bool first = true;
  while (!rest.empty()) {
    const FrameCut whole = ipc::CutClientMessage(rest, first, limit);
    // The server cuts what arrived so far: every shorter start agrees.
    // (Past the end of a frame nothing more is looked at.)
    const std::size_t upto = whole.kind == FrameCut::kFrame ? whole.size : rest.size();
    for (std::size_t n = 0; n <= upto; ++n) {
      const FrameCut part = ipc::CutClientMessage(rest.substr(0, n), first, limit);
      if (part.kind == FrameCut::kNeedMore) {
        if (whole.kind == FrameCut::kFrame && whole.size <= n) return false;
        continue;
      }
      if (part != whole) return false;
    }
    if (whole.kind != FrameCut::kFrame) return true;
    if (whole.size == 0 || whole.size > rest.size() || whole.size > 1 + 4 + limit + 1 + 4 + limit) return false;
    const std::string_view frame = rest.substr(0, whole.size);
    const ipc::Message message = ipc::ReadClientMessage(frame);
    if ((message.code == ipc::kConnect) != first) return false;
    if (message.name.size() > limit || message.data.size() > limit) return false;
    if (ipc::WriteClientMessage(message) != frame) return false;
    rest.remove_prefix(whole.size);
    first = false;
  }
  return true;
}

#ifndef ORV_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!CheckExchangeFramesInput(data, size)) std::abort();
  return 0;
}
#endif
