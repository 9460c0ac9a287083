// The two backup commands billing answers by running billing-backup (which alone links the
// archive library): `--sauvegarde DOSSIER` and `--restaurer FICHIER`.
#pragma once

#include <optional>
#include <string_view>

namespace billing::backup {

inline constexpr std::string_view kSaveOption = "--sauvegarde";
inline constexpr std::string_view kRestoreOption = "--restaurer";
inline constexpr const char* kBackupProgram = "billing-backup";
// The command the user typed: billing-backup's answers and refusals name it, not themselves.
inline constexpr std::string_view kTypedCommand = "billing";

// The command line starts with one of the two commands, with or without its value after "="
// (billing-backup reads the rest).
inline bool isBackupCommand(int argc, const char* const* argv) {
  if (argc < 2) return false;
  const std::string_view argument = argv[1];
  for (const std::string_view option : {kSaveOption, kRestoreOption})
    if (argument == option || (argument.starts_with(option) && argument[option.size()] == '='))
      return true;
  return false;
}

}  // namespace billing::backup
