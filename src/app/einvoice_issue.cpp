#include "app/einvoice_issue.h"

#include <sys/stat.h>

#include <cerrno>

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

}  // namespace

std::string issuerBesideProgram() { return platform::ownExecutableFolder() + "/facturx"; }

std::string issuePrintedInvoice(const std::string& issuer) {
  struct stat info {};
  if (::stat(std::string(kEInvoiceSettingsFile).c_str(), &info) != 0) return {};
  const platform::ChildResult run = platform::runChild(issuer, {"facturx"}, "");
  if (run.exitStatus == 0) return {};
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
