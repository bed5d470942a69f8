// The result text windows as data: what each kind calculates when it opens,
// what it refuses to show, which hints it answers and which rebuild it, and
// its report. The window layer (app/results/ui) opens any kind from this
// description; the goodness-of-fit and ranking windows add theirs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/document/hints.h"
#include "app/results/textreport.h"

class COrvantaDoc;
class tallyDoc;

// Why a window does not open: its message and the message box's caption.
struct OpenRefusal {
  unsigned message;     // program string
  const char* caption;  // "BAD STATISTICS", ...
  unsigned icon = 0;    // the message box's icon (MB_ICON...), 0 for none
};

// What a text window does beyond its row of the window kinds (caption,
// queries, the changes that rebuild it).
struct TextWindowKind {
  WindowKind kind;
  int resultStates;         // the state bits it needs after a recalculation
  unsigned recalcMessage;   // shown ("MATH ERROR") when they are missing then
  int calculation;          // tallyDoc::Calculate at the first update
  unsigned progressCaption; // the progress dialog's caption; 0 for none
  // The window's own tests after its calculation, in order; constant data
  // are refused before them (CheckOpen).
  std::optional<OpenRefusal> (*refuse)(tallyDoc& doc);
  std::unique_ptr<TextReport> (*makeReport)();
  // A first calculation of several steps, in place of `calculation`.
  void (*calculate)(COrvantaDoc& doc) = nullptr;
  // Called after each build of the report.
  void (*built)(COrvantaDoc& doc, const TextReport& report) = nullptr;

  const WindowKindInfo& Row() const { return *FindWindowKind(kind); }
};

// Constant data ("Constant data, statistics are worthless", "BAD
// STATISTICS"), then the kind's own tests.
std::optional<OpenRefusal> CheckOpen(tallyDoc& doc, const TextWindowKind& kind);

// The descriptive statistics, binned data, runs tests, moment, likelihood,
// goodness-of-fit and ranking windows; null for any other kind.
const TextWindowKind* FindTextWindowKind(WindowKind kind);
