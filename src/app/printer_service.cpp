/*
 * Sends a document to the printer named in the settings and reports a failure in a message box.
 * The outcome travels as one sentence: empty means nothing to report, anything else is shown and
 * makes the function return an empty destination.
 */
#include "app/printer_service.h"

#include "app/pdf_file_name.h"
#include "app/printer_setting.h"
#include "contracts/prn2pdf.h"
#include "platform/processes/child_process.h"
#include "platform/terminal/cp437.h"
#include "screen/message_box.h"

namespace billing::app {

namespace {

namespace prn2pdf = contracts::prn2pdf;
namespace billing_print = contracts::billing_print;

// What went wrong when prn2pdf made and printed the document, in one sentence (UTF-8); empty
// when the printer took it.
std::string sentenceOf(const platform::ChildResult& run, const std::string& destination) {
  // The exit status counts as success only if the child really started.
  if (run.startError == 0 && run.exitStatus == prn2pdf::kConverted) return {};
  if (run.exitStatus == prn2pdf::kNotPrinted && !run.errors.empty())
    return prn2pdf::notPrintedSentence(run.errors);
  // Covers a converter that did not start and one that stopped for another reason, or without an
  // error text.
  return "Le document n'a pas pu être préparé pour " + billing_print::printerNamed(destination) +
         (run.startError != 0 ? " : le programme prn2pdf est introuvable à côté de billing."
                              : " : prn2pdf a échoué.");
}

}  // namespace

std::string sendToPrinterService(Session& session, const Document& document, const std::string& printerPdf,
                          const std::string& converter, const std::string& sender) {
  // Three cases follow: a destination, a problem without a destination, or neither when the file
  // is absent, which ends quietly with an empty result.
  const PrinterSetting setting = readPrinterSetting();
  std::string sentence = setting.problem;
  if (const std::optional<std::string>& destination = setting.destination) {
    // With no finished PDF, prn2pdf gets the destination too and does both conversion and printing
    // in one run.
    if (printerPdf.empty()) {
      const std::string date = isoDateTime(session.terminal.console().dateAndTime());
      sentence = sentenceOf(
          platform::runChild(converter,
                             prn2pdf::onePageCommandLine(document.label.title, date, *destination),
                             document.bytes),
          *destination);
    } else {
      sentence =
          billing_print::send(sender, *destination, document.label.title, printerPdf).sentence;
    }
  }
  if (!sentence.empty()) {
    screen::showMessageBox(session.terminal, platform::utf8ToCp437(sentence));
    return {};
  }
  return setting.destination.value_or(std::string());
}

}  // namespace billing::app
