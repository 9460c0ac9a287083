// Runs one operation of the program on an in-memory console, as a user would: a key comes for
// every wait (the wait animation, a stop's message). Tells how it ended and what the screen
// showed, and checks what a failed save must leave behind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/terminal.h"

using namespace billing;

namespace reliability {

struct OperationEnd {
  int stopCode = 0;    // 0 when the operation ended normally
  std::string screen;  // the 25 rows, code page 437, one after the other with a LF
};

OperationEnd runOperation(const std::function<void(screen::Terminal&)>& operation);

// True when the screen shows the stop's message with the place "(fichier <name>)".
bool showsStop(const OperationEnd& end, int code, const std::string& place);

// The names in the current directory that a save's temporary files or commit record carry.
std::vector<std::string> leftoverTemporaries();

}  // namespace reliability
