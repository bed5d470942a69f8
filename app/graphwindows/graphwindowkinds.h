// The nine graph windows of a project as the document sees them: the
// window kind, the style snapshot kind, the graph kind of the library, the
// caption's suffix, the query hints each answers and the change codes that
// make it rebuild.
#pragma once

#include "app/document/hints.h"
#include "app/document/orvantadoc.h"

struct wingraph;

struct GraphWindowKind {
  WindowKind window;
  SnapshotKind snapshot;
  int graphKind;         // the graph library's kind (1-9)
  unsigned caption;      // program string: the caption's suffix
  unsigned queries;      // step bits of the query hints it answers
  unsigned rebuildOn;    // change bits that rebuild its series
};

// The graph window of `kind`, null for any other window kind.
const GraphWindowKind* FindGraphWindowKind(WindowKind kind);

// A window's user scale starts over the data range its build found.
// Answers whether that moved the x axis the fitted curves are drawn over
// (the user's, where default scaling is off): they are then built again.
bool TakeDataRangeAsScale(wingraph& settings);
