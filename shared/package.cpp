/*
 * Implements owning arrays of doubles, integers, flags, points, characters and matrix rows, with
 * deep copies, equality and an ordering. Sized construction, copying and Resize take their blocks
 * from shared helpers that treat a negative size as 0, so a null pointer marks a
 * default-constructed package, while an empty one still has a block. A null package equals
 * nothing, itself included, and is not less than anything. Assignment returns early on equality;
 * otherwise it and Resize obtain the new block before releasing the old one, so a failed
 * allocation leaves the package unchanged.
 */
#include "shared/package.h"

#include <algorithm>
#include <cstring>

namespace {

// A negative request makes an empty block rather than a failed allocation.
int Clamp(int n) { return n < 0 ? 0 : n; }

// A block of n elements, left uninitialised (never null, also for n == 0).
template <class T>
T* Allocate(int n) {
  return new T[static_cast<std::size_t>(Clamp(n))];
}

// The bytes are copied with memcpy, so T must be trivially copyable. A null source still yields a
// block, with its elements unset. The copy of a default-constructed package therefore has a
// non-null empty block and can equal another empty package, which its source cannot.
template <class T>
T* Duplicate(const T* source, int n) {
  T* block = Allocate<T>(n);
  if (source != nullptr && n > 0) std::memcpy(block, source, sizeof(T) * static_cast<std::size_t>(n));
  return block;
}

// Comparable only with the same count and two blocks.
template <class P>
bool Comparable(const P& a, const P& b) {
  return a.count == b.count && a.data != nullptr && b.data != nullptr;
}

// Must stay declared ahead of ElementsEqual, whose element comparison finds it by ordinary lookup
// from the template's definition.
bool operator==(const PackagePoint& a, const PackagePoint& b) { return a.x == b.x && a.y == b.y; }

// With n == 0 the answer is true, so two empty blocks are equal. For floating-point elements a NaN
// makes it false even when a and b are the same block, and -0.0 equals 0.0.
template <class T>
bool ElementsEqual(const T* a, const T* b, int n) {
  for (int i = 0; i < n; ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}

double Square(double v) { return v * v; }

}  // namespace

// ---------------------------------------------------------------- DoublePackage

DoublePackage::DoublePackage() : data(nullptr), count(0) {}

DoublePackage::DoublePackage(int n) : data(Allocate<double>(n)), count(Clamp(n)) {}

DoublePackage::DoublePackage(const DoublePackage& other)
    : Package(other), data(Duplicate(other.data, other.count)), count(Clamp(other.count)) {}

DoublePackage::~DoublePackage() { delete[] data; }

DoublePackage& DoublePackage::operator=(const DoublePackage& other) {
  // Equality usually catches self-assignment too, but a null package or one holding a NaN gets
  // past this test. That is harmless because the duplicate is made before the old block is
  // deleted.
  if (*this == other) return *this;
  double* block = Duplicate(other.data, other.count);
  delete[] data;
  data = block;
  count = Clamp(other.count);
  return *this;
}

bool DoublePackage::operator==(const DoublePackage& other) const {
  return Comparable(*this, other) && ElementsEqual(data, other.data, count);
}

// Orders by the sum of squares, not element by element: {3, 4} gives 25 and is less than {5, 1}
// with 26. {3, 4} and {5, 0} both give 25, so neither is less although they are unequal. Different
// counts are never ordered.
bool DoublePackage::operator<(const DoublePackage& other) const {
  if (!Comparable(*this, other)) return false;
  double mine = 0.0, theirs = 0.0;
  for (int i = 0; i < count; ++i) {
    mine += Square(data[i]);
    theirs += Square(other.data[i]);
  }
  return mine < theirs;
}

// The old elements are not carried over, and the new ones are unset until the caller writes them.
void DoublePackage::Resize(int n) {
  double* block = Allocate<double>(n);
  delete[] data;
  data = block;
  count = Clamp(n);
}

// ---------------------------------------------------------------- IntPackage

IntPackage::IntPackage() : data(nullptr), count(0) {}

IntPackage::IntPackage(int n) : data(Allocate<std::int32_t>(n)), count(Clamp(n)) {}

IntPackage::IntPackage(const IntPackage& other)
    : Package(other), data(Duplicate(other.data, other.count)), count(Clamp(other.count)) {}

IntPackage::~IntPackage() { delete[] data; }

IntPackage& IntPackage::operator=(const IntPackage& other) {
  if (*this == other) return *this;
  std::int32_t* block = Duplicate(other.data, other.count);
  delete[] data;
  data = block;
  count = Clamp(other.count);
  return *this;
}

bool IntPackage::operator==(const IntPackage& other) const {
  return Comparable(*this, other) && ElementsEqual(data, other.data, count);
}

bool IntPackage::operator<(const IntPackage& other) const {
  if (!Comparable(*this, other)) return false;
  double mine = 0.0, theirs = 0.0;
  for (int i = 0; i < count; ++i) {
    // Widened before squaring: 50000 squared is 2500000000, which does not fit in 32 bits.
    mine += Square(static_cast<double>(data[i]));
    theirs += Square(static_cast<double>(other.data[i]));
  }
  return mine < theirs;
}

void IntPackage::Resize(int n) {
  std::int32_t* block = Allocate<std::int32_t>(n);
  delete[] data;
  data = block;
  count = Clamp(n);
}

// ---------------------------------------------------------------- BoolPackage
// Flags are compared and counted as bytes, so a flag byte holding any value
// other than 0 or 1 is still read safely (any non-zero byte counts as true).

namespace {

int TrueFlags(const bool* flags, int n) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(flags);
  int on = 0;
  for (int i = 0; i < n; ++i)
    if (bytes[i] != 0) ++on;
  return on;
}

}  // namespace

