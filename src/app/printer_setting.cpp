/*
 * Reads impression.conf into a destination or a sentence saying why it cannot be used.
 * io::splitSettingText separates lines from form faults, then parsePrinterSetting checks the
 * meaning of the lines and reports the earliest fault.
 */
#include "app/printer_setting.h"

#include <cerrno>
#include <climits>

#include "io/settings_text.h"
#include "platform/files/file_store.h"

namespace billing::app {

namespace {

// Starts from a fresh setting, so a printer name read before the fault is dropped and nothing is
// sent.
PrinterSetting unusable(std::string why) {
  PrinterSetting setting;
  setting.problem =
      "Le fichier impression.conf " + why + " : le document n'a pas été envoyé à l'imprimante.";
  return setting;
}

std::string atLine(int number) { return "est incorrect à la ligne " + std::to_string(number); }

std::string formFault(const io::SettingFaultAt& at) {
  const bool form =
      at.fault == io::SettingFault::NoEquals || at.fault == io::SettingFault::BadSection;
  return atLine(at.number) +
         (form ? " (il manque « = »)" : " (nom d'imprimante vide ou illisible)");
}

}  // namespace

PrinterSetting parsePrinterSetting(std::string_view text) {
  const io::SettingText split = io::splitSettingText(text);
  // The first fault in the file's order is the one said, whether of form or of meaning.
  const int firstFormFault = split.faults.empty() ? INT_MAX : split.faults.front().number;
  PrinterSetting setting;
  for (const io::SettingLine& line : split.lines) {
    if (line.number > firstFormFault) break;
    if (line.section) return unusable(atLine(line.number) + " (il manque « = »)");
    if (line.key != "imprimante") {
      // An invisible character (a no-break space...) is named, or the key would look right.
      const std::string invisible = io::invisibleCharacters(line.key);
      return unusable(atLine(line.number) + " (clé inconnue « " + line.key + " »" +
                      (invisible.empty() ? "" : ", qui contient " + invisible) + ")");
    }
    if (line.value.empty())
      return unusable(atLine(line.number) + " (nom d'imprimante vide ou illisible)");
    // A second name is refused even when it equals the first.
    if (setting.destination)
      return unusable(atLine(line.number) + " (imprimante donnée deux fois)");
    setting.destination = line.value;
  }
  if (!split.faults.empty()) return unusable(formFault(split.faults.front()));
  if (!setting.destination) return unusable("ne nomme aucune imprimante");
  return setting;
}

PrinterSetting readPrinterSetting() {
  const platform::FileRead read = platform::readWholeFile(std::string(kPrinterSettingFile));
  // A missing file is the normal case of no printer chosen: neither destination nor problem is
  // set, so no box appears.
  if (read.error == ENOENT) return {};
  if (read.error != 0) return unusable("est illisible");
  return parsePrinterSetting(read.bytes);
}

}  // namespace billing::app
