// prn2pdf: printer bytes (lpt1.prn) as an A4 PDF, and with --imprimer that PDF sent on to a
// printer through billing-print. billing runs it for the PDF copy of each printed document and
// to print a document that has no PDF yet; prn2pdf reads its options by these names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contracts/billing_print.h"
#include "contracts/child_program.h"

namespace billing::contracts::prn2pdf {

inline constexpr const char* kProgram = "prn2pdf";

inline constexpr std::string_view kLinesOption = "--lignes";      // N: a page every N lines
inline constexpr std::string_view kOnePageOption = "--une-page";  // the whole document on one page
inline constexpr std::string_view kTitleOption = "--titre";       // TEXTE: the PDF's title
inline constexpr std::string_view kDateOption = "--date";         // its creation date
inline constexpr std::string_view kPrintOption = "--imprimer";    // [=NOM]: also to the printer
inline constexpr std::string_view kAsIsOption = "--tel-quel";     // the input is a finished PDF
// Standard input or standard output, in the place of a file.
inline constexpr std::string_view kStandardStream = "-";

// Exit statuses.
inline constexpr int kConverted = 0;
inline constexpr int kFileProblem = 1;   // the input cannot be read or the output written
inline constexpr int kRefused = 2;       // the command line is refused
inline constexpr int kCannotRender = 3;  // no DejaVu Sans Mono, or cairo failed
inline constexpr int kTooLong = 4;       // more pages (or lines on one page) than allowed
inline constexpr int kOutOfMemory = 5;   // memory ran out while drawing
// --imprimer: the PDF is made (and written where asked) but the printer did not take it; the
// first line on standard error is the French sentence to show.
inline constexpr int kNotPrinted = billing_print::kNotPrinted;

// The document's bytes, given on standard input, as one page titled `title` and dated
// `creationDate` (AAAA-MM-JJTHH:MM:SS) on standard output; sent to `printer` too when it is not
// empty. The line starts with the program's name.
inline std::vector<std::string> onePageCommandLine(std::string_view title,
                                                   std::string_view creationDate,
                                                   std::string_view printer = {}) {
  std::vector<std::string> line = {kProgram,
                                   std::string(kOnePageOption),
                                   std::string(kTitleOption),
                                   std::string(title),
                                   std::string(kDateOption),
                                   std::string(creationDate)};
  if (!printer.empty()) line.push_back(std::string(kPrintOption) + "=" + std::string(printer));
  line.insert(line.end(), {std::string(kStandardStream), std::string(kStandardStream)});
  return line;
}

// Why prn2pdf did not convert, or did not print: its standard error as the lines it wrote
// (without the last line end), and the first of them, the sentence of a document not printed.
inline std::string reasonOf(std::string_view errors) { return withoutLineEnd(errors); }
inline std::string notPrintedSentence(std::string_view errors) {
  return std::string(errors.substr(0, errors.find('\n')));
}

}  // namespace billing::contracts::prn2pdf
