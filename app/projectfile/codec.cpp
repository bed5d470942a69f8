/*
 * Turns the bytes of a project file into a ProjectImage and back. Both ReadProject overloads wrap
 * their input in an In and pass it to ReadFrom, which reads the two header doubles, picks a layout
 * by the stored version and runs Read4096 or ReadCurrentFamily. WriteProject emits the 8480 layout
 * alone, so an image read from an older version is saved in the current one. The format has no
 * section offsets: the position of each field follows from the fields before it, from the state
 * bits and from the stored counts, so reader and writer must agree on order, width and every
 * condition. To keep them in step they share the field templates and the small predicates that
 * decide which tables are present. In records failure once and for good, so the readers can run
 * through many fields and test Good() before a value steers the layout.
 */
#include "app/projectfile/codec.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "statistics/tallydoc.h"

namespace projectfile {
namespace {

// The file's int and double are these types' own sizes.
static_assert(sizeof(int) == 4 && sizeof(double) == 8);

// Written as the first double of the file. ReadFrom consumes that double without looking at it, so
// recognition rests on the second double, the version.
constexpr double kHeaderMark = -8567.0;
// Bytes of a record after its type, bound and index, skipped when the index names no distribution.
// The sizes must equal what RecordRest consumes: 159 bytes beside the p values plus 48 for those
// gives 207, and the older layout lacks the two corrected K-S doubles, so 207 - 16 = 191. A field
// added to RecordRest changes them.
constexpr std::size_t kRestSize8480 = 207;
constexpr std::size_t kRestSize8336 = 191;
// The sum of what Rest4096 reads and skips: 17 doubles (136), 11 sixteen-bit fields (22) and 28
// skipped bytes make 186.
constexpr std::size_t kRestSize4096 = 186;
constexpr std::size_t kFontSize = 60;
constexpr int kFlagCount = kSelectionBits;  // the shown-distribution flags of a window entry

// ---------------------------------------------------------------------------
// Little-endian primitives over a byte span. After the first failure every
// read gives zero and nothing more is consumed; the caller tests Good()
// before it trusts what it read.

class In {
 public:
  In(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // The bytes come from `source` as they are needed; `size` is the file's
  // length, which no count may reach beyond.
  In(const ProjectSource& source, std::size_t size) : source_(&source), size_(size) {}

  bool Good() const { return good_; }
  void Fail() { good_ = false; }
  // The errno of a failed read of the source, 0 when none.
  int Error() const { return error_; }
  // Zero after a failure, so a later Room with a positive count fails as well and nothing more is
  // consumed.
  std::size_t Left() const { return good_ ? size_ - pos_ : 0; }
  // Room for `count` items of `each` bytes; fails when there is none.
  bool Room(long long count, std::size_t each) {
    // Dividing what is left, instead of multiplying the count, keeps a huge count from
    // overflowing. With 100 bytes left and items of 8 bytes, 12 items pass and 13 fail. A count of
    // zero passes while the reader is good.
    if (!good_ || count < 0 || static_cast<unsigned long long>(count) > Left() / each) Fail();
    return good_;
  }

  void Skip(std::size_t n) {
    if (!Room(static_cast<long long>(n), 1)) return;
    if (source_ == nullptr) {
      pos_ += n;
      return;
    }
    // A source can only be read forward, so skipped bytes are fetched in pieces of at most 256 and
    // dropped. The loop also stops when a fetch fails.
    std::uint8_t sink[256];
    while (n > 0 && good_) {
      const std::size_t part = std::min(n, sizeof sink);
      Fetch(sink, part);
      n -= part;
    }
  }
  void Bytes(void* out, std::size_t n) {
    if (Room(static_cast<long long>(n), 1)) {
      Fetch(out, n);
    } else {
      // The output is zeroed even though nothing was read, so callers never see uninitialised
      // bytes and can put off their test of Good().
      std::memset(out, 0, n);
    }
  }
  std::uint64_t Unsigned(std::size_t n) {
    std::uint8_t b[8] = {};
    Bytes(b, n);
    std::uint64_t v = 0;
    // The last byte is the most significant, so the loop runs backwards: the bytes 2C 01 give
    // first 0x01, then 0x012C, which is 300. n may be at most 8, the size of the buffer.
    for (std::size_t i = n; i-- > 0;) v = (v << 8) | b[i];
    return v;
  }

  void U32(std::uint32_t& v) { v = static_cast<std::uint32_t>(Unsigned(4)); }
  void I32(int& v) { v = static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4))); }
  // The detour through the 16-bit types extends the sign: FF FF becomes -1, not 65535. Counts in
  // version 4096 can therefore come out negative, and the readers must refuse them.
  void I16(int& v) { v = static_cast<std::int16_t>(static_cast<std::uint16_t>(Unsigned(2))); }
  void F64(double& v) {
    const std::uint64_t bits = Unsigned(8);
    std::memcpy(&v, &bits, sizeof v);
  }
  void U8(std::uint8_t& v) { v = static_cast<std::uint8_t>(Unsigned(1)); }
  void B8(bool& v) { v = Unsigned(1) != 0; }
  // A 16-bit boolean: the low byte counts.
  void B16(bool& v) { v = (Unsigned(2) & 0xFF) != 0; }

  // A counted text into a field of `capacity` bytes: 1 <= n <= capacity and
  // the last byte zero, else the file is damaged.
  void Text(char* field, std::size_t capacity) {
    int n = 0;
    I32(n);
    std::memset(field, 0, capacity);
    // The count includes the closing zero, so an empty text has n = 1 and n = 0 is damage. The
    // test comes before the read because n is the number of bytes that will be written into the
    // field.
    if (n < 1 || static_cast<std::size_t>(n) > capacity) {
      Fail();
      return;
    }
    Bytes(field, static_cast<std::size_t>(n));
    if (field[n - 1] != '\0') Fail();
  }
  template <std::size_t N>
  void Text(char (&field)[N]) {
    Text(field, N);
  }

  // A zero-terminated text of at most `most` bytes with its zero; the field
  // keeps its first `keep` characters.
  void ZeroText(char* field, std::size_t most, std::size_t keep) {
    std::size_t length = 0;
    // The field must have room for keep + 1 bytes; the extra one holds the zero that ends the kept
    // text.
    std::memset(field, 0, keep + 1);
    for (std::size_t i = 0; i < most; ++i) {
      // Characters past `keep` are still consumed, so that the reading position ends behind the
      // text. With most = 66 and keep = 64, a text of 65 characters and its zero takes 66 bytes
      // and loses its last character. Reading stops at the zero, so a short text takes fewer bytes
      // in the file.
      const auto c = static_cast<char>(Unsigned(1));
      if (!good_ || c == '\0') break;
      if (length < keep) field[length++] = c;
    }
  }

  void Doubles(std::vector<double>& v, long long n) { Table(v, n); }
  void Ints(std::vector<int>& v, long long n) { Table(v, n); }

