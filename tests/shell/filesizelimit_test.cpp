// A write past the process's file-size limit (RLIMIT_FSIZE) after the
// program's first start-up step: it fails with EFBIG, which the user reads
// as "disk full", and the old file is kept; the process goes on. The limit
// is set in a child process, so this test program is never limited.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "app/kit/fileerror.h"
#include "app/shell/startup.h"
#include "platform/appendfile.h"
#include "platform/replacefile.h"
#include "support.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the child found, as its exit code: 0 when both writers failed with
// EFBIG ("disk full") and it is still running.
int WritePastTheLimit(const std::string& replaced, const std::string& appended) {
  IgnoreFileSizeSignal();
  const rlimit limit{64, 64};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
  const std::string bytes(1000, 'x');
  ReplacingFile whole(replaced.c_str());
  if (whole.Write(bytes.data(), bytes.size()) && whole.Commit()) return 11;
  if (whole.Error() != EFBIG) return 12;
  AppendingFile added(appended.c_str());
  if (added.Write(bytes.data(), bytes.size()) && added.Commit()) return 13;
  if (added.Error() != EFBIG) return 14;
  return FileErrorText(EFBIG) == "disk full" ? 0 : 15;
}

TEST(FileSizeLimit, AWritePastItFailsAsADiskFullAndKeepsTheFile) {
  TempFolder folder;
  const std::string replaced = folder.Slash() + "kept.ovp";
  const std::string appended = folder.Slash() + "fits.txt";
  std::ofstream(replaced) << "the project kept";
  std::ofstream(appended) << "Beta(0.5, 2.)\r\n";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(WritePastTheLimit(replaced, appended));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Slurp(replaced), "the project kept");
  EXPECT_EQ(Slurp(appended), "Beta(0.5, 2.)\r\n");
}

}  // namespace
