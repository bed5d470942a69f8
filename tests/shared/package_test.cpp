#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "shared/package.h"

namespace {

// ----------------------------------------------------------- common semantics
// The four one-dimensional arrays share their rules; each gets the same checks
// through a small adapter that makes an element from an int.

template <class P>
struct Elements;
template <>
struct Elements<DoublePackage> {
  static double Make(int v) { return v + 0.5; }
};
template <>
struct Elements<IntPackage> {
  static std::int32_t Make(int v) { return v; }
};
template <>
struct Elements<BoolPackage> {
  static bool Make(int v) { return v % 2 != 0; }
};
template <>
struct Elements<PointPackage> {
  static PackagePoint Make(int v) { return PackagePoint{v, -2 * v}; }
};

bool SameElement(double a, double b) { return a == b; }
bool SameElement(std::int32_t a, std::int32_t b) { return a == b; }
bool SameElement(bool a, bool b) { return a == b; }
bool SameElement(const PackagePoint& a, const PackagePoint& b) { return a.x == b.x && a.y == b.y; }

template <class P>
P Filled(const std::vector<int>& values) {
  P p(static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) p.data[i] = Elements<P>::Make(values[i]);
  return p;
}

template <class P>
void ExpectHolds(const P& p, const std::vector<int>& values) {
  ASSERT_EQ(p.count, static_cast<int>(values.size()));
  ASSERT_NE(p.data, nullptr);
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_TRUE(SameElement(p.data[i], Elements<P>::Make(values[i]))) << i;
}

template <class P>
class PackageFamily : public ::testing::Test {};
using OneDimensional = ::testing::Types<DoublePackage, IntPackage, BoolPackage, PointPackage>;
TYPED_TEST_SUITE(PackageFamily, OneDimensional);

TYPED_TEST(PackageFamily, DefaultArraysAreNeverEqualSoAssignmentMakesAnEmptyBlock) {
  TypeParam a, b;
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.count, 0);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a < b);
  a = b;
  EXPECT_NE(a.data, nullptr);
  EXPECT_EQ(a.count, 0);

  // Sized arrays of size 0 (and a negative request) still own a block, and
  // two such blocks compare equal.
  TypeParam empty(0), negative(-4);
  EXPECT_NE(empty.data, nullptr);
  EXPECT_NE(negative.data, nullptr);
  EXPECT_EQ(negative.count, 0);
  EXPECT_TRUE(empty == negative);
}

TYPED_TEST(PackageFamily, AssigningAnEqualArrayKeepsTheBlock) {
  TypeParam target = Filled<TypeParam>({1, 2, 3});
  const TypeParam same = Filled<TypeParam>({1, 2, 3});
  auto* block = target.data;
  target = same;
  EXPECT_EQ(target.data, block);

  const TypeParam other = Filled<TypeParam>({2, 2, 3});
  ASSERT_FALSE(target == other);
  target = other;
  EXPECT_NE(target.data, block);
  EXPECT_NE(target.data, other.data);
  ExpectHolds(target, {2, 2, 3});

  // Another count always means a new block of the other's length.
  block = target.data;
  target = Filled<TypeParam>({5, 6, 7, 8, 9});
  EXPECT_NE(target.data, block);
  ExpectHolds(target, {5, 6, 7, 8, 9});
}

TYPED_TEST(PackageFamily, ResizeGivesANewBlockOfTheNewCount) {
  TypeParam p = Filled<TypeParam>({1, 2});
  auto* block = p.data;
  p.Resize(2);
  EXPECT_NE(p.data, block);
  EXPECT_EQ(p.count, 2);
  p.Resize(7);
  EXPECT_EQ(p.count, 7);
  for (int i = 0; i < 7; ++i) p.data[i] = Elements<TypeParam>::Make(i);  // every slot is writable
  p.Resize(0);
  EXPECT_EQ(p.count, 0);
  EXPECT_NE(p.data, nullptr);
}

TYPED_TEST(PackageFamily, ArraysOfDifferentCountsAreNeitherEqualNorOrdered) {
  const TypeParam small = Filled<TypeParam>({0, 0});
  const TypeParam large = Filled<TypeParam>({9, 9, 9});
  EXPECT_FALSE(small == large);
  EXPECT_FALSE(large == small);
  EXPECT_FALSE(small < large);
  EXPECT_FALSE(large < small);
}

TYPED_TEST(PackageFamily, CopiesAreIndependent) {
  TypeParam source = Filled<TypeParam>({3, 1, 4});
  TypeParam copy(source);
  EXPECT_NE(copy.data, source.data);
  ExpectHolds(copy, {3, 1, 4});
  EXPECT_TRUE(copy == source);
  copy.data[0] = Elements<TypeParam>::Make(8);
  ExpectHolds(source, {3, 1, 4});
}