 private:
  // n values of a table (a table may hold a million): on a little-endian
  // machine the file's bytes are the values' own.
  template <class T>
  void Table(std::vector<T>& v, long long n) {
    v.clear();
    // Room comes before the resize, so a damaged count cannot ask for more memory than the file
    // could fill. On failure the table stays empty, and a loop over its expected length would run
    // past its end unless Good() is tested first.
    if (!Room(n, sizeof(T))) return;
    v.resize(static_cast<std::size_t>(n));
    if constexpr (std::endian::native == std::endian::little) {
      if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
    } else {
      for (T& x : v) {
        if constexpr (std::is_same_v<T, int>) {
          I32(x);
        } else {
          F64(x);
        }
      }
    }
  }

  // n bytes at the reading position, which Room has checked.
  void Fetch(void* out, std::size_t n) {
    if (source_ == nullptr) {
      std::memcpy(out, data_ + pos_, n);
      pos_ += n;
      return;
    }
    auto* to = static_cast<std::uint8_t*>(out);
    while (n > 0) {
      // The source is asked for more only when the chunk is used up, so bytes already buffered are
      // delivered before a direct read and the order of the file is kept. For 100000 bytes with 10
      // buffered, those 10 are copied first and the other 99990 go directly to their place.
      if (chunkAt_ == chunkEnd_) {
        // A large table goes straight to its place; small fields through
        // the chunk.
        const bool direct = n >= kChunk;
        if (!direct && chunk_.empty()) chunk_.resize(kChunk);
        // pos_ counts delivered bytes, not pulled ones. With the chunk used up the two agree, so
        // size_ - pos_ is what remains of the file, and it is above zero because Room has passed
        // this request.
        const std::size_t want = direct ? n : std::min<std::size_t>(kChunk, size_ - pos_);
        const std::size_t got = Pull(direct ? to : chunk_.data(), want);
        // The source ended before the promised size or failed. The part not delivered is zeroed
        // before the reader is marked as failed.
        if (got == 0) {
          std::memset(to, 0, n);
          Fail();
          return;
        }
        // A source may return less than was asked. The loop then goes round again, and once fewer
        // than kChunk bytes are missing the remainder comes through the chunk.
        if (direct) {
          to += got;
          n -= got;
          pos_ += got;
          continue;
        }
        chunkAt_ = 0;
        chunkEnd_ = got;
      }
      const std::size_t take = std::min(n, chunkEnd_ - chunkAt_);
      std::memcpy(to, chunk_.data() + chunkAt_, take);
      chunkAt_ += take;
      to += take;
      n -= take;
      pos_ += take;
    }
  }
  // Up to `want` bytes from the source; 0 at its end or after a failure.
  std::size_t Pull(std::uint8_t* to, std::size_t want) {
    for (;;) {
      const long got = (*source_)(to, want);
      if (got > 0) return static_cast<std::size_t>(got);
      // An interrupted call has delivered nothing and is simply repeated. Other negative results
      // are kept in error_, with EIO standing in when errno is 0, so that a failed read never
      // looks like a plain end of data, which leaves error_ at 0.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) error_ = errno != 0 ? errno : EIO;
      return 0;
    }
  }

  static constexpr std::size_t kChunk = 65536;
  // One of data_ and source_ is set by the constructor, and a null source_ means reading from
  // memory. Neither is owned: the caller's buffer or source object must outlive this reader.
  const std::uint8_t* data_ = nullptr;
  const ProjectSource* source_ = nullptr;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool good_ = true;
  int error_ = 0;
  std::vector<std::uint8_t> chunk_;
  std::size_t chunkAt_ = 0, chunkEnd_ = 0;
};

// Collects the file in memory. Its method names and widths mirror those of In, because the shared
// field templates call either class; a primitive used there must exist in both and take the same
// number of bytes. Unlike In it has no failure state.
class Out {
 public:
  std::vector<std::uint8_t> bytes;

  void Unsigned(std::uint64_t v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U32(const std::uint32_t& v) { Unsigned(v, 4); }
  void I32(const int& v) { Unsigned(static_cast<std::uint32_t>(v), 4); }
  void F64(const double& v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    Unsigned(bits, 8);
  }
  void U8(const std::uint8_t& v) { Unsigned(v, 1); }
  void B8(const bool& v) { Unsigned(v ? 1 : 0, 1); }
  // Exactly n values of a table (zeros for any it lacks).
  template <class T>
  void Table(const std::vector<T>& table, long long n) {
    // A count of zero or less writes nothing, which also keeps the cast to an unsigned size below
    // from turning a negative count into a huge one.
    if (n <= 0) return;
    if constexpr (std::endian::native == std::endian::little) {
      // A table may hold a million values: on a little-endian machine their
      // own bytes are the file's.
      const std::size_t have = std::min(table.size(), static_cast<std::size_t>(n));
      // The length in the file is fixed by n, not by the table: for n = 5 and a table of 3
      // doubles, 24 bytes are copied and 16 zero bytes follow. Values beyond n are left out.
      // Without this the reader, which works out n by itself, would lose its place.
      Bytes(table.data(), have * sizeof(T));
      bytes.resize(bytes.size() + (static_cast<std::size_t>(n) - have) * sizeof(T), 0);
      return;
    }
    for (long long i = 0; i < n; ++i) {
      const T v = static_cast<std::size_t>(i) < table.size() ? table[static_cast<std::size_t>(i)] : T{};
      if constexpr (std::is_same_v<T, int>) {
        I32(v);
      } else {
        F64(v);
      }
    }
  }
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
  }
  template <std::size_t N>
  void Text(const char (&field)[N]) {
    // The count includes the zero and is at most N, the limit In::Text accepts. A text of two
    // characters is written as 3, the two characters and a zero; a field without a zero is cut to
    // N - 1 characters.
    const std::size_t n = strnlen(field, N - 1) + 1;
    I32(static_cast<int>(n));
    Bytes(field, n - 1);
    Unsigned(0, 1);
  }
};

// ---------------------------------------------------------------------------
// The fields that read and write alike (versions 8192 to 8480): one
// description serves the reader (In, mutable records) and the writer (Out,
// const records).

template <class IO, class Font>
void FontBlock(IO& io, Font& f) {
  io.I32(f.lfHeight);
  io.I32(f.lfWidth);
  io.I32(f.lfEscapement);
  io.I32(f.lfOrientation);
  io.I32(f.lfWeight);
  io.U8(f.lfItalic);
  io.U8(f.lfUnderline);
  io.U8(f.lfStrikeOut);
  io.U8(f.lfCharSet);
  io.U8(f.lfOutPrecision);
  io.U8(f.lfClipPrecision);
  io.U8(f.lfQuality);
  io.U8(f.lfPitchAndFamily);
  // The face name goes out at its full size, without a count and without a check for a closing
  // zero. ReadCurrentFamily makes that check after the style has been read.
  io.Bytes(f.lfFaceName, sizeof f.lfFaceName);
}

