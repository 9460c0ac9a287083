/*
 * Translates failed system calls into stop codes and French texts. fileStopCode, errorPhrase and
 * readErrorPhrase search one table through rowOf, so the code and the phrase of a listed error
 * come from the same row; printerStopCode decides by its own tests. stopText then turns a code
 * into its screen message. Two encodings live side by side: the stop texts are in code page 437,
 * the phrases and the sentences built at the end in UTF-8, and they must not be mixed in one
 * output.
 */
#include "messages/system_failure.h"

#include <cerrno>

#include "platform/files/stop_codes.h"
#include "platform/terminal/cp437.h"

namespace billing::messages {

namespace {

using namespace billing::platform::literals;

// A system error: its stop codes when reading and when writing, and its French phrase.
struct SystemErrorRow {
  int error;
  int readingCode;
  int writingCode;
  std::string_view phrase;  // UTF-8
  // Where a failed read means something else than `phrase`; empty when it does not.
  std::string_view readingPhrase = {};
};

// Only EFBIG and ENOENT have different codes for reading and writing. The search stops at the
// first match, so a second row for the same error would have no effect.
constexpr SystemErrorRow kSystemErrors[] = {
    {ENOSPC, platform::kDiskFull, platform::kDiskFull, "disque saturé"},
    {EDQUOT, platform::kDiskFull, platform::kDiskFull, "disque saturé"},
    // A write past the file size limit; a read refused for a file larger than a data file can be.
    {EFBIG, platform::kDiskDamaged, platform::kDiskFull, "disque saturé", "fichier trop grand"},
    {EACCES, platform::kAccessDenied, platform::kAccessDenied, "accès refusé"},
    {EPERM, platform::kAccessDenied, platform::kAccessDenied, "accès refusé"},
    {EROFS, platform::kAccessDenied, platform::kAccessDenied, "disque en lecture seule"},
    {EISDIR, platform::kAccessDenied, platform::kAccessDenied, "c'est un dossier, pas un fichier"},
    {ETXTBSY, platform::kAccessDenied, platform::kAccessDenied, "accès refusé"},
    {ENOENT, platform::kFileNotFound, platform::kPathNotFound, "fichier ou dossier introuvable"},
    {ENOTDIR, platform::kPathNotFound, platform::kPathNotFound, "chemin d'accès introuvable"},
    {ELOOP, platform::kPathNotFound, platform::kPathNotFound, "chemin d'accès introuvable"},
    {ENAMETOOLONG, platform::kPathNotFound, platform::kPathNotFound, "chemin d'accès introuvable"},
    {ENXIO, platform::kDiskNotReady, platform::kDiskNotReady, "périphérique non prêt"},
    {ENODEV, platform::kDiskNotReady, platform::kDiskNotReady, "périphérique non prêt"},
    {ENOMEDIUM, platform::kDiskNotReady, platform::kDiskNotReady, "périphérique non prêt"},
    {EUCLEAN, platform::kDiskDamaged, platform::kDiskDamaged, "disque défectueux"},
    {EBADMSG, platform::kDiskDamaged, platform::kDiskDamaged, "disque défectueux"},
    {EPIPE, platform::kDeviceIoError, platform::kDeviceIoError, "la sortie a été fermée"},
};

// The row belongs to a constant table, so the pointer stays valid. Null means an unlisted error,
// for which the callers choose their own fallback.
const SystemErrorRow* rowOf(int error) {
  for (const SystemErrorRow& row : kSystemErrors)
    if (row.error == error) return &row;
  return nullptr;
}

struct StopTextRow {
  int code;
  std::string_view text;
};

// Being constexpr, these texts are converted while compiling, so nothing is converted when a stop
// is shown.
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
// This text and the next have no row in kStopTexts: no code leads to them, and a caller has to ask
// for them by their own functions.
constexpr auto kConverterMissingText = "Programme de conversion en PDF introuvable"_cp;
constexpr auto kFontMissingText = "Police DejaVu Sans Mono absente ou PDF impossible"_cp;

// Holds every code that fileStopCode and printerStopCode can return, besides kOutOfMemory and
// kInputPastEnd, which neither gives. A new code returned there needs a row here, or its message
// is empty.
constexpr StopTextRow kStopTexts[] = {
    {platform::kOutOfMemory, kMemoryText},    {platform::kDeviceTimeout, kTimeoutText},
    {platform::kDeviceFault, kFaultText},     {platform::kOutOfPaper, kPaperText},
    {platform::kFileNotFound, kNotFoundText}, {platform::kDeviceIoError, kIoText},
    {platform::kDiskFull, kFullText},         {platform::kInputPastEnd, kPastEndText},
    {platform::kAccessDenied, kDeniedText},   {platform::kDiskNotReady, kNotReadyText},
    {platform::kDiskDamaged, kDamagedText},   {platform::kPathNotFound, kPathText},
};

}  // namespace

int fileStopCode(const platform::SystemError& failure, Access access) {
  // Tested before the table: with ENOENT on a read, the row would answer kFileNotFound although it
  // is the folder that is missing.
  if (failure.step == platform::SystemStep::FindFolder) return platform::kPathNotFound;
  const SystemErrorRow* row = rowOf(failure.error);
  // EIO, for one, has no row and ends here.
  if (row == nullptr) return platform::kDeviceIoError;
  return access == Access::Reading ? row->readingCode : row->writingCode;
}

int printerStopCode(const platform::SystemError& failure) {
  // The step comes before the error number: an open that fails with ENOSPC is kDeviceTimeout, not
  // kOutOfPaper.
  if (failure.step == platform::SystemStep::Open || failure.error == ETIMEDOUT)
    return platform::kDeviceTimeout;
  // A printer file that cannot grow, for want of room or past the file size limit: the paper
  // has run out.
  const bool noRoom = failure.error == ENOSPC || failure.error == EFBIG || failure.error == EDQUOT;
  return noRoom ? platform::kOutOfPaper : platform::kDeviceFault;
}

std::string errorPhrase(int error) {
  if (const SystemErrorRow* row = rowOf(error)) return std::string(row->phrase);
  // The number is kept so that an unlisted error can still be identified: 5 gives "erreur
  // d'entrée/sortie (5)".
  return "erreur d'entrée/sortie (" + std::to_string(error) + ")";
}

std::string readErrorPhrase(int error) {
  // EFBIG is the one row with a reading phrase: it gives "fichier trop grand" here and "disque
  // saturé" from errorPhrase. The other errors fall through to the common phrase.
  if (const SystemErrorRow* row = rowOf(error); row != nullptr && !row->readingPhrase.empty())
    return std::string(row->readingPhrase);
  return errorPhrase(error);
}

std::string_view stopText(int code) {
  for (const StopTextRow& row : kStopTexts)
    if (row.code == code) return row.text;
  return {};
}

std::string_view converterMissingText() { return kConverterMissingText; }
std::string_view fontMissingText() { return kFontMissingText; }

std::string folderInUseText(pid_t holder) {
  std::string text = "Ce dossier de travail est déjà utilisé par un autre programme";
  // A holder of 4321 adds " (processus 4321)"; with 0 the sentence simply goes on without it.
  if (holder > 0) text += " (processus " + std::to_string(holder) + ")";
  return text + " : attendez qu'il ait fini.";
}

namespace {

// A file name found in the folder, its control characters shown as '?'.
std::string printableName(std::string_view name) {
  std::string shown;
  // The cast matters where char is signed: the bytes of an accented letter would be negative,
  // hence below 0x20, and would turn into '?'. A newline in a name does become '?', which keeps
  // the message on one line.
  for (const char c : name) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return shown;
}

}  // namespace

std::string leftInPlaceText(std::span<const std::string> names) {
  // Without this test an empty list would give the heading with no name after it; mkfiles prints
  // the notice only when it is not empty.
  if (names.empty()) return {};
  std::string text =
      "Fichiers laissés en place, qui ne viennent pas d'une sauvegarde de ce dossier :";
  for (const std::string& name : names) text += ' ' + printableName(name);
  return text;
}

std::vector<std::string> restoreSettledTexts(const platform::RestoreSettled& settled) {
  std::vector<std::string> texts;
  // The three tests are independent, so one call gives from none to three sentences, in this
  // order. The counts are only compared with zero: the wording is the same for one restore or
  // several.
  if (settled.removed > 0)
    texts.emplace_back(
        "une restauration interrompue pendant l'extraction a été annulée : ce qu'elle avait "
        "extrait est supprimé, le dossier de travail est tel qu'avant elle");
  if (settled.finished > 0)
    texts.emplace_back(
        "une restauration interrompue après l'extraction a été achevée : le dossier de travail "
        "est complet");
  if (!settled.leftInPlace.empty()) {
    std::string names;
    // Each name has its own quotation marks, so a name with blanks in it still reads as one entry.
    for (const std::string& name : settled.leftInPlace) names += " « " + printableName(name) + " »";
    texts.push_back(
        "d'une restauration interrompue, ces entrées n'ont pas pu être mises en place (leur nom "
        "est déjà pris) :" + names);
  }
  return texts;
}

}  // namespace billing::messages
