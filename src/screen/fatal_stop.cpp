#include "screen/fatal_stop.h"

#include <array>

#include "platform/terminal/cp437.h"

namespace billing::screen {

namespace {

using namespace billing::platform::literals;

constexpr auto kMemoryText = "Mémoire insuffisante"_cp;
constexpr auto kTimeoutText = "Délai d'attente du périphérique écoulé"_cp;
constexpr auto kFaultText = "Défaillance du périphérique"_cp;
constexpr auto kPaperText = "Attente papier"_cp;
constexpr auto kNotFoundText = "Fichier non trouvé"_cp;
constexpr auto kIoText = "Erreur d'entrée/sortie sur périphérique"_cp;
constexpr auto kFullText = "Disque saturé"_cp;
constexpr auto kPastEndText = "Entrée hors des limites du fichier"_cp;
constexpr auto kDeniedText = "Accès refusé"_cp;
constexpr auto kNotReadyText = "Disque non prêt"_cp;
constexpr auto kDamagedText = "Disque défectueux"_cp;
constexpr auto kPathText = "Chemin d'accès introuvable"_cp;
constexpr auto kPressKeyText = "Appuyez sur une touche pour retourner au système"_cp;

struct StopText {
  int code;
  std::string_view message;
};

constexpr std::array<StopText, 12> kStopTexts = {{
    {platform::kOutOfMemory, kMemoryText},
    {platform::kDeviceTimeout, kTimeoutText},
    {platform::kDeviceFault, kFaultText},
    {platform::kOutOfPaper, kPaperText},
    {platform::kFileNotFound, kNotFoundText},
    {platform::kDeviceIoError, kIoText},
    {platform::kDiskFull, kFullText},
    {platform::kInputPastEnd, kPastEndText},
    {platform::kAccessDenied, kDeniedText},
    {platform::kDiskNotReady, kNotReadyText},
    {platform::kDiskDamaged, kDamagedText},
    {platform::kPathNotFound, kPathText},
}};

}  // namespace

std::string_view stopMessage(int code) {
  for (const StopText& t : kStopTexts)
    if (t.code == code) return t.message;
  return {};
}

void fatalStop(Terminal& terminal, int code, std::string_view place, std::string_view detail) {
  const std::string message(stopMessage(code));
  const std::string shownPlace = place.empty() ? "" : " (" + std::string(place) + ")";
  Screen& screen = terminal.screen();
  screen.writeLine(message + shownPlace);
  screen.write(kPressKeyText);
  terminal.readKey();
  throw ProgramStop{code, message, shownPlace, std::string(detail)};
}

void fatalStop(Terminal& terminal, const io::StopError& error) {
  fatalStop(terminal, error.code, error.place, error.detail);
}

void runOrStop(Terminal& terminal, const std::function<void()>& operation) {
  try {
    operation();
  } catch (const io::StopError& error) {
    fatalStop(terminal, error);
  }
}

}  // namespace billing::screen