// The order of the calls is the order in the file. The counted texts make the length of a record
// vary, so it can be passed over only by reading it. A field added, removed or moved here changes
// both reader and writer, and files already written would no longer match.
template <class IO, class Style>
void StyleRecord(IO& io, Style& s) {
  auto& g = s.settings;
  io.F64(g.xMin);
  io.F64(g.yMin);
  io.F64(g.xMax);
  io.F64(g.yMax);
  io.B8(g.xAxisDefault);
  io.B8(g.yAxisDefault);
  io.F64(g.xScaleMin);
  io.F64(g.yScaleMin);
  io.F64(g.xScaleMax);
  io.F64(g.yScaleMax);
  io.I32(g.frame);
  io.I32(g.grid);
  io.I32(g.ticks);
  io.B8(g.centerLine);
  io.B8(g.gridOverlay);
  io.B8(g.ticksOverlay);
  io.F64(g.bandLimit);
  io.Text(g.title);
  io.Text(g.yAxisTitle);
  io.Text(g.xAxisTitle);
  io.B8(g.legend);
  io.B8(g.scaleFactor);
  io.B8(g.xAxisNumbers);
  io.B8(g.yAxisNumbers);
  io.I32(g.yAxisTitleFormat);
  FontBlock(io, g.mainFont);
  FontBlock(io, g.axisFont);
  FontBlock(io, g.numFont);
  io.Text(g.mainStyle);
  io.Text(g.axisStyle);
  io.Text(g.numStyle);
  io.U32(g.textColor);
  io.U32(g.backgroundColor);
  io.U32(g.frameColor);
  io.U32(g.gridColor);
  io.U32(g.ticksColor);
  auto& d = s.series;
  io.I32(d.dataFlag);
  io.I32(d.graphType);
  io.I32(d.drawStyle);
  io.I32(d.freqType);
  io.U32(d.color);
  io.U32(d.barshadeColor);
  io.B8(d.barshade);
  io.Text(d.name);
  io.U32(d.fitColor);
  io.I32(d.fitDrawStyle);
  io.Text(d.fitName);
}

template <class IO, class Placement>
void PlacementRecord(IO& io, Placement& p) {
  // Eleven 32-bit values, 44 bytes, which is the length WriteProject stores. Flags come before
  // length and the maximised position before the minimised one; version 4096 has its own order and
  // is not read through this template.
  io.I32(p.flags);
  io.I32(p.length);
  io.I32(p.maxX);
  io.I32(p.maxY);
  io.I32(p.minX);
  io.I32(p.minY);
  io.I32(p.left);
  io.I32(p.top);
  io.I32(p.right);
  io.I32(p.bottom);
  io.I32(p.showCmd);
}

// Version 8336's Anderson-Darling group, between Adpoints and Aderr.
void OlderAdGroup(In& in, DistributionRecord& r) {
  // Two of the six fields have no place in the record and are read only to move past them. The
  // group takes 41 bytes, as many as the current one, but in another order: adstatn and adresult
  // come before adstat.
  double unused = 0;
  in.F64(unused);
  in.F64(r.adstatn);
  in.B8(r.adresult);
  in.F64(unused);
  in.F64(r.adstat);
  in.F64(r.adpvalue);
}

// Never written.
void OlderAdGroup(Out&, const DistributionRecord&) {}

// The rest of a distribution record after its head; version 8336 (and 8192)
// when `older`.
template <class IO, class Record>
void RecordRest(IO& io, Record& r, bool older) {
  for (auto& p : r.p) io.F64(p);
  io.B8(r.estimateDone);
  io.I32(r.calcError);
  io.I32(r.chibins);
  io.F64(r.chisquared);
  io.I32(r.chidf);
  io.F64(r.chisquareddf);
  io.B8(r.chiresult);
  io.F64(r.chipvalue);
  io.B8(r.chierr);
  io.F64(r.chiCalcError);
  io.F64(r.ksstat);
  io.F64(r.ksstatn);
  io.B8(r.ksresult);
  io.F64(r.kspvalue);
  // The older layout has no corrected values here. They keep their initial contents, and
  // GroupReader::Record sets hasCorrected to false to tell so.
  if (!older) {
    io.F64(r.kscorrectedstat);
    io.F64(r.kscorrectedpvalue);
  }
  io.B8(r.kserr);
  io.F64(r.ksCalcError);
  io.I32(r.adpoints);
  if (older) {
    // `older` is tested at run time, so this call must compile for the writer too. That is what
    // the empty overload for Out is for; WriteProject passes false and does not reach it.
    OlderAdGroup(io, r);
  } else {
    io.F64(r.adstat);
    io.F64(r.adstatn);
    io.B8(r.adresult);
    io.F64(r.adpvalue);
    io.F64(r.adcorrectedstat);
    io.F64(r.adcorrectedpvalue);
  }
  io.B8(r.aderr);
  io.F64(r.adCalcError);
  io.F64(r.rank);
}

template <class IO, class Fit>
void FitSetupFields(IO& io, Fit& f, bool corrected) {
  io.B8(f.chi2Test);
  io.B8(f.ksTest);
  io.B8(f.adTest);
  io.I32(f.initialization);
  io.I32(f.intervalType);
  io.F64(f.accuracy);
  io.F64(f.significance);
  io.I32(f.fixedBound);
  io.F64(f.bound);
  io.B8(f.userSetBound);
  // Version 8192 ends the section without this byte. Reading it there would take the first byte of
  // the next section.
  if (corrected) io.B8(f.correctedTests);
}

template <class IO, class Runs>
void RunsFields(IO& io, Runs& r) {
  io.I32(r.nabove);
  io.I32(r.nbelow);
  io.I32(r.nruns);
  io.F64(r.medmean);
  io.F64(r.medsigma);
  io.F64(r.medstat);
  io.F64(r.medstatn);
  io.F64(r.medpvalue);
  io.B8(r.medresult);
  io.B8(r.medError);
  io.I32(r.ntpoints);
  io.I32(r.nturnings);
  io.F64(r.turnmean);
  io.F64(r.turnsigma);
  io.F64(r.turnstat);
  io.F64(r.turnstatn);
  io.F64(r.turnpvalue);
  io.B8(r.turnresult);
  io.B8(r.turnError);
}

// A window entry of `kind` carries the distributions its window shows.
bool HasShownFlags(int kind) {
  // An unknown kind has no row and so carries no flags. Reader and writer both ask here, so they
  // agree on which entries have a flag list.
  const WindowKindInfo* row = FindFileKind(kind);
  return row != nullptr && row->showsDistributions;
}

// Type 0 can have both sets of tables, type 1 only the continuous ones and type 2 only the class
// tables. For type 2 with values that are not whole, neither set is in the file.
bool HasContinuousTables(int dataType) { return dataType == 0 || dataType == 1; }
bool HasClassTables(const ProjectImage& image) {
  return !image.forceDiscreteOff && image.integerData && (image.dataType == 0 || image.dataType == 2);
}

// The most integer classes the statistics document makes (a whole-numbered
// span of at most a million values); a class count outside 0 to this is
// damage, whether class tables follow it or not: the program would write it
// again after opening, and a recomputed integer flag would then have the
// writer write (and the next reader read) that many tables.
constexpr int kMostClasses = 1000000;
bool ClassCountHeld(int classes) { return classes >= 0 && classes <= kMostClasses; }

// The integer flag as the statistics document answers it: the stored flag
// while the state word says the descriptive statistics were computed, else
// the integer test run on the values (every value whole; no values count
// as integer). The class tables follow this answer, and the document
// writes it.
bool IntegerFlagHeld(const ProjectImage& image) {
  if (image.state & kStateBaseStatistics) return image.integerData;
  // Infinity has to be excluded by name, since floor leaves it unchanged and it would pass as
  // whole. Values and state must be in the image before this is called. With the statistics bit
  // clear, a stored false and the values 1, 2, 3, the answer is true.
  return std::all_of(image.values.begin(), image.values.end(),
                     [](double x) { return std::isfinite(x) && std::floor(x) == x; });
}

