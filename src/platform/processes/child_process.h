// Runs another program with a fixed argument list (no shell), hands it bytes on its standard
// input and collects its standard output and error. Used to make PDFs in a separate process, so
// that billing itself never loads the PDF stack.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace billing::platform {

struct ChildResult {
  int startError = 0;   // errno when the program could not be started (ENOENT: absent)
  int exitStatus = -1;  // its exit status, or -1 when it did not exit normally
  int signal = 0;       // the signal that ended it, if any
  std::string output;   // what it wrote on standard output
  std::string errors;   // what it wrote on standard error
};

// `arguments` starts with the program's name as it should see it. The environment is passed on.
// A `handed` descriptor (not -1) is the child's at the number `handedAs`; no other descriptor of
// ours reaches it.
struct HandedDescriptor {
  int fd = -1;
  int as = -1;
};
ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     std::string_view input, HandedDescriptor handed = {});

// The folder of the running program's own executable (from /proc/self/exe), or "" if unknown.
std::string ownExecutableFolder();

}  // namespace billing::platform
