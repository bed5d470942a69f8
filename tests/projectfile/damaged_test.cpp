// Damaged and foreign project files: every cut of a good file, impossible
// counts, text lengths, kinds and distribution indexes, and header values
// are refused as a whole before anything reaches a project; the opening
// command then shows "invalid file" (or "incompatible file format") and
// makes no project.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <limits>

#include "app/projectfile/codec.h"
#include "app/projectfile/filecommands.h"
#include "app/kit/settings.h"
#include "encoder.h"
#include "platform/msgbox.h"
#include "shared/barray.h"
#include "support.h"

namespace {

using projectfile::ProjectImage;
using projectfile::ReadStatus;

ReadStatus Status(const Bytes& bytes, ProjectImage* out = nullptr) {
  ProjectImage image;
  const auto status = projectfile::ReadProject(bytes.data(), bytes.size(), image).status;
  if (out != nullptr) *out = image;
  return status;
}

TEST(DamagedProjectFile, EveryCutOfAGoodFileIsInvalid) {
  const Sample s;
  for (const Bytes& whole : {EncodeSample(s, 8480), EncodeSample(s, 8336), EncodeSample(s, 8192),
                             EncodeSample4096(s)}) {
    ASSERT_EQ(Status(whole), ReadStatus::kRead);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
      ASSERT_EQ(Status(part), ReadStatus::kInvalid) << "cut at " << cut << " of " << whole.size();
    }
  }
}

// A small current-version file, field by field, with what a case changes.
struct Minimal {
  double version = -8480.0;
  long long selectionCount = 48;
  std::vector<int> chosen;
  std::vector<std::array<int, 3>> recordIndexes;  // per chosen index
  long long m = 12;
  unsigned state = 0;
  int intervals = 1;
  int dataType = 2;  // no continuous tables
  long long empintervals = 2;
  bool integerFlag = false;
  long long classes = 1;
  bool forceDiscreteOff = true;
  bool classTables = false;  // with state 0x4: C class tables after the empirical ones
  bool withStyle = false;
  long long titleCount = -2;  // -2: the right count
  bool titleZero = true;
  long long windowCount = -2;
  std::vector<int> windowKinds = {12};
  long long flagCount = 48;

