/*
 * Replaces nine system calls so that a test can observe them or make them fail. Each __wrap_
 * function consults the settings below, then either fails with the chosen errno or passes the call
 * to its __real_ counterpart. While a hook is set, open records descriptors with their paths,
 * since write, fchmod and fsync receive only a number but the hook needs a name. The settings and
 * the table are plain globals without locks, so they must not be changed while another thread
 * makes these calls.
 */
#include "support/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <map>
#include <string>
#include <string_view>

#include "platform/files/save_commit.h"

extern "C" {
// With --wrap, the linker binds each __real_ name to the function that the __wrap_ one stands in
// for.
int __real_open(const char* path, int flags, ...);
int __real_close(int fd);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fchmod(int fd, mode_t mode);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
int __real_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
int __real_link(const char* from, const char* to);
int __real_unlink(const char* path);
}

namespace testsupport {

namespace {

using billing::platform::SystemStep;

SaveStepHook hook = nullptr;
SyncWatcher syncWatcher = nullptr;
bool refusingNoReplace = false;
int fakedFd = -1;
FakeWrite fakeWrite = nullptr;

// The descriptors the code opened that a step can concern, while a hook is set.
struct Opened {
  std::string path;
  bool directory = false;
  bool written = false;  // its Write step has been seen
};
std::map<int, Opened> opened;

// The hook's answer for the step: 0 to let it run, or the errno it fails with.
int faultBefore(SystemStep step, const std::string& path) {
  return hook != nullptr ? hook(step, path) : 0;
}

// -1 with errno set to `fault`, as a failed call returns.
int failed(int fault) {
  errno = fault;
  return -1;
}

// The Write step of a file created with O_EXCL, at its first write or permission change.
int writeStepOf(int fd) {
  const auto it = opened.find(fd);
  if (it == opened.end() || it->second.directory || it->second.written) return 0;
  // Marked before the hook is asked, so the step is reported once even when the hook makes it
  // fail.
  it->second.written = true;
  return faultBefore(SystemStep::Write, it->second.path);
}

bool isCommitRecord(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // Only the last part of the path counts: for "a/b" the prefix is looked for in "b".
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.starts_with(billing::platform::kCommitPrefix);
}

}  // namespace

void setSaveStepHook(SaveStepHook newHook) {
  hook = newHook;
  // Descriptors recorded under the previous hook must not be reported to the new one.
  opened.clear();
}

void refuseRenameWithoutReplaceAndLink(bool refuse) { refusingNoReplace = refuse; }

void watchSyncs(SyncWatcher watcher) { syncWatcher = watcher; }

void fakeWritesTo(int fd, FakeWrite write) {
  // A null write also resets the descriptor to -1, which no open file has, so writes reach the
  // system again.
  fakedFd = write != nullptr ? fd : -1;
  fakeWrite = write;
}

}  // namespace testsupport

using billing::platform::SystemStep;
using testsupport::failed;
using testsupport::faultBefore;
using testsupport::hook;
using testsupport::opened;

extern "C" {

int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  // The mode argument is passed only with these flags, and reading it otherwise is undefined.
  // O_TMPFILE shares a bit with O_DIRECTORY, so all its bits are compared.
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  const bool creates = (flags & O_CREAT) != 0 && (flags & O_EXCL) != 0;
  // Asked before the real open, so a Create step made to fail leaves no file behind.
  if (hook != nullptr && creates)
    if (const int fault = faultBefore(SystemStep::Create, path); fault != 0) return failed(fault);
  const int fd = __real_open(path, flags, mode);
  // Descriptor numbers are reused: an open that is neither an exclusive creation nor a directory
  // erases any older entry under its number, or its writes would be reported under the wrong path.
  if (hook != nullptr && fd >= 0) {
    if (creates || (flags & O_DIRECTORY) != 0)
      opened[fd] = {path, (flags & O_DIRECTORY) != 0, false};
    else
      opened.erase(fd);
  }
  return fd;
}

int __wrap_close(int fd) {
  // Forgotten before the real close, after which the system may give the number to another file.
  opened.erase(fd);
  return __real_close(fd);
}

ssize_t __wrap_write(int fd, const void* data, size_t size) {
  // Comes before the hook, so a faked write is not counted as a Write step.
  if (fd == testsupport::fakedFd) return testsupport::fakeWrite(data, size);
  if (hook != nullptr)
    if (const int fault = testsupport::writeStepOf(fd); fault != 0) return failed(fault);
  return __real_write(fd, data, size);
}

int __wrap_fchmod(int fd, mode_t mode) {
  if (hook != nullptr)
    if (const int fault = testsupport::writeStepOf(fd); fault != 0) return failed(fault);
  return __real_fchmod(fd, mode);
}

int __wrap_fsync(int fd) {
  // The watcher hears of a sync before the hook does, and also for descriptors missing from the
  // table, so the path comes from /proc. readlink adds no ending zero, so the string is built from
  // the length it returns.
  if (testsupport::syncWatcher != nullptr) {
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    const std::string named = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
    if (const int fault = testsupport::syncWatcher(named); fault != 0) return failed(fault);
  }
  if (hook != nullptr) {
    if (const auto it = opened.find(fd); it != opened.end()) {
      const SystemStep step = it->second.directory ? SystemStep::SyncDirectory : SystemStep::Sync;
      if (const int fault = faultBefore(step, it->second.path); fault != 0) return failed(fault);
    }
  }
  return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to) {
  if (const int fault = faultBefore(SystemStep::Rename, to); fault != 0) return failed(fault);
  return __real_rename(from, to);
}

int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  // The refusal precedes the hook, so a refused attempt is not reported as a Rename step; without
  // the flag the call goes on as usual.
  if (testsupport::refusingNoReplace && (flags & RENAME_NOREPLACE) != 0) return failed(EINVAL);
  if (const int fault = faultBefore(SystemStep::Rename, to); fault != 0) return failed(fault);
  return __real_renameat2(fromDir, from, toDir, to, flags);
}

int __wrap_link(const char* from, const char* to) {
  if (testsupport::refusingNoReplace) return failed(EPERM);
  if (const int fault = faultBefore(SystemStep::Rename, to); fault != 0) return failed(fault);
  return __real_link(from, to);
}

int __wrap_unlink(const char* path) {
  // Removals of other files go straight to the system without a report.
  if (testsupport::isCommitRecord(path))
    if (const int fault = faultBefore(SystemStep::Remove, path); fault != 0) return failed(fault);
  return __real_unlink(path);
}

}  // extern "C"
