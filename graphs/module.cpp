// The library's handshake, module handle and factories.
#include <new>

#include "graphs/brcgraph.h"

namespace {

const StringTable kNoTexts = {nullptr, 0};

// Gate for the factories and destroyers below. While it is 0, the Create functions return null and
// the Destroy functions leave their object alone, so objects have to be destroyed while the
// interface is still open.
int g_interfaceOpen = 0;

bool Open() { return g_interfaceOpen != 0; }

// A new object, or null when memory runs out.
template <class T, class... Args>
T* Make(Args... args) {
  // Turns only std::bad_alloc into null; another exception from a constructor passes through to
  // the caller.
  try {
    return new T(args...);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Kind 0 reaches the default and gives a plain Graph; CreateGraph has already refused kinds
// outside 0 to 9.
Graph* MakeGraph(int kind, Surface* window, wingraph* settings) {
  switch (kind) {
    case 1: return Make<scattergraph>(window, settings);
    case 2: return Make<histograph>(window, settings);
    case 3: return Make<diffgraph>(window, settings);
    case 4: return Make<pointgraph>(window, settings);
    case 5: return Make<probgraph>(window, settings);
    case 6: return Make<multigraph>(window, settings);
    case 7: return Make<distgraph>(window, settings);
    case 8: return Make<deltagraph>(window, settings);
    case 9: return Make<boxplot>(window, settings);
    default: return Make<Graph>(window, settings);
  }
}

}  // namespace

HINSTANCE g_hBrcgraphModule = &kNoTexts;

// Each call decides anew, so a later call with a different id closes the interface again.
int OpenBrcgraphInterface(const GUID& id) {
  g_interfaceOpen = SameGuid(id, kBrcgraphInterfaceId) ? 1 : 0;
  return g_interfaceOpen;
}

bool GraphSupported(int kind) { return Open() && kind >= 0 && kind <= 9; }

Graph* CreateGraph(int kind, Surface* window, wingraph* settings) {
  if (!GraphSupported(kind)) return nullptr;
  // Without settings the result is a plain Graph whatever the kind, and the window is not passed
  // on either.
  Graph* graph = settings == nullptr ? Make<Graph>(nullptr, nullptr)
                                     : MakeGraph(kind, window, settings);
  // A constructor can finish with one of these still null, so the caller receives a graph with
  // both or null.
  if (graph != nullptr && (graph->datagraphList == nullptr || graph->colorSlots == nullptr)) {
    delete graph;
    return nullptr;
  }
  return graph;
}

void DestroyGraph(Graph* graph) {
  if (Open()) delete graph;
}

GraphList* CreateGraphList() { return Open() ? Make<GraphList>() : nullptr; }

// The list destroys the graphs it holds, so a graph added to one must not also go to DestroyGraph.
void DestroyGraphList(GraphList* list) {
  if (Open()) delete list;
}

wingraph* CreateWingraph() { return Open() ? Make<wingraph>() : nullptr; }

void DestroyWingraph(wingraph* settings) {
  if (Open()) delete settings;
}

datagraph* CreateDatagraph(int id) { return Open() ? Make<datagraph>(id) : nullptr; }

void DestroyDatagraph(datagraph* series) {
  if (Open()) delete series;
}

DatagraphList* CreateDatagraphList() { return Open() ? Make<DatagraphList>() : nullptr; }

// Destroys the series still in the list too; pointers to them are dangling afterwards.
void DestroyDatagraphList(DatagraphList* list) {
  if (Open()) delete list;
}

GraphHolder* CreateGraphHolder() { return Open() ? Make<GraphHolder>() : nullptr; }

void DestroyGraphHolder(GraphHolder* holder) {
  if (Open()) delete holder;
}

graphScale* CreateGraphScale(double min, double max) {
  return Open() ? Make<graphScale>(min, max) : nullptr;
}

void DestroyGraphScale(graphScale* scale) {
  if (Open()) delete scale;
}
