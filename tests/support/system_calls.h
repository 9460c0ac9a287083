// A seam in the test programs between the code and the system: the calls that make a save
// durable (fsync, write, rename) recorded as they reach the system, and the calls that take a
// name without replacing (renameat2 with RENAME_NOREPLACE, link) refused as on a file system
// that has neither. Linked with -Wl,--wrap, so the program's code is the one that ships.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct SystemCall {
  std::string call;  // "fsync", "write", "rename"
  // The file's name (its last part; a folder is "<folder>"); for a rename, "from>to".
  std::string file;
  friend bool operator==(const SystemCall&, const SystemCall&) = default;
  friend void PrintTo(const SystemCall& c, std::ostream* os) {
    *os << c.call << "(" << c.file << ")";
  }
};

// Records the calls from now on, forgetting any recorded before.
void startRecordingSystemCalls();
// Stops recording and returns what was recorded, in order.
std::vector<SystemCall> stopRecordingSystemCalls();

// While set, renameat2 with RENAME_NOREPLACE fails with EINVAL and link with EPERM.
void refuseRenameWithoutReplaceAndLink(bool refuse);

}  // namespace testsupport
