// The font faces the Fonts pages offer and the choice of one font on them,
// without a display. Every face the desktop lists is scalable: it offers the
// styles Regular, Italic, Bold and Bold Italic and the fifteen standard
// sizes.
#pragma once

#include <string>
#include <vector>

#include "graphs/graphtypes.h"

// Font type bits of a face.
inline constexpr int kFontRaster = 1;
inline constexpr int kFontDevice = 2;
inline constexpr int kFontScalable = 4;

// One face: its type bits and its font description. Equal and ordered by
// face name ignoring case; assigning an entry of the same face keeps the
// target as it is.
struct FontEntry {
  int flags = kFontScalable;
  LOGFONT logFont{};

  FontEntry() = default;
  FontEntry(const FontEntry& other) = default;
  // An entry of `face` (cut to 31 bytes) with `flags`.
  FontEntry(const std::string& face, int flags);
  FontEntry& operator=(const FontEntry& other);
  bool operator==(const FontEntry& other) const;
  bool operator<(const FontEntry& other) const;
  std::string Face() const { return logFont.lfFaceName; }
};

// Two texts equal ignoring ASCII case.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);

// The faces of a list, one entry per face name ignoring case.
class FontFaceList {
 public:
  // Adds a face, or raises the flags of the entry of the same face to
  // `flags` when larger.
  void Add(const std::string& face, int flags = kFontScalable);
  // Sorts by face name ignoring case, keeping the order of equal names.
  void Sort();
  // The index of `face` ignoring case; -1 when absent.
  int Find(const std::string& face) const;
  const std::vector<FontEntry>& Entries() const { return m_entries; }
  std::size_t Size() const { return m_entries.size(); }

 private:
  std::vector<FontEntry> m_entries;
};

// The note shown for a face's type.
std::string FontTypeNote(int flags);

// One style of a face.
struct FontStyleItem {
  std::string text;
  int weight;
  bool italic;
};
// The four styles every face offers.
const std::vector<FontStyleItem>& StandardStyles();
// The fifteen standard sizes in points (8 to 72).
const std::vector<int>& StandardSizes();

// One font as a page holds it: texts as the settings take them.
struct FontChoice {
  std::string face;    // at most 31 bytes
  std::string style;   // at most 31 bytes
  std::string size;    // decimal points
  std::string weight;  // decimal weight
  bool italic = false;
};

// The choice of one font among `slotCount` slots (the graphics style's
// three, the print style's one) over a face list. Until Open no slot is on
// show and StoreCurrentFont keeps every slot as it was.
class FontChooser {
 public:
  FontChooser(FontChoice* slots, int slotCount) : m_slots(slots), m_slotCount(slotCount) {}

  // The page opens: slot 0 on show, its font selected among `faces`.
  void Open(const FontFaceList* faces);
  bool IsOpen() const { return m_slot >= 0; }
  int Slot() const { return m_slot; }

  // The values on show (what the page's fields hold).
  const FontChoice& Current() const { return m_current; }
  int FaceIndex() const { return m_faceIndex; }
  int StyleIndex() const { return m_styleIndex; }
  int SizeIndex() const { return m_sizeIndex; }
  // The size the preview takes.
  const std::string& LastSize() const { return m_lastSize; }

  void ChooseFace(int index);
  // A typed face: chosen when it names a face of the list; otherwise the
  // field keeps the text and nothing else changes.
  void TypeFace(const std::string& text);
  void ChooseStyle(int index);
  void TypeStyle(const std::string& text);
  void ChooseSize(int index);
  // A typed size stays in the field; the preview takes it when listed, else
  // the first listed size.
  void TypeSize(const std::string& text);
  void SwitchSlot(int slot);
  // The values on show into the slot on show; nothing before Open.
  void StoreCurrentFont();

  // The preview: face, height in points, weight and italic; false when the
  // choice does not make one (no face of the list, a style not offered, a
  // size outside 4 to 255).
  bool Preview(std::string* face, int* points, int* weight, bool* italic) const;

 private:
  void SelectCurrentFont();
  void TakeStyle(int index);

  FontChoice* m_slots;
  int m_slotCount;
  int m_slot = -1;
  const FontFaceList* m_faces = nullptr;
  FontChoice m_current;
  int m_faceIndex = -1;
  int m_styleIndex = -1;
  int m_sizeIndex = -1;
  std::string m_lastSize;
};
