/*
 * Keeps series and graphs in owning linked lists. DatagraphList and GraphList are thin wrappers
 * that pass their head and count to the shared chain functions, while the ChainKey, ChainDestroy
 * and ChainClone overloads supply what differs by item: the lookup key, the deletion and the copy.
 * Items are freed with delete when a list is cleared, assigned over or destroyed, so an added item
 * must come from new and belong to no other list.
 */
#include "graphs/lists.h"

#include <new>

#include "graphs/chain.h"
#include "graphs/graph.h"

namespace brcgraph {

int ChainKey(const datagraph& d) { return d.id; }
void ChainDestroy(datagraph* d) { delete d; }
// The nothrow form turns a failed allocation into null, which the caller has to expect.
datagraph* ChainClone(const datagraph& source) {
  datagraph* copy = new (std::nothrow) datagraph(source.id);
  if (copy != nullptr) *copy = source;
  return copy;
}

int ChainKey(const Graph& g) { return g.index; }
void ChainDestroy(Graph* g) { delete g; }
// A plain graph without window or settings, then assigned from the source: it
// keeps the source's settings pointer, index and series, not its kind.
Graph* ChainClone(const Graph& source) {
  Graph* copy = new (std::nothrow) Graph(nullptr, nullptr);
  if (copy == nullptr) return nullptr;
  // A graph built without its series list or colour slots is dropped before the assignment, so the
  // result is a whole graph or null.
  if (copy->datagraphList == nullptr || copy->colorSlots == nullptr) {
    delete copy;
    return nullptr;
  }
  *copy = source;
  return copy;
}

}  // namespace brcgraph

using namespace brcgraph;

// Series.

DatagraphList::DatagraphList() : head(nullptr), count(0) {}

DatagraphList::DatagraphList(const DatagraphList& other) : head(nullptr), count(0) {
  ChainCopy(head, count, other.head);
}

DatagraphList& DatagraphList::operator=(const DatagraphList& other) {
  // Compares contents, not addresses, so an equal list keeps its items and pointers to them stay
  // valid. The test has to come before Clear, which would otherwise empty a list assigned to
  // itself before it is copied.
  if (*this == other) return *this;
  Clear();
  ChainCopy(head, count, other.head);
  return *this;
}

bool DatagraphList::operator==(const DatagraphList& other) const {
  return ChainEqual<datagraph>(head, other.head);
}

DatagraphList::~DatagraphList() { Clear(); }

// Fetch the successor before deleting `d`, since the walk needs the link from a live item.
datagraph* DatagraphList::Next(datagraph* d) const { return ChainNext(head, d); }
void DatagraphList::Add(datagraph* d) { ChainAppend(head, count, d); }
void DatagraphList::Clear() { ChainClear(head, count); }
int DatagraphList::Count() const { return count; }
bool DatagraphList::Empty() const { return head == nullptr; }
// Removes one match per call, so with duplicate ids Absent can still be false afterwards.
bool DatagraphList::Delete(int id) { return ChainDelete(head, count, id); }
bool DatagraphList::Absent(int id) const { return ChainFind(head, id) == nullptr; }
datagraph* DatagraphList::GetDatagraph(int id) const { return ChainFind(head, id); }

// After this, Clear and the destructor find nothing to destroy, so whoever calls it must have
// another owner for the series.
void DatagraphList::Forget() {
  head = nullptr;
  count = 0;
}

// Graphs.

GraphList::GraphList() : head(nullptr), count(0) {}

GraphList::GraphList(const GraphList& other) : head(nullptr), count(0) {
  ChainCopy(head, count, other.head);
}

GraphList& GraphList::operator=(const GraphList& other) {
  // Equal lists return here and keep their own graphs, kind included. Otherwise these are
  // destroyed and replaced by plain clones.
  if (*this == other) return *this;
  Clear();
  ChainCopy(head, count, other.head);
  return *this;
}

bool GraphList::operator==(const GraphList& other) const {
  return ChainEqual<Graph>(head, other.head);
}

GraphList::~GraphList() { Clear(); }

Graph* GraphList::Next(Graph* g) const { return ChainNext(head, g); }
void GraphList::Add(Graph* g) { ChainAppend(head, count, g); }
void GraphList::Clear() { ChainClear(head, count); }
int GraphList::Count() const { return count; }
bool GraphList::Empty() const { return head == nullptr; }
bool GraphList::Delete(int index) { return ChainDelete(head, count, index); }
bool GraphList::Absent(int index) const { return ChainFind(head, index) == nullptr; }
Graph* GraphList::GetGraph(int index) const { return ChainFind(head, index); }