  Bytes Encode() const {
    Builder b;
    b.F64(-8567.0);
    b.F64(version);
    b.I32(selectionCount);
    for (int i = 0; i < 48; ++i) {
      bool bit = false;
      for (int c : chosen) bit = bit || c == i;
      b.Bool(bit);
    }
    b.Zeros(3 + 4 + 4 + 8 + 8 + 4 + 8 + 1 + 1);
    for (const auto& group : recordIndexes) {
      for (int index : group) {
        b.I32(1);
        b.I32(0);
        b.I32(index);
        b.Zeros(207);
      }
    }
    b.I32(m);
    for (long long i = 0; i < std::min<long long>(m, 12); ++i) b.F64(static_cast<double>(i));
    b.I32(state);
    b.Bool(integerFlag);
    b.Bool(false);
    b.I32(intervals);
    b.I32(0);
    b.I32(dataType);
    b.I32(6);
    b.I32(1);
    b.I32(classes);
    b.Bool(forceDiscreteOff);
    if (state & 0x4) {
      b.F64(0.5);
      b.F64(0.5);
      b.I32(empintervals);
      for (long long i = 0; i < 2 * (empintervals + 1) && i < 100; ++i) b.F64(1.0);
      if (dataType != 2) {
        for (int i = 0; i < 8 * std::max(intervals, 1) + 1; ++i) b.F64(1.0);
        b.Zeros(4 * static_cast<std::size_t>(std::max(intervals, 1)));  // the counts
      }
      if (classTables) {
        // Pickets 0, 1, ...; the counts; the six other tables 100k + i.
        for (long long i = 0; i < classes; ++i) b.F64(static_cast<double>(i));
        b.Zeros(4 * static_cast<std::size_t>(classes));
        for (int k = 1; k <= 6; ++k) {
          for (long long i = 0; i < classes; ++i) b.F64(static_cast<double>(100 * k + i));
        }
      }
    }
    b.Zeros(1 + 1 + 8 + 8 + 1 + 1 + 1 + 4 + 8 + 1 + 1);
    for (int k = 0; k < 9; ++k) {
      const bool present = withStyle && k == 0;
      b.Bool(present);
      if (!present) continue;
      b.Zeros(4 * 8 + 2 + 4 * 8 + 3 * 4 + 3 + 8);
      const long long n = titleCount == -2 ? 6 : titleCount;
      b.I32(n);
      for (long long i = 0; i + 1 < n && i < 80; ++i) b.U8('T');
      if (n >= 1 && n < 80) b.U8(titleZero ? 0 : 'T');
      b.Counted("y");
      b.Counted("x");
      b.Zeros(4 + 4);
      for (int f = 0; f < 3; ++f) {
        b.Zeros(5 * 4 + 8);
        char face[32] = "Arial";
        b.Raw(face, 32);
      }
      for (int t = 0; t < 3; ++t) b.Counted("Regular");
      b.Zeros(5 * 4 + 4 * 4 + 2 * 4 + 1);
      b.Counted("name");
      b.Zeros(4 + 4);
      b.Counted("");
    }
    b.I32(windowCount == -2 ? static_cast<long long>(windowKinds.size()) : windowCount);
    for (int kind : windowKinds) {
      b.I32(kind);
      if (kind < 0 || kind > 16) continue;
      b.Zeros(11 * 4);
      if ((kind >= 8 && kind <= 11) || kind == 15 || kind == 16) {
        b.I32(flagCount);
        for (long long i = 0; i < flagCount && i < 100; ++i) b.Bool(i == 3);
      }
    }
    return b.bytes;
  }
};

struct Case {
  const char* name;
  std::function<void(Minimal&)> change;
  ReadStatus expected;
};

