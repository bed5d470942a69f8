// The clipboard's text (UTF-8). A write that cannot reach the clipboard
// answers false, so that the caller reports it.
#pragma once

#include <optional>
#include <string>

bool WriteClipboardText(const std::string& text);
// The clipboard's text; nothing when it cannot be opened or holds no text.
std::optional<std::string> ReadClipboardText();
bool ClipboardHasText();

class wxImage;
// A picture on the clipboard as a bitmap; false when it cannot reach it.
bool WriteClipboardImage(const wxImage& image);
// The clipboard's bitmap; false when it cannot be opened or holds none.
bool ReadClipboardImage(wxImage& image);
