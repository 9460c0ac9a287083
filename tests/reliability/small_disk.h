// A small file system of its own for a test: a tmpfs mounted inside a temporary directory and
// made the current directory, so that a test can fill it. Mounting needs root; without it the
// disk is not available and the test says why it skips.
#pragma once

#include <string>

#include "support/temp_dir.h"

namespace reliability {

class SmallDisk {
 public:
  // Tries to mount `kilobytes` of tmpfs; available() tells whether it worked.
  explicit SmallDisk(int kilobytes = 64);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool available() const { return mounted_; }
  const std::string& whyNot() const { return whyNot_; }
  const std::string& path() const { return path_; }
  // Writes a filler file until the disk has no byte left.
  void fill() const;

 private:
  testsupport::TempDir base_;
  std::string path_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace reliability