TEST(DamagedProjectFile, CountsLengthsKindsAndIndexes) {
  constexpr long long kHuge = 0x7FFFFFFF;
  const Case cases[] = {
      {"the minimal file", [](Minimal&) {}, ReadStatus::kRead},
      {"huge selection count", [](Minimal& f) { f.selectionCount = kHuge; }, ReadStatus::kInvalid},
      {"negative selection count", [](Minimal& f) { f.selectionCount = -1; }, ReadStatus::kInvalid},
      {"huge data count", [](Minimal& f) { f.m = kHuge; }, ReadStatus::kInvalid},
      {"negative data count", [](Minimal& f) { f.m = -5; }, ReadStatus::kInvalid},
      {"huge empirical count", [](Minimal& f) { f.state = 0x4; f.empintervals = kHuge; }, ReadStatus::kInvalid},
      {"negative empirical count", [](Minimal& f) { f.state = 0x4; f.empintervals = -3; }, ReadStatus::kInvalid},
      {"data type 3", [](Minimal& f) { f.dataType = 3; }, ReadStatus::kInvalid},
      {"data type -1", [](Minimal& f) { f.dataType = -1; }, ReadStatus::kInvalid},
      {"tables after an interval count above the data count",
       [](Minimal& f) { f.state = 0x4; f.dataType = 0; f.intervals = 13; }, ReadStatus::kInvalid},
      {"tables after interval count 0", [](Minimal& f) { f.state = 0x4; f.dataType = 0; f.intervals = 0; },
       ReadStatus::kInvalid},
      {"tables after a good interval count", [](Minimal& f) { f.state = 0x4; f.dataType = 0; f.intervals = 3; },
       ReadStatus::kRead},
      {"a refused interval count without tables", [](Minimal& f) { f.intervals = 13; }, ReadStatus::kRead},
      // A class count is damage whether class tables follow it or not.
      {"class count -5 without class tables", [](Minimal& f) { f.classes = -5; }, ReadStatus::kInvalid},
      {"huge class count without class tables", [](Minimal& f) { f.classes = kHuge; }, ReadStatus::kInvalid},
      {"class count of a million and one", [](Minimal& f) { f.classes = 1000001; }, ReadStatus::kInvalid},
      {"class count of a million without class tables", [](Minimal& f) { f.classes = 1000000; },
       ReadStatus::kRead},
      {"class count 0", [](Minimal& f) { f.classes = 0; }, ReadStatus::kRead},
      // Histograms without the descriptive statistics, the integer flag
      // clear and a class count of -5: the file that opened and then saved
      // into one the program refused.
      {"class count -5 after a clear integer flag",
       [](Minimal& f) { f.state = 0x5; f.forceDiscreteOff = false; f.classes = -5; }, ReadStatus::kInvalid},
      // Without the descriptive statistics the integer flag is the integer
      // test of the values (here whole numbers), whatever the file says:
      // the class tables follow that answer.
      {"class tables after a clear integer flag on whole values",
       [](Minimal& f) { f.state = 0x5; f.forceDiscreteOff = false; f.classes = 3; f.classTables = true; },
       ReadStatus::kRead},
      {"no class tables after a clear integer flag on whole values",
       [](Minimal& f) { f.state = 0x5; f.forceDiscreteOff = false; f.classes = 3; }, ReadStatus::kInvalid},
      {"no class tables after a set integer flag with the descriptive statistics' state clear",
       [](Minimal& f) { f.state = 0x5; f.forceDiscreteOff = false; f.classes = 3; f.integerFlag = true; },
       ReadStatus::kInvalid},
      {"title count 0", [](Minimal& f) { f.withStyle = true; f.titleCount = 0; }, ReadStatus::kInvalid},
      {"title count -1", [](Minimal& f) { f.withStyle = true; f.titleCount = -1; }, ReadStatus::kInvalid},
      {"title count 66", [](Minimal& f) { f.withStyle = true; f.titleCount = 66; }, ReadStatus::kInvalid},
      {"title count 65", [](Minimal& f) { f.withStyle = true; f.titleCount = 65; }, ReadStatus::kRead},
      {"title count huge", [](Minimal& f) { f.withStyle = true; f.titleCount = kHuge; }, ReadStatus::kInvalid},
      {"title without its zero", [](Minimal& f) { f.withStyle = true; f.titleZero = false; }, ReadStatus::kInvalid},
      {"huge window count", [](Minimal& f) { f.windowCount = kHuge; }, ReadStatus::kInvalid},
      {"negative window count", [](Minimal& f) { f.windowCount = -1; }, ReadStatus::kInvalid},
      {"flag count 47", [](Minimal& f) { f.windowKinds = {8}; f.flagCount = 47; }, ReadStatus::kInvalid},
      {"flag count 49", [](Minimal& f) { f.windowKinds = {8}; f.flagCount = 49; }, ReadStatus::kInvalid},
      {"flag count huge", [](Minimal& f) { f.windowKinds = {8}; f.flagCount = kHuge; }, ReadStatus::kInvalid},
      {"kinds outside 0-16 carry nothing", [](Minimal& f) { f.windowKinds = {17, -4, 12, 99}; }, ReadStatus::kRead},
      {"a distribution in another group's place",
       [](Minimal& f) { f.chosen = {4}; f.recordIndexes = {{5, 5, 5}}; }, ReadStatus::kInvalid},
      {"a group cut short after its first distribution",
       [](Minimal& f) { f.chosen = {4}; f.recordIndexes = {{4, 40, 4}}; }, ReadStatus::kInvalid},
      {"a group cut short at its third record",
       [](Minimal& f) { f.chosen = {4}; f.recordIndexes = {{4, 4, -1}}; }, ReadStatus::kInvalid},
      {"a whole group of no distribution", [](Minimal& f) { f.chosen = {4}; f.recordIndexes = {{40, 40, 40}}; },
       ReadStatus::kRead},
      {"a group whose first record makes none",
       [](Minimal& f) { f.chosen = {4}; f.recordIndexes = {{40, 4, 4}}; }, ReadStatus::kRead},
      {"version +8480", [](Minimal& f) { f.version = 8480.0; }, ReadStatus::kIncompatible},
      {"version 0", [](Minimal& f) { f.version = 0.0; }, ReadStatus::kIncompatible},
      {"version NaN", [](Minimal& f) { f.version = std::nan(""); }, ReadStatus::kIncompatible},
      {"version -infinity", [](Minimal& f) { f.version = -HUGE_VAL; }, ReadStatus::kIncompatible},
      {"version beyond int", [](Minimal& f) { f.version = -4294975776.0; }, ReadStatus::kIncompatible},
      {"version -8480.5", [](Minimal& f) { f.version = -8480.5; }, ReadStatus::kRead},
  };
  for (const Case& c : cases) {
    Minimal file;
    c.change(file);
    EXPECT_EQ(Status(file.Encode()), c.expected) << c.name;
  }
}

