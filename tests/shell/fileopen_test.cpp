// What a file is opened as, the check a bitmap passes first, and the texts
// of file errors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/bitmapfile.h"
#include "app/kit/fileerror.h"
#include "platform/openfile.h"
#include "app/shell/templates.h"
#include "platform/msgbox.h"
#include "support.h"

namespace {

// Stores the low 16 bits of v, low byte first, as the bitmap format lays out its numbers: 24 at
// offset 28 becomes 18 00 in hex. It overwrites bytes in place and does not grow the vector, so at
// + 1 must already lie inside it.
void Put16(std::vector<unsigned char>& b, std::size_t at, unsigned v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
  // A cast negative keeps its two's-complement bits, so a height of -4 is written as FC FF FF FF.
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A whole bitmap file with a 40-byte information header, rows padded to
// four bytes, a colour table of `colours` entries.
std::vector<unsigned char> Bitmap(int width, int height, unsigned bits, unsigned colours = 0) {
  // Rounds the row's bits up to whole 32-bit words, then turns words into bytes. Three pixels of
  // 24 bits are 72 bits: (72 + 31) / 32 = 3 words, so 12 bytes for 9 bytes of colour.
  const std::size_t row = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  // The file header takes 14 bytes and the information header 40; each colour adds four. With 16
  // colours the pixels start at 54 + 64 = 118.
  const std::size_t offset = 54 + 4 * colours;
  // A negative height means rows stored top-down, so only its magnitude counts towards the size.
  // The vector starts zeroed, which leaves the compression field at 30 and the image size at 34 as
  // 0: uncompressed.
  std::vector<unsigned char> b(offset + row * static_cast<std::size_t>(height < 0 ? -height : height));
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, static_cast<std::uint32_t>(offset));
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(width));
  Put32(b, 22, static_cast<std::uint32_t>(height));
  Put16(b, 26, 1);
  Put16(b, 28, bits);
  Put32(b, 46, colours);
  return b;
}

// An extension counts only wholly in lower or wholly in upper case; mixed case, no extension or an
// unlisted one falls to data. A dot in a folder's name does not count, while a name that is
// nothing but the extension does.
TEST(FileKind, ByTheExactExtensionOfTheFileName) {
  const struct {
    const char* path;
    FileKind kind;
  } cases[] = {
      {"/a/b.ovp", FileKind::kProject}, {"b.OVP", FileKind::kProject},
      {"b.Ovp", FileKind::kData},       {"/x/y.bmp", FileKind::kBitmap},
      {"y.BMP", FileKind::kBitmap},     {"y.Bmp", FileKind::kData},
      {"data.txt", FileKind::kData},    {"data", FileKind::kData},
      {"/dir.bmp/data", FileKind::kData}, {"/dir/.bmp", FileKind::kBitmap},
      {"a.ovp.txt", FileKind::kData},   {"", FileKind::kData},
  };
  for (const auto& c : cases) EXPECT_EQ(FileKindOf(c.path), c.kind) << c.path;
}

TEST(DocumentTemplates, TwentyOneInStartUpOrderFiveOfThemRegistered) {
  std::vector<int> registered;
  for (const TemplateInfo& t : kTemplates) {
    if (t.registered) registered.push_back(t.id);
  }
  // The ids are gathered in table order, so this fixes the order of the registered templates as
  // well as their choice.
  EXPECT_EQ(registered, (std::vector<int>{434, 101, 102, 355, 436}));
  EXPECT_EQ(kTemplates[0].id, kTemplateProject);
  // The project is expected at index 0, the bitmap last and the .dat files at index 2; reordering
  // the table breaks these lookups.
  const DocumentStrings bitmap = SplitDocumentString(kTemplates[kTemplateCount - 1].documentString);
  EXPECT_EQ(bitmap.windowTitle, "");
  EXPECT_EQ(bitmap.filterName, "Bitmap  Files(*.bmp)");
  EXPECT_EQ(bitmap.extension, ".bmp");
  EXPECT_EQ(bitmap.fileTypeName, "Bitmap");
  const DocumentStrings project = SplitDocumentString(kTemplates[0].documentString);
  EXPECT_EQ(project.newFileName, "Project");
  EXPECT_EQ(project.fileTypeId, "Orvanta.Document");
  const DocumentStrings dat = SplitDocumentString(kTemplates[2].documentString);
  EXPECT_EQ(dat.newFileName, "");
  EXPECT_EQ(dat.filterName, "Data Files(*.dat)");
}

