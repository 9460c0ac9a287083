// The e-invoice settings files and a typed date from arbitrary bytes.
#include <libxml/parser.h>

#include <string>
#include <string_view>

#include "app/printer_setting.h"
#include "einvoice/checks.h"
#include "einvoice/cii_writer.h"
#include "einvoice/settings.h"
#include "fuzz_inputs.h"
#include "io/settings_text.h"

using namespace billing;

namespace fuzzing {

namespace {

// What a reader accepts goes into an e-invoice: the XML written with it must read back.
void requireXmlHolds(const einvoice::EInvoice& invoice) {
  const std::string xml = einvoice::ciiXml(invoice);
  // The length is narrowed to int because xmlReadMemory takes one. NONET keeps the parser off the
  // network, and the other two flags silence libxml2's own messages, so a parse failure shows only
  // as a null document.
  xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "fuzz.xml", nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  require(document != nullptr, "accepted settings make an XML that does not read back");
  // The tree belongs to the caller; without this, repeated calls in one process would pile up
  // memory.
  xmlFreeDoc(document);
}

// Puts the settings' text into an otherwise default invoice. An absent discount note becomes an
// empty one, so the AAB note is present either way.
einvoice::EInvoice invoiceWith(const einvoice::BusinessSettings& business) {
  einvoice::EInvoice e;
  e.seller.legalForm = business.legalForm;
  e.seller.electronicAddress = business.electronicAddress;
  e.notes = {{"PMD", business.penalties},
             {"PMT", business.recoveryFee},
             {"AAB", business.discountNote.value_or("")}};
  return e;
}

// A rejected text only has to name its file in each problem; the field checks apply once the
// problem list is empty.
void checkBusiness(std::string_view text) {
  const einvoice::BusinessRead read = einvoice::parseBusinessSettings(text);
  for (const einvoice::Problem& problem : read.problems)
    require(problem.file == einvoice::kBusinessFile, "a problem does not name its file");
  if (!read.problems.empty()) return;
  require(einvoice::isValidSiren(read.settings.siren), "settings accepted with a bad SIREN");
  require(einvoice::isValidVatId(read.settings.vatId), "settings accepted with a bad VAT number");
  // An empty IBAN is let through, whereas the SIREN and VAT number are checked unconditionally.
  require(read.settings.iban.empty() || einvoice::isValidIban(read.settings.iban),
          "settings accepted with a bad IBAN");
  require(!read.settings.electronicAddress.value.empty(), "no electronic address");
  requireXmlHolds(invoiceWith(read.settings));
}

void checkClients(std::string_view text) {
  const einvoice::ClientsRead read = einvoice::parseClientSettings(text);
  for (const einvoice::Problem& problem : read.problems)
    require(problem.file == einvoice::kClientsFile, "a problem does not name its file");
  if (!read.problems.empty()) return;
  for (const einvoice::ClientSettings& client : read.clients) {
    require(einvoice::isValidSiren(client.siren), "a client accepted with a bad SIREN");
    // Compares addresses, not contents: the lookup must return this very element of read.clients.
    // If it gave entry 0 for the name of entry 1, the check would fail even with equal fields.
    require(einvoice::findClient(read.clients, client.name) == &client,
            "a client is not found under its own name");
    // A fresh invoice for each client keeps one client's delivery place out of the next one's XML.
    einvoice::EInvoice e;
    e.buyer.name = client.name;
    e.buyer.electronicAddress = client.electronicAddress;
    e.hasDeliveryPlace = client.hasDelivery;
    e.deliveryPlace = client.delivery;
    requireXmlHolds(e);
  }
}

void checkInvoiceSettings(std::string_view text) {
  const einvoice::InvoiceSettingsRead read = einvoice::parseInvoiceSettings(text);
  if (!read.problems.empty()) return;
  einvoice::EInvoice e;
  e.number = read.settings.number;
  e.hasDeliveryPlace = read.settings.hasDelivery;
  e.deliveryPlace = read.settings.delivery;
  requireXmlHolds(e);
}

// impression.conf: a printer name accepted is text a message can show.
void checkPrinterSetting(std::string_view text) {
  const app::PrinterSetting setting = app::parsePrinterSetting(text);
  if (setting.destination)
    require(io::isCleanUtf8(*setting.destination), "a printer name no message can show");
}

void checkDate(std::string_view text) {
  const std::optional<einvoice::Date> date = einvoice::parseTypedDate(text);
  if (!date) return;
  // Month and day are bounded separately: month 13 fails, while 30 February would pass this test.
  require(date->month >= 1 && date->month <= 12 && date->day >= 1 && date->day <= 31,
          "a date read outside the calendar");
}

}  // namespace

// Gives the same bytes to each of the five checks, so one input exercises every reader; no check
// uses another's result.
void settingsReaderInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkBusiness(text);
  checkClients(text);
  checkInvoiceSettings(text);
  checkPrinterSetting(text);
  checkDate(text);
}

}  // namespace fuzzing
