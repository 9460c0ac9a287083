/*
 * Sends the page of an issued invoice to a printer. printIssued must run after the issue has
 * filled `outcome`, since it finds the XML and page paths in its standard output; when no invoice
 * is named there, it changes nothing. A failure replaces the status and adds to standard error,
 * leaving standard output as it was.
 */
#include "facturx/printing.h"

#include <optional>

#include "contracts/facturx.h"
#include "platform/files/file_store.h"

namespace billing::facturx {

namespace {

void notPrinted(Outcome& outcome, const std::string& sentence, const std::string& serviceSaid) {
  outcome.status = contracts::facturx::kNotPrinted;
  outcome.toStderr += sentence + "\n";
  if (!serviceSaid.empty())
    outcome.toStderr += "facturx : " + std::string(contracts::billing_print::kServiceSaid) +
                        serviceSaid + "\n";
}

}  // namespace

void printIssued(Outcome& outcome, const std::string& destination, const std::string& sender) {
  const std::optional<contracts::facturx::Issued> issued =
      contracts::facturx::readIssued(outcome.toStdout);
  if (!issued) return;
  const std::string& xml = issued->xml;
  // Keeps the file name without folder or extension: in "dir/F-0042.xml" the slash is at 3 and the
  // dot at 10, so 6 characters are taken from 4. Without a slash, npos + 1 wraps to 0 and the
  // formula still holds.
  const std::string name = xml.substr(xml.rfind('/') + 1, xml.rfind('.') - xml.rfind('/') - 1);
  const platform::FileRead pdf = platform::readWholeFile(issued->page);
  if (pdf.error != 0 || !pdf.bytes.starts_with("%PDF-")) {
    notPrinted(outcome,
               "La facture " + name + " n'a pas de page PDF dans le registre (" + issued->page +
                   ") : elle n'a pas été envoyée à " +
                   contracts::billing_print::printerNamed(destination) + ".",
               {});
    return;
  }
  const contracts::billing_print::Answer sent = contracts::billing_print::send(
      sender, destination, "Facture " + name, contracts::billing_print::kStandardInput, pdf.bytes);
  if (!sent.printed) notPrinted(outcome, sent.sentence, sent.serviceSaid);
}

}  // namespace billing::facturx
