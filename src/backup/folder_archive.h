// The whole working folder (data files, printer file, settings, impressions/, factures/...) as
// one dated .tar.gz, and such an archive put back into an empty folder. The caller holds the
// folder's lock. Both write nothing they cannot finish: the archive takes its name only once it is
// complete and synced, and a restore moves the folder's entries into place only once all of them
// are out of the archive.
#pragma once

#include <string>
#include <vector>

#include "contracts/billing_backup.h"

namespace billing::backup {

// The program's exit statuses.
using contracts::billing_backup::kDone;
using contracts::billing_backup::kFileProblem;
using contracts::billing_backup::kRefused;

struct ArchiveOutcome {
  int status = kDone;
  std::string path;     // the archive written
  std::string message;  // French (UTF-8) when the status is not kDone
  std::string skipped;  // entries left out of the archive (neither file, folder nor link)
  // What was found and settled first (a partial archive of a dead backup removed, a restore cut
  // short finished or removed): French sentences for the user.
  std::vector<std::string> notices;
};

// "sauvegarde_gestion_2026-01-15_100000": the working folder's name (letters, digits, '-' and
// '_' only, any other run of characters one '-') and the time.
std::string archiveBaseName(const std::string& folderName, int year, int month, int day, int hour,
                            int minute, int second);

// The current folder into `destination`/`baseName`.tar.gz (-2, -3... when the name is taken), a
// new file for its owner only; the folder's lock file is left out. The archive is written under
// a hidden name (".sauvegarde-XXXXXX", locked while it is written) and takes its own once whole;
// the partial archives of backups that did not end are removed first. An ending signal noted
// meanwhile (platform::endingSignalArrived) gives the archive up.
ArchiveOutcome saveFolder(const std::string& destination, const std::string& baseName);

// Refuses (kRefused) a current folder that holds anything but the lock file.
ArchiveOutcome checkEmptyFolder();

// The archive's files into the current folder, which must hold nothing (but the lock file); an
// entry that would land outside it, or be anything but a file, a folder or a link, refuses the
// whole archive and leaves the folder as it was. A restore cut short before is settled first
// (platform/files/restore_staging.h); an ending signal during the extraction leaves the folder
// as it was.
ArchiveOutcome restoreFolder(const std::string& archive);

}  // namespace billing::backup
