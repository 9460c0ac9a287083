// A printer port that passes everything on to another port and keeps a copy of the bytes the
// printer accepted: the document as printed, for its PDF.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/printer_port.h"

namespace billing::app {

class CopyingPrinterPort : public platform::PrinterPort {
 public:
  explicit CopyingPrinterPort(platform::PrinterPort& printer) : printer_(printer) {}
  int open() override { return printer_.open(); }
  int send(std::string_view bytes) override {
    const int result = printer_.send(bytes);
    if (result == 0) copy_.append(bytes);
    return result;
  }
  void close() override { printer_.close(); }
  std::string lastError() const override { return printer_.lastError(); }

  const std::string& copy() const { return copy_; }

 private:
  platform::PrinterPort& printer_;
  std::string copy_;
};

}  // namespace billing::app
