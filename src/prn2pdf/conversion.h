// One run of prn2pdf: read the printer bytes, draw them as a PDF, write it.
#pragma once

#include <string>

#include "messages/converter_exit.h"
#include "prn2pdf/command_line.h"

namespace billing::prn2pdf {

// Exit statuses (messages/converter_exit.h).
inline constexpr int kConverted = messages::kConverted;
inline constexpr int kFileProblem = messages::kConverterFileProblem;
inline constexpr int kRefused = messages::kConverterRefused;
inline constexpr int kCannotRender = messages::kConverterCannotRender;
inline constexpr int kTooLong = messages::kConverterTooLong;
inline constexpr int kOutOfMemory = messages::kConverterOutOfMemory;

struct Outcome {
  int status = kConverted;
  std::string message;  // French (UTF-8), for standard error when the status is not 0
};

Outcome convert(const Request& request);

}  // namespace billing::prn2pdf
