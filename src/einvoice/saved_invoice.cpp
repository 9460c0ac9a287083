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
  Problem p;
  p.file = file;
  if (read.error == ENOENT && read.step != platform::SystemStep::FindFolder) {
    p.kind = ProblemKind::FileMissing;
  } else {
    p.kind = ProblemKind::FileUnreadable;
    p.errorNumber = read.error;
    prepared.status = PrepareStatus::FileFailure;
  }
  prepared.problems.push_back(std::move(p));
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
    Problem p;
    p.file = place.starts_with("fichier ") ? place.substr(8) : place;
    if (stop.code == platform::kFileNotFound) {
      p.kind = ProblemKind::FileMissing;
    } else if (stop.code == platform::kInputPastEnd) {
      p.kind = ProblemKind::FileIncomplete;
    } else {
      p.kind = ProblemKind::FileDamaged;
      p.errorNumber = stop.code;
      prepared.status = PrepareStatus::FileFailure;
    }
    prepared.problems.push_back(std::move(p));
    return false;
  }
}

// facture.conf, when the folder has one: read, and kept only when it is for the saved invoice
// (else a remark says it is left aside, so it never carries over to the next invoice).
std::optional<InvoiceSettings> invoiceSettingsFor(const std::string& number, Prepared& prepared) {
  const platform::FileRead read = platform::readWholeFile(kInvoiceFile);
  if (read.error == ENOENT && read.step != platform::SystemStep::FindFolder) return std::nullopt;
  if (read.error != 0) {
    Problem p;
    p.kind = ProblemKind::FileUnreadable;
    p.file = kInvoiceFile;
    p.errorNumber = read.error;
    prepared.problems.push_back(std::move(p));
    prepared.status = PrepareStatus::FileFailure;
    return std::nullopt;
  }
  InvoiceSettingsRead settings = parseInvoiceSettings(read.bytes);
  Problem remark;
  remark.file = kInvoiceFile;
  remark.value = settings.settings.number;
  remark.other = number;
  if (settings.settings.number.empty()) {
    remark.kind = ProblemKind::InvoiceSettingsWithoutNumber;
  } else if (settings.settings.number != number) {
    remark.kind = ProblemKind::InvoiceSettingsForAnother;
  } else {
    prepared.problems.insert(prepared.problems.end(), settings.problems.begin(),
                             settings.problems.end());
    return settings.settings;
  }
  prepared.remarks.push_back(std::move(remark));
  return std::nullopt;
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
    const std::optional<InvoiceSettings> forThisInvoice =
        invoiceSettingsFor(utf8Text(invoice.invoiceRef), prepared);
    BuildResult built = buildEInvoice(invoice, invoicing::computeInvoiceTotals(invoice), header,
                                      business.settings, client,
                                      forThisInvoice ? &*forThisInvoice : nullptr);
    // A fault of the settings is said once. What the builder finds in a settings file (a
    // client section without a SIREN, the business's SIREN) it checks again only for callers
    // that do not read the files; here the reader has said it already, with its line, when it
    // found a fault of that kind in that file, and nothing is said of a file not read.
    for (Problem& problem : built.problems) {
      bool repeated = false;
      for (const std::string& file : unread) repeated = repeated || problem.file == file;
      for (const Problem& known : prepared.problems)
        repeated = repeated || (known.file == problem.file && known.kind == problem.kind);
      if (!repeated) prepared.problems.push_back(std::move(problem));
    }
    if (prepared.problems.empty()) {
      prepared.invoice = std::move(built.invoice);
      if (client != nullptr) prepared.summary.clientSection = client->name;
      prepared.summary.privateClient = isForPrivatePerson(*prepared.invoice);
      prepared.summary.vatOnDebits = prepared.invoice->vatOnDebits;
      // Kept with the document: its late payments are charged at the rate of its issue.
      prepared.summary.latePenaltyRate = business.settings.penaltyRate;
      prepared.status = PrepareStatus::Ready;
    }
  }
  return prepared;
}

}  // namespace billing::einvoice
