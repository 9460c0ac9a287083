// A data file made of the bytes a test gives: written under its name in the current folder (a
// TempDir's), then read as the program reads its files.
#pragma once

#include <fstream>
#include <string>

#include "io/data_file.h"

namespace testsupport {

inline billing::io::InputFile inputFileOf(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
  return billing::io::InputFile(name);
}

}  // namespace testsupport
