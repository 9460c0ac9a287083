// What every contract shares: where a child program is, and how its standard error is read.
#pragma once

#include <string>
#include <string_view>

#include "platform/processes/child_process.h"

namespace billing::contracts {

// `program` in the folder of the running program's own executable: the programs are installed
// side by side, and no search path decides which program runs.
inline std::string besideThisProgram(std::string_view program) {
  return platform::ownExecutableFolder() + "/" + std::string(program);
}

// The first line of `errors` (no line end), "<program> : " taken off when it starts so.
inline std::string firstReason(std::string_view errors, std::string_view program) {
  std::string_view line = errors.substr(0, errors.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.starts_with(program) && line.substr(program.size()).starts_with(" : "))
    line.remove_prefix(program.size() + 3);
  return std::string(line);
}

// `errors` without its last line ends.
inline std::string withoutLineEnd(std::string_view errors) {
  while (!errors.empty() && (errors.back() == '\n' || errors.back() == '\r'))
    errors.remove_suffix(1);
  return std::string(errors);
}

}  // namespace billing::contracts
