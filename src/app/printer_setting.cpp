#include "app/printer_setting.h"

#include <cerrno>

#include "platform/files/file_store.h"

namespace billing::app {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

PrinterSetting unusable(std::string why) {
  PrinterSetting setting;
  setting.problem =
      "Le fichier impression.conf " + why + " : le document n'a pas été envoyé à l'imprimante.";
  return setting;
}

std::string atLine(int number) { return "est incorrect à la ligne " + std::to_string(number); }

bool hasControl(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

PrinterSetting parsePrinterSetting(std::string_view text) {
  PrinterSetting setting;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return unusable(atLine(number) + " (il manque « = »)");
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (key != "imprimante")
      return unusable(atLine(number) + " (clé inconnue « " + std::string(key) + " »)");
    if (value.empty() || hasControl(value))
      return unusable(atLine(number) + " (nom d'imprimante vide ou illisible)");
    if (setting.destination) return unusable(atLine(number) + " (imprimante donnée deux fois)");
    setting.destination = std::string(value);
  }
  if (!setting.destination) return unusable("ne nomme aucune imprimante");
  return setting;
}

PrinterSetting readPrinterSetting() {
  const platform::FileRead read = platform::readWholeFile(std::string(kPrinterSettingFile));
  if (read.error == ENOENT) return {};
  if (read.error != 0) return unusable("est illisible");
  return parsePrinterSetting(read.bytes);
}

}  // namespace billing::app
