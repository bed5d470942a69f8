// The BMP writer and the whole-file replacement it writes through.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphs_support.h"
#include "platform/openfile.h"
#include "platform/replacefile.h"
#include "tests/support/failing_file.h"
#include "tests/support/odd_files.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// A folder of its own for each test, removed afterwards.
class BmpFiles : public GraphLibraryTest {
 protected:
  void SetUp() override {
    GraphLibraryTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "brcgraph-bmp-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const char* name) const { return (folder_ / name).string(); }

  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Put(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // The names in the folder: no temporary file may be left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

// 3 x 2 pixels, top row first, red, green, blue bytes.
const unsigned char kPicture[] = {
    255, 0, 0,  0, 255, 0,  0, 0, 255,  // top
    1, 2, 3,    4, 5, 6,    7, 8, 9};   // bottom

// The same picture as a BMP file, built by hand.
const Bytes kPictureFile = {
    // file header: type, size, reserved, pixel offset
    'B', 'M',  78, 0, 0, 0,  0, 0, 0, 0,  54, 0, 0, 0,
    // information header: size, width, height, planes, bits
    40, 0, 0, 0,  3, 0, 0, 0,  2, 0, 0, 0,  1, 0,  24, 0,
    // compression, image size, resolution x and y
    0, 0, 0, 0,  24, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,
    // colours used, colours important
    0, 0, 0, 0,  0, 0, 0, 0,
    // bottom row (blue, green, red) and padding, then the top row
    3, 2, 1,  6, 5, 4,  9, 8, 7,  0, 0, 0,
    0, 0, 255,  0, 255, 0,  255, 0, 0,  0, 0, 0};

TEST(ScanBytes, RowsArePaddedToFourBytes) {
  EXPECT_EQ(savegraph::ScanBytes(3, 24), 12);
  EXPECT_EQ(savegraph::ScanBytes(1, 1), 4);
  EXPECT_EQ(savegraph::ScanBytes(32, 1), 4);
  EXPECT_EQ(savegraph::ScanBytes(33, 1), 8);
  EXPECT_EQ(savegraph::ScanBytes(4, 24), 12);
  EXPECT_EQ(savegraph::ScanBytes(300, 32), 1200);
  EXPECT_EQ(savegraph::ScanBytes(0, 24), 0);
  EXPECT_EQ(savegraph::ScanBytes(-5, 24), 0);
  EXPECT_EQ(savegraph::ScanBytes(2147483647, 32), 8589934588L) << "no overflow";
}

TEST_F(BmpFiles, SmallPictureGivesTheHandBuiltFile) {
  savegraph picture(3, 2, kPicture);
  EXPECT_EQ(picture.FileSize(), 78);
  const std::string path = Path("picture.bmp");
  ASSERT_TRUE(picture.writegraph(path.c_str()));
  EXPECT_EQ(Read(path), kPictureFile);
  EXPECT_EQ(Names(), std::vector<std::string>{"picture.bmp"});
}

TEST_F(BmpFiles, ExistingFileIsReplacedKeepingItsPermissions) {
  const std::string path = Path("picture.bmp");
  Put(path, Bytes(500, 0xAB));
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  savegraph picture(3, 2, kPicture);
  ASSERT_TRUE(picture.writegraph(path.c_str()));
  EXPECT_EQ(Read(path), kPictureFile);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(BmpFiles, NewFileTakesTheUmask) {
  const mode_t old = umask(027);
  savegraph picture(3, 2, kPicture);
  const std::string path = Path("new.bmp");
  const bool ok = picture.writegraph(path.c_str());
  umask(old);
  ASSERT_TRUE(ok);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(BmpFiles, FailedWriteLeavesTheEarlierFileIntact) {
  const std::string path = Path("picture.bmp");
  const Bytes earlier(123, 0x5C);
  Put(path, earlier);
  savegraph picture(3, 2, kPicture);
  // Every cut: inside each header, inside and between the rows.
  for (std::size_t k = 0; k < kPictureFile.size(); ++k) {
    SCOPED_TRACE(k);
    FailingFile file(path.c_str(), k);
    EXPECT_FALSE(picture.writegraph(file));
    EXPECT_EQ(file.Error(), ENOSPC);
    EXPECT_EQ(Read(path), earlier);
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"picture.bmp"}) << "no temporary file is left";
  // With room for the whole file it goes through.
  FailingFile roomy(path.c_str(), kPictureFile.size());
  EXPECT_TRUE(picture.writegraph(roomy));
  EXPECT_EQ(Read(path), kPictureFile);
}

TEST_F(BmpFiles, UnwritableTargetsFailCleanly) {
  savegraph picture(3, 2, kPicture);
  const std::string folderTarget = Path("folder.bmp");
  ASSERT_TRUE(fs::create_directory(folderTarget));
  EXPECT_FALSE(picture.writegraph(folderTarget.c_str()));
  EXPECT_TRUE(fs::is_directory(folderTarget));

  const std::string plain = Path("plain");
  Put(plain, Bytes{1, 2, 3});
  const std::string underFile = plain + "/picture.bmp";
  EXPECT_FALSE(picture.writegraph(underFile.c_str()));
  EXPECT_EQ(Read(plain), (Bytes{1, 2, 3}));

  // A pipe is no file to replace: it stays one.
  const std::string pipe = Path("pipe.bmp");
  ASSERT_TRUE(oddfiles::MakeFifo(pipe));
  EXPECT_FALSE(picture.writegraph(pipe.c_str()));
  EXPECT_EQ(oddfiles::KindAt(pipe), S_IFIFO);

  EXPECT_FALSE(picture.writegraph(""));
  EXPECT_FALSE(picture.writegraph(static_cast<const char*>(nullptr)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.bmp", "pipe.bmp", "plain"}));
}

TEST_F(BmpFiles, ReplacementReportsTheCause) {
  const std::string folderTarget = Path("folder");
  ASSERT_TRUE(fs::create_directory(folderTarget));
  {
    // A folder is no file to replace: refused before anything is written.
    ReplacingFile file(folderTarget.c_str());
    EXPECT_FALSE(file.Good());
    EXPECT_EQ(file.Error(), kNotRegularFile);
    EXPECT_FALSE(file.Write("abc", 3));
    EXPECT_FALSE(file.Commit());
  }
  const std::string plain = Path("plain");
  Put(plain, Bytes{1});
  {
    ReplacingFile file((plain + "/x").c_str());
    EXPECT_FALSE(file.Good());
    EXPECT_EQ(file.Error(), ENOTDIR);
    EXPECT_FALSE(file.Write("abc", 3));
    EXPECT_FALSE(file.Commit());
  }
  {
    ReplacingFile file(Path("missing/x").c_str());
    EXPECT_EQ(file.Error(), ENOENT);
  }
  {
    ReplacingFile file(Path("kept").c_str());
    EXPECT_TRUE(file.Write("abc", 3));
    EXPECT_TRUE(file.Commit());
    EXPECT_TRUE(file.Commit()) << "a second commit changes nothing";
  }
  {
    ReplacingFile abandoned(Path("kept").c_str());
    EXPECT_TRUE(abandoned.Write("xyz!", 4));
  }  // never committed: the old file stays
  EXPECT_EQ(Read(Path("kept")), (Bytes{'a', 'b', 'c'}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "kept", "plain"}));
}

TEST_F(BmpFiles, NoPictureNoFile) {
  const std::string path = Path("picture.bmp");
  const unsigned char* none = nullptr;
  EXPECT_FALSE(savegraph(3, 2, none).writegraph(path.c_str()));
  EXPECT_FALSE(savegraph(0, 2, kPicture).writegraph(path.c_str()));
  EXPECT_FALSE(savegraph(3, -1, kPicture).writegraph(path.c_str()));
  // Larger than a BMP file's 32-bit sizes can say.
  EXPECT_FALSE(savegraph(40000, 40000, kPicture).writegraph(path.c_str()));
  EXPECT_TRUE(Names().empty());
}

TEST_F(BmpFiles, HeaderDescribesTheRows) {
  std::vector<unsigned char> pixels(300 * 200 * 3, 0x80);
  savegraph picture(300, 200, pixels.data());
  const BITMAPINFOHEADER& h = picture.Header();
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, 300);
  EXPECT_EQ(h.biHeight, 200);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 24);
  EXPECT_EQ(h.biSizeImage, 900u * 200u);
  const std::string path = Path("large.bmp");
  ASSERT_TRUE(picture.writegraph(path.c_str()));
  EXPECT_EQ(fs::file_size(path), 14u + 40u + 900u * 200u);
}

}  // namespace
