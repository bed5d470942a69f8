/*
 * Chooses the output folder, proves it by making a file in it, and stores the one that passes.
 * Start-up and the menu command share one test loop and differ only in whether the current folder
 * is tried before the user is asked. The held folder ends in a slash, so a file name can be
 * appended directly.
 */
#include "app/kit/defaultdir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/resources/strings.h"
#include "platform/displayname.h"
#include "platform/msgbox.h"

namespace {

const char kTestFile[] = "orvanta.tst";

std::string WithoutTrailingSlash(const std::string& folder) {
  // The size test keeps the root "/" whole; cut to an empty text it would mean the current
  // directory.
  if (folder.size() > 1 && folder.back() == '/') return folder.substr(0, folder.size() - 1);
  return folder;
}

}  // namespace

std::string WithTrailingSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + '/';
}

bool FolderWritable(const std::string& folder) {
  const std::string path = folder + kTestFile;
  // Another copy of the program starting at the same time tests the same
  // folder: its test file can vanish between our two opens, which says
  // nothing about the folder, so the test starts again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // O_EXCL makes the call fail with EEXIST rather than open a file that is already there, so the
    // unlink below removes only a file made here.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return ::unlink(path.c_str()) == 0;
    }
    if (errno != EEXIST) return false;
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
    if (errno != ENOENT) return false;
  }
  return false;
}

void DefaultDirectory::Initialise(const Profile& profile, const std::string& initial,
                                  const FolderChooser& choose) {
  m_folder = WithTrailingSlash(initial);
  if (!profile.Usable()) return;
  const std::string section = ProgramString(IDS_APP_SECTION);
  const std::string key = ProgramString(IDS_DEFAULT_DIRECTORY_KEY);
  const std::string marker = ProgramString(IDS_MISSING_MARKER);
  const std::string stored = profile.GetString(section, key, marker);
  // The marker is the default passed to GetString, so getting it back means that no folder was
  // stored.
  if (stored != marker && !stored.empty()) {
    m_folder = WithTrailingSlash(stored);
  } else {
    profile.WriteString(section, key, m_folder);
  }
  Test(profile, true, choose);
}

void DefaultDirectory::Test(const Profile& profile, bool current, const FolderChooser& choose) {
  if (!profile.CheckUsable()) return;
  bool ask = !current;
  std::string candidate = m_folder;
  for (;;) {
    if (ask) {
      // Each round starts at the held folder, not at the one that just failed.
      const std::optional<std::string> chosen = choose(WithoutTrailingSlash(m_folder));
      if (!chosen) return;  // cancelled: the directory stays
      candidate = WithTrailingSlash(*chosen);
    }
    if (FolderWritable(candidate)) {
      m_folder = candidate;
      profile.WriteString(ProgramString(IDS_APP_SECTION), ProgramString(IDS_DEFAULT_DIRECTORY_KEY),
                          m_folder);
      return;
    }
    // The folder follows the text directly, without a blank.
    const std::string text = ProgramString(IDS_DIRECTORY_NOT_WRITABLE) +
                             DisplayName(WithoutTrailingSlash(candidate)) + "\n" +
                             ProgramString(IDS_CHOOSE_NEW_DIRECTORY);
    ShowMessageBox(text.c_str(), "WRITE ERROR", MB_OK);
    ask = true;
  }
}
