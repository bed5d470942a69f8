// The owning list of distributions.
#include "distributions/distlist.h"

#include "distributions/catalogue.h"
#include "distributions/distribution.h"
#include "distributions/internal.h"

// Keeps distributions in a singly linked chain that runs through each object's own next pointer,
// with head and count as the only state. New members go in behind the tail, so the walk follows
// insertion order and a lookup by index answers the oldest match. A member that leaves is unlinked
// before brcdist::DeleteDistribution gets it. Copying makes new objects through
// CreateDistribution, so a list and its copy share no member.
DistributionList::DistributionList() : head(nullptr), count(0) {}

DistributionList::DistributionList(const DistributionList& source) : head(nullptr), count(0) {
  AppendCopies(source);
}

DistributionList::~DistributionList() { Clear(); }

DistributionList& DistributionList::operator=(const DistributionList& source) {
  // Without this return a self-assignment would destroy the source in Clear before it could be
  // copied. Two empty lists also count as equal.
  if (*this == source) return *this;
  Clear();
  AppendCopies(source);
  return *this;
}

bool DistributionList::operator==(const DistributionList& other) const {
  const Distribution* a = head;
  const Distribution* b = other.head;
  while (a != nullptr && b != nullptr) {
    if (!(*a == *b)) return false;
    a = a->next;
    b = b->next;
  }
  // Both walks must end together: when one list is only the beginning of the other, one pointer is
  // still set here.
  return a == nullptr && b == nullptr;
}

void DistributionList::AppendCopies(const DistributionList& source) {
  // A member whose copy cannot be made (handshake not done, memory
  // exhausted) is left out rather than linked as null.
  Distribution* tail = head;
  while (tail != nullptr && tail->next != nullptr) tail = tail->next;
  for (const Distribution* s = source.head; s != nullptr; s = s->next) {
    Distribution* copy = CreateDistribution(s->Index());
    if (copy == nullptr) continue;
    *copy = *s;  // the virtual base assignment: base members only
    // The assignment leaves the link alone, so the end of the chain is set here.
    copy->next = nullptr;
    if (tail == nullptr) {
      head = copy;
    } else {
      tail->next = copy;
    }
    tail = copy;
    ++count;
  }
}

Distribution* DistributionList::Next(Distribution* current) const {
  return current == nullptr ? head : current->next;
}

void DistributionList::Add(Distribution* d) {
  if (d == nullptr) return;
  Distribution* tail = nullptr;
  for (Distribution* m = head; m != nullptr; m = m->next) {
    if (m == d) return;  // linking it twice would make a cycle
    tail = m;
  }
  d->next = nullptr;
  if (tail == nullptr) {
    head = d;
  } else {
    tail->next = d;
  }
  ++count;
}

void DistributionList::Clear() {
  Distribution* m = head;
  head = nullptr;
  count = 0;
  while (m != nullptr) {
    // The successor is read while the object holding the link still exists.
    Distribution* following = m->next;
    m->next = nullptr;
    brcdist::DeleteDistribution(m);
    m = following;
  }
}

int DistributionList::Count() const { return count; }

bool DistributionList::Empty() const { return head == nullptr; }

bool DistributionList::Delete(int index) {
  // Trails m by one member; null at the match means the head itself is removed.
  Distribution* previous = nullptr;
  for (Distribution* m = head; m != nullptr; previous = m, m = m->next) {
    if (m->Index() != index) continue;
    if (previous == nullptr) {
      head = m->next;
    } else {
      previous->next = m->next;
    }
    m->next = nullptr;
    --count;
    brcdist::DeleteDistribution(m);
    return true;
  }
  return false;
}

bool DistributionList::Absent(int index) const { return GetDistribution(index) == nullptr; }

Distribution* DistributionList::GetDistribution(int index) const {
  for (Distribution* m = head; m != nullptr; m = m->next) {
    if (m->Index() == index) return m;
  }
  return nullptr;
}
