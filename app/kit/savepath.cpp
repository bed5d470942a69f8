/*
 * Runs a save dialog in a loop until it yields a final path or a cancel. The extension is added
 * first, so the wildcard test and the overwrite question see the name that will be written.
 */
#include "app/kit/savepath.h"

#include <sys/stat.h>

#include "app/resources/strings.h"
#include "platform/displayname.h"
#include "platform/msgbox.h"

namespace {

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

enum class Replace { kYes, kAskAgain, kCancel };

// The overwrite question, when something is at `path`.
Replace MayReplace(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still raises the question.
  if (lstat(path.c_str(), &st) != 0) return Replace::kYes;
  const std::string text = DisplayName(path) + ProgramString(IDS_REPLACE_EXISTING);
  switch (ShowMessageBox(text.c_str(), "Save As", MB_YESNO | MB_ICONEXCLAMATION)) {
    case IDYES: return Replace::kYes;
    case IDNO: return Replace::kAskAgain;
    default: return Replace::kCancel;
  }
}

}  // namespace

std::string FinalSavePath(const std::string& chosen, const std::string& extension) {
  const std::string name = FileNameOf(chosen);
  // The search starts at index 1, so ".data" still gets the extension, while "p1." keeps its name.
  if (extension.empty() || name.empty() || name.find('.', 1) != std::string::npos) return chosen;
  return chosen + "." + extension;
}

std::optional<std::string> ChooseSavePath(const SaveDialogRun& dialog, const std::string& extension,
                                          bool replaces) {
  std::string shown;
  for (;;) {
    const std::optional<std::string> chosen = dialog(shown);
    if (!chosen || chosen->empty()) return std::nullopt;
    const std::string path = FinalSavePath(*chosen, extension);
    // Kept before the tests, so a repeated dialog opens with the extended name.
    shown = path;
    if (FileNameOf(path).find_first_of("*?") != std::string::npos) continue;
    if (!replaces) return path;
    switch (MayReplace(path)) {
      case Replace::kYes: return path;
      // Leaves only the switch; the loop shows the dialog again.
      case Replace::kAskAgain: break;
      case Replace::kCancel: return std::nullopt;
    }
  }
}
