#include "app/billing.h"

#include <cstdio>
#include <new>
#include <string>

#include "app/main_loop.h"
#include "app/pdf_copy.h"
#include "app/session.h"
#include "app/title_screen.h"
#include "app/work_area.h"
#include "messages/system_failure.h"
#include "platform/files/printer_port.h"
#include "platform/files/restore_staging.h"
#include "platform/files/save_commit.h"
#include "platform/processes/interrupted.h"
#include "platform/terminal/cp437.h"
#include "screen/colour_file.h"
#include "screen/fatal_stop.h"
#include "screen/terminal.h"

namespace billing::app {

namespace {

// The stop repeated in the shell once the screen has gone: the French message and the place,
// then what the system or the converter said (French) when there is something; a folder without
// coul.dat at start-up is most often one that mkfiles never prepared, so the line says what to
// do.
std::string shellStopText(const screen::ProgramStop& stop) {
  std::string text = platform::cp437ToUtf8(stop.message + stop.place) + "\n";
  if (!stop.detail.empty()) text += "Cause : " + stop.detail + "\n";
  if (stop.code == platform::kFileNotFound &&
      stop.place.find(screen::kColourFileName) != std::string::npos)
    text += "Lancez mkfiles pour préparer ce dossier.\n";
  return text;
}

}  // namespace

int runBilling(screen::Terminal& terminal, platform::PrinterPort& printer, StartUp& startUp) {
  // A restore cut short leaves the folder whole or empty once settled, before anything reads it.
  if (startUp.folderLocked)
    startUp.settled = messages::restoreSettledTexts(platform::settleInterruptedRestores());
  startUp.leftInPlace = platform::recoverInterruptedSaves(startUp.folderLocked);
  // A PDF copy cut short leaves its temporary file beside the PDFs.
  for (std::string& name :
       platform::removeLeftoverTemporaries(std::string(kPdfFolder), startUp.folderLocked))
    startUp.leftInPlace.push_back(std::move(name));
  // coul.dat cannot be read: the stop screen, as for a menu item (performItem).
  screen::runOrStop(terminal, [&] { screen::initScreen(terminal); });
  drawTitleScreen(terminal);

  WorkArea work;
  Session session{terminal, printer, work};
  runMainLoop(session);

  terminal.screen().setColours(screen::kEndColours);
  terminal.screen().clearAll();
  terminal.present();
  return 0;
}

int runBilling(screen::Terminal& terminal, platform::PrinterPort& printer) {
  StartUp startUp;
  return runBilling(terminal, printer, startUp);
}

int runProgram(platform::Console& console, const std::function<void()>& restoreTerminal,
               bool folderLocked) {
  screen::Terminal terminal(console);
  platform::FilePrinterPort printer;
  StartUp startUp{folderLocked, {}, {}};
  // The terminal back, then the files the start-up left in place, whatever way the run ends.
  auto leave = [&] {
    restoreTerminal();
    for (const std::string& text : startUp.settled) std::fputs(("billing : " + text + "\n").c_str(), stderr);
    if (const std::string notice = messages::leftInPlaceText(startUp.leftInPlace); !notice.empty())
      std::fputs((notice + "\n").c_str(), stderr);
  };
  try {
    const int status = runBilling(terminal, printer, startUp);
    leave();
    return status;
  } catch (const screen::ProgramStop& stop) {
    leave();
    std::fputs(shellStopText(stop).c_str(), stderr);
    return stop.code;
  } catch (const std::bad_alloc&) {
    // Nothing more can be shown: the terminal back, the message in the shell.
    leave();
    const std::string text(messages::stopText(platform::kOutOfMemory));
    std::fputs((platform::cp437ToUtf8(text) + "\n").c_str(), stderr);
    return platform::kOutOfMemory;
  } catch (const platform::Interrupted& interrupted) {
    leave();
    platform::endBySignal(interrupted.signal);
  }
}

}  // namespace billing::app
