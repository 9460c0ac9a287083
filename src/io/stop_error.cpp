/*
 * Turns one failure into a stop: the access affects the code, the error alone the detail.
 */
#include "io/stop_error.h"

namespace billing::io {

StopError fileStop(const platform::SystemError& failure, messages::Access access,
                   const std::string& path) {
  return {messages::fileStopCode(failure, access), "fichier " + path,
          messages::errorPhrase(failure.error)};
}

}  // namespace billing::io
