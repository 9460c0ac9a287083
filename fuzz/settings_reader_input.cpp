// The e-invoice settings files and a typed date from arbitrary bytes.
#include <string>
#include <string_view>

#include "einvoice/checks.h"
#include "einvoice/settings.h"
#include "fuzz_inputs.h"

using namespace billing;

namespace fuzzing {

namespace {

void checkBusiness(std::string_view text) {
  const einvoice::BusinessRead read = einvoice::parseBusinessSettings(text);
  for (const einvoice::Problem& problem : read.problems)
    require(problem.file == einvoice::kBusinessFile, "a problem does not name its file");
  if (!read.problems.empty()) return;
  require(einvoice::isValidSiren(read.settings.siren), "settings accepted with a bad SIREN");
  require(einvoice::isValidVatId(read.settings.vatId), "settings accepted with a bad VAT number");
  require(read.settings.iban.empty() || einvoice::isValidIban(read.settings.iban),
          "settings accepted with a bad IBAN");
  require(!read.settings.electronicAddress.value.empty(), "no electronic address");
}

void checkClients(std::string_view text) {
  const einvoice::ClientsRead read = einvoice::parseClientSettings(text);
  for (const einvoice::Problem& problem : read.problems)
    require(problem.file == einvoice::kClientsFile, "a problem does not name its file");
  if (!read.problems.empty()) return;
  for (const einvoice::ClientSettings& client : read.clients) {
    require(einvoice::isValidSiren(client.siren), "a client accepted with a bad SIREN");
    require(einvoice::findClient(read.clients, client.name) == &client,
            "a client is not found under its own name");
  }
}

void checkDate(std::string_view text) {
  const std::optional<einvoice::Date> date = einvoice::parseTypedDate(text);
  if (!date) return;
  require(date->month >= 1 && date->month <= 12 && date->day >= 1 && date->day <= 31,
          "a date read outside the calendar");
}

}  // namespace

void settingsReaderInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkBusiness(text);
  checkClients(text);
  checkDate(text);
}

}  // namespace fuzzing
