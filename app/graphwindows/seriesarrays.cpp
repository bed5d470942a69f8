/*
 * Passes blocks from unique_ptr to a series' raw pointers and frees them with the matching
 * delete[].
 */
#include "app/graphwindows/seriesarrays.h"

#include <cstddef>

#include "graphs/lists.h"
#include "graphs/records.h"

std::unique_ptr<double[]> NewSeriesArray(int n) {
  return std::unique_ptr<double[]>(new double[static_cast<std::size_t>(n < 0 ? 0 : n)]);
}

void FreeSeriesArrays(datagraph& series) {
  delete[] series.x;
  delete[] series.y;
  // Null pointers let a second call do nothing.
  series.x = nullptr;
  series.y = nullptr;
}

void FreeSeriesArrays(DatagraphList& list) {
  for (datagraph* d = list.Next(nullptr); d != nullptr; d = list.Next(d)) FreeSeriesArrays(*d);
}

void SetSeriesArrays(datagraph& series, std::unique_ptr<double[]> x, std::unique_ptr<double[]> y,
                     int count) {
  // Must come first: the assignments below overwrite the only pointers to the old blocks.
  FreeSeriesArrays(series);
  series.x = x.release();
  series.y = y.release();
  series.count = count;
}
