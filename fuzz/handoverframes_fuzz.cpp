// Fuzz target of the hand-over's frame cutter, which the running program
// runs on every byte a later start sends: cut from the whole stream or from
// any shorter start of it, a frame is the same, holds its declared length
// and never more than the limit; a refused stream is refused whichever
// start of it shows the fault; every frame's message framed again gives its
// bytes back. The first input byte chooses the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/frames.h"

bool CheckHandOverFramesInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return true;
  const std::size_t limit = data[0] % 2 == 0 ? 16 : 65536;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (!rest.empty()) {
    const FrameCut whole = CutLengthFrame(rest, limit);
    // (Past the end of a frame nothing more is looked at.)
    const std::size_t upto = whole.kind == FrameCut::kFrame ? whole.size : rest.size();
    for (std::size_t n = 0; n <= upto; ++n) {
      const FrameCut part = CutLengthFrame(rest.substr(0, n), limit);
      if (part.kind == FrameCut::kNeedMore) {
        if (whole.kind == FrameCut::kFrame && whole.size <= n) return false;
        continue;
      }
      if (part != whole) return false;
    }
    if (whole.kind != FrameCut::kFrame) return true;
    if (whole.size < 4 || whole.size > rest.size() || whole.size - 4 > limit) return false;
    const std::string_view frame = rest.substr(0, whole.size);
    const std::string_view message = LengthFrameMessage(frame);
    if (message.size() != ReadLittleEndian32(frame.data()) || LengthFrame(message) != frame) return false;
    rest.remove_prefix(whole.size);
  }
  return true;
}

#ifndef ORV_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!CheckHandOverFramesInput(data, size)) std::abort();
  return 0;
}
#endif
