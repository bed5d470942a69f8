/*
 * Drives the program through its menu commands for scenario tests, with helpers for data files and
 * timings. SetUp installs a message box hook that records into one shared list and answers from
 * the queue a test fills. Opening and saving send a command, then pump events until its result or
 * a box appears. A test must take the boxes it expects, since TearDown turns those left over into
 * failures.
 */
#include "tests/scenarios/guard_steps.h"

#include <stdlib.h>

#include <wx/testing.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/document/ui/progressdialog.h"
#include "app/document/ui/projectdocument.h"
#include "app/shell/ui/doctemplates.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "platform/desktop/filenames.h"
#include "statistics/tallydoc.h"
#include "tests/scenarios/scenario_steps.h"
#include "tests/support/gui/expect_file.h"

std::deque<int> GuardScenario::answers;

namespace {

std::vector<MessageBoxRecord> g_boxes;

// The box is recorded before an answer is chosen, so those answered by default are kept too. With
// answers holding just IDCANCEL, the first box gets IDCANCEL and the second IDOK.
int Scripted(const char* text, const char* caption, unsigned type) {
  g_boxes.push_back({text != nullptr ? text : "", caption != nullptr ? caption : "", type});
  if (GuardScenario::answers.empty()) return IDOK;
  const int answer = GuardScenario::answers.front();
  GuardScenario::answers.pop_front();
  return answer;
}

}  // namespace

void GuardScenario::SetUp() {
  ProgramWindowTest::SetUp();
  // A fatal failure in the base SetUp returns from that function alone, so it has to be checked
  // here.
  if (HasFatalFailure()) return;
  std::string pattern = "/tmp/orv-guard-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  folder = pattern;
  answers.clear();
  g_boxes.clear();
  m_previousHook = SetMessageBoxHook(Scripted);
}

void GuardScenario::TearDown() {
  ProgressDialog::SetListener(nullptr);
  SetMessageBoxHook(m_previousHook);
  for (const MessageBoxRecord& box : g_boxes) ADD_FAILURE() << "unchecked message: " << box.caption << ": " << box.text;
  g_boxes.clear();
  ProgramWindowTest::TearDown();
  std::error_code ignored;
  // The folder name is still empty if SetUp stopped early. The error code overload keeps a failed
  // removal from throwing.
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

void GuardScenario::Command(int id) { EXPECT_TRUE(scenario::MenuCommand(id)) << "no enabled menu item " << id; }

CProjectDocument* GuardScenario::NewProject(int values) {
  const std::size_t before = Projects().size();
  Command(wxID_NEW);
  if (!PumpUntil([&] { return Projects().size() == before + 1; })) return nullptr;
  CProjectDocument* doc = Projects().back();
  for (int i = 1; i <= values; ++i) doc->GetTallyDoc()->Add(i);
  if (values > 0) doc->Modify(true);
  return doc;
}

CProjectDocument* GuardScenario::Open(const std::string& path) {
  const std::vector<CProjectDocument*> before = Projects();
  wxTEST_DIALOG(Command(wxID_OPEN), ExpectFile(wxString::FromUTF8(path)));
  // A new project, or the message why there is none.
  PumpUntil([&] { return Projects().size() != before.size() || !g_boxes.empty(); });
  PumpPosted();
  // The new project is the one absent from the list taken before the command. If a box ended the
  // wait instead, it stays recorded for the test to take.
  for (CProjectDocument* doc : Projects()) {
    if (std::find(before.begin(), before.end(), doc) == before.end()) return doc;
  }
  return nullptr;
}

void GuardScenario::SaveAs(const std::string& path) {
  wxTEST_DIALOG(Command(wxID_SAVEAS), ExpectFile(FileNameText(path)));
  // The file written, or the message why it is not.
  PumpUntil([&] { return std::filesystem::exists(path) || !g_boxes.empty(); });
  PumpPosted();
}

std::vector<CProjectDocument*> GuardScenario::Projects() const {
  std::vector<CProjectDocument*> projects;
  for (wxObject* object : app->GetDocManager()->GetDocuments()) {
    if (auto* doc = dynamic_cast<CProjectDocument*>(object)) projects.push_back(doc);
  }
  return projects;
}

std::size_t GuardScenario::ShootMainWindow(const std::string& name) { return scenario::FrameShot(name); }

std::vector<MessageBoxRecord> GuardScenario::TakeBoxes() {
  std::vector<MessageBoxRecord> boxes;
  boxes.swap(g_boxes);
  return boxes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<double> WriteGammaLikeValues(const std::string& path, int count) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return {};
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(count));
  std::uint64_t state = 20261215;
  auto uniform = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits plus a half, divided by 2 to the 53rd: the smallest result is above 0, so
    // the logarithm below stays finite.
    return (static_cast<double>(state >> 11) + 0.5) / 9007199254740992.0;
  };
  char line[40];
  for (int i = 0; i < count; ++i) {
    // The logarithm of a product is the sum of the logarithms, so one call covers all three
    // exponentials. A product of 0.125 gives 1 + 2 * 2.0794, about 5.159.
    const double x = 1.0 - 2.0 * std::log(uniform() * uniform() * uniform());
    const int n = std::snprintf(line, sizeof line, "%.9g\n", x);
    std::fwrite(line, 1, static_cast<std::size_t>(n), file);
    // Keeps the value as printed, because x can carry more digits than the nine in the file.
    values.push_back(std::strtod(line, nullptr));
  }
  std::fclose(file);
  return values;
}