BoolPackage::BoolPackage() : data(nullptr), count(0) {}

BoolPackage::BoolPackage(int n) : data(Allocate<bool>(n)), count(Clamp(n)) {}

BoolPackage::BoolPackage(const BoolPackage& other)
    : Package(other), data(Duplicate(other.data, other.count)), count(Clamp(other.count)) {}

BoolPackage::~BoolPackage() { delete[] data; }

BoolPackage& BoolPackage::operator=(const BoolPackage& other) {
  if (*this == other) return *this;
  bool* block = Duplicate(other.data, other.count);
  delete[] data;
  data = block;
  count = Clamp(other.count);
  return *this;
}

// Equality is by exact byte, so flag bytes 1 and 2 differ here although TrueFlags counts both as
// true.
bool BoolPackage::operator==(const BoolPackage& other) const {
  return Comparable(*this, other) &&
         (count == 0 || std::memcmp(data, other.data, static_cast<std::size_t>(count)) == 0);
}

// Fewer true flags sorts first, wherever they stand: {1, 0, 1} with 2 is less than {1, 1, 1} with
// 3.
bool BoolPackage::operator<(const BoolPackage& other) const {
  return Comparable(*this, other) && TrueFlags(data, count) < TrueFlags(other.data, other.count);
}

void BoolPackage::Resize(int n) {
  bool* block = Allocate<bool>(n);
  delete[] data;
  data = block;
  count = Clamp(n);
}

// ---------------------------------------------------------------- PointPackage

PointPackage::PointPackage() : data(nullptr), count(0) {}

PointPackage::PointPackage(int n) : data(Allocate<PackagePoint>(n)), count(Clamp(n)) {}

PointPackage::PointPackage(const PointPackage& other)
    : Package(other), data(Duplicate(other.data, other.count)), count(Clamp(other.count)) {}

PointPackage::~PointPackage() { delete[] data; }

PointPackage& PointPackage::operator=(const PointPackage& other) {
  if (*this == other) return *this;
  PackagePoint* block = Duplicate(other.data, other.count);
  delete[] data;
  data = block;
  count = Clamp(other.count);
  return *this;
}

bool PointPackage::operator==(const PointPackage& other) const {
  return Comparable(*this, other) && ElementsEqual(data, other.data, count);
}

// Sums the squared distances of the points from the origin: the single point (3, 4) gives 25 and
// is less than (0, 6) with 36.
bool PointPackage::operator<(const PointPackage& other) const {
  if (!Comparable(*this, other)) return false;
  double mine = 0.0, theirs = 0.0;
  for (int i = 0; i < count; ++i) {
    mine += Square(data[i].x) + Square(data[i].y);
    theirs += Square(other.data[i].x) + Square(other.data[i].y);
  }
  return mine < theirs;
}

void PointPackage::Resize(int n) {
  PackagePoint* block = Allocate<PackagePoint>(n);
  delete[] data;
  data = block;
  count = Clamp(n);
}

// ---------------------------------------------------------------- CharPackage
// The buffer always has room for the terminator of the empty text, also when
// its capacity is 0. The text is read only up to the capacity, so a buffer
// filled to the brim without a terminator is never read past its end.

namespace {

char* TextBlock(int size) {
  char* block = new char[static_cast<std::size_t>(std::max(size, 1))];
  block[0] = '\0';
  return block;
}

// The size must not be negative, since the cast would turn it into a huge limit; the constructors
// and Resize clamp it. Callers rule out a null text first.
std::size_t TextLength(const char* text, int size) { return strnlen(text, static_cast<std::size_t>(size)); }

// <0, 0 or >0 as the two texts sort, byte by byte.
int CompareTexts(const CharPackage& a, const CharPackage& b) {
  // The shorter length bounds memcmp, and a shared prefix leaves the lengths to decide: "ab" and
  // "abc" match over 2 bytes, then 2 < 3 gives -1. Capacities play no part.
  std::size_t la = TextLength(a.data, a.size), lb = TextLength(b.data, b.size);
  int order = std::memcmp(a.data, b.data, std::min(la, lb));
  if (order != 0) return order;
  return la < lb ? -1 : (la > lb ? 1 : 0);
}

}  // namespace

CharPackage::CharPackage() : data(nullptr), size(0) {}

