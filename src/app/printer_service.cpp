#include "app/printer_service.h"

#include <vector>

#include "app/pdf_file_name.h"
#include "app/printer_setting.h"
#include "messages/converter_exit.h"
#include "platform/processes/child_process.h"
#include "platform/terminal/cp437.h"
#include "print_service/printer_status.h"
#include "screen/message_box.h"

namespace billing::app {

namespace {

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// What went wrong, in one sentence (UTF-8); empty when the printer took the document.
std::string sentenceOf(const platform::ChildResult& run, const std::string& destination) {
  if (run.startError == 0 && run.exitStatus == 0) return {};
  if (run.exitStatus == messages::kConverterNotPrinted && !run.errors.empty())
    return firstLine(run.errors);
  return "Le document n'a pas pu être préparé pour " + print_service::printerNamed(destination) +
         (run.startError != 0 ? " : le programme prn2pdf est introuvable à côté de billing."
                              : " : prn2pdf a échoué.");
}

}  // namespace

void sendToPrinterService(Session& session, const Document& document, const std::string& printerPdf,
                          const std::string& converter) {
  const PrinterSetting setting = readPrinterSetting();
  std::string sentence = setting.problem;
  if (setting.destination) {
    const std::string toPrinter = "--imprimer=" + *setting.destination;
    platform::ChildResult run;
    if (printerPdf.empty()) {
      std::vector<std::string> arguments =
          onePageArguments(document.label, isoDateTime(session.terminal.console().dateAndTime()));
      arguments.insert(arguments.end(), {toPrinter, "-", "-"});
      run = platform::runChild(converter, arguments, document.bytes);
    } else {
      run = platform::runChild(
          converter,
          {"prn2pdf", toPrinter, "--tel-quel", "--titre", document.label.title, printerPdf}, {});
    }
    sentence = sentenceOf(run, *setting.destination);
  }
  if (!sentence.empty()) screen::showMessageBox(session.terminal, platform::utf8ToCp437(sentence));
}

}  // namespace billing::app
