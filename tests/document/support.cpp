/*
 * Opens the calculation libraries once for the whole test program and supplies windows and a
 * project document that write what happens to one shared log. During a recalculation each TestView
 * logs the hints it receives and passes queries on to ResultView, which reports its needs. The
 * document then calls ScriptedDoc::Calculate, which in scripted mode sets a state bit or withholds
 * it instead of computing. Closes and rebuilds are only logged, so a window stays registered after
 * its close was requested.
 */
#include "support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "app/kit/settings.h"
#include "distributions/brcdist.h"
#include "errorlog/brclog.h"
#include "graphs/brcgraph.h"
#include "numerics/brcmath.h"
#include "platform/msgbox.h"
#include "random/rannum.h"
#include "statistics/tallydoc.h"

namespace {

std::string g_logFolder;

class LibraryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // mkdtemp writes the final name into this array, so it must be writable; the result points
    // into it, hence the copy to g_logFolder.
    char pattern[] = "/tmp/orvanta-document-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    g_logFolder = made;
    SetErrorLogFolder(g_logFolder.c_str());
    ASSERT_EQ(OpenBrclogInterface(kBrclogInterfaceId), 1);
    ASSERT_EQ(OpenBrcmathInterface(kBrcmathInterfaceId), 1);
    ASSERT_EQ(OpenBrcrannumInterface(kBrcrannumInterfaceId), 1);
    ASSERT_EQ(OpenBrcdistInterface(kBrcdistInterfaceId), 1);
    ASSERT_EQ(OpenTallydocInterface(kTallydocInterfaceId), 1);
    ASSERT_EQ(OpenBrcgraphInterface(kBrcgraphInterfaceId), 1);
  }
  void TearDown() override {
    SetErrorLogFolder(nullptr);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::filesystem::remove_all(g_logFolder, ec);
  }
};

// Registered during static initialization, before the tests run; GoogleTest owns and deletes the
// environment.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LibraryEnvironment);

// The settings store of the test documents: none, so every value has its default.
const Profile g_noStore(nullptr, false);

}  // namespace

// Indexed by the enum value, so the names must keep the order of WindowKind.
std::string KindName(WindowKind kind) {
  static const char* const names[] = {
      "table", "stats", "binned", "runs", "moments", "mle", "scatter", "input", "correlation",
      "qq",    "pp",    "density", "distribution", "difference", "box", "gof", "rankwise", "other"};
  return names[static_cast<int>(kind)];
}

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

unsigned QueriesOf(WindowKind kind) {
  using K = WindowKind;
  switch (kind) {
    case K::kBinned:
    case K::kInputGraph: return kQueryHistograms;
    case K::kRuns: return kQueryRuns;
    case K::kMoments: return kQueryMoments;
    case K::kMle:
    case K::kQQ:
    case K::kPP:
    case K::kDensity:
    case K::kDistribution:
    case K::kDifference:
    case K::kBoxPlot: return kQueryMle;
    case K::kCorrelation: return kQueryCorrelation;
    case K::kGof: return kQueryGof;
    // The ranking window answers both queries, so opening it alone also asks for the goodness of
    // fit step.
    case K::kRankwise: return kQueryGof | kQueryRankwise;
    default: return 0;
  }
}

TestView::TestView(COrvantaDoc& doc, EventLog& log, WindowKind kind, unsigned queries, int states,
                   unsigned messageId, bool checks)
    : ResultView(kind, queries, states, messageId), m_doc(doc), m_log(log), m_checks(checks) {
  doc.AddView(this);
  doc.SetWindow(kind, this);
}

TestView::~TestView() { m_doc.RemoveView(this); }

// Queries reach the base class even without checks, so `needs` is filled for a window that
// otherwise only records.
void TestView::OnHint(COrvantaDoc& doc, unsigned hint, NeedFlags& needs) {
  m_log.push_back(KindName(Kind()) + " " + Hex(hint));
  if (!IsQueryHint(hint)) hints.push_back(hint);
  if (m_checks || IsQueryHint(hint)) ResultView::OnHint(doc, hint, needs);
}

// printSet must be set before the call. The dialog belongs to print type 0, so cancelDialog has no
// effect on other types.
PrintResult TestView::Print() {
  const bool dialog = printSet->m_nPrintType == 0;
  if (dialog) m_log.push_back("print dialog");
  if (dialog && cancelDialog) return PrintResult::kCancelled;
  m_log.push_back("print " + KindName(Kind()));
  return PrintResult::kPrinted;
}

void TestView::AddDistribution(int index) {
  m_log.push_back("add " + KindName(Kind()) + " " + std::to_string(index));
}

void TestView::PostClose() { m_log.push_back("close " + KindName(Kind())); }

void TestView::Rebuild(COrvantaDoc&, unsigned change) {
  ++rebuilds;
  m_log.push_back("rebuild " + KindName(Kind()) + " " + Hex(change));
}

ScriptedDoc::ScriptedDoc() : COrvantaDoc(&g_noStore) {}

// The uneven steps keep the values distinct and rising: from 1.0 they run 1, 2.25, 3.5, 4, 5.25.
void ScriptedDoc::AddValues(int count, double first) {
  for (int i = 0; i < count; ++i) GetTallyDoc()->Add(first + i + 0.25 * (i % 3));
}

TestView& ScriptedDoc::Open(WindowKind kind, unsigned queries, int states, unsigned messageId,
                            bool checks) {
  // Each view lives on the heap, so the returned reference stays valid when the vector grows.
  windows.push_back(std::make_unique<TestView>(*this, log, kind, queries, states, messageId, checks));
  return *windows.back();
}

void ScriptedDoc::OpenAll() {
  for (int k = 0; k < kWindowKinds; ++k) {
    const auto kind = static_cast<WindowKind>(k);
    Open(kind, QueriesOf(kind));
  }
}

bool ScriptedDoc::OpenView(WindowKind kind) {
  log.push_back("open " + KindName(kind));
  Open(kind);
  return true;
}

void ScriptedDoc::Calculate(int code) {
  log.push_back("calculate " + std::to_string(code));
  if (!scripted) {
    COrvantaDoc::Calculate(code);
  } else if (failing.count(code) == 0) {
    // Step codes start at 1: code 6 sets 1 << 5, which is 32. A failing code leaves its bit
    // untouched.
    GetTallyDoc()->SetState(1 << (code - 1));
  }
}

void ScriptedDoc::CalculateWithProgress(int code, const char* caption) {
  log.push_back(std::string("progress ") + caption);
  Calculate(code);
}
