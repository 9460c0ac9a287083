// prn2pdf's exit statuses: what the converter ends with, and what billing reads from it when it
// keeps a PDF copy of a printed document.
#pragma once

namespace billing::messages {

inline constexpr int kConverted = 0;
inline constexpr int kConverterFileProblem = 1;   // the input cannot be read or the output written
inline constexpr int kConverterRefused = 2;       // the command line is refused
inline constexpr int kConverterCannotRender = 3;  // no DejaVu Sans Mono, or cairo failed
inline constexpr int kConverterTooLong = 4;       // more pages (or lines on one page) than allowed
inline constexpr int kConverterOutOfMemory = 5;   // memory ran out while drawing

}  // namespace billing::messages