// The interval count the statistics document holds after Intervals(n): n
// itself, 1 without data; -1 when it refuses n.
int HeldIntervals(int n, std::size_t values) {
  // With 4 values, n = 4 is kept and n = 5 or n = 0 gives -1. Without values the answer is 1
  // whatever n says, so one interval's tables are expected even for an empty project.
  if (values == 0) return 1;
  if (n >= 1 && static_cast<std::size_t>(n) <= values) return n;
  return -1;
}

// ---------------------------------------------------------------------------
// Reading the three distribution records of chosen index i.

class GroupReader {
 public:
  GroupReader(In& in, int version, int distributionCount, ReadResult& result)
      : in_(in), version_(version), count_(distributionCount), result_(result) {}

  // Reads one record for position i; false (and the reader failed) when
  // the file is damaged. `made` tells whether it makes a distribution.
  bool Record(int i, DistributionRecord& r, bool& made) {
    if (version_ == kVersion4096) {
      in_.I16(r.type);
      in_.I16(r.bound);
      in_.I16(r.index);
    } else {
      in_.I32(r.type);
      in_.I32(r.bound);
      in_.I32(r.index);
    }
    // A failed read yields zeros, and an index of 0 would pass for the first distribution, so the
    // reader is tested before the index is used.
    if (!in_.Good()) return false;
    made = r.index >= 0 && r.index < count_;
    // The records carry their own index, and it must match the position given by the selection
    // bits. If position 2 holds a record with index 3, reader and file no longer agree on the
    // layout and reading cannot go on.
    if (made && r.index != i) {
      in_.Fail();  // a distribution in another group's place
      return false;
    }
    // A record without a distribution still takes its full space. Skipping exactly that much puts
    // the reader at the head of the next record.
    if (!made) {
      in_.Skip(version_ == kVersion4096 ? kRestSize4096
               : version_ == kVersion8480 ? kRestSize8480 : kRestSize8336);
      return in_.Good();
    }
    if (version_ == kVersion4096) {
      Rest4096(r);
    } else if (version_ == kVersion8480) {
      RecordRest(in_, r, false);
    } else {
      r.hasCorrected = false;
      RecordRest(in_, r, true);
    }
    return in_.Good();
  }

  // The group of chosen index i: true with the group taken, true with
  // nothing taken (the choice cleared), false for a damaged file.
  bool Group(int i, FitSetup& fit, std::vector<DistributionGroup>& groups) {
    DistributionGroup g;
    g.index = i;
    bool made[3] = {};
    // The file keeps the three records of a distribution together, in the order moment, mle, gof.
    // All three are read before the group is judged, so the position is right for the next group
    // even when this one is dropped.
    if (!Record(i, g.moment, made[0]) || !Record(i, g.mle, made[1]) || !Record(i, g.gof, made[2])) {
      return false;
    }
    // The moment record decides. If it makes a distribution, the other two must as well; if it
    // does not, the whole group is dropped whatever the other two hold.
    if (made[0]) {
      if (!made[1] || !made[2]) {
        in_.Fail();  // a group cut short after its first distribution
        return false;
      }
      groups.push_back(g);
    } else {
      // Clearing the choice keeps the selection in line with the groups taken. The callers' loops
      // have already tested bit i, so changing it now does not disturb them.
      fit.selection[static_cast<std::size_t>(i)] = false;
      result_.notes.push_back("Project file: distribution " + std::to_string(i) +
                              " has a record of no distribution (index " +
                              std::to_string(g.moment.index) + "); it is no longer chosen");
    }
    return true;
  }

 private:
  void Rest4096(DistributionRecord& r) {
    // Four p values are stored here, so the last entries of p keep their initial contents and the
    // flag says that they were not in the file.
    r.hasP5P6 = false;
    r.hasCorrected = false;
    for (int k = 0; k < 4; ++k) in_.F64(r.p[k]);
    in_.I16(r.calcError);
    in_.B16(r.chierr);
    in_.F64(r.chiCalcError);
    in_.B16(r.kserr);
    in_.F64(r.ksCalcError);
    in_.B16(r.aderr);
    in_.F64(r.adCalcError);
    in_.B16(r.estimateDone);
    // These bytes, like the two skips of 8 below, have no place in the record. They count towards
    // kRestSize4096.
    in_.Skip(12);
    in_.I16(r.chibins);
    in_.F64(r.chisquared);
    in_.I16(r.chidf);
    in_.F64(r.chisquareddf);
    in_.B16(r.chiresult);
    in_.F64(r.chipvalue);
    in_.F64(r.ksstat);
    in_.F64(r.ksstatn);
    in_.B16(r.ksresult);
    in_.F64(r.kspvalue);
    in_.I16(r.adpoints);
    in_.Skip(8);
    in_.F64(r.adstatn);
    in_.B16(r.adresult);
    in_.Skip(8);
    in_.F64(r.adstat);
    in_.F64(r.adpvalue);
    in_.F64(r.rank);
  }

  In& in_;
  int version_;
  int count_;
  ReadResult& result_;
};

// ---------------------------------------------------------------------------
// Versions 8192, 8336 and 8480.

