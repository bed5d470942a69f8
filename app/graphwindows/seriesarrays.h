// The x and y arrays of a result graph window's series. The graph library
// never owns them: a window's builders allocate them here (blocks of
// new double[]) and the window frees them with FreeSeriesArrays before a
// series is built again, when it leaves the graph's list and when the
// window closes.
#pragma once

#include <memory>

class DatagraphList;
class datagraph;

// A block of n doubles (n >= 0; a block of 0 is not null), uninitialised.
std::unique_ptr<double[]> NewSeriesArray(int n);

// Frees the series' x and y and sets both to null; the count stays.
void FreeSeriesArrays(datagraph& series);
// The same for every series of the list.
void FreeSeriesArrays(DatagraphList& list);

// Frees the series' old arrays and gives it `x` and `y` (taken over, either
// may be null) and `count`.
void SetSeriesArrays(datagraph& series, std::unique_ptr<double[]> x, std::unique_ptr<double[]> y,
                     int count);
