#include "platform/openfile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenRegular(const char* path, int access, int* error) {
  int ignored = 0;
  if (error == nullptr) error = &ignored;
  *error = 0;
  // O_NONBLOCK: opening a pipe does not wait for the other end; O_NOCTTY: a
  // terminal does not become ours. The kind is then taken from what was
  // opened, so nothing can be put in the file's place in between.
  const int fd = open(path, access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // (A pipe opened for writing without a reader answers ENXIO.)
    *error = errno == ENXIO ? kNotRegularFile : errno != 0 ? errno : EIO;
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    *error = errno != 0 ? errno : EIO;
    close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    *error = kNotRegularFile;
    close(fd);
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    *error = errno != 0 ? errno : EIO;
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int OpenRegularFile(const char* path, int* error) { return OpenRegular(path, O_RDONLY, error); }

int OpenRegularFileForWriting(const char* path, int* error) { return OpenRegular(path, O_WRONLY, error); }
