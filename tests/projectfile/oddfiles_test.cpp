// Files of other kinds and files far larger than what they hold: a pipe,
// /dev/zero and a folder are refused at once as invalid files, a sparse
// 2 GB project file is read only as far as its own fields reach, and a data
// file of some length without a number is said. A level of significance out
// of range in a project file or the settings falls back to the default
// with one message, and the verdicts are the default's.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/math/distributions/gamma.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "app/projectfile/codec.h"
#include "app/projectfile/filecommands.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "distributions/distlist.h"
#include "distributions/distribution.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "statistics/tallydoc.h"
#include "support.h"
#include "tests/graphwindows/memorystore.h"

namespace {

using projectfile::ReadStatus;

// A folder of the test's own, removed at the end.
class OwnFolder {
 public:
  OwnFolder() {
    std::string pattern = ::testing::TempDir() + "orv-oddfiles-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path = pattern + "/";
  }
  ~OwnFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Makes `path` `size` bytes long without writing them (a sparse file).
void Extend(const std::string& path, off_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, size), 0);
  close(fd);
}

constexpr off_t kTwoGigabytes = off_t{2} << 30;

TEST(OddFiles, APipeTheZeroDeviceAndAFolderAreInvalidFilesAtOnce) {
  OwnFolder own;
  ASSERT_FALSE(own.path.empty());
  const std::string pipe = own.path + "pipe.ovp";
  const std::string dataPipe = own.path + "pipe.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dataPipe.c_str(), 0600), 0);
  const std::string folder = own.path + "folder.ovp";
  std::filesystem::create_directories(folder);
  TakeRecordedMessageBoxes();
  // Each would block in open() or be read for ever if it were opened as a file.
  using Opener = COrvantaDoc* (*)(const std::string&, projectfile::OpenHost&);
  const std::pair<Opener, std::vector<std::string>> openers[] = {
      {projectfile::OpenProjectFile, {pipe, folder, "/dev/zero"}},
      {projectfile::OpenDataFile, {dataPipe, folder, "/dev/zero"}},
  };
  for (const auto& [openFile, paths] : openers) {
    for (const std::string& path : paths) {
      TestOpenHost host;
      EXPECT_EQ(openFile(path, host), nullptr) << path;
      EXPECT_EQ(host.made, 0) << path;
      const auto boxes = TakeRecordedMessageBoxes();
      ASSERT_EQ(boxes.size(), 1u) << path;
      EXPECT_EQ(boxes[0].text, "invalid file") << path;
      EXPECT_EQ(boxes[0].caption, "FILE ERROR") << path;
    }
  }
}

// The bytes a read of the file at `path` through ReadProject takes from it.
std::size_t BytesRead(const std::string& path, ReadStatus& status) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  struct stat st {};
  fstat(fd, &st);
  std::size_t taken = 0;
  const projectfile::ProjectSource source = [fd, &taken](std::uint8_t* out, std::size_t size) {
    const long n = static_cast<long>(read(fd, out, size));
    if (n > 0) taken += static_cast<std::size_t>(n);
    return n;
  };
  projectfile::ProjectImage image;
  status = projectfile::ReadProject(source, static_cast<std::size_t>(st.st_size), image).status;
  close(fd);
  return taken;
}

TEST(OddFiles, ASparseTwoGigabyteProjectIsReadOnlyAsFarAsItsFields) {
  OwnFolder own;
  ASSERT_FALSE(own.path.empty());
  // Zeros all through: no version in its header.
  const std::string zeros = own.path + "zeros.ovp";
  Extend(zeros, kTwoGigabytes);
  ReadStatus status = ReadStatus::kRead;
  EXPECT_LE(BytesRead(zeros, status), 65536u);
  EXPECT_EQ(status, ReadStatus::kIncompatible);
  TakeRecordedMessageBoxes();
  TestOpenHost refused;
  EXPECT_EQ(projectfile::OpenProjectFile(zeros, refused), nullptr);
  EXPECT_EQ(refused.made, 0);
  const auto boxes = TakeRecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "incompatible file format");

  // A whole project followed by two gigabytes of nothing: its fields are
  // read, the rest never is.
  projectfile::ProjectImage image;
  image.values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::vector<std::uint8_t> bytes = projectfile::WriteProject(image);
  const std::string padded = own.path + "padded.ovp";
  WriteBytes(padded, bytes);
  Extend(padded, kTwoGigabytes);
  EXPECT_LE(BytesRead(padded, status), bytes.size() + 65536u);
  EXPECT_EQ(status, ReadStatus::kRead);

  // A data count that reaches past the file's end is refused without
  // reading the values it names.
  std::vector<std::uint8_t> claims = bytes;
  const std::size_t count = 16 + 4 + 48 + 3 + 4 + 4 + 8 + 8 + 4 + 8 + 1 + 1;  // where section 4 starts
  const std::uint32_t huge = 0x7FFFFFFF;
  std::memcpy(claims.data() + count, &huge, 4);
  const std::string claiming = own.path + "claiming.ovp";
  WriteBytes(claiming, claims);
  EXPECT_LE(BytesRead(claiming, status), 65536u);
  EXPECT_EQ(status, ReadStatus::kInvalid);
}

