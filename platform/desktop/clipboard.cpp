/*
 * Moves UTF-8 text and pictures between the program and the desktop through wx's shared clipboard
 * object. Each transfer opens it first, and every successful Open is paired with a Close before
 * returning, because a clipboard left open would block the next transfer.
 */
#include "platform/desktop/clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/bitmap.h>
#include <wx/image.h>

bool WriteClipboardText(const std::string& text) {
  wxClipboard* clipboard = wxTheClipboard;
  if (clipboard == nullptr || !clipboard->Open()) return false;
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  const bool written = clipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
  clipboard->Close();
  return written;
}

std::optional<std::string> ReadClipboardText() {
  wxClipboard* clipboard = wxTheClipboard;
  if (clipboard == nullptr || !clipboard->Open()) return std::nullopt;
  std::optional<std::string> text;
  if (clipboard->IsSupported(wxDF_UNICODETEXT) || clipboard->IsSupported(wxDF_TEXT)) {
    wxTextDataObject data;
    // Empty text still gives a value, an empty string, distinct from nullopt.
    if (clipboard->GetData(data)) text = data.GetText().utf8_string();
  }
  clipboard->Close();
  return text;
}

bool ClipboardHasText() {
  wxClipboard* clipboard = wxTheClipboard;
  return clipboard != nullptr && (clipboard->IsSupported(wxDF_UNICODETEXT) || clipboard->IsSupported(wxDF_TEXT));
}

bool WriteClipboardImage(const wxImage& image) {
  wxClipboard* clipboard = wxTheClipboard;
  // The image is tested before Open, so an invalid one leaves the clipboard's content untouched.
  if (!image.IsOk() || clipboard == nullptr || !clipboard->Open()) return false;
  const bool written = clipboard->SetData(new wxBitmapDataObject(wxBitmap(image, 24)));
  clipboard->Close();
  return written;
}

bool ReadClipboardImage(wxImage& image) {
  wxClipboard* clipboard = wxTheClipboard;
  if (clipboard == nullptr || !clipboard->Open()) return false;
  bool read = false;
  if (clipboard->IsSupported(wxDF_BITMAP)) {
    wxBitmapDataObject data;
    if (clipboard->GetData(data) && data.GetBitmap().IsOk()) {
      // Reached only with a valid bitmap; until then the caller's image keeps its old content.
      image = data.GetBitmap().ConvertToImage();
      read = image.IsOk();
    }
  }
  clipboard->Close();
  return read;
}
