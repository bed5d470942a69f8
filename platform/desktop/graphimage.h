// Offscreen pictures of graphs: a graph drawn into an image of any size,
// for the clipboard, BMP files, printing and comparisons.
#pragma once

#include <wx/image.h>

class Graph;

// The graph painted over a `width` by `height` bitmap; an invalid image when
// the size is not positive or the bitmap cannot be made.
wxImage RenderGraphImage(Graph& graph, int width, int height);

// Writes the graph's picture of `width` by `height` pixels as a 24-bit BMP
// file at `path`, replacing any file there only when the whole file was
// written.
bool SaveGraphBitmap(Graph& graph, int width, int height, const char* path);
