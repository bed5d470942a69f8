// Inside brcgraph: the walk, append, look-up and copy of the owning lists,
// written once for series and graphs. An element type provides `next` and
// the overloads ChainKey, ChainDestroy and ChainClone (null when memory runs
// out); elements compare with their own operator==.
#pragma once

class datagraph;
class Graph;

namespace brcgraph {

int ChainKey(const datagraph& d);
void ChainDestroy(datagraph* d);
datagraph* ChainClone(const datagraph& source);
int ChainKey(const Graph& g);
void ChainDestroy(Graph* g);
Graph* ChainClone(const Graph& source);

template <class T>
T* ChainNext(T* head, T* d) {
  return d == nullptr ? head : d->next;
}

template <class T>
void ChainAppend(T*& head, int& count, T* d) {
  if (d == nullptr) return;
  d->next = nullptr;
  if (head == nullptr) {
    head = d;
  } else {
    T* tail = head;
    while (tail->next != nullptr) tail = tail->next;
    tail->next = d;
  }
  ++count;
}

template <class T>
void ChainClear(T*& head, int& count) {
  while (head != nullptr) {
    T* d = head;
    head = d->next;
    ChainDestroy(d);
  }
  count = 0;
}

template <class T>
T* ChainFind(T* head, int key) {
  for (T* d = head; d != nullptr; d = d->next) {
    if (ChainKey(*d) == key) return d;
  }
  return nullptr;
}

template <class T>
bool ChainDelete(T*& head, int& count, int key) {
  for (T** link = &head; *link != nullptr; link = &(*link)->next) {
    T* d = *link;
    if (ChainKey(*d) != key) continue;
    *link = d->next;
    --count;
    ChainDestroy(d);
    return true;
  }
  return false;
}

// Appends a copy of every element of `source`; stops when memory runs out.
template <class T>
void ChainCopy(T*& head, int& count, const T* source) {
  for (const T* s = source; s != nullptr; s = s->next) {
    T* copy = ChainClone(*s);
    if (copy == nullptr) return;
    ChainAppend(head, count, copy);
  }
}

template <class T>
bool ChainEqual(const T* a, const T* b) {
  while (a != nullptr && b != nullptr) {
    if (!(*a == *b)) return false;
    a = a->next;
    b = b->next;
  }
  return a == nullptr && b == nullptr;
}

}  // namespace brcgraph
