#include "app/projectfile/filecommands.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/document/orvantadoc.h"
#include "app/projectfile/codec.h"
#include "app/projectfile/datafile.h"
#include "app/resources/strings.h"
#include "app/kit/fileerror.h"
#include "app/kit/profile.h"
#include "app/kit/settings.h"
#include "distributions/catalogue.h"
#include "errorlog/brclog.h"
#include "platform/displayname.h"
#include "platform/msgbox.h"
#include "platform/openfile.h"
#include "platform/realtext.h"
#include "platform/replacefile.h"
#include "statistics/tallydoc.h"

namespace projectfile {
namespace {

// Reads the project file at `path` as far as its fields reach; `error` is
// the errno (or kNotRegularFile) of a file that cannot be opened or read.
ReadResult ReadProjectFile(const std::string& path, ProjectImage& image, int& error) {
  const int fd = OpenRegularFile(path.c_str(), &error);
  if (fd < 0) return {};
  struct stat st;
  if (fstat(fd, &st) != 0) {
    error = errno != 0 ? errno : EIO;
    close(fd);
    return {};
  }
  const ProjectSource source = [fd](std::uint8_t* out, std::size_t size) {
    return static_cast<long>(read(fd, out, size));
  };
  ReadResult read = ReadProject(source, static_cast<std::size_t>(st.st_size), image, MaxDistributionNumber());
  close(fd);
  error = read.error;
  return read;
}

// Writes `bytes` as the whole new content of `path`; 0 or an errno. The old
// file stays as it was on any failure.
int WriteWhole(SaveHost& host, const std::string& path, const void* bytes, std::size_t size) {
  std::unique_ptr<ReplacingFile> file = host.CreateFile(path);
  if (!file) return EIO;
  if (file->Write(bytes, size) && file->Commit()) return 0;
  return file->Error() != 0 ? file->Error() : EIO;
}

// The file at `path` as it is now (size -1 when there is none).
ProjectFileStamp StampOf(const std::string& path) {
  ProjectFileStamp stamp;
  stamp.path = path;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    stamp.changeSeconds = st.st_ctim.tv_sec;
    stamp.changeNanoseconds = st.st_ctim.tv_nsec;
    stamp.size = st.st_size;
  }
  return stamp;
}

// True unless the file at `path` is the one the project was read from or
// last saved to and has changed since, and the user does not want it
// replaced.
bool MayReplace(const COrvantaDoc& doc, const std::string& path) {
  const ProjectFileStamp& seen = doc.FileStamp();
  if (seen.size < 0 || seen.path != path) return true;
  const ProjectFileStamp now = StampOf(path);
  if (now.size < 0 || now == seen) return true;
  const std::string text = DisplayName(path) + ProgramString(IDS_FILE_CHANGED_SINCE);
  return ShowMessageBox(text.c_str(), kProgramCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

bool WriteProjectTo(COrvantaDoc& doc, SaveHost& host, const std::string& path) {
  if (!MayReplace(doc, path)) return false;
  const std::vector<std::uint8_t> bytes = WriteProject(MakeImage(doc, host.Windows()));
  if (const int error = WriteWhole(host, path, bytes.data(), bytes.size())) {
    ReportFileError(error);
    return false;
  }
  doc.SetFileStamp(StampOf(path));
  doc.SetModifiedFlag(false);
  return true;
}

// A file at `path` that exists and is not read-only.
bool Writable(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0;
}

}  // namespace

std::string TitleOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

COrvantaDoc* OpenProjectFile(const std::string& path, OpenHost& host) {
  ProjectImage image;
  int error = 0;
  const ReadResult read = ReadProjectFile(path, image, error);
  const ProjectFileStamp stamp = StampOf(path);
  if (error != 0) {
    ReportFileError(error);
    return nullptr;
  }
  if (read.status == ReadStatus::kIncompatible) {
    const std::string text = ProgramString(IDS_INCOMPATIBLE_FILE);
    ShowMessageBox(text.c_str(), "FILE ERROR", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  if (read.status != ReadStatus::kRead) {
    ReportFileError(kInvalidFileError);
    return nullptr;
  }
  for (const std::string& note : read.notes) ErrorLog(note.c_str());
  const std::vector<std::string> replaced = ReplaceOutOfRangeSettings(image);
  COrvantaDoc* doc = host.NewProject();
  if (doc == nullptr) return nullptr;
  ApplyImage(image, *doc, host.Windows());
  ReportReplacedValues(replaced);
  host.Opened(*doc, path, TitleOfPath(path));
  doc->SetFileStamp(stamp);
  doc->SetModifiedFlag(false);
  doc->UpdateAllViews(kChangeData);
  return doc;
}

COrvantaDoc* OpenDataFile(const std::string& path, OpenHost& host) {
  DataNumbers numbers = ReadDataFile(path, [&host](std::size_t read) { return host.Reading(read); });
  host.DoneReading();
  // Cancelled: no project, no message; nothing has changed.
  if (numbers.stopped) return nullptr;
  if (numbers.error != 0) {
    ReportFileError(numbers.error);
    return nullptr;
  }
  if (numbers.overflows > 0) ShowMessageBox("number out of allowed range ", "INPUT ERROR", MB_OK);
  // A file of some length that gave nothing (a binary file, a file of
  // zeros) is said, not opened silently as an empty project.
  // Nothing opens then, as after any failed open.
  if (numbers.values.empty() && numbers.overflows == 0 && numbers.bytes > 0) {
    ShowMessageBox(ProgramString(IDS_NO_NUMBERS_IN_FILE).c_str(), "INPUT ERROR", MB_OK);
    return nullptr;
  }
  COrvantaDoc* doc = host.NewProject();
  if (doc == nullptr) return nullptr;
  tallyDoc& t = *doc->GetTallyDoc();
  t.AddValues(std::move(numbers.values));
  t.ClearState(0);
  // No path: the project file does not exist yet, and its first Save asks.
  host.Opened(*doc, std::string(), TitleOfPath(path));
  doc->SetModifiedFlag(true);
  doc->UpdateAllViews(kChangeData);
  return doc;
}

std::unique_ptr<ReplacingFile> SaveHost::CreateFile(const std::string& path) {
  return std::make_unique<ReplacingFile>(path.c_str());
}

bool Save(COrvantaDoc& doc, SaveHost& host) {
  const std::string path = host.PathName();
  if (Writable(path)) return WriteProjectTo(doc, host, path);
  return SaveAs(doc, host);
}

bool SaveAs(COrvantaDoc& doc, SaveHost& host) {
  const std::optional<std::string> path = host.AskProjectPath();
  if (!path) return false;
  if (!WriteProjectTo(doc, host, *path)) return false;
  host.SavedAs(*path);
  return true;
}

std::string InputText(COrvantaDoc& doc) {
  tallyDoc& t = *doc.GetTallyDoc();
  const int precision = t.Precision();
  std::string text;
  for (int i = 0; i < t.Size(); ++i) {
    text += RealText(t.InputData(i), precision);
    text += "\r\n";
  }
  return text;
}

bool SaveInput(COrvantaDoc& doc, SaveHost& host) {
  const std::optional<std::string> path = host.AskInputPath();
  if (!path) return false;
  const std::string text = InputText(doc);
  if (const int error = WriteWhole(host, *path, text.data(), text.size())) {
    ReportFileError(error);
    return false;
  }
  return true;
}

bool MayClose(COrvantaDoc& doc, SaveHost& host) {
  if (!doc.IsModified()) return true;
  const std::string title = host.Title();
  const std::string text = ProgramString(IDS_SAVE_CHANGES_TO) + title + ProgramString(IDS_QUESTION_MARK);
  const std::string caption = ProgramString(IDS_CLOSE_CAPTION) + title;
  switch (ShowMessageBox(text.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return Save(doc, host);  // a failed or cancelled save keeps the project open
    case IDNO: return true;
    default: return false;
  }
}

}  // namespace projectfile