// Reads `bytes` into a new project and answers the bytes saving it writes.
Bytes OpenedAndSaved(const Bytes& bytes, ProjectImage* read = nullptr) {
  ProjectImage image;
  EXPECT_EQ(projectfile::ReadProject(bytes.data(), bytes.size(), image).status, ReadStatus::kRead);
  if (read != nullptr) *read = image;
  PlainDoc doc;
  FakeHost host;
  projectfile::ApplyImage(image, doc, host);
  return projectfile::WriteProject(projectfile::MakeImage(doc, host));
}

TEST(ProjectFileRoundTrip, AProjectThatOpensSavesIntoAFileThatOpensToTheSameProject) {
  const Case cases[] = {
      {"class tables after a clear integer flag on whole values",
       [](Minimal& f) { f.state = 0x5; f.forceDiscreteOff = false; f.classes = 3; f.classTables = true; },
       ReadStatus::kRead},
      {"a class count of 7 kept from an earlier calculation",
       [](Minimal& f) { f.forceDiscreteOff = false; f.classes = 7; }, ReadStatus::kRead},
      {"a class count of a million without tables", [](Minimal& f) { f.classes = 1000000; }, ReadStatus::kRead},
      {"a refused interval count without tables", [](Minimal& f) { f.intervals = 13; }, ReadStatus::kRead},
      {"a set integer flag and a class count kept without tables",
       [](Minimal& f) { f.integerFlag = true; f.forceDiscreteOff = false; f.classes = 4; }, ReadStatus::kRead},
  };
  for (const Case& c : cases) {
    Minimal file;
    c.change(file);
    ProjectImage opened, reopened;
    const Bytes saved = OpenedAndSaved(file.Encode(), &opened);
    const Bytes again = OpenedAndSaved(saved, &reopened);
    EXPECT_EQ(again, saved) << c.name;
    // What the project held is what the saved file gives back.
    EXPECT_EQ(reopened.classes, opened.classes) << c.name;
    EXPECT_EQ(reopened.integerData, opened.integerData) << c.name;
    EXPECT_EQ(reopened.state, opened.state) << c.name;
    ASSERT_EQ(reopened.histograms.has_value(), opened.histograms.has_value()) << c.name;
    if (opened.histograms) {
      EXPECT_EQ(reopened.histograms->pails, opened.histograms->pails) << c.name;
    }
  }
  // The values 0 to 11 are whole: without the descriptive statistics the
  // file's clear integer flag reads as set, and its three class tables are
  // the ones it holds.
  Minimal file;
  file.state = 0x5;
  file.forceDiscreteOff = false;
  file.classes = 3;
  file.classTables = true;
  ProjectImage image;
  ASSERT_EQ(Status(file.Encode(), &image), ReadStatus::kRead);
  EXPECT_TRUE(image.integerData);
  ASSERT_TRUE(image.histograms.has_value());
  EXPECT_EQ(image.histograms->pickets, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(image.histograms->ndcpail, (std::vector<double>{600, 601, 602}));
}

TEST(DamagedProjectFile, AGroupOfNoDistributionIsSkippedAndNoLongerChosen) {
  Minimal file;
  file.chosen = {4, 13};
  file.recordIndexes = {{40, 4, 4}, {13, 13, 13}};
  ProjectImage image;
  ASSERT_EQ(Status(file.Encode(), &image), ReadStatus::kRead);
  EXPECT_FALSE(image.fitSetup.selection[4]);
  EXPECT_TRUE(image.fitSetup.selection[13]);
  ASSERT_EQ(image.groups.size(), 1u);
  EXPECT_EQ(image.groups[0].index, 13);
  // The records after the skipped one are read in step.
  EXPECT_EQ(image.values.size(), 12u);
}

TEST(DamagedProjectFile, TheFirstHeaderDoubleIsNeverLookedAt) {
  Bytes bytes = Minimal().Encode();
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = 0xAB;
  ProjectImage image;
  ASSERT_EQ(Status(bytes, &image), ReadStatus::kRead);
  EXPECT_EQ(image.fileVersion, -8480.0);
  Minimal fractional;
  fractional.version = -8480.5;
  ASSERT_EQ(Status(fractional.Encode(), &image), ReadStatus::kRead);
  EXPECT_EQ(image.fileVersion, -8480.5);
}

TEST(DamagedProjectFile, Version4096CountsAndTexts) {
  const Sample s;
  const Bytes good = EncodeSample4096(s);
  // m at 216 (16-byte header, 200 bytes not used), a 16-bit value.
  Bytes negative = good;
  negative[216] = 0xFF;
  negative[217] = 0xFF;
  EXPECT_EQ(Status(negative), ReadStatus::kInvalid);
  // A text of 70 characters without a zero in its first 66 bytes: 66 bytes
  // are taken, the field keeps 64, and reading goes on after the 66th.
  Sample longTitle;
  longTitle.styles[0].titles[0] = std::string(60, 'L') + "MNOPQRSTUV";
  ProjectImage image;
  ASSERT_EQ(Status(EncodeSample4096(longTitle), &image), ReadStatus::kRead);
  ASSERT_TRUE(image.styles[1].has_value());
  EXPECT_EQ(std::string(image.styles[1]->settings.title), std::string(60, 'L') + "MNOP");
  EXPECT_STREQ(image.styles[1]->settings.yAxisTitle, "Frequency");
  EXPECT_EQ(image.windows.size(), 5u);
}

// The statistics document holds one autocorrelation lag per five values,
// as the current version stores them: a version 4096 table of another
// length is not its result, and is calculated again when a window shows it.
TEST(DamagedProjectFile, Version4096AutocorrelationOfAnotherLengthIsCalculatedAgain) {
  for (int lags : {3, 4, 5}) {
    Sample s;
    s.corrLags = lags;  // 24 values: 4 lags
    ProjectImage image;
    ASSERT_EQ(Status(EncodeSample4096(s), &image), ReadStatus::kRead) << lags;
    EXPECT_EQ(image.autocorrelation.has_value(), lags == 4) << lags;
    EXPECT_EQ((image.state & 0x40) != 0, lags == 4) << lags;
    EXPECT_EQ(image.runs.has_value(), true) << lags;  // what follows reads in step
  }
}

// The opening command with a damaged or foreign file: its message, no project.
std::string WriteTemp(const Bytes& bytes, const char* name) {
  const std::string path = ::testing::TempDir() + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

TEST(DamagedProjectFile, OpeningShowsItsMessageAndMakesNoProject) {
  TakeRecordedMessageBoxes();
  const Bytes whole = EncodeSample(Sample(), 8480);
  const Bytes cut(whole.begin(), whole.begin() + 700);
  {
    TestOpenHost host;
    EXPECT_EQ(projectfile::OpenProjectFile(WriteTemp(cut, "cut.ovp"), host), nullptr);
    EXPECT_EQ(host.made, 0);
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "invalid file");
    EXPECT_EQ(boxes[0].caption, "FILE ERROR");
  }
  {
    Minimal foreign;
    foreign.version = 8480.0;
    TestOpenHost host;
    EXPECT_EQ(projectfile::OpenProjectFile(WriteTemp(foreign.Encode(), "foreign.ovp"), host), nullptr);
    EXPECT_EQ(host.made, 0);
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "incompatible file format");
    EXPECT_EQ(boxes[0].caption, "FILE ERROR");
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
  }
  {
    TestOpenHost host;
    EXPECT_EQ(projectfile::OpenProjectFile(::testing::TempDir() + "no-such.ovp", host), nullptr);
    const auto boxes = TakeRecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "file not found");
  }
  {
    TestOpenHost host;
    COrvantaDoc* doc = projectfile::OpenProjectFile(WriteTemp(whole, "good.ovp"), host);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(host.path, ::testing::TempDir() + "good.ovp");
    EXPECT_EQ(host.title, "good");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  }
}

}  // namespace

