/*
 * Keeps a list of font faces, unique ignoring case, and lets a page pick face, style and size for
 * each of several font slots. FontChooser edits a working copy, m_current, beside the matching
 * list indexes: Open and SwitchSlot copy a slot into it, the Choose and Type methods change it,
 * and StoreCurrentFont writes it back. A slot therefore keeps its old font until StoreCurrentFont
 * runs, directly or through SwitchSlot. Styles and sizes are matched as texts.
 */
#include "app/graphwindows/fontlist.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/resources/strings.h"

namespace {

int CompareIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // The cast keeps bytes above 127 non-negative; tolower is undefined for other negative values
    // than EOF.
    const int ca = std::tolower(static_cast<unsigned char>(*a));
    const int cb = std::tolower(static_cast<unsigned char>(*b));
    // When one text ends first, its 0 differs from the other byte, so the shorter text is the
    // smaller one; ca == 0 with equal bytes means both ended.
    if (ca != cb || ca == 0) return ca - cb;
  }
}

// The decimal value at the start of `text`; 0 when there is none.
long DecimalValue(const std::string& text) {
  return std::strtol(text.substr(0, 32).c_str(), nullptr, 10);
}

int IndexOf(const std::vector<std::string>& items, const std::string& text, bool ignoreCase) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (ignoreCase ? SameTextIgnoringCase(items[i], text) : items[i] == text) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::vector<std::string> StyleTexts() {
  std::vector<std::string> texts;
  for (const FontStyleItem& item : StandardStyles()) texts.push_back(item.text);
  return texts;
}

std::vector<std::string> SizeTexts() {
  std::vector<std::string> texts;
  // Same order and length as StandardSizes, so an index found in one list is valid in the other.
  for (int size : StandardSizes()) texts.push_back(std::to_string(size));
  return texts;
}

}  // namespace

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return CompareIgnoringCase(a.c_str(), b.c_str()) == 0;
}

FontEntry::FontEntry(const std::string& face, int type) : flags(type) {
  // One byte stays free for the terminator, which the zero-initialised logFont already holds.
  const std::size_t n = std::min(face.size(), sizeof logFont.lfFaceName - 1);
  std::memcpy(logFont.lfFaceName, face.data(), n);
}

FontEntry& FontEntry::operator=(const FontEntry& other) {
  if (this != &other && !(*this == other)) {
    flags = other.flags;
    logFont = other.logFont;
  }
  return *this;
}

bool FontEntry::operator==(const FontEntry& other) const {
  return CompareIgnoringCase(logFont.lfFaceName, other.logFont.lfFaceName) == 0;
}

bool FontEntry::operator<(const FontEntry& other) const {
  return CompareIgnoringCase(logFont.lfFaceName, other.logFont.lfFaceName) < 0;
}

void FontFaceList::Add(const std::string& face, int type) {
  // Comparing through an entry cuts the name first, so two faces that agree in their first 31
  // bytes, ignoring case, count as one.
  const FontEntry entry(face, type);
  for (FontEntry& known : m_entries) {
    if (known == entry) {
      // The larger value is kept, the bits are not joined: 1 and then 4 give 4, not 5.
      known.flags = std::max(known.flags, type);
      return;
    }
  }
  m_entries.push_back(entry);
}

void FontFaceList::Sort() {
  // Entries of one face never occur twice, so a plain copy keeps them.
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const FontEntry& a, const FontEntry& b) { return a < b; });
}

int FontFaceList::Find(const std::string& face) const {
  const FontEntry wanted(face, 0);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i] == wanted) return static_cast<int>(i);
  }
  return -1;
}

std::string FontTypeNote(int flags) {
  // Scalable is tested first, so flags of 6 (device and scalable) give the scalable note.
  if ((flags & kFontScalable) != 0) return ProgramString(IDS_FONT_SCALABLE);
  if ((flags & kFontDevice) != 0) return ProgramString(IDS_FONT_DEVICE);
  return ProgramString(IDS_FONT_SCREEN);
}

const std::vector<FontStyleItem>& StandardStyles() {
  static const std::vector<FontStyleItem> styles = {
      {ProgramString(IDS_PRINT_DEFAULT_STYLE), 400, false},
      {ProgramString(IDS_PRINT_DEFAULT_STYLE + 1), 400, true},
      {ProgramString(IDS_PRINT_DEFAULT_STYLE + 2), 700, false},
      {ProgramString(IDS_PRINT_DEFAULT_STYLE + 3), 700, true},
  };
  return styles;
}

const std::vector<int>& StandardSizes() {
  static const std::vector<int> sizes = [] {
    std::vector<int> out;
    const std::string text = ProgramString(IDS_FONT_SIZES);
    std::size_t start = 0;
    // An empty piece reads as 0 and fails the range test below: "8,,300,72" gives 8 and 72. The <=
    // only adds one empty last piece when the text is empty or ends in a comma.
    while (start <= text.size()) {
      std::size_t comma = text.find(',', start);
      if (comma == std::string::npos) comma = text.size();
      const long size = DecimalValue(text.substr(start, comma - start));
      if (size >= 4 && size <= 255) out.push_back(static_cast<int>(size));
      start = comma + 1;
    }
    return out;
  }();
  return sizes;
}

