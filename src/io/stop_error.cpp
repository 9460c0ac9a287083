#include "io/stop_error.h"

namespace billing::io {

StopError fileStop(const platform::SystemError& failure, stops::Access access,
                   const std::string& path) {
  return {stops::fileStopCode(failure, access), "fichier " + path,
          stops::errorPhrase(failure.error)};
}

}  // namespace billing::io
