/*
 * Runs the separate issuing program when the settings file is present and turns its outcome into
 * an empty string or a French sentence. The child is handed the descriptor of the lock already
 * held, and its exit status decides how its output or errors are read.
 */
#include "app/einvoice_issue.h"

#include <sys/stat.h>

#include <cerrno>

#include "contracts/child_program.h"
#include "contracts/facturx.h"
#include "platform/files/folder_lock.h"
#include "platform/processes/child_process.h"
#include "platform/terminal/cp437.h"

namespace billing::app {

namespace {

namespace facturx = contracts::facturx;

constexpr std::string_view kNotIssued = "Facture électronique non émise : ";

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string issuerBesideProgram() { return contracts::besideThisProgram(facturx::kProgram); }

std::string issuePrintedInvoice(const std::string& issuer, std::string* page) {
  struct stat info {};
  if (::stat(facturx::kSettingsFile, &info) != 0) return {};
  // facturx issues under billing's lock, which it is handed: billing waits for it meanwhile.
  const platform::ChildResult run =
      platform::runChild(issuer, {facturx::kProgram}, "",
                         {platform::heldLockDescriptor(), platform::kHandedLockDescriptor});
  if (run.exitStatus == facturx::kIssued) {
    const std::optional<facturx::Issued> issued = facturx::readIssued(run.output);
    // The caller's string is left as it was when the output cannot be read or the page is not a
    // regular file; the result still counts as issued.
    if (page != nullptr && issued && isRegularFile(issued->page)) *page = issued->page;
    return {};
  }
  std::string reason;
  // A start failure is tested before the exit status: ENOENT gives "est introuvable", other errors
  // "ne peut pas être lancé".
  if (run.startError != 0) {
    reason = std::string("le programme facturx ") +
             (run.startError == ENOENT ? "est introuvable (" : "ne peut pas être lancé (") +
             issuer + ")";
  } else if (run.exitStatus < 0 || run.errors.empty()) {
    reason = "le programme facturx s'est arrêté anormalement";
  } else {
    reason = facturx::firstReason(run.errors);
  }
  // Prefix and reason are joined in UTF-8 and converted once.
  return platform::utf8ToCp437(std::string(kNotIssued) + reason);
}

}  // namespace billing::app
