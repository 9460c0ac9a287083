#include "facturx/printing.h"

#include "platform/files/file_store.h"
#include "print_service/printer_job.h"

namespace billing::facturx {

namespace {

void notPrinted(Outcome& outcome, const std::string& sentence, const std::string& detail = {}) {
  outcome.status = kNotPrinted;
  outcome.toStderr += sentence + "\n";
  if (!detail.empty()) outcome.toStderr += "facturx : service d'impression : " + detail + "\n";
}

}  // namespace

void printIssued(Outcome& outcome, const std::string& destination) {
  const std::string xml = outcome.toStdout.substr(0, outcome.toStdout.find_first_of(" \n"));
  const std::string name = xml.substr(xml.rfind('/') + 1, xml.rfind('.') - xml.rfind('/') - 1);
  const std::string page = xml.substr(0, xml.rfind('.')) + ".pdf";
  const platform::FileRead pdf = platform::readWholeFile(page);
  if (pdf.error != 0 || !pdf.bytes.starts_with("%PDF-")) {
    notPrinted(outcome, "La facture " + name + " n'a pas de page PDF dans le registre (" + page +
                            ") : elle n'a pas été envoyée à " +
                            print_service::printerNamed(destination) + ".");
    return;
  }
  const print_service::PrintOutcome sent =
      print_service::printPdf(destination, "Facture " + name, pdf.bytes);
  if (!sent.sent) notPrinted(outcome, sent.refusal, sent.detail);
}

}  // namespace billing::facturx
