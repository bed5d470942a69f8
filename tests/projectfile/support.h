// The projectfile tests' window host, which records what it is asked, and a
// project document that needs no windows.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/document/orvantadoc.h"
#include "app/projectfile/binder.h"
#include "app/projectfile/filecommands.h"
#include "app/kit/profile.h"

struct FakeWindow {
  WindowPlacement placement;
  std::set<int> shown;
  int initial = -1;
};

class FakeHost : public projectfile::WindowHost {
 public:
  std::vector<std::string> calls;
  std::map<WindowKind, FakeWindow> windows;  // the data table is open from the start
  std::vector<WindowKind> order;             // bottom first
  int initialOnOpen = 0;                     // what a comparison graph opens with
  std::set<WindowKind> failing;              // kinds that cannot be opened

  FakeHost();
  bool HasWindow(COrvantaDoc&, WindowKind kind) override;
  bool OpenWindow(COrvantaDoc&, WindowKind kind) override;
  void PlaceWindow(COrvantaDoc&, WindowKind kind, const WindowPlacement& placement) override;
  void AddDistribution(COrvantaDoc&, WindowKind kind, int index) override;
  int InitialDistribution(COrvantaDoc&, WindowKind kind) override;
  void RemoveInitialDistribution(COrvantaDoc&, WindowKind kind) override;
  void CloseDataTable(COrvantaDoc&) override;
  std::vector<Listed> ListWindows(COrvantaDoc&) override;
  bool WindowStyle(COrvantaDoc&, WindowKind, GraphHolder&) override { return false; }
};

// The opening commands' host: new projects it keeps, what it was told.
class TestOpenHost : public projectfile::OpenHost {
 public:
  COrvantaDoc* NewProject() override;
  void Opened(COrvantaDoc&, const std::string& p, const std::string& t) override {
    path = p;
    title = t;
  }
  projectfile::WindowHost& Windows() override { return windows; }
  int made = 0;
  std::unique_ptr<COrvantaDoc> doc;
  std::string path = "unset";
  std::string title;
  FakeHost windows;
};

// A project document with the default fit settings.
class PlainDoc : public COrvantaDoc {
 public:
  PlainDoc() : COrvantaDoc(&NoProfile()) {}
  static const Profile& NoProfile();
};

std::string Name(WindowKind kind);
