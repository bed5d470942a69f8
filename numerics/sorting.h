// Sorting and selection on arrays of doubles, in place (only the sort of a
// very long array borrows a work array of its length).
// Nothing happens (and MedSort returns 0, QQSortReporting true) while the
// library's handshake has not succeeded.
#pragma once

#include "numerics/function_ref.h"
#include "platform/api.h"

// Shell sort of values[0..n-1], ascending (gaps 1, 4, 13, 40, ...); stable
// for equal values within one gap pass. Nothing for a null array or n <= 1.
ORV_EXPORT void QShellSort(double* values, int n);
// Median-of-three quicksort of values[0..n-1], ascending; arrays of 15 or
// fewer values go to QShellSort, arrays of 65536 or more are sorted by the
// bits of their values when a work array of their length can be had (-0
// before +0, values that are not numbers at the ends). Nothing for a null
// array or n <= 1.
ORV_EXPORT void QQSort(double* values, int n);
// QQSort that tells how far it got: the sort by bits asks `goOn` (when
// given) after each 65536 values of each of its passes, so a long sort can
// show its progress and be stopped. Once `goOn` answers false the sort
// stops and answers false, and the array holds no values of use (sort a
// copy to keep them). True when the values are sorted; shorter arrays, and
// a long one when no work array can be had, are sorted without asking.
ORV_EXPORT bool QQSortReporting(double* values, int n, FunctionRef<bool()> goOn);
// The k-th smallest of values[0..n-1], k counted from 1, by partition
// selection; the array is reordered in place. When k lies outside 1..n the
// function returns values[0] untouched. 0 for a null array or n <= 0.
ORV_EXPORT double MedSort(double* values, int n, int k);