// Through a reference to the base, assignment changes nothing, == answers
// true and < answers false, whatever the arrays hold.
TYPED_TEST(PackageFamily, TheBaseOperatorsIgnoreTheContents) {
  TypeParam a = Filled<TypeParam>({1});
  const TypeParam b = Filled<TypeParam>({2, 2, 2});
  Package& base = a;
  const Package& other = b;
  base = other;
  ExpectHolds(a, {1});
  EXPECT_TRUE(base == other);
  EXPECT_FALSE(base < other);
  EXPECT_FALSE(other < base);
}

// ------------------------------------------------------------------ ordering

TEST(PackageOrder, DoubleArraysCompareBySumOfSquares) {
  auto make = [](double a, double b) {
    DoublePackage p(2);
    p[0] = a;
    p[1] = b;
    return p;
  };
  EXPECT_TRUE(make(3, 4) < make(0, 6));   // 25 against 36
  EXPECT_FALSE(make(0, 6) < make(3, 4));
  EXPECT_FALSE(make(0, 5) < make(3, 4));  // 25 against 25
  EXPECT_FALSE(make(3, 4) < make(0, 5));
  EXPECT_FALSE(make(0, 5) == make(3, 4));
  EXPECT_TRUE(make(-3, 4) < make(0, 6));
}

// Squares of ints are taken as doubles: 46341 squared is above the int range.
TEST(PackageOrder, IntAndPointArraysSquareWithoutOverflow) {
  IntPackage a(1), b(1);
  a.data[0] = 46340;
  b.data[0] = 46341;
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  b.data[0] = -2147483647;
  EXPECT_TRUE(a < b);

  PointPackage p(2), q(2);
  p.data[0] = {3, 0};
  p.data[1] = {0, 4};  // 9 + 16 = 25
  q.data[0] = {0, 0};
  q.data[1] = {6, 0};  // 36
  EXPECT_TRUE(p < q);
  EXPECT_FALSE(q < p);
  q.data[1] = {46341, 46341};
  p.data[1] = {46340, 46341};
  EXPECT_TRUE(p < q);

  // Points are equal only when both coordinates are.
  PointPackage r(p);
  r.data[1].y = p.data[1].x;
  EXPECT_FALSE(r == p);
}

TEST(PackageOrder, FlagArraysCompareByTheNumberOfTrueFlags) {
  BoolPackage few(3), many(3);
  few.data[0] = true;
  few.data[1] = false;
  few.data[2] = false;
  many.data[0] = false;
  many.data[1] = true;
  many.data[2] = true;
  EXPECT_TRUE(few < many);
  EXPECT_FALSE(many < few);
  EXPECT_FALSE(few == many);
  BoolPackage other(3);
  other.data[0] = false;
  other.data[1] = false;
  other.data[2] = true;
  EXPECT_FALSE(few < other);  // one true flag each
  EXPECT_FALSE(other < few);
  EXPECT_FALSE(few == other);
}

// ----------------------------------------------------------------- matrices

MatrixPackage Counting(int rows, int columns, double start) {
  MatrixPackage m(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) m.data[r][c] = start + r * columns + c;
  return m;
}

TEST(MatrixPackage, ShapesMustMatchForEqualityAndOrder) {
  MatrixPackage wide = Counting(2, 3, 0.0);   // fewer rows than columns
  MatrixPackage tall = Counting(3, 2, 0.0);   // the simplex shape: n + 1 rows of n
  EXPECT_EQ(wide.rows, 2);
  EXPECT_EQ(wide.columns, 3);
  EXPECT_FALSE(wide == tall);
  EXPECT_FALSE(tall == wide);
  EXPECT_FALSE(wide < tall);
  EXPECT_FALSE(tall < wide);

  MatrixPackage larger = Counting(2, 3, 1.0);
  EXPECT_TRUE(wide < larger);  // 55 against 91
  EXPECT_FALSE(larger < wide);
  EXPECT_TRUE(Counting(2, 3, 0.0) == wide);

  MatrixPackage a, b;
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a < b);
}