bool ReadCurrentFamily(In& in, ProjectImage& image, int distributionCount, ReadResult& result) {
  // ReadFrom must have set image.version before this runs: the width of the records and the
  // presence of the corrected fields hang on it.
  const int version = image.version;
  const bool hasCorrectedByte = version != kVersion8192;

  // Section 2: the fit setup.
  int n = 0;
  in.I32(n);
  // Each flag takes at least a byte, so the loop below cannot run longer than the file.
  if (!in.Room(n, 1)) return false;
  for (int i = 0; i < n; ++i) {
    bool bit = false;
    in.B8(bit);
    // Flags beyond kSelectionBits are consumed and dropped, and missing ones leave the selection
    // as it was. A file with another number of flags stays readable, unlike the window flags
    // further down, whose count must match exactly.
    if (i < kSelectionBits) image.fitSetup.selection[static_cast<std::size_t>(i)] = bit;
  }
  FitSetupFields(in, image.fitSetup, hasCorrectedByte);
  if (!hasCorrectedByte) image.fitSetup.correctedTests = false;

  // Section 3: the records.
  GroupReader groups(in, version, distributionCount, result);
  for (int i = 0; i < kSelectionBits; ++i) {
    // A group is present only for a set bit, and the groups follow each other by ascending index.
    // With bits 1 and 4 set, six records are read: three for 1, then three for 4.
    if (image.fitSetup.selection[static_cast<std::size_t>(i)] &&
        !groups.Group(i, image.fitSetup, image.groups)) {
      return false;
    }
  }

  // Section 4: the data.
  int m = 0;
  in.I32(m);
  in.Doubles(image.values, m);
  in.U32(image.state);
  in.B8(image.integerData);
  bool constant = false;
  in.B8(constant);
  image.constantData = constant;
  in.I32(image.intervals);
  in.I32(image.intervalBox);
  in.I32(image.dataType);
  in.I32(image.precision);
  in.I32(image.precisionBox);
  in.I32(image.classes);
  in.B8(image.forceDiscreteOff);
  // The data type, the class count and the state decide which tables follow, so they are checked
  // before anything is derived from them. A negative value count has already failed the reader
  // inside Doubles.
  if (!in.Good() || image.dataType < 0 || image.dataType > 2 || !ClassCountHeld(image.classes)) return false;
  // Replaces the stored flag before HasClassTables asks for it. With the stored flag in its place,
  // the reader could expect class tables that are absent, or miss ones that are present.
  image.integerData = IntegerFlagHeld(image);

  // Section 5.
  if (image.state & kStateBaseStatistics) {
    Descriptive d;
    in.F64(d.maximum);
    in.F64(d.minimum);
    in.F64(d.mean);
    in.F64(d.kurtosis);
    if (version == kVersion8480) in.F64(d.kurtosisCorrected);
    in.F64(d.skewness);
    if (version == kVersion8480) in.F64(d.skewnessCorrected);
    // The older versions store one kurtosis and one skewness. Giving the corrected fields the same
    // numbers means WriteProject has a value for them when the image is saved as 8480.
    if (version != kVersion8480) {
      d.kurtosisCorrected = d.kurtosis;
      d.skewnessCorrected = d.skewness;
    }
    in.F64(d.coefvariation);
    in.F64(d.variance);
    in.F64(d.standardDeviation);
    in.F64(d.mode);
    in.F64(d.median);
    image.descriptive = d;
  }

  // Section 6.
  if (image.state & kStateHistograms) {
    EmpiricalTests tests;
    in.F64(tests.empkspvalue);
    in.F64(tests.emppexceed);
    image.empiricalTests = tests;
    Histograms h;
    in.I32(h.empintervals);
    // Widened before the + 1, which would overflow an int at its largest value. The tables hold
    // one entry more than there are intervals, so 0 intervals still bring one entry each.
    const long long e = h.empintervals;
    if (!in.Good() || e < 0) return false;
    in.Doubles(h.empposts, e + 1);
    in.Doubles(h.empacbuck, e + 1);
    if (HasContinuousTables(image.dataType)) {
      const int count = HeldIntervals(image.intervals, image.values.size());
      if (count < 0) return false;  // the tables would follow a count the document refuses
      h.hasContinuous = true;
      // The boundaries number one more than the intervals: 4 intervals have 5 posts but 4 midposts
      // and 4 counts.
      in.Doubles(h.posts, count + 1LL);
      in.Doubles(h.midposts, count);
      in.Ints(h.counts, count);
      // The tables follow one another whole in this order, which WriteProject repeats. Version
      // 4096 instead stores them interleaved, one interval after another.
      for (auto* table : {&h.buckets, &h.acbuck, &h.dcbuck, &h.nbuckets, &h.nacbuck, &h.ndcbuck}) {
        in.Doubles(*table, count);
      }
    }
    if (HasClassTables(image)) {
      h.hasClasses = true;
      in.Doubles(h.pickets, image.classes);
      in.Ints(h.icounts, image.classes);
      for (auto* table : {&h.pails, &h.acpail, &h.dcpail, &h.npails, &h.nacpail, &h.ndcpail}) {
        in.Doubles(*table, image.classes);
      }
    }
    image.histograms = std::move(h);
  }

  // Section 7.
  FitOptions& o = image.fitOptions;
  in.B8(o.mleEstimatesUsed);
  in.B8(o.fixedBoundUsed);
  in.F64(o.fixedBound);
  in.F64(o.fitAccuracy);
  in.B8(o.chi2Test);
  in.B8(o.ksTest);
  in.B8(o.adTest);
  in.I32(o.intervalType);
  in.F64(o.fitSignificance);
  bool continuous = false;
  in.B8(continuous);
  o.continuousDistributions = continuous;
  o.correctedTests = false;
  if (hasCorrectedByte) in.B8(o.correctedTests);

  // Sections 8 and 9.
  if (image.state & kStateRuns) {
    Runs r;
    RunsFields(in, r);
    // runsSignificance is an optional in the record, so the number is read into a plain double
    // first. Version 4096 stores none and leaves it empty.
    double significance = 0;
    in.F64(significance);
    r.runsSignificance = significance;
    image.runs = r;
  }
  if (image.state & kStateCorrelation) {
    Autocorrelation a;
    in.F64(a.maxCorr);
    in.F64(a.minCorr);
    in.B8(a.corrError);
    // The number of lags is not stored but worked out from the values, with the remainder dropped:
    // 23 values give 4 lags. The writer uses the same division.
    const long long l = static_cast<long long>(image.values.size()) / 5;
    in.Doubles(a.posts, l);
    in.Doubles(a.buckets, l);
    image.autocorrelation = std::move(a);
  }

  // Section 10: the graph styles.
  for (auto& section : image.styles) {
    bool present = false;
    in.B8(present);
    if (!in.Good()) return false;
    if (present) {
      GraphStyle style;
      StyleRecord(in, style);
      // The face names were copied as raw bytes. One without a zero inside its field would let
      // later string functions run past its end, so such a file counts as damaged.
      for (const LOGFONT* font : {&style.settings.mainFont, &style.settings.axisFont, &style.settings.numFont}) {
        if (strnlen(font->lfFaceName, sizeof font->lfFaceName) == sizeof font->lfFaceName) in.Fail();
      }
      if (!in.Good()) return false;
      section = style;
    }
  }

  // Section 11: the window list.
  int count = 0;
  in.I32(count);
  // Each entry takes at least the 4 bytes of its kind, so the count is bounded by what is left of
  // the file.
  if (!in.Room(count, 4)) return false;
  for (int w = 0; w < count; ++w) {
    WindowEntry entry;
    in.I32(entry.kind);
    // For a kind outside this range the file holds nothing but the number itself. The entry still
    // joins the list, with its default placement.
    if (entry.kind >= 0 && entry.kind < kWindowKindCount) {
      PlacementRecord(in, entry.placement);
      if (HasShownFlags(entry.kind)) {
        int k = 0;
        in.I32(k);
        // The count must match exactly here. Raising kSelectionBits would therefore make existing
        // files with such a window unreadable unless this test changes with it.
        if (k != kFlagCount) return false;
        entry.shown.assign(kFlagCount, false);
        for (int i = 0; i < k; ++i) {
          bool flag = false;
          in.B8(flag);
          entry.shown[static_cast<std::size_t>(i)] = flag;
        }
      }
    }
    if (!in.Good()) return false;
    image.windows.push_back(std::move(entry));
  }
  return in.Good();
}

// ---------------------------------------------------------------------------
// Version 4096.

constexpr std::size_t kText4096Most = 66;  // bytes read with the zero
constexpr std::size_t kText4096Keep = 64;
constexpr std::size_t kFace4096Most = 33;
constexpr std::size_t kFace4096Keep = 31;

void Font4096(In& in, LOGFONT& f) {
  // The name comes first and ends at its zero. Only height, weight and the italic flag follow; the
  // other font fields keep their initial values.
  in.ZeroText(f.lfFaceName, kFace4096Most, kFace4096Keep);
  in.I16(f.lfHeight);
  in.I16(f.lfWeight);
  in.U8(f.lfItalic);
}

