/*
 * Keeps received invoices as files in one folder, with the file name as the only index. Keeping an
 * invoice derives a stem from its seller and number, makes the folder, looks for that stem among
 * the names there and creates the file only when none has it. Listing goes the other way: it reads
 * each kept file again and rebuilds the invoice from its bytes. Both see the folder through the
 * same filter, which passes over names starting with a dot.
 */
#include "received/received_folder.h"

#include <dirent.h>
#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <tuple>

#include "io/safe_name.h"
#include "platform/files/file_store.h"
#include "platform/files/save_commit.h"
#include "platform/terminal/cp437.h"
#include "received/issued_model.h"
#include "received/reading.h"

namespace billing::received {
namespace {

std::string safePart(std::string_view utf8) {
  return io::safeNamePart(platform::utf8ToCp437(utf8));
}

int ensureFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  struct stat info {};
  // lstat does not follow links, so a symbolic link in the folder's place gives ENOTDIR even when
  // it leads to a directory.
  if (::lstat(folder.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

struct CloseDir {
  void operator()(DIR* d) const { ::closedir(d); }
};

// The names in `folder` that are kept invoices (no hidden file, no temporary file).
std::vector<std::string> entries(const std::string& folder, int& error) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
  if (!dir) {
    error = errno;
    return names;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string sellerKey(const Party& seller) {
  // Each candidate is tested after it is made safe, so one that comes out empty gives way to the
  // next. Another order would give other stems, and files already kept would no longer be found
  // under them.
  if (std::string siren = safePart(sirenOf(seller)); !siren.empty()) return siren;
  if (std::string vat = safePart(seller.vatId); !vat.empty()) return vat;
  for (const Identifier& id : seller.identifiers)
    if (std::string other = safePart(id.value); !other.empty()) return other;
  if (std::string legal = safePart(seller.legalId.value); !legal.empty()) return legal;
  return safePart(seller.name.empty() ? seller.tradingName : seller.name);
}

std::string keptName(const ReceivedInvoice& invoice) {
  return sellerKey(invoice.seller) + "_" + safePart(invoice.number);
}

KeepOutcome keepReceived(const ReceivedInvoice& invoice, std::string_view bytes,
                         std::string_view extension, const std::string& folder) {
  KeepOutcome outcome;
  const std::string stem = keptName(invoice);
  // The stem holds an underscore even when both parts are empty, so the parts are tested, not the
  // stem.
  if (sellerKey(invoice.seller).empty() || safePart(invoice.number).empty()) {
    outcome.errorNumber = EINVAL;
    return outcome;
  }
  outcome.path = folder + "/" + stem + "." + std::string(extension);
  if (const int error = ensureFolder(folder); error != 0) {
    outcome.errorNumber = error;
    return outcome;
  }
  platform::removeLeftoverTemporaries(folder, false);
  // Whatever is kept under this seller and number, as XML or as PDF, decides.
  const auto held = [&]() -> bool {
    int error = 0;
    for (const std::string& name : entries(folder, error)) {
      // The dot ends the number: the stem "123456789_F-1" must not match "123456789_F-10.pdf".
      if (!name.starts_with(stem + ".")) continue;
      const std::string path = folder + "/" + name;
      const FileBytes kept = readReceivedFile(path);
      // A held file that cannot be read counts as another one, since equal bytes cannot be shown.
      outcome.status = kept.failure.empty() && kept.bytes == bytes ? KeepStatus::AlreadyKept
                                                                   : KeepStatus::NumberTaken;
      outcome.path = path;
      return true;
    }
    return false;
  };
  if (held()) return outcome;
  const platform::FileWrite write = platform::createFile(outcome.path, bytes);
  // The name may have been taken since the first look; a second look tells the same bytes from
  // others.
  if (write.error == EEXIST && held()) return outcome;
  if (write.error != 0) {
    outcome.status = KeepStatus::Failed;
    outcome.errorNumber = write.error;
    return outcome;
  }
  outcome.status = KeepStatus::Kept;
  return outcome;
}

KeptList keptInvoices(const std::string& folder) {
  KeptList list;
  for (const std::string& name : entries(folder, list.errorNumber)) {
    KeptInvoice kept;
    kept.path = folder + "/" + name;
    const FileBytes file = readReceivedFile(kept.path);
    if (!file.failure.empty()) {
      kept.failure = file.failure;
    } else {
      Reading reading = readInvoice(file.bytes);
      kept.failure = reading.failure;
      kept.invoice = std::move(reading.invoice);
    }
    list.invoices.push_back(std::move(kept));
  }
  const auto order = [](const KeptInvoice& k) {
    // A date that is not valid sorts as year 0, ahead of dated invoices; the path settles equal
    // days.
    const FileDate& d = k.invoice.issueDate;
    return std::make_tuple(d.valid ? d.year : 0, d.month, d.day, k.path);
  };
  std::stable_sort(list.invoices.begin(), list.invoices.end(),
                   [&](const KeptInvoice& a, const KeptInvoice& b) { return order(a) < order(b); });
  return list;
}

}  // namespace billing::received
