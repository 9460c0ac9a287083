#include "einvoice/register.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "io/safe_name.h"
#include "platform/files/file_store.h"
#include "platform/files/save_commit.h"

namespace billing::einvoice {
namespace {

// The register folder, made for its owner only when absent; a link or a file in its place is
// refused (ENOTDIR), never followed.
int ensureFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// What the register holds under `path` compared with `bytes`: the same, another invoice, or
// nothing (or a failure to read).
enum class Held { Same, Other, Nothing, Unreadable };

Held held(const std::string& path, std::string_view bytes, int& error) {
  const platform::FileRead read = platform::readWholeFile(path);
  if (read.error == ENOENT) return Held::Nothing;
  if (read.error != 0) {
    error = read.error;
    return Held::Unreadable;
  }
  return read.bytes == bytes ? Held::Same : Held::Other;
}

}  // namespace

std::string registerName(std::string_view number) { return io::safeNamePart(number); }

IssueOutcome issueInvoice(std::string_view number, std::span<const IssuedFile> files,
                          const std::string& folder) {
  IssueOutcome outcome;
  const std::string base = folder + "/" + registerName(number);
  const auto pathOf = [&](const IssuedFile& file) { return base + "." + file.extension; };
  if (files.empty() || registerName(number).empty()) {
    outcome.errorNumber = EINVAL;
    return outcome;
  }
  outcome.path = pathOf(files[0]);
  if (const int error = ensureFolder(folder); error != 0) {
    outcome.errorNumber = error;
    return outcome;
  }
  // Temporary files of an issue cut short (by a process that no longer runs) go first.
  platform::removeLeftoverTemporaries(folder, false);

  int error = 0;
  Held first = held(outcome.path, files[0].bytes, error);
  if (first == Held::Nothing) {
    const platform::FileWrite write = platform::createFile(outcome.path, files[0].bytes);
    if (write.error == EEXIST) {
      // Issued meanwhile by another run: what it wrote decides.
      first = held(outcome.path, files[0].bytes, error);
    } else if (write.error != 0) {
      outcome.errorNumber = write.error;
      return outcome;
    }
  }
  if (first == Held::Unreadable) {
    outcome.errorNumber = error;
    return outcome;
  }
  if (first == Held::Other) {
    outcome.status = IssueStatus::NumberTaken;
    return outcome;
  }

  // The companions: each one missing is added; one already there is left as it is.
  std::vector<std::string> written;
  for (std::size_t n = 1; n < files.size(); ++n) {
    const std::string path = pathOf(files[n]);
    if (exists(path)) continue;
    const platform::FileWrite write = platform::createFile(path, files[n].bytes);
    if (write.error == EEXIST) continue;
    if (write.error != 0) {
      // All or nothing: what this issue wrote goes again, the first file with it when this run
      // made it, so that the next issue starts from a clean register.
      for (const std::string& done : written) ::unlink(done.c_str());
      if (first == Held::Nothing) ::unlink(outcome.path.c_str());
      outcome.errorNumber = write.error;
      return outcome;
    }
    written.push_back(path);
  }
  outcome.status = first == Held::Same ? IssueStatus::AlreadyIssued : IssueStatus::Issued;
  return outcome;
}

}  // namespace billing::einvoice