TEST(MatrixPackage, CopyAssignAndResize) {
  MatrixPackage tall = Counting(3, 2, 0.0);
  MatrixPackage copy(tall);
  EXPECT_TRUE(copy == tall);
  EXPECT_NE(copy.data[0], tall.data[0]);
  copy.data[2][1] = -1.0;
  EXPECT_EQ(tall.data[2][1], 5.0);

  // An equal matrix keeps its rows; a different shape takes the other's.
  MatrixPackage target = Counting(3, 2, 0.0);
  double** rows = target.data;
  double* first = target.data[0];
  target = tall;
  EXPECT_EQ(target.data, rows);
  EXPECT_EQ(target.data[0], first);
  target = Counting(2, 3, 7.0);
  EXPECT_EQ(target.rows, 2);
  EXPECT_EQ(target.columns, 3);
  EXPECT_EQ(target.data[1][2], 12.0);

  MatrixPackage empty;
  empty = tall;
  EXPECT_TRUE(empty == tall);

  target.Resize(4, 1);
  EXPECT_EQ(target.rows, 4);
  EXPECT_EQ(target.columns, 1);
  for (int r = 0; r < 4; ++r) target.data[r][0] = r;  // every row is writable
  target.Resize(0, 0);
  EXPECT_NE(target.data, nullptr);
  EXPECT_EQ(target.rows, 0);
}

// Building and dropping matrices of both shapes: LeakSanitizer and
// AddressSanitizer report a row block that is not freed or freed twice.
TEST(MatrixPackage, DestructionFreesEveryRow) {
  for (int n = 1; n <= 6; ++n) {
    MatrixPackage simplex = Counting(n + 1, n, 0.0);
    MatrixPackage flat = Counting(n, n + 2, 0.0);
    MatrixPackage copy(simplex);
    copy = flat;
    simplex.Resize(n, n);
  }
  SUCCEED();
}

// ------------------------------------------------------------------- texts

CharPackage Text(int size, const char* text) {
  CharPackage p(size);
  std::strncpy(p.data, text, static_cast<std::size_t>(size));
  return p;
}

TEST(CharPackage, LengthOfNewBuffers) {
  CharPackage message(256);
  EXPECT_EQ(message.size, 256);
  EXPECT_EQ(message.Length(), 0);
  CharPackage none;
  EXPECT_EQ(none.data, nullptr);
  EXPECT_EQ(none.Length(), -1);
  CharPackage zero(0);  // still holds the empty text
  EXPECT_NE(zero.data, nullptr);
  EXPECT_EQ(zero.size, 0);
  EXPECT_EQ(zero.Length(), 0);
  message.Resize(16);
  EXPECT_EQ(message.size, 16);
  EXPECT_EQ(message.Length(), 0);

  // A buffer filled to its capacity without a terminator is read no further.
  CharPackage full(4);
  std::memcpy(full.data, "abcd", 4);
  EXPECT_EQ(full.Length(), 4);
  EXPECT_FALSE(full == Text(8, "abc"));
  EXPECT_TRUE(full == Text(8, "abcd"));
}

TEST(CharPackage, ComparesTexts) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
    bool less;
  };
  const Case cases[] = {
      {"abc", "abc", true, false},   {"abc", "abd", false, true}, {"abd", "abc", false, false},
      {"ab", "abc", false, true},    {"", "a", false, true},      {"", "", true, false},
      {"Z", "a", false, true},       {"\x80", "a", false, false},  // bytes compare unsigned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    // Capacities differ: only the texts count.
    EXPECT_EQ(Text(32, c.a) == Text(256, c.b), c.equal);
    EXPECT_EQ(Text(32, c.a) < Text(256, c.b), c.less);
  }
  CharPackage none;
  EXPECT_FALSE(none == Text(8, ""));
  EXPECT_FALSE(Text(8, "") == none);
  EXPECT_FALSE(none < Text(8, "a"));
  EXPECT_FALSE(Text(8, "a") < none);
}

TEST(CharPackage, AssignmentAndCopyTakeEveryByte) {
  CharPackage source = Text(8, "ab");
  source.data[5] = 'x';  // beyond the text: copied too
  CharPackage copy(source);
  EXPECT_EQ(copy.size, 8);
  EXPECT_EQ(copy.data[5], 'x');

  CharPackage none;
  none = source;  // no buffer: never equal, so it copies
  EXPECT_EQ(none.size, 8);
  EXPECT_EQ(none.Length(), 2);
  EXPECT_EQ(none.data[5], 'x');

  // The same text in a buffer of another capacity counts as equal: the
  // target keeps its own buffer and capacity.
  CharPackage target = Text(64, "ab");
  char* block = target.data;
  target = source;
  EXPECT_EQ(target.data, block);
  EXPECT_EQ(target.size, 64);

  target = Text(4, "xyz");
  EXPECT_NE(target.data, block);
  EXPECT_EQ(target.size, 4);
  EXPECT_STREQ(target.data, "xyz");

  CharPackage empty;
  target = empty;  // from a buffer-less text: an empty text, not a missing one
  EXPECT_NE(target.data, nullptr);
  EXPECT_EQ(target.size, 0);
  EXPECT_EQ(target.Length(), 0);
}

}  // namespace
