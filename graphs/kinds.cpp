// The graph kinds. Until their own painters are in place each draws the
// frame of Graph.
#include "graphs/graph.h"

#define BRCGRAPH_KIND_BODY(Name) \
  Name::~Name() = default;       \
  void Name::paint(Surface* surface, const RECT* rect) { Graph::paint(surface, rect); }
BRCGRAPH_KIND_BODY(scattergraph)
BRCGRAPH_KIND_BODY(histograph)
BRCGRAPH_KIND_BODY(diffgraph)
BRCGRAPH_KIND_BODY(pointgraph)
BRCGRAPH_KIND_BODY(probgraph)
BRCGRAPH_KIND_BODY(multigraph)
BRCGRAPH_KIND_BODY(distgraph)
BRCGRAPH_KIND_BODY(deltagraph)
BRCGRAPH_KIND_BODY(boxplot)
#undef BRCGRAPH_KIND_BODY
