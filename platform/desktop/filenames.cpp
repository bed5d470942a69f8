#include "platform/desktop/filenames.h"

#include <wx/strconv.h>

namespace {

const wxMBConvUTF8& Bytewise() {
  static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
  return conversion;
}

}  // namespace

wxString FileNameText(std::string_view bytes) { return wxString(bytes.data(), Bytewise(), bytes.size()); }

std::string FileNameBytes(const wxString& text) {
  std::size_t length = 0;
  const wxCharBuffer bytes = Bytewise().cWC2MB(text.wc_str(), text.length(), &length);
  return bytes.data() != nullptr ? std::string(bytes.data(), length) : std::string();
}

void MakeArgumentsText(int argc, char** argv, std::string* kept) {
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (wxString::FromUTF8(arg.data(), arg.size()).utf8_string() == arg) continue;
    kept[i] = FileNameText(arg).utf8_string();
    argv[i] = kept[i].data();
  }
}
