#include "mkfiles/data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/write_all.h"

namespace mkfiles {

int createDataFile(const DataFile& file) {
  const std::string path(file.name);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int error = platform::writeAll(fd, file.content);
  // A file whose line is on the screen must be complete on disk. Devices cannot be synced
  // (EINVAL); that is no failure of the file.
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

}  // namespace mkfiles
