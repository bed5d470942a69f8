/*
 * Sorts errno values and two codes outside errno into a few causes with fixed texts, then shows
 * the text in a message box.
 */
#include "app/kit/fileerror.h"

#include <cerrno>
#include <cstring>

#include "platform/msgbox.h"
#include "platform/openfile.h"

std::string FileErrorText(int error) {
  switch (error) {
    case ENOENT: return "file not found";
    case EMFILE:
    case ENFILE: return "too many open files";
    case EIO: return "hardware failure";
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return "bad path";
    case EACCES:
    case EPERM:
    case EROFS: return "file accessed denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "disk full";
    case ESPIPE: return "error in seeking file position";
    case kInvalidFileError:
    case kNotRegularFile:
    case EISDIR: return "invalid file";
    case ETXTBSY:
    case EBUSY: return "file sharing violation";
    case EAGAIN:
    case EDEADLK:
    case ENOLCK: return "file locked already";
    // The text is copied into the returned string at once, so a later strerror call cannot change
    // it.
    default: return std::strerror(error);
  }
}

void ReportFileError(int error) {
  // The temporary string lives until the call returns.
  ShowMessageBox(FileErrorText(error).c_str(), "FILE ERROR", MB_OK);
}