void Style4096(In& in, GraphStyle& s) {
  // Marks a style taken from the shorter record: dataFlag, the three font style texts and part of
  // the font fields are not in it and keep their defaults.
  s.whole = false;
  graphSettings& g = s.settings;
  in.F64(g.xMin);
  in.F64(g.yMin);
  in.F64(g.xMax);
  in.F64(g.yMax);
  in.B16(g.xAxisDefault);
  in.B16(g.yAxisDefault);
  in.F64(g.xScaleMin);
  in.F64(g.yScaleMin);
  in.F64(g.xScaleMax);
  in.F64(g.yScaleMax);
  in.I16(g.frame);
  in.I16(g.grid);
  in.I16(g.ticks);
  in.B16(g.centerLine);
  in.B16(g.gridOverlay);
  in.B16(g.ticksOverlay);
  in.F64(g.bandLimit);
  for (char* text : {g.title, g.yAxisTitle, g.xAxisTitle}) in.ZeroText(text, kText4096Most, kText4096Keep);
  in.B16(g.legend);
  in.B16(g.scaleFactor);
  in.B16(g.xAxisNumbers);
  in.B16(g.yAxisNumbers);
  in.I16(g.yAxisTitleFormat);
  Font4096(in, g.mainFont);
  Font4096(in, g.axisFont);
  Font4096(in, g.numFont);
  in.U32(g.textColor);
  in.U32(g.backgroundColor);
  in.U32(g.frameColor);
  in.U32(g.gridColor);
  in.U32(g.ticksColor);
  SeriesStyle& d = s.series;
  in.I16(d.graphType);
  in.I16(d.drawStyle);
  in.I16(d.fitDrawStyle);
  in.I16(d.freqType);
  in.U32(d.color);
  in.U32(d.fitColor);
  in.U32(d.barshadeColor);
  in.B16(d.barshade);
  in.ZeroText(d.name, kText4096Most, kText4096Keep);
  in.ZeroText(d.fitName, kText4096Most, kText4096Keep);
}

// A 2-byte presence flag and, when set, a record into `section` (kept only
// when the section is still empty).
bool OptionalStyle4096(In& in, std::optional<GraphStyle>& section) {
  bool present = false;
  in.B16(present);
  if (present) {
    // Read in full even when the section is already filled, because the texts vary in length and
    // the end of the record can be found only by reading it.
    GraphStyle style;
    Style4096(in, style);
    if (!section) section = style;
  }
  return in.Good();
}

