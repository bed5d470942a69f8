// Owning singly linked lists of data series and of graphs, in the order of
// addition, looked up by the series' id or the graph's index (the first
// match from the head).
#pragma once

#include "graphs/records.h"
#include "platform/api.h"

class Graph;

class ORV_EXPORT DatagraphList {
 public:
  DatagraphList();
  // A copy holds a copy of every series, in order, sharing their arrays.
  // When memory runs out it holds the series copied so far.
  DatagraphList(const DatagraphList& other);
  // Nothing when the lists are already equal; otherwise cleared and copied.
  DatagraphList& operator=(const DatagraphList& other);
  // Equal in length and pairwise equal from the heads.
  bool operator==(const DatagraphList& other) const;
  virtual ~DatagraphList();

  // The first series for null, else the one after `d` (null at the end).
  datagraph* Next(datagraph* d) const;
  // Appends `d` and takes it over.
  void Add(datagraph* d);
  // Destroys every series.
  void Clear();
  int Count() const;
  bool Empty() const;
  // Unlinks and destroys the first series with `id`; false when none has it.
  bool Delete(int id);
  bool Absent(int id) const;
  datagraph* GetDatagraph(int id) const;

  datagraph* head;
  int count;

 private:
  friend class Graph;
  // Lets go of every series without destroying them.
  void Forget();
};

class ORV_EXPORT GraphList {
 public:
  GraphList();
  // A copy holds plain graphs (no window, not the kind of their source) with
  // the settings pointer, index and series of each source.
  GraphList(const GraphList& other);
  GraphList& operator=(const GraphList& other);
  bool operator==(const GraphList& other) const;
  virtual ~GraphList();

  Graph* Next(Graph* g) const;
  void Add(Graph* g);
  void Clear();
  int Count() const;
  bool Empty() const;
  bool Delete(int index);
  bool Absent(int index) const;
  Graph* GetGraph(int index) const;

  Graph* head;
  int count;
};
