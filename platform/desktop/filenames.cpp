/*
 * Converts names between bytes and wxString through one shared conversion, so both directions
 * agree; display text takes a separate path.
 */
#include "platform/desktop/filenames.h"

#include <wx/strconv.h>

#include "platform/displayname.h"

const wxMBConv& BytewiseConversion() {
  static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
  return conversion;
}

wxString FileNameText(std::string_view bytes) {
  return wxString(bytes.data(), BytewiseConversion(), bytes.size());
}

std::string FileNameBytes(const wxString& text) {
  std::size_t length = 0;
  const wxCharBuffer bytes = BytewiseConversion().cWC2MB(text.wc_str(), text.length(), &length);
  // A failed conversion leaves no data and gives an empty name.
  return bytes.data() != nullptr ? std::string(bytes.data(), length) : std::string();
}

wxString DisplayNameText(std::string_view bytes) {
  const std::string shown = DisplayName(bytes);
  return wxString::FromUTF8(shown.data(), shown.size());
}

void MakeArgumentsText(int argc, char** argv, std::string* kept) {
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    // Invalid UTF-8 converts to an empty string, which differs from the argument.
    if (wxString::FromUTF8(arg.data(), arg.size()).utf8_string() == arg) continue;
    kept[i] = FileNameText(arg).utf8_string();
    // argv now points into `kept`, which needs `argc` elements and must outlive it.
    argv[i] = kept[i].data();
  }
}