bool Read4096(In& in, ProjectImage& image, int distributionCount, ReadResult& result) {
  in.Skip(200);
  int m = 0;
  // The count is a signed 16-bit number, so this version holds at most 32767 values. A negative
  // one fails in Doubles.
  in.I16(m);
  in.Doubles(image.values, m);

  // The state word: the intervals' bit always, then one bit per true flag.
  constexpr std::uint32_t kFlagBits[] = {kStateBaseStatistics, kStateHistograms, kStateMoments,
                                         kStateMle,            kStateGof,        kStateRankwise,
                                         kStateCorrelation,    kStateRuns};
  image.state = kStateIntervals;
  // The flags stand in the file in the order of kFlagBits, which is not to be rearranged. These
  // bits then decide which of the sections below are read.
  for (std::uint32_t bit : kFlagBits) {
    bool flag = false;
    in.B16(flag);
    if (flag) image.state |= bit;
  }
  FitOptions& o = image.fitOptions;
  in.B16(o.mleEstimatesUsed);
  in.I16(image.precision);
  in.I16(image.intervalBox);
  in.I16(image.precisionBox);
  in.I16(image.intervals);
  in.I16(image.dataType);
  in.B16(image.integerData);
  in.B16(image.forceDiscreteOff);
  in.I16(image.classes);
  // The number of selection flags in this file. It is needed again below, for the graph styles and
  // for the distribution records, so it is kept and not cut to kSelectionBits.
  int s = 0;
  in.I16(s);
  if (!in.Good() || s < 0 || image.dataType < 0 || image.dataType > 2 || !ClassCountHeld(image.classes)) {
    return false;
  }
  image.integerData = IntegerFlagHeld(image);
  for (int i = 0; i < s; ++i) {
    bool bit = false;
    in.B16(bit);
    if (i < kSelectionBits) image.fitSetup.selection[static_cast<std::size_t>(i)] = bit;
  }
  FitSetup& f = image.fitSetup;
  in.B16(f.chi2Test);
  in.B16(f.ksTest);
  in.B16(f.adTest);
  in.I16(f.initialization);
  in.I16(f.intervalType);
  in.F64(f.accuracy);
  in.F64(f.significance);
  in.I16(f.fixedBound);
  in.F64(f.bound);
  in.B16(f.userSetBound);
  f.correctedTests = false;
  // This version stores one set of fit settings where later ones store two, so the options take
  // their values from the setup. continuousDistributions has no source here and stays empty; the
  // writer then puts true.
  o.chi2Test = f.chi2Test;
  o.ksTest = f.ksTest;
  o.adTest = f.adTest;
  o.intervalType = f.intervalType;
  o.fitAccuracy = f.accuracy;
  o.fitSignificance = f.significance;
  // Only the low byte counts, as in B16: 1 gives true, 256 gives false.
  o.fixedBoundUsed = (f.fixedBound & 0xFF) != 0;
  o.fixedBound = f.bound;
  o.correctedTests = false;

  if (image.state & kStateBaseStatistics) {
    // The order differs from the later versions, with the minimum first and the corrected values
    // absent, so the fields are read one by one here.
    Descriptive d;
    in.F64(d.minimum);
    in.F64(d.maximum);
    in.F64(d.mean);
    in.F64(d.median);
    in.F64(d.mode);
    in.F64(d.standardDeviation);
    in.F64(d.variance);
    in.F64(d.coefvariation);
    in.F64(d.skewness);
    in.F64(d.kurtosis);
    d.skewnessCorrected = d.skewness;
    d.kurtosisCorrected = d.kurtosis;
    image.descriptive = d;
  }
  if (image.state & kStateHistograms) {
    Histograms h;
    int unused = 0;
    in.I16(unused);
    in.I16(h.empintervals);
    const long long e = h.empintervals;
    // Each step takes a pair of doubles, 16 bytes, and there are e + 1 pairs. Checking them
    // together keeps the loop from growing the tables far past the end of the file.
    if (!in.Good() || e < 0 || !in.Room(e + 1, 16)) return false;
    for (long long i = 0; i <= e; ++i) {
      double x = 0, y = 0;
      in.F64(x);
      in.F64(y);
      h.empposts.push_back(x);
      h.empacbuck.push_back(y);
    }
    if (HasContinuousTables(image.dataType)) {
      const int count = HeldIntervals(image.intervals, image.values.size());
      // Each interval takes 8 doubles and a 16-bit count.
      if (count < 0 || !in.Room(count, 66)) return false;
      h.hasContinuous = true;
      for (int i = 0; i < count; ++i) {
        double post = 0, mid = 0;
        int c = 0;
        in.F64(post);
        in.F64(mid);
        in.I16(c);
        h.posts.push_back(post);
        h.midposts.push_back(mid);
        h.counts.push_back(c);
        for (auto* table : {&h.buckets, &h.acbuck, &h.dcbuck, &h.nbuckets, &h.nacbuck, &h.ndcbuck}) {
          double x = 0;
          in.F64(x);
          table->push_back(x);
        }
      }
      // The loop stored one boundary per interval; the upper end of the last interval follows on
      // its own and brings posts to count + 1 entries.
      double last = 0;
      in.F64(last);
      h.posts.push_back(last);
    }
    if (HasClassTables(image)) {
      // Each class takes 58 bytes: 8 for the picket, 2 for the count and 48 for six doubles.
      if (!in.Room(image.classes, 58)) return false;
      h.hasClasses = true;
      for (int i = 0; i < image.classes; ++i) {
        double picket = 0;
        int c = 0;
        in.F64(picket);
        in.I16(c);
        h.pickets.push_back(picket);
        h.icounts.push_back(c);
        for (auto* table : {&h.pails, &h.acpail, &h.dcpail, &h.npails, &h.nacpail, &h.ndcpail}) {
          double x = 0;
          in.F64(x);
          table->push_back(x);
        }
      }
    }
    image.histograms = std::move(h);
  }
  // Here the two empirical test values hang on the rankwise bit and follow the histograms. From
  // version 8192 on they open the histogram section and hang on its bit.
  if (image.state & kStateRankwise) {
    EmpiricalTests tests;
    in.F64(tests.empkspvalue);
    in.F64(tests.emppexceed);
    image.empiricalTests = tests;
  }
  if (image.state & kStateCorrelation) {
    Autocorrelation a;
    int l = 0;
    in.I16(l);
    in.F64(a.maxCorr);
    in.F64(a.minCorr);
    if (!in.Good() || l < 0 || !in.Room(l, 16)) return false;
    for (int i = 0; i < l; ++i) {
      double x = 0, y = 0;
      in.F64(x);
      in.F64(y);
      a.posts.push_back(x);
      a.buckets.push_back(y);
    }
    a.corrError = false;
    // The statistics document holds Size() / 5 lags, as the current file
    // stores them; tables of another length are not its results, and the
    // autocorrelation is calculated again when a window shows it.
    if (static_cast<std::size_t>(l) == image.values.size() / 5) {
      image.autocorrelation = std::move(a);
    } else {
      image.state &= ~static_cast<std::uint32_t>(kStateCorrelation);
    }
  }
  if (image.state & kStateRuns) {
    Runs r;
    in.I16(r.nabove);
    in.I16(r.nbelow);
    in.I16(r.nruns);
    for (double* x : {&r.medmean, &r.medsigma, &r.medstat, &r.medstatn, &r.medpvalue}) in.F64(*x);
    in.B16(r.medresult);
    in.B16(r.medError);
    in.I16(r.ntpoints);
    in.I16(r.nturnings);
    for (double* x : {&r.turnmean, &r.turnsigma, &r.turnstat, &r.turnstatn, &r.turnpvalue}) in.F64(*x);
    in.B16(r.turnresult);
    in.B16(r.turnError);
    image.runs = r;
  }

  // Graph styles: input; density, difference, Q-Q, P-P (one flag per
  // selection flag); scatter; autocorrelation.
  const auto style = [&image](WindowKind kind) -> std::optional<GraphStyle>& {
    // The row is used without a null test, so the kinds passed in must have a row in the window
    // table and a style section of their own.
    return image.styles[static_cast<std::size_t>(FindWindowKind(kind)->styleSection)];
  };
  using K = WindowKind;
  if (!OptionalStyle4096(in, style(K::kInputGraph))) return false;
  // For each of the four kinds the file has s presence flags, one per selection flag. The image
  // has room for one style per kind, so the first one present is kept and the others are read and
  // dropped.
  for (WindowKind kind : {K::kDensity, K::kDifference, K::kQQ, K::kPP}) {
    for (int i = 0; i < s; ++i) {
      if (!OptionalStyle4096(in, style(kind))) return false;
    }
  }
  // Done after the loop, so that it replaces the draw style the kept record brought.
  if (style(K::kDifference)) style(K::kDifference)->series.drawStyle = 2;
  if (!OptionalStyle4096(in, style(K::kScatter)) || !OptionalStyle4096(in, style(K::kCorrelation))) {
    return false;
  }

  // In this version the records come after the styles, while the later ones put them before the
  // data. The selection bits read above say which groups are there.
  GroupReader groups(in, kVersion4096, distributionCount, result);
  for (int i = 0; i < s && i < kSelectionBits; ++i) {
    if (image.fitSetup.selection[static_cast<std::size_t>(i)] &&
        !groups.Group(i, image.fitSetup, image.groups)) {
      return false;
    }
  }

  int count = 0;
  in.I16(count);
  if (!in.Room(count, 2)) return false;
  for (int w = 0; w < count; ++w) {
    WindowEntry entry;
    in.I16(entry.kind);
    // Only these kinds carry a distribution number and a placement in this version. Other entries
    // consist of the kind alone.
    if (entry.kind >= 0 && entry.kind <= 14) {
      in.I16(entry.distribution);
      WindowPlacement& p = entry.placement;
      // Eleven signed 16-bit values in another order than PlacementRecord's. Each goes through an
      // int because I16 writes to one.
      for (std::int32_t* field : {&p.length, &p.flags, &p.showCmd, &p.minX, &p.minY, &p.maxX,
                                  &p.maxY, &p.left, &p.top, &p.right, &p.bottom}) {
        int v = 0;
        in.I16(v);
        *field = v;
      }
    }
    if (!in.Good()) return false;
    image.windows.push_back(std::move(entry));
  }
  return in.Good();
}

}  // namespace

bool CheckVersion(double fileVersion, int& version) {
  if (!std::isfinite(fileVersion)) return false;
  const double negated = -fileVersion;
  // Truncation is defined only inside int's range.
  if (!(negated > static_cast<double>(INT_MIN) - 1.0 && negated < static_cast<double>(INT_MAX) + 1.0)) {
    return false;
  }
  // The fraction is dropped, so -8480.5 is accepted as 8480. ReadFrom compares the stored value
  // exactly: -4096.5 passes this check too but is then read with the 8480 layout.
  const int truncated = static_cast<int>(negated);
  switch (truncated) {
    case kVersion4096:
    case kVersion8192:
    case kVersion8336:
    case kVersion8480: version = truncated; return true;
    default: return false;
  }
}

namespace {

ReadResult ReadFrom(In& in, ProjectImage& image, int distributionCount) {
  ReadResult result;
  // Starts from an empty image, so nothing of an earlier project survives. When the status is not
  // kRead the image may be partly filled and is not to be used.
  image = ProjectImage{};
  double first = 0;
  in.F64(first);  // never looked at
  in.F64(image.fileVersion);
  if (!in.Good()) return result;
  int checked = 0;
  if (!CheckVersion(image.fileVersion, checked)) {
    result.status = ReadStatus::kIncompatible;
    return result;
  }
  // The reader is chosen by the stored value itself: only the exact older
  // values choose the older readers.
  if (image.fileVersion == -4096.0) {
    image.version = kVersion4096;
  } else if (image.fileVersion == -8192.0) {
    image.version = kVersion8192;
  } else if (image.fileVersion == -8336.0) {
    image.version = kVersion8336;
  } else {
    image.version = kVersion8480;
  }
  const bool read = image.version == kVersion4096 ? Read4096(in, image, distributionCount, result)
                                                  : ReadCurrentFamily(in, image, distributionCount, result);
  // Both conditions are needed, as a reader can return false for a refused value while the byte
  // reader itself is still good.
  result.status = read && in.Good() ? ReadStatus::kRead : ReadStatus::kInvalid;
  return result;
}

}  // namespace

