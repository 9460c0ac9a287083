// billing on the real terminal. The command line is answered first (--help, --version, or a
// refusal) without touching a file or the terminal; --sauvegarde and --restaurer hand the run
// over to billing-backup. Without a usable terminal, or when another
// program works in the folder, it says why on stderr and ends with status 2.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/billing.h"
#include "app/console_refusal.h"
#include "contracts/billing_backup.h"
#include "contracts/child_program.h"
#include "messages/command_line_texts.h"
#include "messages/system_failure.h"
#include "platform/files/folder_lock.h"
#include "platform/processes/start_resources.h"
#include "platform/terminal/curses_console.h"

using namespace billing;
namespace backup = billing::contracts::billing_backup;

namespace {

constexpr const char* kAbout =
    "Facturation et paye d'une petite entreprise dans un écran texte en couleurs de 80 colonnes\n"
    "sur 25 lignes : en-tête de l'entreprise, facture, salarié et mois de paye, saisis,\n"
    "sauvegardés, revus et imprimés. Le programme travaille dans le répertoire courant, que\n"
    "mkfiles prépare une fois.\n";
constexpr const char* kDetails =
    "Fichiers du répertoire courant :\n"
    "  coul.dat              le jeu de couleurs choisi dans le menu COULEURS\n"
    "  ent.dat               l'en-tête de l'entreprise\n"
    "  fac1.dat à fac4.dat   la facture\n"
    "  emp.dat, pay.dat      le salarié, le mois de paye et les taux de l'employeur\n"
    "  lpt1.prn              l'imprimante : chaque document imprimé s'ajoute à la fin\n"
    "  impression.conf       « imprimante = NOM » (ou « * ») : chaque document imprimé est\n"
    "                        aussi envoyé en PDF à cette imprimante du service d'impression\n"
    "\n"
    "Sauvegarde :\n"
    "  --sauvegarde DOSSIER  copie tout le dossier de travail (données, impressions/,\n"
    "                        factures/...) dans une archive datée .tar.gz de DOSSIER et\n"
    "                        affiche son nom ; refusée pendant qu'un billing y travaille\n"
    "  --restaurer FICHIER   remet une telle archive dans le répertoire courant, qui doit\n"
    "                        être vide\n"
    "\n"
    "Codes de sortie :\n"
    "  0         fin normale (menu SORTIE), sauvegarde écrite ou dossier restauré\n"
    "  1         sauvegarde ou restauration impossible (rien n'est laissé à moitié fait)\n"
    "  2         argument refusé, trop peu de mémoire ou de fichiers ouverts permis, pas\n"
    "            de terminal utilisable, dossier utilisé par un autre programme, ou\n"
    "            restauration dans un dossier qui n'est pas vide\n"
    "  7         mémoire insuffisante\n"
    "  24 à 76   arrêt sur une erreur de fichier, de disque ou d'imprimante, dont le message\n"
    "            est répété dans le terminal (voir man billing)\n";

// The backup commands are billing-backup's, beside this program: it alone maps the archive
// library. Its exit status is theirs.
int runBackup(char** argv) {
  const std::string backupProgram = contracts::besideThisProgram(backup::kProgram);
  argv[0] = const_cast<char*>(backup::kProgram);
  ::execv(backupProgram.c_str(), argv);
  std::fputs(
      ("billing : " + backupProgram + " est introuvable : la sauvegarde est impossible\n").c_str(),
      stderr);
  return backup::kFileProblem;
}

}  // namespace

int main(int argc, char** argv) {
  if (backup::isBackupCommand(argc, argv)) return runBackup(argv);
  const messages::ProgramDescription program{
      "billing", PROGRAM_VERSION,
      "billing [--help | --version | --sauvegarde DOSSIER | --restaurer FICHIER]", kAbout,
      kDetails};
  if (std::optional<int> status = messages::handleCommandLine(program, argc, argv)) return *status;

  constexpr int kNoTerminal = 2;
  constexpr int kFolderInUse = 2;
  // The system's resources and the terminal are checked before anything in the folder is
  // touched: a run that cannot go on leaves the folder as it found it, and says why.
  std::string refusal = app::shortageText(platform::resourceShortage());
  if (refusal.empty()) refusal = app::consoleFailureText(platform::CursesConsole::whyNotUsable());
  if (!refusal.empty()) {
    std::fputs((refusal + "\n").c_str(), stderr);
    return kNoTerminal;
  }
  platform::FolderLock lock;  // held until the program ends
  if (pid_t holder = 0; !lock.take(holder)) {
    std::fputs((messages::folderInUseText(holder) + "\n").c_str(), stderr);
    return kFolderInUse;
  }
  platform::ConsoleFailure whyNot;
  std::unique_ptr<platform::CursesConsole> console =
      platform::CursesConsole::open(app::kResizeMessage, whyNot);
  if (!console) {
    std::fputs((app::consoleFailureText(whyNot) + "\n").c_str(), stderr);
    return kNoTerminal;
  }
  return app::runProgram(
      *console, [&console] { console->restore(); }, lock.held());
}
