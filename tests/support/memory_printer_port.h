// A printer port for tests: captures what is sent, and can be told to fail.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/printer_port.h"

namespace billing::platform {

class MemoryPrinterPort : public PrinterPort {
 public:
  SystemError open() override;
  SystemError send(std::string_view bytes) override;
  void close() override { open_ = false; }

  const std::string& bytes() const { return bytes_; }
  int documentsOpened() const { return opens_; }
  // The open fails with this errno (0: no failure).
  void failOpenWith(int error) { openFailure_ = error; }
  // The send that would take the total past `limit` bytes fails with this errno.
  void failAfter(std::size_t limit, int error) {
    limit_ = limit;
    sendFailure_ = error;
  }

 private:
  std::string bytes_;
  bool open_ = false;
  int opens_ = 0;
  int openFailure_ = 0;
  std::size_t limit_ = std::string::npos;
  int sendFailure_ = 0;
};

}  // namespace billing::platform
