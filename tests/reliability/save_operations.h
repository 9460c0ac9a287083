// Every save of the program, each with the data files it writes, for the tests that break saves.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "screen/terminal.h"

using namespace billing;

namespace reliability {

struct SaveOperation {
  const char* what;
  std::vector<std::string> files;  // in the order the save writes them
  void (*save)(screen::Terminal&);
};

extern const std::array<SaveOperation, 5> kSaves;

}  // namespace reliability
