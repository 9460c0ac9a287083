#include "facturx/issued_documents.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "einvoice/register.h"
#include "messages/system_failure.h"
#include "received/issued_model.h"
#include "received/reading.h"

namespace billing::facturx {
namespace {

// The document in the XML at `path`; `failure` set when it cannot be read as one.
std::optional<einvoice::EInvoice> readDocument(const std::string& path, std::string& failure,
                                               bool& missing) {
  // The register holds regular files only: a link in its place is not followed.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  missing = !std::filesystem::exists(status);
  if (missing || std::filesystem::is_symlink(status)) {
    failure = path + (missing ? " : fichier absent" : " : ce n'est pas un fichier ordinaire");
    return std::nullopt;
  }
  const received::FileBytes file = received::readReceivedFile(path);
  if (!file.failure.empty()) {
    failure = path + " : " + file.failure;
    return std::nullopt;
  }
  const received::Reading reading = received::readInvoice(file.bytes);
  if (!reading.read) {
    failure = path + " : " + reading.failure;
    return std::nullopt;
  }
  if (!reading.invoice.readingProblems.empty()) {
    failure = path + " : " + reading.invoice.readingProblems.front();
    return std::nullopt;
  }
  return received::toIssuedModel(reading.invoice);
}

}  // namespace

IssuedRead readIssued(std::string_view number) {
  IssuedRead read;
  const std::string path =
      std::string(einvoice::kRegisterFolder) + "/" + einvoice::registerName(number) + ".xml";
  read.document = readDocument(path, read.failure, read.missing);
  // Two numbers may share a file name ("F/1" and "F-1"): the document says which it is.
  if (read.document && read.document->number != number) {
    read.document.reset();
    read.missing = true;
  }
  return read;
}

namespace {

// Adds the entry of the document named `name` to `read`: by its summary, or for a document
// issued without one (before the register kept them) by its XML. False when it cannot be read
// (`read.failure` says why); a document gone meanwhile is left out.
bool addEntry(const einvoice::Register& documents, const std::string& name, RegisterRead& read) {
  if (const std::optional<einvoice::DocumentSummary> summary = documents.summaryNamed(name)) {
    read.entries.push_back(einvoice::entryOf(*summary));
    return true;
  }
  bool missing = false;
  const std::string path = std::string(einvoice::kRegisterFolder) + "/" + name + ".xml";
  const std::optional<einvoice::EInvoice> document = readDocument(path, read.failure, missing);
  if (document) {
    read.entries.push_back(einvoice::entryOf(*document));
  } else if (!missing) {
    return false;
  }
  read.failure.clear();
  return true;
}

// The register, or why it cannot be read; an absent one (or something else in its place, which
// the issue refuses, never follows) has no document.
std::optional<einvoice::Register> openRegister(RegisterRead& read) {
  std::error_code error;
  const std::filesystem::path folder(einvoice::kRegisterFolder);
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error)))
    return std::nullopt;
  std::optional<einvoice::Register> documents(std::in_place, einvoice::Register::Mode::Reading);
  if (documents->error() != 0) {
    read.failure = std::string(einvoice::kRegisterFolder) + "/ : " +
                   messages::readErrorPhrase(documents->error());
    return std::nullopt;
  }
  return documents;
}

RegisterRead readNamed(const std::function<std::vector<std::string>(const einvoice::Register&)>& names) {
  RegisterRead read;
  const std::optional<einvoice::Register> documents = openRegister(read);
  if (!documents) return read;
  for (const std::string& name : names(*documents))
    if (!addEntry(*documents, name, read)) return read;
  return read;
}

}  // namespace

RegisterRead readRegister() {
  return readNamed([](const einvoice::Register& documents) {
    std::vector<std::string> names;
    for (const einvoice::RegisteredDocument& d : documents.inDateOrder()) names.push_back(d.name);
    return names;
  });
}

RegisterRead readDocumentsWithQuote(std::string_view quote) {
  return readNamed([&](const einvoice::Register& documents) {
    return documents.namesWithQuote(quote);
  });
}

RegisterRead readDocumentsReferringTo(std::string_view number) {
  return readNamed([&](const einvoice::Register& documents) {
    return documents.namesReferringTo(number);
  });
}

}  // namespace billing::facturx
