// Test windows and a project document whose steps follow a script.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/document/orvantadoc.h"
#include "app/kit/profile.h"

// What the document and the windows did, in order.
using EventLog = std::vector<std::string>;

std::string KindName(WindowKind kind);
std::string Hex(unsigned value);

// A window that records its hints and answers the queries it is given. With
// `states` it is a result window that checks its results after a
// recalculation; without, it only records.
class TestView : public ResultView {
 public:
  TestView(COrvantaDoc& doc, EventLog& log, WindowKind kind, unsigned queries = 0, int states = 0,
           unsigned messageId = 0, bool checks = false);
  ~TestView() override;

  void OnHint(COrvantaDoc& doc, unsigned hint, NeedFlags& needs) override;
  bool IsEditing() const override { return editing; }
  PrintResult Print() override;
  void AddDistribution(int index) override;

  std::vector<unsigned> hints;  // every hint but the queries
  int rebuilds = 0;
  bool editing = false;
  // Printing: the print settings read, and whether the dialog is cancelled.
  class PrintSet* printSet = nullptr;
  bool cancelDialog = false;

 protected:
  void PostClose() override;
  void Rebuild(COrvantaDoc& doc, unsigned change) override;

 private:
  COrvantaDoc& m_doc;
  EventLog& m_log;
  bool m_checks;
};

// A project document whose calculation steps succeed or fail by script
// (scripted) or run in the statistics document (real).
class ScriptedDoc : public COrvantaDoc {
 public:
  ScriptedDoc();

  void AddValues(int count, double first = 1.0);
  // A view of `kind` registered in its slot, kept by the document.
  TestView& Open(WindowKind kind, unsigned queries = 0, int states = 0, unsigned messageId = 0,
                 bool checks = false);
  // Every project window kind, each answering the queries of what it shows.
  void OpenAll();

  bool scripted = true;
  std::set<int> failing;  // step codes that fail
  EventLog log;
  std::vector<std::unique_ptr<TestView>> windows;

 protected:
  bool OpenView(WindowKind kind) override;
  void PumpPendingMessages() override { log.push_back("pump"); }
  void Calculate(int code) override;
  void CalculateWithProgress(int code, const char* caption) override;

};

// The queries a window of `kind` answers.
unsigned QueriesOf(WindowKind kind);
