// The File commands of a project, display-free: opening a project file or a
// data file into a new project, Save, Save As, Save Input and the question
// of Close. The windowing layer supplies new projects, dialogs and the
// document's path, title and recent-file list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/projectfile/binder.h"

class COrvantaDoc;
class ReplacingFile;

namespace projectfile {

// The file name of `path` without its folder and extension.
std::string TitleOfPath(const std::string& path);

// What opening asks of the windowing layer.
class OpenHost {
 public:
  virtual ~OpenHost() = default;
  // A new, empty project with its data table; null when none can be made.
  virtual COrvantaDoc* NewProject() = 0;
  // The opened project's path (empty: none, and no recent-file entry) and title.
  virtual void Opened(COrvantaDoc& doc, const std::string& path, const std::string& title) = 0;
  virtual WindowHost& Windows() = 0;
  // Told now and then while a data file is read; false (the user
  // cancelled) stops the reading and opens nothing.
  virtual bool Reading(std::size_t /*valuesRead*/) { return true; }
  // The reading has ended.
  virtual void DoneReading() {}
};

// Opens a project file in a new project. A file that cannot be read, is
// damaged or names no version this program reads is reported and opens
// nothing (null).
COrvantaDoc* OpenProjectFile(const std::string& path, OpenHost& host);

// Opens a data file in a new project: its numbers in file order, the
// project modified and titled by the file, without a path. A number too
// large for a double is skipped and reported once.
COrvantaDoc* OpenDataFile(const std::string& path, OpenHost& host);

// What saving asks of the windowing layer.
class SaveHost {
 public:
  virtual ~SaveHost() = default;
  virtual std::string PathName() = 0;  // empty: none
  virtual std::string Title() = 0;
  // The save dialogs; nothing for Cancel.
  virtual std::optional<std::string> AskProjectPath() = 0;
  virtual std::optional<std::string> AskInputPath() = 0;
  // The project was written to a path of the user's choice: it becomes the
  // project's path (and title, and heads the recent-file list).
  virtual void SavedAs(const std::string& path) = 0;
  virtual WindowHost& Windows() = 0;
  // The file a save writes through (tests make it fail).
  virtual std::unique_ptr<ReplacingFile> CreateFile(const std::string& path);
};

// Save: writes to the project's path when it has one whose file exists and
// can be written, else asks as Save As does. False when nothing was saved
// (cancelled or failed; a failure is reported).
bool Save(COrvantaDoc& doc, SaveHost& host);
bool SaveAs(COrvantaDoc& doc, SaveHost& host);
// Save Input: the values one per line at the display precision.
bool SaveInput(COrvantaDoc& doc, SaveHost& host);
// Close's question for a modified project; true when the project may close
// (not modified, No, or Yes and a save that succeeded).
bool MayClose(COrvantaDoc& doc, SaveHost& host);

// The text Save Input writes.
std::string InputText(COrvantaDoc& doc);

}  // namespace projectfile
