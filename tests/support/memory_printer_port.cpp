/*
 * Collects the bytes of successive documents in one string, with failures on request.
 */
#include "support/memory_printer_port.h"

#include <cerrno>

namespace billing::platform {

SystemError MemoryPrinterPort::open() {
  if (openFailure_ != 0) return {openFailure_, SystemStep::Open};
  open_ = true;
  ++opens_;
  return {};
}

SystemError MemoryPrinterPort::send(std::string_view bytes) {
  if (!open_) return {EBADF, SystemStep::Write};
  // Reaching the limit exactly still succeeds; a send that would pass it adds none of its bytes.
  if (limit_ != std::string::npos && bytes_.size() + bytes.size() > limit_)
    return {sendFailure_, SystemStep::Write};
  bytes_ += bytes;
  return {};
}

}  // namespace billing::platform