CharPackage::CharPackage(int n) : data(TextBlock(Clamp(n))), size(Clamp(n)) {}

CharPackage::CharPackage(const CharPackage& other) : Package(other), data(TextBlock(Clamp(other.size))), size(Clamp(other.size)) {
  // Copies the whole capacity, including bytes behind the terminator. With size 0 nothing is
  // copied and the terminator set by TextBlock remains.
  if (other.data != nullptr && size > 0) std::memcpy(data, other.data, static_cast<std::size_t>(size));
}

CharPackage::~CharPackage() { delete[] data; }

CharPackage& CharPackage::operator=(const CharPackage& other) {
  // Equal texts stop here even when the capacities differ, so the target then keeps its own size.
  if (*this == other) return *this;
  int n = Clamp(other.size);
  char* block = TextBlock(n);
  if (other.data != nullptr && n > 0) std::memcpy(block, other.data, static_cast<std::size_t>(n));
  delete[] data;
  data = block;
  size = n;
  return *this;
}

bool CharPackage::operator==(const CharPackage& other) const {
  return data != nullptr && other.data != nullptr && CompareTexts(*this, other) == 0;
}

bool CharPackage::operator<(const CharPackage& other) const {
  return data != nullptr && other.data != nullptr && CompareTexts(*this, other) < 0;
}

void CharPackage::Resize(int n) {
  char* block = TextBlock(Clamp(n));
  delete[] data;
  data = block;
  size = Clamp(n);
}

// Tells a null package (-1) from an empty text (0). A buffer of capacity 3 filled with "abc" and
// no terminator gives 3.
int CharPackage::Length() const {
  if (data == nullptr) return -1;
  return static_cast<int>(TextLength(data, size));
}

// ---------------------------------------------------------------- MatrixPackage

namespace {

// Each row is a separate block, so rows are not contiguous in memory. With 0 columns the rows
// still get non-null blocks.
double** AllocateRows(int rows, int columns) {
  rows = Clamp(rows);
  double** block = new double*[static_cast<std::size_t>(rows)];
  int made = 0;
  try {
    for (; made < rows; ++made) block[made] = Allocate<double>(columns);
  } catch (...) {
    // made counts the finished rows: if the allocation of row 2 throws, made is 2 and rows 0 and 1
    // are released before the exception goes on.
    for (int r = 0; r < made; ++r) delete[] block[r];
    delete[] block;
    throw;
  }
  return block;
}

// rows must be the count the block was allocated with, as each row pointer up to it is deleted.
void FreeRows(double** block, int rows) {
  if (block == nullptr) return;
  for (int r = 0; r < rows; ++r) delete[] block[r];
  delete[] block;
}

}  // namespace

MatrixPackage::MatrixPackage() : data(nullptr), rows(0), columns(0) {}

MatrixPackage::MatrixPackage(int r, int c) : data(AllocateRows(r, c)), rows(Clamp(r)), columns(Clamp(c)) {}

MatrixPackage::MatrixPackage(const MatrixPackage& other)
    : Package(other), data(AllocateRows(other.rows, other.columns)), rows(Clamp(other.rows)), columns(Clamp(other.columns)) {
  if (other.data == nullptr) return;
  for (int r = 0; r < rows; ++r)
    if (columns > 0) std::memcpy(data[r], other.data[r], sizeof(double) * static_cast<std::size_t>(columns));
}

MatrixPackage::~MatrixPackage() { FreeRows(data, rows); }

MatrixPackage& MatrixPackage::operator=(const MatrixPackage& other) {
  if (*this == other) return *this;
  // The copy constructor does all the allocating, so a throw leaves this matrix untouched.
  MatrixPackage copy(other);
  FreeRows(data, rows);
  data = copy.data;
  rows = copy.rows;
  columns = copy.columns;
  // The blocks now belong to this matrix; without the null, the destructor of copy would free them
  // as well.
  copy.data = nullptr;
  copy.rows = 0;
  copy.columns = 0;
  return *this;
}

// The shape must match, not just the element count: a 2 by 3 matrix never equals a 3 by 2 one.
bool MatrixPackage::operator==(const MatrixPackage& other) const {
  if (rows != other.rows || columns != other.columns || data == nullptr || other.data == nullptr) return false;
  for (int r = 0; r < rows; ++r)
    if (!ElementsEqual(data[r], other.data[r], columns)) return false;
  return true;
}

bool MatrixPackage::operator<(const MatrixPackage& other) const {
  if (rows != other.rows || columns != other.columns || data == nullptr || other.data == nullptr) return false;
  double mine = 0.0, theirs = 0.0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      mine += Square(data[r][c]);
      theirs += Square(other.data[r][c]);
    }
  return mine < theirs;
}

void MatrixPackage::Resize(int r, int c) {
  double** block = AllocateRows(r, c);
  // Needs the old row count, so rows is updated only afterwards.
  FreeRows(data, rows);
  data = block;
  rows = Clamp(r);
  columns = Clamp(c);
}
