// mkfiles: prepares the current directory for billing by creating its nine data files. The
// command line is answered before anything else, so that a mistyped command never wipes data.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "messages/command_line_texts.h"
#include "messages/system_failure.h"
#include "mkfiles/ansi_screen.h"
#include "mkfiles/file_creation.h"
#include "mkfiles/plain_screen.h"
#include "platform/files/folder_lock.h"
#include "platform/files/save_commit.h"
#include "platform/files/write_all.h"
#include "platform/processes/command_line.h"
#include "platform/processes/interrupted.h"

using namespace billing;

namespace {

constexpr const char* kAbout =
    "Prépare le répertoire courant pour billing : y crée les fichiers de données vides, et\n"
    "coul.dat avec le jeu de couleurs 6 (fond marron). Attention : les données déjà\n"
    "sauvegardées dans ce répertoire (en-tête, facture, salarié, paye) sont effacées.\n";
constexpr const char* kDetails =
    "Fichiers créés, dans cet ordre (numéros 1 à 9) :\n"
    "  coul.dat, ent.dat, fac1.dat à fac4.dat, emp.dat, pay.dat, charg.dat\n"
    "\n"
    "Codes de sortie :\n"
    "  0         les fichiers sont créés\n"
    "  2         argument refusé, ou dossier utilisé par un autre programme (aucun\n"
    "            fichier n'est touché)\n"
    "  57 à 76   un fichier n'a pas pu être créé : « Erreur n° au cpt-pgm : N » donne le\n"
    "            code et le numéro du fichier ; les fichiers suivants ne sont pas touchés\n";

// The terminal's own colours back before an ending signal (Ctrl-C) ends the run: the shell is
// not left in the progress screen's colours. Each file is replaced whole, so a run ended here
// leaves every file old or new.
void onEndingSignal(int signalNumber) {
  (void)platform::writeAll(STDOUT_FILENO, "\x1b[0m\r\n");
  platform::takeDefaultAction(signalNumber);
}

void restoreColoursOnEndingSignals() {
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
    ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const messages::ProgramDescription program{"mkfiles", PROGRAM_VERSION,
                                             "mkfiles [--help | --version]", kAbout, kDetails};
  if (std::optional<int> status = messages::handleCommandLine(program, argc, argv)) return *status;

  // A reader that closes the pipe early must not stop the file creation half way.
  std::signal(SIGPIPE, SIG_IGN);
  // billing or another mkfiles working in this folder: nothing is written.
  platform::FolderLock lock;
  if (pid_t holder = 0; !lock.take(holder)) {
    std::fputs((messages::folderInUseText(holder) + "\n").c_str(), stderr);
    return 2;
  }

  // The folder is emptied: a save cut short here is dropped, never finished over the new files.
  const std::vector<std::string> leftInPlace =
      platform::recoverInterruptedSaves(lock.held(), platform::PendingSaves::Drop);

  std::unique_ptr<mkfiles::ProgressScreen> screen;
  if (::isatty(STDOUT_FILENO)) {
    restoreColoursOnEndingSignals();
    screen = std::make_unique<mkfiles::AnsiScreen>(STDOUT_FILENO);
  } else {
    screen = std::make_unique<mkfiles::PlainScreen>(STDOUT_FILENO);
  }
  auto pause = [&screen](std::chrono::milliseconds duration) {
    screen->flush();
    std::this_thread::sleep_for(duration);
  };
  const int status = mkfiles::createAllFiles(*screen, pause);
  screen.reset();
  if (const std::string notice = messages::leftInPlaceText(leftInPlace); !notice.empty())
    std::fputs((notice + "\n").c_str(), stderr);
  return status;
}
