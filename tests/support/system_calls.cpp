#include "support/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

extern "C" {
int __real_fsync(int fd);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_rename(const char* from, const char* to);
int __real_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
int __real_link(const char* from, const char* to);
}

namespace testsupport {

namespace {

bool recording = false;
bool refusing = false;
std::vector<SystemCall> calls;

std::string lastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string fileOf(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) return "<folder>";
  char path[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
  return n > 0 ? lastPart(std::string(path, static_cast<std::size_t>(n))) : "?";
}

void note(const char* call, std::string file) {
  if (!recording) return;
  recording = false;  // what the recording itself does is not recorded
  calls.push_back({call, std::move(file)});
  recording = true;
}

}  // namespace

void startRecordingSystemCalls() {
  calls.clear();
  recording = true;
}

std::vector<SystemCall> stopRecordingSystemCalls() {
  recording = false;
  return std::move(calls);
}

void refuseRenameWithoutReplaceAndLink(bool refuse) { refusing = refuse; }

}  // namespace testsupport

using testsupport::note;

extern "C" {

int __wrap_fsync(int fd) {
  if (testsupport::recording) note("fsync", testsupport::fileOf(fd));
  return __real_fsync(fd);
}

ssize_t __wrap_write(int fd, const void* data, size_t size) {
  if (testsupport::recording) note("write", testsupport::fileOf(fd));
  return __real_write(fd, data, size);
}

int __wrap_rename(const char* from, const char* to) {
  if (testsupport::recording)
    note("rename", testsupport::lastPart(from) + ">" + testsupport::lastPart(to));
  return __real_rename(from, to);
}

int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  if (testsupport::refusing && (flags & RENAME_NOREPLACE) != 0) {
    errno = EINVAL;
    return -1;
  }
  return __real_renameat2(fromDir, from, toDir, to, flags);
}

int __wrap_link(const char* from, const char* to) {
  if (testsupport::refusing) {
    errno = EPERM;
    return -1;
  }
  return __real_link(from, to);
}

}  // extern "C"