TEST(OddFiles, ADataFileWithoutANumberIsSaid) {
  OwnFolder own;
  ASSERT_FALSE(own.path.empty());
  const std::string sparse = own.path + "sparse.dat";
  Extend(sparse, 1 << 20);
  const std::string words = own.path + "words.txt";
  WriteBytes(words, {'n', 'o', 'n', 'e', '\n'});
  const std::string empty = own.path + "empty.txt";
  WriteBytes(empty, {});
  TakeRecordedMessageBoxes();
  for (const std::string& path : {sparse, words}) {
    TestOpenHost host;
    // Said, and nothing opens.
    EXPECT_EQ(projectfile::OpenDataFile(path, host), nullptr) << path;
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << path;
    EXPECT_EQ(boxes[0].text, "The file holds no numbers.");
    EXPECT_EQ(boxes[0].caption, "INPUT ERROR");
  }
  // An empty file is an empty project, as before, without a word.
  TestOpenHost host;
  ASSERT_NE(projectfile::OpenDataFile(empty, host), nullptr);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

// ---------------------------------------------------------------------------
// A level of significance out of range.

// 200 values of the gamma law of shape 2 and scale 1.5: its quantiles at
// the points of a fixed pseudo-random sequence.
std::vector<double> GammaValues() {
  const boost::math::gamma_distribution<double> law(2.0, 1.5);
  std::vector<double> values;
  std::uint32_t state = 12345;
  for (int i = 0; i < 200; ++i) {
    state = state * 1103515245u + 12345u;
    const double u = ((state >> 8) + 0.5) / double(1u << 24);
    values.push_back(boost::math::quantile(law, u));
  }
  return values;
}

const int kChosen[] = {kDistExponential, kDistGamma, kDistLognormal, kDistNormal, kDistUniform,
                       kDistWeibull};

void ChooseAndFill(COrvantaDoc& doc) {
  tallyDoc& t = *doc.GetTallyDoc();
  for (double v : GammaValues()) t.Add(v);
  FitSet& f = *doc.GetFitSet();
  f.m_bKsTest = true;
  f.m_bAdTest = true;
  for (int index : kChosen) {
    f.m_pSelection->Set(index, true);
    for (DistributionList* list : {t.momentList, t.mleList, t.gofList}) list->Add(CreateDistribution(index));
  }
}

// The Kolmogorov-Smirnov and Anderson-Darling verdicts of every chosen
// distribution, calculated now with the project's settings.
std::map<int, std::pair<bool, bool>> Verdicts(COrvantaDoc& doc) {
  doc.PushFitSetToTallyDoc();
  tallyDoc& t = *doc.GetTallyDoc();
  for (int code : {kCalcHistograms, kCalcMoments, kCalcMle, kCalcGof}) t.Calculate(code);
  EXPECT_TRUE(t.IsState(kStateGof));
  std::map<int, std::pair<bool, bool>> verdicts;
  for (int index : kChosen) {
    const Distribution* d = t.gofList->GetDistribution(index);
    if (d != nullptr) verdicts[index] = {d->Ksresult(), d->Adresult()};
  }
  return verdicts;
}

class SignificanceOutOfRange : public ::testing::Test {
 protected:
  void SetUp() override {
    TakeRecordedMessageBoxes();
    PlainDoc reference;
    ChooseAndFill(reference);
    defaults = Verdicts(reference);
    ASSERT_EQ(defaults.size(), std::size(kChosen));
    // The data tell the families apart: some fits pass at 0.05, some do not.
    int passed = 0;
    for (const auto& [index, verdict] : defaults) passed += verdict.first ? 1 : 0;
    ASSERT_GT(passed, 0);
    ASSERT_LT(passed, static_cast<int>(std::size(kChosen)));
    // A level of 1.5 taken as it stands turns them around.
    PlainDoc turned;
    ChooseAndFill(turned);
    turned.GetFitSet()->m_dSignificance = 1.5;
    ASSERT_NE(Verdicts(turned), defaults);
    TakeRecordedMessageBoxes();
  }
  std::map<int, std::pair<bool, bool>> defaults;
};

TEST_F(SignificanceOutOfRange, InAProjectFileTheDefaultsVerdictsFollowOneMessage) {
  OwnFolder own;
  ASSERT_FALSE(own.path.empty());
  for (double level : {1.5, -1e308}) {
    PlainDoc saved;
    ChooseAndFill(saved);
    FakeHost windows;
    projectfile::ProjectImage image = projectfile::MakeImage(saved, windows);
    image.fitSetup.significance = level;
    image.fitOptions.fitSignificance = level;
    // Saved as though its goodness-of-fit results had been calculated at that level.
    image.state |= kStateGof | kStateRankwise;
    const std::string path = own.path + "level.ovp";
    WriteBytes(path, projectfile::WriteProject(image));

    TestOpenHost host;
    COrvantaDoc* doc = projectfile::OpenProjectFile(path, host);
    ASSERT_NE(doc, nullptr) << level;
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << level;
    EXPECT_NE(boxes[0].text.find("FitSignificance"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("5e-002"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(doc->GetFitSet()->m_dSignificance, 0.05) << level;
    EXPECT_EQ(doc->GetTallyDoc()->FitSignificance(), 0.05) << level;
    EXPECT_FALSE(doc->GetTallyDoc()->IsState(kStateGof)) << "results of the wrong level are not shown";
    EXPECT_EQ(Verdicts(*doc), defaults) << level;
  }
}

TEST_F(SignificanceOutOfRange, InTheSettingsTheDefaultsVerdictsFollowOneMessage) {
  for (const char* level : {"1.5", "-1e308"}) {
    MemoryStore store;
    store.values["fitset/FitSignificance"] = level;
    const Profile profile(&store, true);
    COrvantaDoc doc(&profile);
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << level;
    EXPECT_EQ(boxes[0].text, std::string("The stored setting FitSignificance holds ") + level +
                                 ", which is out of range; the default 5e-002 is used instead.");
    // The default is stored in its place: the next project says nothing.
    EXPECT_EQ(store.values["fitset/FitSignificance"], "5e-002");
    COrvantaDoc next(&profile);
    EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
    ChooseAndFill(doc);
    EXPECT_EQ(Verdicts(doc), defaults) << level;
  }
}

}  // namespace
