// One run of prn2pdf: read the printer bytes, draw them as a PDF, write it.
#pragma once

#include <optional>
#include <string>

#include "prn2pdf/command_line.h"

namespace billing::prn2pdf {

// Exit statuses.
inline constexpr int kConverted = 0;
inline constexpr int kFileProblem = 1;   // the input cannot be read or the output written
inline constexpr int kRefused = 2;       // the command line is refused
inline constexpr int kCannotRender = 3;  // no DejaVu Sans Mono, or cairo failed
inline constexpr int kTooLong = 4;       // more pages (or lines on one page) than a PDF is made of
inline constexpr int kOutOfMemory = 5;   // memory ran out while drawing

struct Outcome {
  int status = kConverted;
  std::string message;  // French (UTF-8), for standard error when the status is not 0
};

Outcome convert(const Request& request);

}  // namespace billing::prn2pdf
