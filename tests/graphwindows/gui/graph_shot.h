// The picture of a graph window as it paints itself, for the graph window
// tests.
#pragma once

#include <cstddef>
#include <string>

class CGraphView;

// Paints the window's graph offscreen at its area's size on white, saves it
// as <test output>/<name>.png and answers how many colours it shows.
std::size_t ShootGraph(CGraphView* view, const std::string& name);
