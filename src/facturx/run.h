// What facturx does once its command line is read: the texts it prints and its exit status,
// from the files of the current folder.
#pragma once

#include <string>

#include "facturx/command_line.h"

namespace billing::facturx {

struct Outcome {
  int status = kIssued;
  std::string toStdout;  // UTF-8
  std::string toStderr;  // UTF-8
};

// Issue, Check, WriteXml or WritePdf (to "-": the XML or the PDF in toStdout).
Outcome run(const Request& request);

}  // namespace billing::facturx