namespace {

// The window list applied through the recording host.
std::vector<std::string> WindowCalls(const Minimal& file, FakeHost& host) {
  ProjectImage image;
  const Bytes bytes = file.Encode();
  EXPECT_EQ(projectfile::ReadProject(bytes.data(), bytes.size(), image).status, ReadStatus::kRead);
  PlainDoc doc;
  projectfile::ApplyImage(image, doc, host);
  return host.calls;
}

TEST(WindowList, ASecondEntryOfOneKindRaisesTheOpenWindow) {
  Minimal file;
  file.windowKinds = {12, 1, 1};
  FakeHost host;
  EXPECT_EQ(WindowCalls(file, host),
            (std::vector<std::string>{"place 12 0,0,0,0", "open 1", "place 1 0,0,0,0", "raise 1",
                                      "place 1 0,0,0,0"}));
}

TEST(WindowList, AGraphOfFitsListedTwiceTakesItsDistributionsOnceAtItsFirstEntry) {
  Minimal file;
  file.windowKinds = {12, 8, 8};  // both show distribution 3
  FakeHost host;
  EXPECT_EQ(WindowCalls(file, host),
            (std::vector<std::string>{"place 12 0,0,0,0", "open 8", "place 8 0,0,0,0", "add 8 3", "remove 8",
                                      "raise 8", "place 8 0,0,0,0"}));
}

TEST(WindowList, WithoutTheDataTableTheTableClosesAfterTheOthersOpen) {
  Minimal file;
  file.windowKinds = {13, 17};
  FakeHost host;
  EXPECT_EQ(WindowCalls(file, host), (std::vector<std::string>{"open 13", "place 13 0,0,0,0", "close table"}));
}

TEST(WindowList, AWindowThatCannotOpenIsNeitherPlacedNorGivenDistributions) {
  Minimal file;
  file.windowKinds = {12, 8, 2};
  FakeHost host;
  host.failing = {WindowKind::kDensity};
  EXPECT_EQ(WindowCalls(file, host), (std::vector<std::string>{"place 12 0,0,0,0", "open 8 failed", "open 2",
                                                               "place 2 0,0,0,0"}));
}

TEST(WindowList, TheDataTableStaysWhenNoOtherWindowOpens) {
  Minimal file;
  file.windowKinds = {8, 99};
  FakeHost host;
  host.failing = {WindowKind::kDensity};
  EXPECT_EQ(WindowCalls(file, host), (std::vector<std::string>{"open 8 failed"}));
  EXPECT_EQ(host.windows.count(WindowKind::kDataTable), 1u);
}

// A project whose windows are made by the document's window slots: a
// window of a kind in `refusing` opens and at once asks to close again, as
// a window does whose results cannot be shown.
class SlotDoc : public PlainDoc {
 public:
  explicit SlotDoc(std::set<WindowKind> refusing) : m_refusing(std::move(refusing)) { OpenView(WindowKind::kDataTable); }

