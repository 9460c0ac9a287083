/*
 * Creates the data files one after the other and shows each step, stopping at the first failure.
 * Drawing goes through the ProgressScreen and waiting through the Pause it is given, so the
 * sequence itself knows neither the terminal nor the clock.
 */
#include "mkfiles/file_creation.h"

#include <charconv>
#include <string_view>

#include "mkfiles/data_files.h"
#include "mkfiles/stop_codes.h"

namespace billing::mkfiles {

namespace {

constexpr std::string_view kTitle = "CREATION DES FICHIERS GESTION PERIPHERIQUES";
constexpr std::string_view kDone = " FICHIERS data CREES ! ";
constexpr int kMessageRow = 10;
constexpr int kMessageColumn = 20;

// The free form of a whole number: a sign position, the digits, a blank.
std::string freeForm(int value) {
  char digits[12];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
  (void)ec;
  return (value < 0 ? "-" : " ") + std::string(digits, end) + " ";
}

void showMessage(ProgressScreen& screen, std::string_view text) {
  screen.locate(kMessageRow, kMessageColumn);
  screen.write(text);
  screen.newLine();
}

}  // namespace

// errorLine(57, 3) gives "Erreur 57  au cpt-pgm : 3 ", with two blanks after 57: one from the
// number, one from the text.
std::string errorLine(int code, int fileNumber) {
  return "Erreur" + freeForm(code) + " au cpt-pgm :" + freeForm(fileNumber);
}

int createAllFiles(ProgressScreen& screen, const Pause& pause) {
  screen.clear(PcColour::LightGrey, PcColour::Black);
  showMessage(screen, kTitle);
  pause(kShortPause);
  screen.setForeground(PcColour::LightGreen);

  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    // Counted from 1 and shown as the single character '0' + number, which is right up to 9; a
    // tenth file would show ':'.
    const int number = static_cast<int>(i) + 1;
    if (int error = createDataFile(kDataFiles[i]); error != 0) {
      const int code = stopCodeFor(error);
      screen.newLine();
      screen.setForeground(PcColour::LightGrey);
      screen.write(errorLine(code, number));
      screen.newLine();
      return code;
    }
    // The line appears only once its file is complete.
    screen.write("fichier " + std::string(1, static_cast<char>('0' + number)));
    screen.newLine();
    // The last line stays longer because the screen is cleared right after it. The pause mkfiles
    // passes also flushes the screen, which makes the line visible.
    pause(number == static_cast<int>(kDataFiles.size()) ? kLongPause : kShortPause);
  }

  screen.clear(PcColour::LightGreen, PcColour::Black);
  showMessage(screen, kDone);
  pause(kShortPause);
  return 0;
}

}  // namespace billing::mkfiles
