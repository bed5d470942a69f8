// List boxes whose entries act when chosen (a click adds a curve, selects a
// distribution or removes one) must never choose an entry themselves. The
// desktop's list chooses its first entry whenever it takes the focus while
// nothing is chosen in it: a page of a sheet shown again, a window brought
// to the front or a click after the focus was elsewhere would then act on
// that entry as if the user had chosen it.
#pragma once

class wxListBox;

// Keeps `list` from choosing an entry when it takes the focus; the user's
// own clicks and keys choose as before. Call once, after making the list.
void ChooseOnlyByUser(wxListBox& list);
