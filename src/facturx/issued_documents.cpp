#include "facturx/issued_documents.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "einvoice/register.h"
#include "messages/system_failure.h"
#include "platform/files/file_store.h"
#include "received/issued_model.h"
#include "received/reading.h"

namespace billing::facturx {
namespace {

// The document in the XML at `path`; `failure` set when it cannot be read as one.
std::optional<einvoice::EInvoice> readDocument(const std::string& path, std::string& failure,
                                               bool& missing) {
  const received::FileBytes file = received::readReceivedFile(path);
  if (!file.failure.empty()) {
    std::error_code error;
    missing = !std::filesystem::exists(std::filesystem::symlink_status(path, error));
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
  std::error_code error;
  std::vector<std::string> paths;
  const std::filesystem::path folder(einvoice::kRegisterFolder);
  // No register yet, or something else in its place (which the issue refuses, never follows):
  // no document.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) return read;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.ends_with(".xml") && !name.starts_with(platform::kTemporaryPrefix))
      paths.push_back(it->path().string());
  }
  if (error) {
    read.failure = std::string(einvoice::kRegisterFolder) + "/ : " +
                   messages::readErrorPhrase(error.value());
    return read;
  }
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    bool missing = false;
    const std::optional<einvoice::EInvoice> document = readDocument(path, read.failure, missing);
    if (!document) {
      if (missing) continue;  // gone meanwhile
      return read;
    }
    read.entries.push_back(einvoice::entryOf(*document));
  }
  read.failure.clear();
  return read;
}

}  // namespace billing::facturx
