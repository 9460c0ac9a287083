#include "support/memory_printer_port.h"

namespace billing::platform {

int MemoryPrinterPort::open() {
  if (openFailure_ != 0) return openFailure_;
  open_ = true;
  ++opens_;
  return 0;
}

int MemoryPrinterPort::send(std::string_view bytes) {
  if (!open_) return kDeviceFault;
  if (limit_ != std::string::npos && bytes_.size() + bytes.size() > limit_) return sendFailure_;
  bytes_ += bytes;
  return 0;
}

}  // namespace billing::platform
