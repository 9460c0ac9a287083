// Runs a built program as a separate process in the current directory, its standard input empty
// and its output and errors pipes (not a terminal), and collects what it wrote.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
  int status = -1;  // exit status, or -1 when it did not start or did not exit normally
  std::string output;
  std::string errors;
};

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace testsupport
