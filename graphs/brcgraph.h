// The graph library: every export of brcgraph.
//
// Objects are made and freed by the factories below, each with its destroy
// twin; GraphHolder and savegraph may also live in the caller's storage. The
// factories, the destroy functions and GraphSupported do nothing and answer
// null or false until the handshake has succeeded; the member operations of
// the classes work without it.
#pragma once

#include "graphs/graph.h"
#include "graphs/graphtypes.h"
#include "graphs/holder.h"
#include "graphs/lists.h"
#include "graphs/records.h"
#include "graphs/savegraph.h"
#include "graphs/scale.h"
#include "graphs/surface.h"
#include "platform/api.h"
#include "platform/strings.h"

inline constexpr GUID kBrcgraphInterfaceId = {
    0x6f72766e, 0x000c, 0x4772, {0x61, 0x70, 0x68, 0x42, 0x72, 0x63, 0x67, 0x72}};

// The library's module handle. The library has no texts: its table is empty.
ORV_EXPORT extern HINSTANCE g_hBrcgraphModule;

// Handshake: 1 when `id` is the library's identifier, 0 otherwise; each call
// replaces the previous answer.
ORV_EXPORT int OpenBrcgraphInterface(const GUID& id);

// The graph kinds of CreateGraph:
//   0 Graph (frame only), 1 scattergraph, 2 histograph, 3 diffgraph
//   (autocorrelation), 4 pointgraph (Q-Q), 5 probgraph (P-P), 6 multigraph
//   (densities over the input histogram), 7 distgraph (cumulative),
//   8 deltagraph (differences), 9 boxplot.
ORV_EXPORT bool GraphSupported(int kind);

// A graph of `kind` over the caller's window and settings record (both must
// outlive it). Without settings: a plain Graph with no window, whatever the
// kind. Null for an unsupported kind or when memory runs out.
ORV_EXPORT Graph* CreateGraph(int kind, Surface* window, wingraph* settings);
// Leaves the series still in the graph's list to the caller.
ORV_EXPORT void DestroyGraph(Graph* graph);

ORV_EXPORT GraphList* CreateGraphList();
// Destroys every graph in the list.
ORV_EXPORT void DestroyGraphList(GraphList* list);

// A record with the defaults of a new graph window.
ORV_EXPORT wingraph* CreateWingraph();
ORV_EXPORT void DestroyWingraph(wingraph* settings);

// A series with `id` and the defaults of a new series.
ORV_EXPORT datagraph* CreateDatagraph(int id);
// Frees the series, never its arrays.
ORV_EXPORT void DestroyDatagraph(datagraph* series);

ORV_EXPORT DatagraphList* CreateDatagraphList();
// Destroys every series in the list.
ORV_EXPORT void DestroyDatagraphList(DatagraphList* list);

// A snapshot holding the look of a new wingraph and datagraph(-1).
ORV_EXPORT GraphHolder* CreateGraphHolder();
ORV_EXPORT void DestroyGraphHolder(GraphHolder* holder);

// A scale over min..max, computed at once; made also when the range is
// rejected (GoodData 0).
ORV_EXPORT graphScale* CreateGraphScale(double min, double max);
ORV_EXPORT void DestroyGraphScale(graphScale* scale);
