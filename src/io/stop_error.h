// The failure of a file, disk or printer operation, as the program stops on it: the stop code,
// what failed and, for the shell after the stop, what the system or the converter said. Thrown
// by the layers that touch files and the printer; the application shows it on the screen.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/system_error.h"
#include "messages/system_failure.h"

namespace billing::io {

struct StopError {
  int code;            // the stop code (53, 62, 24...)
  std::string place;   // code page 437: "fichier ent.dat", "imprimante"; empty: none
  std::string detail;  // French (UTF-8), repeated in the shell after the stop; may be empty
  // The stop's own message (code page 437, messages::converterMissingText...) in place of its
  // code's; empty: the code's (messages::stopText).
  std::string_view message = {};
};

// The stop of a failed operation on the file `path`: its code (messages::fileStopCode), the place
// "fichier <path>" and, as the detail, the error's French phrase.
StopError fileStop(const platform::SystemError& failure, messages::Access access,
                   const std::string& path);

}  // namespace billing::io
