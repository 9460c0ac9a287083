#include "facturx/issued_documents.h"

#include <filesystem>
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

RegisterRead readRegister() {
  RegisterRead read;
  // No register yet, or something else in its place (which the issue refuses, never follows):
  // no document.
  std::error_code error;
  const std::filesystem::path folder(einvoice::kRegisterFolder);
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) return read;
  const einvoice::Register documents(einvoice::Register::Mode::Reading);
  if (documents.error() != 0) {
    read.failure = std::string(einvoice::kRegisterFolder) + "/ : " +
                   messages::readErrorPhrase(documents.error());
    return read;
  }
  // By the register's index and summaries; a document issued without a summary (before the
  // register kept them) by its XML.
  for (const einvoice::RegisteredDocument& d : documents.inDateOrder()) {
    if (const std::optional<einvoice::DocumentSummary> summary = documents.summaryNamed(d.name)) {
      read.entries.push_back(einvoice::entryOf(*summary));
      continue;
    }
    bool missing = false;
    const std::string path = std::string(einvoice::kRegisterFolder) + "/" + d.name + ".xml";
    const std::optional<einvoice::EInvoice> document = readDocument(path, read.failure, missing);
    if (document) {
      read.entries.push_back(einvoice::entryOf(*document));
    } else if (!missing) {
      return read;
    }
    read.failure.clear();
  }
  return read;
}

}  // namespace billing::facturx