ReadResult ReadProject(const std::uint8_t* data, std::size_t size, ProjectImage& image,
                       int distributionCount) {
  In in(data, size);
  return ReadFrom(in, image, distributionCount);
}

ReadResult ReadProject(const ProjectSource& source, std::size_t size, ProjectImage& image,
                       int distributionCount) {
  In in(source, size);
  ReadResult result = ReadFrom(in, image, distributionCount);
  result.error = in.Error();
  // A failure of the source overrides the status reached so far. The errno in result.error lets
  // the caller tell it from a file whose content is damaged, where error is 0.
  if (result.error != 0) result.status = ReadStatus::kInvalid;
  return result;
}

std::vector<std::uint8_t> WriteProject(const ProjectImage& image) {
  Out out;
  out.F64(kHeaderMark);
  out.F64(-static_cast<double>(kVersion8480));

  // Section 2: every chosen index has its group (the binder makes it so).
  std::array<bool, kSelectionBits> chosen{};
  for (const DistributionGroup& g : image.groups) {
    if (g.index >= 0 && g.index < kSelectionBits) chosen[static_cast<std::size_t>(g.index)] = true;
  }
  out.I32(kSelectionBits);
  for (bool bit : chosen) out.B8(bit);
  FitSetupFields(out, image.fitSetup, true);
  for (const DistributionGroup& g : image.groups) {
    for (const DistributionRecord* r : {&g.moment, &g.mle, &g.gof}) {
      out.I32(r->type);
      out.I32(r->bound);
      out.I32(r->index);
      RecordRest(out, *r, false);
    }
  }

  // Section 4.
  out.I32(static_cast<int>(image.values.size()));
  for (double v : image.values) out.F64(v);
  // The reader takes these bits as the table of contents for the sections below. A bit that is set
  // without its data in the image still gets a section, filled with default values, so the layout
  // holds.
  out.U32(image.state);
  out.B8(image.integerData);
  out.B8(image.constantData.value_or(false));
  out.I32(image.intervals);
  out.I32(image.intervalBox);
  out.I32(image.dataType);
  out.I32(image.precision);
  out.I32(image.precisionBox);
  out.I32(image.classes);
  out.B8(image.forceDiscreteOff);

  if (image.state & kStateBaseStatistics) {
    const Descriptive d = image.descriptive.value_or(Descriptive{});
    for (double v : {d.maximum, d.minimum, d.mean, d.kurtosis, d.kurtosisCorrected, d.skewness,
                     d.skewnessCorrected, d.coefvariation, d.variance, d.standardDeviation, d.mode,
                     d.median}) {
      out.F64(v);
    }
  }
  if (image.state & kStateHistograms) {
    const EmpiricalTests tests = image.empiricalTests.value_or(EmpiricalTests{});
    static const Histograms kNone;
    const Histograms& h = image.histograms ? *image.histograms : kNone;
    out.F64(tests.empkspvalue);
    out.F64(tests.emppexceed);
    out.I32(h.empintervals);
    // One entry more than the intervals: 3 gives 4, and a negative count gives 0, so Table writes
    // nothing.
    const long long e = std::max(h.empintervals, -1) + 1LL;
    out.Table(h.empposts, e);
    out.Table(h.empacbuck, e);
    if (HasContinuousTables(image.dataType)) {
      // Must match the count the reader works out. An interval count outside 1 to the number of
      // values makes HeldIntervals answer -1, and a file saved from such an image is refused on
      // reading.
      const long long count = std::max(HeldIntervals(image.intervals, image.values.size()), 0);
      out.Table(h.posts, count + 1);
      out.Table(h.midposts, count);
      out.Table(h.counts, count);
      for (const auto* table : {&h.buckets, &h.acbuck, &h.dcbuck, &h.nbuckets, &h.nacbuck, &h.ndcbuck}) {
        out.Table(*table, count);
      }
    }
    // Uses integerData as the image holds it, while the reader asks IntegerFlagHeld. The image
    // must therefore carry that same answer, or the two will differ on whether these tables are
    // there.
    if (HasClassTables(image)) {
      const long long count = std::max(image.classes, 0);
      out.Table(h.pickets, count);
      out.Table(h.icounts, count);
      for (const auto* table : {&h.pails, &h.acpail, &h.dcpail, &h.npails, &h.nacpail, &h.ndcpail}) {
        out.Table(*table, count);
      }
    }
  }

  const FitOptions& o = image.fitOptions;
  out.B8(o.mleEstimatesUsed);
  out.B8(o.fixedBoundUsed);
  out.F64(o.fixedBound);
  out.F64(o.fitAccuracy);
  out.B8(o.chi2Test);
  out.B8(o.ksTest);
  out.B8(o.adTest);
  out.I32(o.intervalType);
  out.F64(o.fitSignificance);
  out.B8(o.continuousDistributions.value_or(true));
  out.B8(o.correctedTests);

  if (image.state & kStateRuns) {
    const Runs r = image.runs.value_or(Runs{});
    RunsFields(out, r);
    // An image from version 4096 has no level of its own, so 0.05 is written for it.
    out.F64(r.runsSignificance.value_or(0.05));
  }
  if (image.state & kStateCorrelation) {
    const Autocorrelation a = image.autocorrelation.value_or(Autocorrelation{});
    out.F64(a.maxCorr);
    out.F64(a.minCorr);
    out.B8(a.corrError);
    const long long l = static_cast<long long>(image.values.size()) / 5;
    out.Table(a.posts, l);
    out.Table(a.buckets, l);
  }

  for (const auto& section : image.styles) {
    out.B8(section.has_value());
    if (section) StyleRecord(out, *section);
  }

  out.I32(static_cast<int>(image.windows.size()));
  for (const WindowEntry& entry : image.windows) {
    out.I32(entry.kind);
    // The reader expects nothing after such a kind, so neither placement nor flags may follow it.
    if (entry.kind < 0 || entry.kind >= kWindowKindCount) continue;
    WindowPlacement placement = entry.placement;
    // The size of the record's eleven 4-byte fields, put in whatever the image holds, since other
    // sources may carry another length. The copy leaves the caller's image unchanged.
    placement.length = 44;
    PlacementRecord(out, placement);
    if (HasShownFlags(entry.kind)) {
      out.I32(kFlagCount);
      for (int i = 0; i < kFlagCount; ++i) {
        // A list of flags that is too short, or empty as for entries from version 4096, is filled
        // up with false, because the reader insists on kFlagCount of them.
        out.B8(static_cast<std::size_t>(i) < entry.shown.size() && entry.shown[static_cast<std::size_t>(i)]);
      }
    }
  }
  return std::move(out.bytes);
}

}  // namespace projectfile
