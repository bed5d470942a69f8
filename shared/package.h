// The Package family: owned, heap-backed arrays with value semantics.
//
// Members are public: users index `data` directly and keep every index below
// the count (no bounds checks). A default-constructed array has a null `data`
// and count 0; a sized one, even of size 0, has a non-null block. Elements of
// a new or resized array are uninitialised, except that a CharPackage always
// starts as the empty text.
//
// Assignment keeps the target's block when operator== finds the two equal;
// otherwise it frees the block and copies the other's elements into a new one.
// operator== needs equal counts (matrix: equal shapes) and two non-null
// blocks; operator< needs the same and then compares a measure of the
// contents (sum of squares, number of true flags, text order).
//
// The typed operators are overloads beside the base's, not overrides: through
// a reference to Package, assignment changes nothing, == answers true and
// < answers false.
#pragma once

#include <cstdint>

class Package {
 public:
  virtual ~Package() = default;
  virtual Package& operator=(const Package&) { return *this; }
  virtual bool operator==(const Package&) const { return true; }
  virtual bool operator<(const Package&) const { return false; }

 protected:
  Package() = default;
  Package(const Package&) = default;
};

class DoublePackage : public Package {
 public:
  DoublePackage();
  explicit DoublePackage(int n);
  DoublePackage(const DoublePackage& other);
  ~DoublePackage() override;

  virtual DoublePackage& operator=(const DoublePackage& other);
  virtual bool operator==(const DoublePackage& other) const;
  virtual bool operator<(const DoublePackage& other) const;

  // Frees the block and allocates n uninitialised elements.
  void Resize(int n);

  double& operator[](int i) { return data[i]; }
  const double& operator[](int i) const { return data[i]; }

  double* data;
  int count;
};

class IntPackage : public Package {
 public:
  IntPackage();
  explicit IntPackage(int n);
  IntPackage(const IntPackage& other);
  ~IntPackage() override;

  virtual IntPackage& operator=(const IntPackage& other);
  virtual bool operator==(const IntPackage& other) const;
  virtual bool operator<(const IntPackage& other) const;

  void Resize(int n);

  std::int32_t* data;
  int count;
};

// One-byte flags; operator< answers whether this array has fewer true flags.
class BoolPackage : public Package {
 public:
  BoolPackage();
  explicit BoolPackage(int n);
  BoolPackage(const BoolPackage& other);
  ~BoolPackage() override;

  virtual BoolPackage& operator=(const BoolPackage& other);
  virtual bool operator==(const BoolPackage& other) const;
  virtual bool operator<(const BoolPackage& other) const;

  void Resize(int n);

  bool* data;
  int count;
};

// A point of two 32-bit integers, x then y.
struct PackagePoint {
  std::int32_t x;
  std::int32_t y;
};

class PointPackage : public Package {
 public:
  PointPackage();
  explicit PointPackage(int n);
  PointPackage(const PointPackage& other);
  ~PointPackage() override;

  virtual PointPackage& operator=(const PointPackage& other);
  virtual bool operator==(const PointPackage& other) const;
  virtual bool operator<(const PointPackage& other) const;

  void Resize(int n);

  PackagePoint* data;
  int count;
};

// A text buffer of `size` bytes (the capacity, not the text length).
// Comparisons work on the zero-terminated texts; a buffer without a block
// compares neither equal nor less, so assigning to it always copies.
class CharPackage : public Package {
 public:
  CharPackage();
  explicit CharPackage(int n);
  CharPackage(const CharPackage& other);
  ~CharPackage() override;

  virtual CharPackage& operator=(const CharPackage& other);
  virtual bool operator==(const CharPackage& other) const;
  virtual bool operator<(const CharPackage& other) const;

  // Frees the buffer and allocates n bytes holding the empty text.
  void Resize(int n);

  // The length of the text (never beyond the capacity); -1 without a buffer.
  int Length() const;

  char* data;
  int size;
};

// A rows by columns matrix of doubles; each row is its own block.
class MatrixPackage : public Package {
 public:
  MatrixPackage();
  MatrixPackage(int rows, int columns);
  MatrixPackage(const MatrixPackage& other);
  ~MatrixPackage() override;

  virtual MatrixPackage& operator=(const MatrixPackage& other);
  virtual bool operator==(const MatrixPackage& other) const;
  virtual bool operator<(const MatrixPackage& other) const;

  // Frees every row and allocates the new shape, uninitialised.
  void Resize(int rows, int columns);

  double** data;
  int rows;
  int columns;
};
