// The fixture of the result window tests: the program started in-process
// and a project made outside the document manager (its data table a no-op,
// so a recalculation that reopens it makes no real window), closed with its
// windows at the end; opening a window, reading the clipboard, and saving a
// window's picture and its first printed page.
#pragma once

#include <wx/docview.h>
#include <wx/weakref.h>

#include <cstddef>
#include <string>

#include "app/document/hints.h"
#include "app/document/ui/projectdocument.h"
#include "tests/support/gui/program_window.h"

class CTextView;
class wxBitmap;

class ProjectWindowTest : public ProgramWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new empty project of the program's settings (the fixture owns it;
  // the one before is closed).
  CProjectDocument& NewProject();
  // Closes the project with its windows, unmodified.
  void CloseProject();
  // Opens (or raises) the window of `kind` and lets it paint.
  CTextView* Open(WindowKind kind);

  static std::string FromClipboard();
  // The window's picture as it paints itself (the screen of a virtual X
  // server is not reread reliably once several windows share it), saved as
  // <test output>/<name>.png; answers how many colours it shows.
  static std::size_t Shoot(CTextView* view, const std::string& name);
  static std::size_t SavePicture(const wxBitmap& bitmap, const std::string& name);
  // Prints page 1 of the window's report on a 150-dpi A4 picture through the
  // wx surface, saves it and answers how many colours it shows.
  static std::size_t SavePage(CTextView& view, const std::string& name);

  wxWeakRef<CProjectDocument> doc;
};
