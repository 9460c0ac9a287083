#include "app/einvoice_issue.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/files/folder_lock.h"
#include "platform/processes/child_process.h"
#include "platform/terminal/cp437.h"

namespace billing::app {

namespace {

constexpr std::string_view kNotIssued = "Facture électronique non émise : ";

// facturx's first line on standard error, without its "facturx : " and its line end.
std::string firstReason(const std::string& errors) {
  std::string line = errors.substr(0, errors.find('\n'));
  constexpr std::string_view prefix = "facturx : ";
  if (line.starts_with(prefix)) line.erase(0, prefix.size());
  return line;
}

// The Factur-X page beside the XML whose path facturx's standard output starts with
// ("factures/F-0042.xml", perhaps followed by " (déjà émise...)"), when that page is there.
std::string issuedPage(const std::string& output) {
  const std::string xml = output.substr(0, output.find_first_of(" \n"));
  constexpr std::string_view kXml = ".xml";
  if (!xml.ends_with(kXml)) return {};
  const std::string pdf = xml.substr(0, xml.size() - kXml.size()) + ".pdf";
  struct stat info {};
  return ::stat(pdf.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? pdf : std::string();
}

}  // namespace

std::string issuerBesideProgram() { return platform::ownExecutableFolder() + "/facturx"; }

std::string issuePrintedInvoice(const std::string& issuer, std::string* page) {
  struct stat info {};
  if (::stat(std::string(kEInvoiceSettingsFile).c_str(), &info) != 0) return {};
  // facturx issues under billing's lock, which it is handed: billing waits for it meanwhile.
  const platform::ChildResult run = platform::runChild(
      issuer, {"facturx"}, "", {platform::heldLockDescriptor(), platform::kHandedLockDescriptor});
  if (run.exitStatus == 0) {
    if (page != nullptr) {
      if (const std::string issued = issuedPage(run.output); !issued.empty()) *page = issued;
    }
    return {};
  }
  std::string reason;
  if (run.startError != 0) {
    reason = std::string("le programme facturx ") +
             (run.startError == ENOENT ? "est introuvable (" : "ne peut pas être lancé (") +
             issuer + ")";
  } else if (run.exitStatus < 0 || run.errors.empty()) {
    reason = "le programme facturx s'est arrêté anormalement";
  } else {
    reason = firstReason(run.errors);
  }
  return platform::utf8ToCp437(std::string(kNotIssued) + reason);
}

}  // namespace billing::app
