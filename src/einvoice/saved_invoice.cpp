#include "einvoice/saved_invoice.h"

#include <cerrno>

#include "einvoice/builder.h"
#include "einvoice/settings.h"
#include "einvoice/text.h"
#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "invoicing/invoice_totals.h"
#include "io/stop_error.h"
#include "messages/system_failure.h"
#include "platform/files/file_store.h"
#include "platform/files/stop_codes.h"

namespace billing::einvoice {
namespace {

// A settings file's text, or the problem that keeps it from being read.
std::optional<std::string> settingsText(const char* file, Prepared& prepared) {
  const platform::FileRead read = platform::readWholeFile(file);
  if (read.error == 0) return read.bytes;
  if (read.error == ENOENT && read.step != platform::SystemStep::FindFolder) {
    prepared.problems.push_back(std::string(file) +
                                " : fichier absent du dossier de travail (voir man facturx)");
  } else {
    prepared.problems.push_back(std::string(file) + " : " + messages::readErrorPhrase(read.error));
    prepared.status = PrepareStatus::FileFailure;
  }
  return std::nullopt;
}

// A record's files as the print reads them; a missing or short file is data not yet saved.
template <typename Load>
bool loadRecord(Load load, Prepared& prepared) {
  try {
    load();
    return true;
  } catch (const io::StopError& stop) {
    const std::string place = utf8Text(stop.place);
    const std::string file = place.starts_with("fichier ") ? place.substr(8) : place;
    if (stop.code == platform::kFileNotFound) {
      prepared.problems.push_back(file + " : fichier absent du dossier de travail");
    } else if (stop.code == platform::kInputPastEnd) {
      prepared.problems.push_back(file +
                                  " : fichier incomplet (aucune facture enregistrée ? "
                                  "enregistrez-la dans billing)");
    } else {
      prepared.problems.push_back(file + " : lecture impossible (code " +
                                  std::to_string(stop.code) + ")");
      prepared.status = PrepareStatus::FileFailure;
    }
    return false;
  }
}

}  // namespace

Prepared prepareSavedInvoice() {
  Prepared prepared;
  prepared.status = PrepareStatus::Invalid;
  BusinessRead business;
  ClientsRead clients;
  std::vector<std::string> unread;  // settings files that could not be read
  if (const std::optional<std::string> text = settingsText(kBusinessFile, prepared)) {
    business = parseBusinessSettings(*text);
    prepared.problems.insert(prepared.problems.end(), business.problems.begin(),
                             business.problems.end());
  } else {
    unread.push_back(kBusinessFile);
  }
  if (const std::optional<std::string> text = settingsText(kClientsFile, prepared)) {
    clients = parseClientSettings(*text);
    prepared.problems.insert(prepared.problems.end(), clients.problems.begin(),
                             clients.problems.end());
  } else {
    unread.push_back(kClientsFile);
  }
  invoicing::Invoice invoice;
  invoicing::CompanyHeader header;
  const bool invoiceRead = loadRecord([&] { invoice = invoicing::loadInvoice(); }, prepared);
  const bool headerRead = loadRecord([&] { header = invoicing::loadHeader(); }, prepared);
  if (invoiceRead && headerRead) {
    const ClientSettings* client = findClient(clients.clients, utf8Text(invoice.clientName));
    BuildResult built = buildEInvoice(invoice, invoicing::computeInvoiceTotals(invoice), header,
                                      business.settings, client);
    // A fault of the settings is said once: the builder's sentence about it (a client section
    // without a SIREN, anything of a file that could not be read) is left out when the settings
    // already said it.
    for (std::string& problem : built.problems) {
      const std::size_t colon = problem.find(" : ");
      const std::string said = problem.substr(colon + 3);
      bool repeated = false;
      for (const std::string& file : unread) repeated = repeated || problem.starts_with(file);
      for (const std::string& known : prepared.problems)
        repeated = repeated || (known.starts_with(problem.substr(0, colon)) &&
                                known.find(said) != std::string::npos);
      if (!repeated) prepared.problems.push_back(std::move(problem));
    }
    if (prepared.problems.empty()) {
      prepared.invoice = std::move(built.invoice);
      prepared.status = PrepareStatus::Ready;
    }
  }
  return prepared;
}

}  // namespace billing::einvoice
