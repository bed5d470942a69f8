/*
 * Replaces the program's documents and windows for the project file tests, so that loading and
 * saving run without a user interface. FakeHost writes the opening, placing, changing and closing
 * of windows to a text log and keeps their state in a map, with the order of opening beside it.
 * ListWindows turns that state back into the list a save needs, so one host can serve a load and
 * the save after it. The libraries' handshakes are registered as a test environment during static
 * initialization.
 */
#include "support.h"

#include "tests/support/environment.h"
#include "graphs/brcgraph.h"

namespace {

std::vector<Handshake> ProjectFileHandshakes() {
  std::vector<Handshake> all = CalculatingHandshakes();
  all.push_back({&OpenBrcgraphInterface, &kBrcgraphInterfaceId});
  return all;
}

// The initializer does the work: it runs before main, so the environment is known before the first
// test starts.
const auto* const g_environment = AddLibraryEnvironment("projectfile", ProjectFileHandshakes());

}  // namespace

const Profile& PlainDoc::NoProfile() {
  static const Profile none(nullptr, false);
  return none;
}

COrvantaDoc* TestOpenHost::NewProject() {
  // A further call destroys the document made before; the caller borrows the pointer and must not
  // delete it.
  ++made;
  doc = std::make_unique<PlainDoc>();
  return doc.get();
}

// The log names a window by its number in the file, such as 8 for the density comparison.
std::string Name(WindowKind kind) { return std::to_string(projectfile::FileKindOfWindow(kind)); }

// The data table is open from the start but joins the order when it is first placed.
FakeHost::FakeHost() { windows[WindowKind::kDataTable] = {}; }

bool FakeHost::HasWindow(COrvantaDoc&, WindowKind kind) { return windows.count(kind) != 0; }

bool FakeHost::OpenWindow(COrvantaDoc&, WindowKind kind) {
  if (failing.count(kind) != 0) {
    calls.push_back("open " + Name(kind) + " failed");
    return false;
  }
  if (windows.count(kind) != 0) {
    calls.push_back("raise " + Name(kind));
    return true;
  }
  calls.push_back("open " + Name(kind));
  FakeWindow& w = windows[kind];
  const bool comparison = kind == WindowKind::kDensity || kind == WindowKind::kDifference ||
                          kind == WindowKind::kQQ || kind == WindowKind::kPP ||
                          kind == WindowKind::kBoxPlot || kind == WindowKind::kDistribution;
  // A comparison window opens showing one distribution, which a load later removes.
  if (comparison) {
    w.initial = initialOnOpen;
    w.shown.insert(initialOnOpen);
  }
  order.push_back(kind);
  return true;
}

void FakeHost::PlaceWindow(COrvantaDoc&, WindowKind kind, const WindowPlacement& p) {
  calls.push_back("place " + Name(kind) + " " + std::to_string(p.left) + "," + std::to_string(p.top) +
                  "," + std::to_string(p.right) + "," + std::to_string(p.bottom));
  windows[kind].placement = p;
  if (kind == WindowKind::kDataTable && std::find(order.begin(), order.end(), kind) == order.end()) {
    order.push_back(kind);
  }
}

void FakeHost::AddDistribution(COrvantaDoc&, WindowKind kind, int index) {
  calls.push_back("add " + Name(kind) + " " + std::to_string(index));
  windows[kind].shown.insert(index);
}

int FakeHost::InitialDistribution(COrvantaDoc&, WindowKind kind) { return windows[kind].initial; }

void FakeHost::RemoveInitialDistribution(COrvantaDoc&, WindowKind kind) {
  calls.push_back("remove " + Name(kind));
  // `initial` itself stays set, so ListWindows still treats this as a comparison window.
  windows[kind].shown.erase(windows[kind].initial);
}

void FakeHost::CloseDataTable(COrvantaDoc&) {
  calls.push_back("close table");
  windows.erase(WindowKind::kDataTable);
  order.erase(std::remove(order.begin(), order.end(), WindowKind::kDataTable), order.end());
}

std::vector<projectfile::WindowHost::Listed> FakeHost::ListWindows(COrvantaDoc&) {
  std::vector<Listed> listed;
  for (WindowKind kind : order) {
    const FakeWindow& w = windows[kind];
    Listed entry{kind, w.placement, {}};
    if (w.initial >= 0) {
      // One flag per distribution number: showing 4 and 13 sets those two of the 48.
      entry.shown.assign(48, false);
      for (int i : w.shown) entry.shown[static_cast<std::size_t>(i)] = true;
    }
    listed.push_back(entry);
  }
  return listed;
}
