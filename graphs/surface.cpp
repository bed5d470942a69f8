/*
 * Default Surface behaviour: colours keep their low 24 bits; refreshing does nothing.
 */
#include "graphs/surface.h"

Surface::~Surface() = default;

COLORREF Surface::NearestColor(COLORREF color) const { return color & 0x00FFFFFFu; }

void Surface::Refresh() {}
