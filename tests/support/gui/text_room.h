// Whether every text of a shown window has its room: each shown control
// at least its best size (its text, borders and padding as the toolkit
// measures them), each other window with a label at least the extent of
// that label, and each of them inside its parent's client area, so that no
// text is cut off at an edge.
#pragma once

#include <wx/control.h>
#include <wx/window.h>

#include <string>
#include <vector>

namespace textroom {

inline std::string SizeText(const wxSize& size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

// The size `window` needs to show its text whole (empty: it shows none).
inline wxSize Needed(wxWindow& window) {
  if (dynamic_cast<wxControl*>(&window) != nullptr) return window.GetBestSize();
  const wxString label = window.GetLabel();
  return label.empty() ? wxSize() : window.GetTextExtent(label);
}

// The shown windows inside `top` whose text lacks room, each named with its
// label, the size it needs and the size it has.
inline std::vector<std::string> TextsWithoutRoom(wxWindow& top) {
  std::vector<std::string> cut;
  const wxSize inside = top.GetClientSize();
  for (wxWindow* child : top.GetChildren()) {
    if (!child->IsShown()) continue;
    const wxSize needed = Needed(*child);
    const wxRect at = child->GetRect();
    const bool small = needed.x > at.width || needed.y > at.height;
    const bool outside = !wxRect(inside).Contains(at);
    if (small || outside) {
      cut.push_back("\"" + child->GetLabel().utf8_string() + "\" needs " + SizeText(needed) + ", has " +
                    SizeText(at.GetSize()) + " at " + std::to_string(at.x) + "," + std::to_string(at.y) + " in " +
                    SizeText(inside));
    }
    const std::vector<std::string> deeper = TextsWithoutRoom(*child);
    cut.insert(cut.end(), deeper.begin(), deeper.end());
  }
  return cut;
}

}  // namespace textroom
