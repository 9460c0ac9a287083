// One run of prn2pdf: read the printer bytes, draw them as a PDF, write it.
#pragma once

#include <string>

#include "prn2pdf/command_line.h"
#include "stops/converter_exit.h"

namespace billing::prn2pdf {

// Exit statuses (stops/converter_exit.h).
inline constexpr int kConverted = stops::kConverted;
inline constexpr int kFileProblem = stops::kConverterFileProblem;
inline constexpr int kRefused = stops::kConverterRefused;
inline constexpr int kCannotRender = stops::kConverterCannotRender;

struct Outcome {
  int status = kConverted;
  std::string message;  // French (UTF-8), for standard error when the status is not 0
};

Outcome convert(const Request& request);

}  // namespace billing::prn2pdf
