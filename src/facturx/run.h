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

// Issue, Check, WriteXml or WritePdf (to "-": the XML or the PDF in toStdout); a received
// invoice read (ReadReceived) or the received ones listed (ListReceived).
Outcome run(const Request& request);

// Writes `bytes` to `output` ("-": appended to toStdout), replacing a regular file only; a
// failure sets kFileFailure and its sentence.
void writeOutput(const std::string& output, const std::string& bytes, Outcome& outcome);

}  // namespace billing::facturx
