/*
 * Mounts a small tmpfs, moves the process into it and can use up its space; the destructor leaves
 * it and detaches it.
 */
#include "small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace reliability {

SmallDisk::SmallDisk(int kilobytes) : path_(base_.path() + "/disk") {
  if (::geteuid() != 0) {
    whyNot_ = "mounting a small tmpfs needs root";
    return;
  }
  ::mkdir(path_.c_str(), 0755);
  const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
  if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    whyNot_ = std::string("mounting a small tmpfs failed: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
  std::filesystem::current_path(path_);
}

SmallDisk::~SmallDisk() {
  if (!mounted_) return;
  std::error_code ec;
  // The process steps out before the mount is detached, and both happen before base_ is destroyed,
  // since members outlive this body.
  std::filesystem::current_path(base_.path(), ec);
  ::umount2(path_.c_str(), MNT_DETACH);
}

void SmallDisk::fill() const {
  const int fd = ::open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // Once no block can be written, single bytes take any room that is left, until a write fails.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

}  // namespace reliability
