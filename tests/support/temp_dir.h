// A fresh temporary directory made the current directory for the life of the object, since the
// program works on the data files of the current directory.
#pragma once

#include <string>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file in the directory (bytes as given).
  void write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file in the directory; empty when it does not exist.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace testsupport