// ---------------------------------------------------------------------------

void FontChooser::Open(const FontFaceList* faces) {
  m_faces = faces;
  m_current = m_slots[0];
  m_slot = 0;
  SelectCurrentFont();
}

void FontChooser::SelectCurrentFont() {
  const int found = m_faces != nullptr ? m_faces->Find(m_current.face) : -1;
  if (found < 0) {
    // A face the desktop does not list stays as it is, with its style and
    // size, and goes back unchanged.
    m_faceIndex = -1;
    m_styleIndex = IndexOf(StyleTexts(), m_current.style, true);
    m_sizeIndex = IndexOf(SizeTexts(), m_current.size, false);
    m_lastSize = m_current.size;
    return;
  }
  m_faceIndex = found;
  const int style = IndexOf(StyleTexts(), m_current.style, true);
  // For a listed face an unknown style falls back to entry 0, and weight and italic then follow
  // the style, whatever the slot held.
  TakeStyle(style < 0 ? 0 : style);
  const int size = IndexOf(SizeTexts(), m_current.size, false);
  // The fallback to entry 0 needs at least one standard size.
  m_sizeIndex = size < 0 ? 0 : size;
  m_current.size = SizeTexts()[static_cast<std::size_t>(m_sizeIndex)];
  m_lastSize = m_current.size;
}

// Sets index, name, weight and italic together so that they agree. The index is not checked here;
// callers pass a valid one.
void FontChooser::TakeStyle(int index) {
  const FontStyleItem& item = StandardStyles()[static_cast<std::size_t>(index)];
  m_styleIndex = index;
  m_current.style = item.text;
  m_current.weight = std::to_string(item.weight);
  m_current.italic = item.italic;
}

void FontChooser::ChooseFace(int index) {
  if (m_faces == nullptr || index < 0 || index >= static_cast<int>(m_faces->Size())) return;
  m_faceIndex = index;
  m_current.face = m_faces->Entries()[static_cast<std::size_t>(index)].Face();
  TakeStyle(0);
  // Looks up m_lastSize, not the field: after an unlisted size was typed, it already holds the
  // first listed size.
  const int size = IndexOf(SizeTexts(), m_lastSize, false);
  m_sizeIndex = size < 0 ? 0 : size;
  m_lastSize = SizeTexts()[static_cast<std::size_t>(m_sizeIndex)];
  m_current.size = m_lastSize;
}

void FontChooser::TypeFace(const std::string& text) {
  m_current.face = text.substr(0, 31);
  const int found = m_faces != nullptr ? m_faces->Find(text) : -1;
  if (found >= 0) {
    ChooseFace(found);
    // ChooseFace has put the list's spelling into the field; this restores the typed one, so
    // "arial" stays although the list says "Arial".
    m_current.face = text.substr(0, 31);
  }
}

void FontChooser::ChooseStyle(int index) {
  if (index < 0 || index >= static_cast<int>(StandardStyles().size())) return;
  TakeStyle(index);
}

void FontChooser::TypeStyle(const std::string& text) {
  const int found = IndexOf(StyleTexts(), text, true);
  if (found >= 0) {
    TakeStyle(found);
    m_current.style = text.substr(0, 31);
  } else {
    m_current.style = text.substr(0, 31);
    // Weight and italic keep the values of the style taken before.
    m_styleIndex = -1;
  }
}

void FontChooser::ChooseSize(int index) {
  if (index < 0 || index >= static_cast<int>(StandardSizes().size())) return;
  m_sizeIndex = index;
  m_lastSize = SizeTexts()[static_cast<std::size_t>(index)];
  m_current.size = m_lastSize;
}

void FontChooser::TypeSize(const std::string& text) {
  m_current.size = text;
  const int found = IndexOf(SizeTexts(), text, false);
  m_sizeIndex = found;
  m_lastSize = found >= 0 ? text : SizeTexts().front();
}

void FontChooser::SwitchSlot(int slot) {
  if (slot < 0 || slot >= m_slotCount || !IsOpen()) return;
  // Must run before m_current and m_slot change, as it writes the one into the slot named by the
  // other.
  StoreCurrentFont();
  m_current = m_slots[slot];
  m_slot = slot;
  SelectCurrentFont();
}

void FontChooser::StoreCurrentFont() {
  if (!IsOpen()) return;
  FontChoice stored = m_current;
  stored.face = stored.face.substr(0, 31);
  stored.style = stored.style.substr(0, 31);
  m_slots[m_slot] = stored;
}

bool FontChooser::Preview(std::string* face, int* points, int* weight, bool* italic) const {
  // The style must match its listed spelling here, case included.
  if (m_faceIndex < 0 || IndexOf(StyleTexts(), m_current.style, false) < 0) return false;
  // The field's size decides whether there is a preview, but the points come from m_lastSize: a
  // typed unlisted size within 4 to 255 previews at the first listed size.
  const long size = DecimalValue(m_current.size);
  if (size < 4 || size > 255) return false;
  *face = m_current.face;
  *points = static_cast<int>(DecimalValue(m_lastSize));
  *weight = static_cast<int>(DecimalValue(m_current.weight));
  *italic = m_current.italic;
  return true;
}
