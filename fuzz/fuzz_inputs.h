// The inputs the fuzzers feed to the program: one function per target, taking arbitrary bytes.
// Each throws PropertyBroken when the program does something it must never do; a crash, a hang
// or an out-of-bounds access is caught by the sanitizers. The same functions run the saved
// crashing inputs in the ordinary test suite, without libFuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace fuzzing {

struct PropertyBroken : std::logic_error {
  using std::logic_error::logic_error;
};

inline void require(bool holds, const char* what) {
  if (!holds) throw PropertyBroken(what);
}

// Typed answers: the answer rules of text and number fields, and the same bytes typed as keys
// into the line editor.
void answerParserInput(const std::uint8_t* data, std::size_t size);
// A data file of arbitrary bytes read by the real operation that opens it; the first byte picks
// the file.
void dataFileReaderInput(const std::uint8_t* data, std::size_t size);
// The printer line driven by a sequence of calls with arbitrary texts and numbers.
void printerLineInput(const std::uint8_t* data, std::size_t size);
// A printer file of arbitrary bytes drawn as PDF pages; the first byte chooses the paper.
void printerPdfInput(const std::uint8_t* data, std::size_t size);
// The e-invoice settings files (both kinds) and a typed date of arbitrary bytes.
void settingsReaderInput(const std::uint8_t* data, std::size_t size);
// A received e-invoice: the bytes as its XML, and as the body of a PDF (after its header).
void receivedXmlInput(const std::uint8_t* data, std::size_t size);
void receivedPdfInput(const std::uint8_t* data, std::size_t size);
// A register's summary file of arbitrary bytes: accepted, it writes back and reads back the same.
void registerSummaryInput(const std::uint8_t* data, std::size_t size);
// A payment's record file of arbitrary bytes, and the same bytes as a typed amount.
void paymentRecordInput(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // as in fuzz/regressions/<name>/
  void (*input)(const std::uint8_t*, std::size_t);
};

inline constexpr Target kTargets[] = {
    {"answer_parser", answerParserInput},     {"data_file_reader", dataFileReaderInput},
    {"printer_line", printerLineInput},       {"printer_pdf", printerPdfInput},
    {"settings_reader", settingsReaderInput}, {"received_xml", receivedXmlInput},
    {"received_pdf", receivedPdfInput},       {"register_summary", registerSummaryInput},
    {"payment_record", paymentRecordInput},
};

}  // namespace fuzzing
