// billing-backup: `billing --sauvegarde DOSSIER` and `billing --restaurer FICHIER`, which billing
// hands over (exec) to this program beside it, the one that links the archive library.
#pragma once

#include <string_view>

namespace billing::contracts::billing_backup {

inline constexpr const char* kProgram = "billing-backup";
inline constexpr std::string_view kSaveOption = "--sauvegarde";
inline constexpr std::string_view kRestoreOption = "--restaurer";
// The command the user typed: billing-backup's answers and refusals name it, not themselves.
inline constexpr std::string_view kTypedCommand = "billing";

// Exit statuses.
inline constexpr int kDone = 0;
inline constexpr int kFileProblem = 1;  // a read or a write failed; nothing is left half done
inline constexpr int kRefused = 2;      // refused argument, folder in use, restore into a non-empty folder

// The command line starts with one of the two commands, with or without its value after "="
// (billing-backup reads the rest): billing hands the whole line over unchanged.
inline bool isBackupCommand(int argc, const char* const* argv) {
  if (argc < 2) return false;
  const std::string_view argument = argv[1];
  for (const std::string_view option : {kSaveOption, kRestoreOption})
    if (argument == option || (argument.starts_with(option) && argument[option.size()] == '='))
      return true;
  return false;
}

}  // namespace billing::contracts::billing_backup
