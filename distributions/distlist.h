// An owning, singly linked list of distributions, used as a set keyed by the
// distribution index (not enforced). Members are chained through their own
// link in insertion order; every member that leaves the list is destroyed.
// Lists are made by CreateDistributionList and freed by
// DestroyDistributionList (catalogue.h).
#pragma once

#include "platform/api.h"

class Distribution;

class ORV_EXPORT DistributionList {
 public:
  DistributionList();
  // Deep copy: a new object of each source member's index, assigned from it.
  DistributionList(const DistributionList& source);
  virtual ~DistributionList();

  // Deep copy; nothing happens when both lists already hold the same objects
  // in the same order (self-assignment included).
  DistributionList& operator=(const DistributionList& source);
  // True when both hold the same objects (identity) in the same order.
  bool operator==(const DistributionList& other) const;

  // The head for null, else current's successor; null after the last.
  Distribution* Next(Distribution* current) const;
  // Appends d at the tail and takes ownership. Null, and an object already
  // in this list, are ignored.
  void Add(Distribution* d);
  // Destroys every member.
  void Clear();
  int Count() const;
  bool Empty() const;
  // Unlinks and destroys the first member of that index; false when none.
  bool Delete(int index);
  bool Absent(int index) const;
  // The first member of that index, or null.
  Distribution* GetDistribution(int index) const;

 private:
  void AppendCopies(const DistributionList& source);

  Distribution* head;
  int count;
};
