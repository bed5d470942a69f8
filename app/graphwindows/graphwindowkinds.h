// The graph windows of a project as the document sees them: the rows of
// the window kinds that have a graph.
#pragma once

#include "app/document/hints.h"
#include "app/document/orvantadoc.h"

struct wingraph;

// A graph window's row of the window kinds: its snapshot, graph kind,
// caption, queries and the changes that rebuild it.
using GraphWindowKind = WindowKindInfo;

// The graph window of `kind`, null for any other window kind.
const GraphWindowKind* FindGraphWindowKind(WindowKind kind);

// A window's user scale starts over the data range its build found.
// Answers whether that moved the x axis the fitted curves are drawn over
// (the user's, where default scaling is off): they are then built again.
bool TakeDataRangeAsScale(wingraph& settings);