TEST(BitmapCheck, WholeBitmapsPassAndDamagedOnesAreInvalid) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool whole;
  };
  std::vector<Case> cases = {
      {"24 bits, 200 by 100", Bitmap(200, 100, 24), true},
      {"24 bits, odd width padded", Bitmap(3, 5, 24), true},
      {"8 bits with 16 colours", Bitmap(10, 10, 8, 16), true},
      {"1 bit", Bitmap(33, 2, 1, 2), true},
      {"32 bits top-down", Bitmap(4, -4, 32), true},
      {"no pixels", Bitmap(0, 10, 24), false},
      {"no rows", Bitmap(10, 0, 24), false},
      {"12 bits per pixel", Bitmap(10, 10, 12), false},
      {"wider than 65536", Bitmap(70000, 1, 1), false},
      {"empty", {}, false},
  };
  // The whole file is 54 + 100 rows of 600 bytes = 60054 bytes, so the headers survive the cut at
  // 3000 and only pixel rows are lost.
  auto truncated = Bitmap(200, 100, 24);
  truncated.resize(3000);
  cases.push_back({"pixel rows cut off", truncated, false});
  auto oneShort = Bitmap(200, 100, 24);
  oneShort.pop_back();
  cases.push_back({"one byte short", oneShort, false});
  auto headerOnly = Bitmap(200, 100, 24);
  headerOnly.resize(30);
  cases.push_back({"information header cut off", headerOnly, false});
  auto magic = Bitmap(2, 2, 24);
  magic[1] = 'A';
  cases.push_back({"not BM", magic, false});
  auto planes = Bitmap(2, 2, 24);
  Put16(planes, 26, 2);
  cases.push_back({"two planes", planes, false});
  // The two rows need 16 bytes, and 0xFFFFFFF0 + 16 is exactly 2^32. A sum kept in 32 bits would
  // wrap to 0 and seem to fit the file, so the check has to hold without wrapping.
  auto offset = Bitmap(2, 2, 24);
  Put32(offset, 10, 0xFFFFFFF0u);
  cases.push_back({"pixels beyond the end", offset, false});
  // Compression 1 is 8-bit run-length coding. Its data length cannot be worked out from width and
  // height, so the size field at 34 has to give it. Each push_back copies the bytes, so setting
  // that field afterwards leaves the earlier case without it.
  auto rle = Bitmap(4, 4, 8, 2);
  Put32(rle, 30, 1);
  cases.push_back({"run-length without its size", rle, false});
  Put32(rle, 34, 4);
  cases.push_back({"run-length with its size", rle, true});
  auto jpeg = Bitmap(4, 4, 24);
  Put32(jpeg, 30, 4);
  cases.push_back({"embedded JPEG", jpeg, false});

  for (const Case& c : cases) {
    EXPECT_EQ(IsWholeBitmap(c.bytes.data(), c.bytes.size()), c.whole) << c.what;
  }

  TempFolder folder;
  const std::string good = folder.Slash() + "good.bmp";
  const std::string bad = folder.Slash() + "bad.bmp";
  const auto whole = Bitmap(20, 10, 24);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is checked.
  std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(whole.data()),
                                              static_cast<std::streamsize>(whole.size()));
  std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(truncated.data()),
                                             static_cast<std::streamsize>(truncated.size()));
  EXPECT_EQ(CheckBitmapFile(good), 0);
  EXPECT_EQ(CheckBitmapFile(bad), kInvalidFileError);
  EXPECT_EQ(CheckBitmapFile(folder.Slash() + "missing.bmp"), ENOENT);
  // Here a regular file stands where a folder is needed, which is a different error from a missing
  // name.
  EXPECT_EQ(CheckBitmapFile(good + "/under.bmp"), ENOTDIR);
  EXPECT_EQ(CheckBitmapFile(folder.Path().string()), kNotRegularFile);

  // Only the headers are read: a 2 GB file of nothing is refused by its
  // first bytes, and a whole bitmap with 2 GB after it passes.
  for (const bool headed : {false, true}) {
    const std::string sparse = folder.Slash() + (headed ? "headed.bmp" : "sparse.bmp");
    if (headed) {
      const std::vector<unsigned char> bytes = Bitmap(20, 10, 24);
      std::ofstream(sparse, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    // There is no O_TRUNC, so the bitmap written just above stays at the head of the file; in the
    // other pass the file is created empty.
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // Extending by ftruncate adds zeros without writing them out. The shift is done in off_t
    // because 2 << 30 is 2147483648, one more than a 32-bit int holds.
    ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
    ::close(fd);
    EXPECT_EQ(CheckBitmapFile(sparse), headed ? 0 : kInvalidFileError) << sparse;
  }
  // Nothing ever opens the pipe for writing, so a plain blocking open for reading would hang the
  // test here; the check must refuse it without waiting.
  const std::string pipe = folder.Slash() + "pipe.bmp";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(CheckBitmapFile(pipe), kNotRegularFile);
}

// Different causes may share a text, as EISDIR and kInvalidFileError do. EINVAL stands for the
// errors without a text of their own, and its expected words come from strerror at run time.
TEST(FileErrors, EachCauseHasItsTextAndOthersTheSystemsText) {
  const struct {
    int error;
    const char* text;
  } cases[] = {
      {ENOENT, "file not found"},
      {EMFILE, "too many open files"},
      {EIO, "hardware failure"},
      {ENOTDIR, "bad path"},
      {EACCES, "file accessed denied"},
      {ENOSPC, "disk full"},
      {ESPIPE, "error in seeking file position"},
      {kInvalidFileError, "invalid file"},
      {EISDIR, "invalid file"},
      {ETXTBSY, "file sharing violation"},
      {EAGAIN, "file locked already"},
      {EINVAL, std::strerror(EINVAL)},
  };
  for (const auto& c : cases) EXPECT_EQ(FileErrorText(c.error), c.text) << c.error;

  // Discards boxes recorded earlier, so the count below covers only this report.
  TakeRecordedMessageBoxes();
  ReportFileError(kInvalidFileError);
  const auto shown = TakeRecordedMessageBoxes();
  // An assertion rather than an expectation, since shown[0] must exist for the lines that follow.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "invalid file");
  EXPECT_EQ(shown[0].caption, "FILE ERROR");
  EXPECT_EQ(shown[0].type, static_cast<unsigned>(MB_OK));
}

}  // namespace
