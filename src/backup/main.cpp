// billing-backup: `billing --sauvegarde DOSSIER` and `billing --restaurer FICHIER`, which billing
// hands over to this program. Both hold the working folder's lock: a billing or mkfiles at work
// in the folder refuses the backup (nothing is waited for, so that a backup started from a
// timer never hangs behind a billing left open).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "backup/folder_archive.h"
#include "contracts/billing_backup.h"
#include "messages/command_line_texts.h"
#include "messages/system_failure.h"
#include "platform/files/folder_lock.h"
#include "platform/processes/interrupted.h"

using namespace billing;
namespace request = billing::contracts::billing_backup;

namespace {

constexpr const char* kAbout =
    "Sauvegarde le dossier de travail de billing (le répertoire courant : fichiers de données,\n"
    "lpt1.prn, réglages, impressions/, factures/ et tout le reste) dans une archive datée\n"
    ".tar.gz, ou le restaure depuis une telle archive dans un dossier vide. Normalement lancé\n"
    "par billing --sauvegarde DOSSIER et billing --restaurer FICHIER.\n";
constexpr const char* kDetails =
    "Commandes :\n"
    "  --sauvegarde DOSSIER   écrit DOSSIER/sauvegarde_<dossier>_AAAA-MM-JJ_HHMMSS.tar.gz et\n"
    "                         affiche son nom\n"
    "  --restaurer FICHIER    remet l'archive FICHIER dans le répertoire courant, qui doit\n"
    "                         être vide\n"
    "\n"
    "Codes de sortie :\n"
    "  0   sauvegarde écrite, ou dossier restauré\n"
    "  1   lecture ou écriture impossible (rien n'est laissé à moitié fait)\n"
    "  2   argument refusé, dossier utilisé par un autre programme, ou restauration dans un\n"
    "      dossier qui n'est pas vide\n";

int say(int status, const std::string& text, std::FILE* stream = nullptr) {
  if (stream == nullptr) stream = status == 0 ? stdout : stderr;
  std::fputs((std::string(request::kTypedCommand) + " : " + text + "\n").c_str(), stream);
  return status;
}

// What was settled before the work itself, on standard error.
void tell(const backup::ArchiveOutcome& outcome) {
  for (const std::string& notice : outcome.notices) say(backup::kDone, notice, stderr);
}

std::string currentFolderName() {
  char path[4096];
  if (::getcwd(path, sizeof path) == nullptr) return {};
  const std::string_view whole(path);
  return std::string(whole.substr(whole.rfind('/') + 1));
}

int save(const std::string& destination) {
  struct stat info {};
  if (::stat(destination.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return say(backup::kFileProblem,
               "le dossier de sauvegarde " + destination + " est introuvable : " +
                   messages::errorPhrase(errno == 0 || S_ISREG(info.st_mode) ? ENOTDIR : errno));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  const std::string base =
      backup::archiveBaseName(currentFolderName(), local.tm_year + 1900, local.tm_mon + 1,
                              local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  const backup::ArchiveOutcome outcome = backup::saveFolder(destination, base);
  tell(outcome);
  if (!outcome.skipped.empty())
    std::fputs(("billing : laissés hors de la sauvegarde (ni fichier, ni dossier, ni lien) :\n" +
                outcome.skipped)
                   .c_str(),
               stderr);
  if (outcome.status != backup::kDone && platform::endingSignalArrived() != 0)
    return say(outcome.status, "sauvegarde interrompue par un signal : aucune archive n'a été écrite");
  if (outcome.status != backup::kDone)
    return say(outcome.status, "sauvegarde impossible : " + outcome.message);
  std::fputs((outcome.path + "\n").c_str(), stdout);
  return backup::kDone;
}

int restore(const std::string& archive) {
  const backup::ArchiveOutcome outcome = backup::restoreFolder(archive);
  tell(outcome);
  if (outcome.status != backup::kDone && platform::endingSignalArrived() != 0)
    return say(outcome.status, "restauration interrompue par un signal : rien n'a été restauré");
  if (outcome.status != backup::kDone)
    return say(outcome.status, "restauration refusée : " + outcome.message);
  return say(backup::kDone, "dossier de travail restauré depuis " + archive);
}

constexpr platform::CommandLineOption kOptions[] = {
    {request::kSaveOption, true},
    {request::kRestoreOption, true},
};

}  // namespace

int main(int argc, char** argv) {
  const messages::ProgramDescription program{
      request::kTypedCommand,
      PROGRAM_VERSION,
      "billing --sauvegarde DOSSIER | --restaurer FICHIER | --help | --version",
      kAbout,
      kDetails,
      {kOptions, 0, 0}};
  platform::ParsedCommandLine parsed;
  if (std::optional<int> status = messages::handleCommandLine(program, argc, argv, &parsed))
    return *status;
  if (parsed.options.size() != 1) {
    std::fputs(messages::refusalText(request::kTypedCommand,
                                     "indiquez --sauvegarde DOSSIER ou --restaurer FICHIER, une "
                                     "seule fois")
                   .c_str(),
               stderr);
    return messages::kCommandLineRefused;
  }
  const auto [command, operand] = parsed.options.front();
  // A reader of the printed path that goes away must not leave an archive half named.
  std::signal(SIGPIPE, SIG_IGN);
  // A folder that is not empty is refused before the lock file is made in it; the restore looks
  // again once it holds the lock.
  if (command == request::kRestoreOption) {
    if (const backup::ArchiveOutcome refused = backup::checkEmptyFolder();
        refused.status != backup::kDone)
      return say(refused.status, "restauration refusée : " + refused.message);
  }
  platform::FolderLock lock;  // held until the end: no save happens in the folder meanwhile
  if (pid_t holder = 0; !lock.take(holder)) {
    std::fputs((messages::folderInUseText(holder) + "\n").c_str(), stderr);
    return say(backup::kRefused, "rien n'a été fait.");
  }
  const std::string target(operand);
  // Ctrl-C, SIGTERM or SIGHUP: the partial archive, or the restore's hidden folder, is removed
  // before the program ends by the signal.
  platform::noteEndingSignals();
  const int status = command == request::kSaveOption ? save(target) : restore(target);
  if (const int signal = platform::endingSignalArrived(); signal != 0) platform::endBySignal(signal);
  return status;
}
