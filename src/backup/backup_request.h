// The two backup commands billing answers by running billing-backup (which alone links the
// archive library): `--sauvegarde DOSSIER` and `--restaurer FICHIER`.
#pragma once

#include <optional>
#include <string_view>

namespace billing::backup {

inline constexpr std::string_view kSaveOption = "--sauvegarde";
inline constexpr std::string_view kRestoreOption = "--restaurer";
inline constexpr const char* kBackupProgram = "billing-backup";

// The command line starts with one of the two commands (billing-backup checks the rest).
inline bool isBackupCommand(int argc, const char* const* argv) {
  if (argc < 2) return false;
  const std::string_view option = argv[1];
  return option == kSaveOption || option == kRestoreOption;
}

}  // namespace billing::backup
