// The File commands' hosts over the document manager and wx dialogs: new
// projects from the project template, the project's path, title and the
// recent-file list, the save dialogs (app/kit/ui/savedialog.h).
#pragma once

#include <wx/string.h>

#include <memory>
#include <optional>
#include <string>

#include "app/document/ui/longstep.h"
#include "app/projectfile/filecommands.h"
#include "app/kit/ui/savedialog.h"

class CProjectDocument;
class wxDocManager;
class wxDocument;

class WxOpenHost : public projectfile::OpenHost {
 public:
  explicit WxOpenHost(wxDocManager& manager) : m_manager(manager) {}
  COrvantaDoc* NewProject() override;
  void Opened(COrvantaDoc& doc, const std::string& path, const std::string& title) override;
  projectfile::WindowHost& Windows() override { return m_windows; }
  // A long reading shows the progress dialog, whose Cancel stops it.
  bool Reading(std::size_t valuesRead) override;
  void DoneReading() override;

 private:
  wxDocManager& m_manager;
  projectfile::DocumentWindowHost m_windows;
  std::unique_ptr<LongStep> m_reading;
};

class WxSaveHost : public projectfile::SaveHost {
 public:
  explicit WxSaveHost(CProjectDocument& doc) : m_doc(doc) {}
  std::string PathName() override;
  std::string Title() override;
  std::optional<std::string> AskProjectPath() override;
  std::optional<std::string> AskInputPath() override;
  void SavedAs(const std::string& path) override;
  projectfile::WindowHost& Windows() override { return m_windows; }

 private:
  CProjectDocument& m_doc;
  projectfile::DocumentWindowHost m_windows;
};

// Where a file of the project's is proposed (`extension` without its dot):
// the title of its project file, followed by `suffix`, with that extension
// in the project file's folder, or, for a project without a file, its title
// (and suffix) in the default output directory.
SavePlace ProposedPlace(CProjectDocument& doc, const std::string& extension, const std::string& suffix = {});

// Opens a project file (`project`) or a data file in a new project (null
// after a reported failure).
wxDocument* OpenProjectOrDataFile(wxDocManager& manager, const wxString& path, bool project);