 protected:
  bool OpenView(WindowKind kind) override {
    auto window = std::make_unique<Window>(kind);
    AddView(window.get());
    SetWindow(kind, window.get());
    if (m_refusing.count(kind) != 0) window->RequestClose();
    m_windows.push_back(std::move(window));
    return true;
  }

 private:
  struct Window : ProjectView {
    explicit Window(WindowKind k) : kind(k) {}
    WindowKind Kind() const override { return kind; }
    void OnHint(COrvantaDoc&, unsigned, NeedFlags&) override {}
    void PostClose() override {}
    WindowKind kind;
  };
  std::set<WindowKind> m_refusing;
  std::vector<std::unique_ptr<Window>> m_windows;
};

TEST(WindowList, TheDataTableClosesOnlyWhenAnotherWindowStaysOpen) {
  Minimal file;
  file.windowKinds = {1, 13};
  ProjectImage image;
  ASSERT_EQ(Status(file.Encode(), &image), ReadStatus::kRead);
  projectfile::DocumentWindowHost host;
  // Both listed windows refuse to show their results and close again: the
  // table stays, or the project would lose its last window.
  SlotDoc refused({WindowKind::kStats, WindowKind::kBinned});
  projectfile::ApplyImage(image, refused, host);
  EXPECT_FALSE(refused.GetWindow(WindowKind::kDataTable)->CloseRequested());
  SlotDoc shown({WindowKind::kStats});
  projectfile::ApplyImage(image, shown, host);
  EXPECT_TRUE(shown.GetWindow(WindowKind::kDataTable)->CloseRequested());
}

// Windows stacked statistics (bottom), data table, binned data (top) are
// written in that order, reopened in that order with the table brought up
// at its place, and written again the same; a window brought forward
// afterwards is written last.
TEST(WindowList, TheStackingOrderIsWrittenAndComesBackWithTheTableAtItsPlace) {
  Minimal file;
  file.windowKinds = {1, 12, 13};
  ProjectImage image;
  ASSERT_EQ(Status(file.Encode(), &image), ReadStatus::kRead);
  projectfile::DocumentWindowHost host;
  SlotDoc doc({});
  projectfile::ApplyImage(image, doc, host);
  auto kinds = [&] {
    std::vector<int> out;
    for (const auto& entry : projectfile::MakeImage(doc, host).windows) out.push_back(entry.kind);
    return out;
  };
  EXPECT_EQ(kinds(), (std::vector<int>{1, 12, 13}));
  doc.WindowRaised(doc.GetWindow(WindowKind::kStats));
  EXPECT_EQ(kinds(), (std::vector<int>{12, 13, 1}));
  doc.WindowRaised(doc.GetWindow(WindowKind::kDataTable));
  EXPECT_EQ(kinds(), (std::vector<int>{13, 1, 12}));
}

TEST(WindowList, AComparisonGraphThatShowedOnlyItsFirstDistributionKeepsIt) {
  Minimal file;
  file.windowKinds = {12, 8};  // the flags show distribution 3 only
  FakeHost host;
  host.initialOnOpen = 3;
  EXPECT_EQ(WindowCalls(file, host),
            (std::vector<std::string>{"place 12 0,0,0,0", "open 8", "place 8 0,0,0,0", "add 8 3"}));
  EXPECT_EQ(host.windows[WindowKind::kDensity].shown, std::set<int>{3});
}

}  // namespace
