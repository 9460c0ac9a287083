/*
 * Maps an errno value to one of the k... stop codes through a single switch that keeps no state.
 */
#include "mkfiles/stop_codes.h"

#include <cerrno>

namespace mkfiles {

int stopCodeFor(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kAccessRefused;
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return kPathNotFound;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return kDiskNotReady;
    case EUCLEAN:
    case EBADMSG:
      return kDiskDamaged;
    // Every other value ends here, 0 included, so call this only after a real failure.
    default:
      return kDeviceInputOutput;
  }
}

}  // namespace mkfiles
