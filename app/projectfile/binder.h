// Between a project image and a project document: a read image is applied
// to a new project (the statistics document's setters, the fit settings,
// the three distribution lists, the graph snapshots) and its window list is
// handed to the window host; saving builds the image from the project and
// the host's windows.
#pragma once

#include <string>
#include <vector>

#include "app/document/orvantadoc.h"
#include "app/projectfile/image.h"

class GraphHolder;

namespace projectfile {

// The windows of a project as the project file sees them.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // The window of `kind` is open and not closing.
  virtual bool HasWindow(COrvantaDoc& doc, WindowKind kind) = 0;
  // Opens the window of `kind` on the project, or raises it when it is
  // open; true when the window is there afterwards.
  virtual bool OpenWindow(COrvantaDoc& doc, WindowKind kind) = 0;
  // Gives the window its saved placement, kept as data.
  virtual void PlaceWindow(COrvantaDoc& doc, WindowKind kind, const WindowPlacement& placement) = 0;
  // The comparison graphs' distributions.
  virtual void AddDistribution(COrvantaDoc& doc, WindowKind kind, int index) = 0;
  virtual int InitialDistribution(COrvantaDoc& doc, WindowKind kind) = 0;
  virtual void RemoveInitialDistribution(COrvantaDoc& doc, WindowKind kind) = 0;
  // Closes the project's data table (a list without it).
  virtual void CloseDataTable(COrvantaDoc& doc) = 0;
  // Brings the open window of `kind` to the top (the data table, open from
  // the start, at its place in the list).
  virtual void RaiseWindow(COrvantaDoc& /*doc*/, WindowKind /*kind*/) {}

  // Saving: the project's windows, the bottom of the stacking order first.
  struct Listed {
    WindowKind kind;
    WindowPlacement placement;
    std::vector<bool> shown;  // comparison graphs: distribution i shown
  };
  virtual std::vector<Listed> ListWindows(COrvantaDoc& doc) = 0;
  // The present look of the open graph window of `kind` into `into`; false
  // when none is open or it has no graph.
  virtual bool WindowStyle(COrvantaDoc& doc, WindowKind kind, GraphHolder& into) = 0;
};

// The host over the document's own window slots and its windows' answers.
class DocumentWindowHost : public WindowHost {
 public:
  bool HasWindow(COrvantaDoc& doc, WindowKind kind) override;
  bool OpenWindow(COrvantaDoc& doc, WindowKind kind) override;
  void PlaceWindow(COrvantaDoc& doc, WindowKind kind, const WindowPlacement& placement) override;
  void AddDistribution(COrvantaDoc& doc, WindowKind kind, int index) override;
  int InitialDistribution(COrvantaDoc& doc, WindowKind kind) override;
  void RemoveInitialDistribution(COrvantaDoc& doc, WindowKind kind) override;
  void CloseDataTable(COrvantaDoc& doc) override;
  void RaiseWindow(COrvantaDoc& doc, WindowKind kind) override;
  std::vector<Listed> ListWindows(COrvantaDoc& doc) override;
  bool WindowStyle(COrvantaDoc& doc, WindowKind kind, GraphHolder& into) override;
};

// The window kind of a window list entry's kind (0 to 16), kOther for any other.
WindowKind WindowOfFileKind(int kind);
// The window list kind of a window, -1 for kOther.
int FileKindOfWindow(WindowKind kind);

// Applies `image` to a new, empty project and then its window list through
// `host`.
void ApplyImage(const ProjectImage& image, COrvantaDoc& doc, WindowHost& host);

// Replaces the image's fit settings that would change results without a
// word (the fit settings' own rules, app/kit/settings.h: a level of
// significance or accuracy outside (0, 1), a bound that is not finite) by
// their defaults, and clears the state bits of the results calculated with
// them, so that they are calculated again. Answers one line per value
// replaced (the same value in two places once).
std::vector<std::string> ReplaceOutOfRangeSettings(ProjectImage& image);

// The image of the project as it stands, with the host's windows. A chosen
// distribution that lacks an entry in one of the three lists is left out
// and written as not chosen; the error log says so.
ProjectImage MakeImage(COrvantaDoc& doc, WindowHost& host);

}  // namespace projectfile
