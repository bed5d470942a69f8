// Whole-file writes that never leave a half-written file: the bytes go to a
// new file in the target's folder, which is flushed and then renamed over
// the target. The new file keeps the permission bits of the file it replaces
// (a new target gets 0666 less the umask). On any failure the temporary file
// is removed and the target stays as it was.
//
//   ReplacingFile file(path);
//   ok = file.Write(...) && ... && file.Commit();
//
// Error() gives the errno of the first failure for the caller's report.
#pragma once

#include <string>

#include "platform/filewriter.h"

class ORV_EXPORT ReplacingFile : public FileWriter {
 public:
  // Creates the temporary file beside `path`.
  explicit ReplacingFile(const char* path);
  // Removes the temporary file unless it was committed.
  ~ReplacingFile() override;

 protected:
  // Removes the temporary file.
  void Undo() override;
  // Renames the flushed file over the target.
  bool Finish() override;

 private:
  std::string target_;
  std::string temp_;
};
