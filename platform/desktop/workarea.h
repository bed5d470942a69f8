// Top-level windows inside the work area of the display they belong to.
#pragma once

class wxTopLevelWindow;
class wxWindow;

// Sizes `window` to fit the work area of the display `over` is on (the
// window's own display without one) and places it there: centred over
// `over`, else centred in the work area, then moved inside the area.
void PlaceInWorkArea(wxTopLevelWindow& window, const wxWindow* over);
// Whether `window` lies wholly inside the work area of its display.
bool InsideWorkArea(const wxTopLevelWindow& window);
