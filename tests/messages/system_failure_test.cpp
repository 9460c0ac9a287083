/*
 * Checks how system errors become stop codes and French messages. For files, the code depends on
 * the error, the step that failed and whether the program was reading or writing; printers have a
 * smaller set of codes. The phrases are looked up separately from the codes. Stop texts are held
 * in code page 437 and converted before they are compared, whereas the error phrases are compared
 * directly as UTF-8.
 */
#include "messages/system_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"

using namespace billing;

namespace {

using messages::Access;
using platform::SystemStep;

TEST(SystemFailure, FileErrorsMapToStopCodes) {
  // The direction matters for two errors here. ENOENT is a missing file (53) when reading but a
  // missing path (76) when creating, and EFBIG gives 72 when reading but 61, like a full disk,
  // when writing.
  const struct {
    int error;
    int reading;
    int writing;
  } cases[] = {
      {ENOENT, 53, 76},    {ENOTDIR, 76, 76}, {EACCES, 70, 70},  {EPERM, 70, 70},
      {EROFS, 70, 70},     {EISDIR, 70, 70},  {ENOSPC, 61, 61},  {EDQUOT, 61, 61},
      {EFBIG, 72, 61},     {EIO, 57, 57},     {ENXIO, 71, 71},   {ENODEV, 71, 71},
      {ENOMEDIUM, 71, 71}, {EUCLEAN, 72, 72}, {EBADMSG, 72, 72}, {ELOOP, 76, 76},
      {ETXTBSY, 70, 70},   {EMFILE, 57, 57},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(messages::fileStopCode({c.error, SystemStep::Open}, Access::Reading), c.reading)
        << c.error;
    EXPECT_EQ(messages::fileStopCode({c.error, SystemStep::Create}, Access::Writing), c.writing)
        << c.error;
  }
  // A file missing because its folder is gone.
  EXPECT_EQ(messages::fileStopCode({ENOENT, SystemStep::FindFolder}, Access::Reading), 76);
}

TEST(SystemFailure, PrinterErrorsMapToTheThreePrinterCodes) {
  // Running out of room gives 27, whether the error is ENOSPC, EDQUOT or EFBIG. A timed-out write
  // shares 24 with the failures to open, while the other failed writes give 25.
  const struct {
    platform::SystemError failure;
    int code;
  } cases[] = {
      {{EISDIR, SystemStep::Open}, 24},     {{ENXIO, SystemStep::Open}, 24},
      {{ETIMEDOUT, SystemStep::Write}, 24}, {{ENOSPC, SystemStep::Write}, 27},
      {{EPIPE, SystemStep::Write}, 25},     {{EBADF, SystemStep::Write}, 25},
      {{EIO, SystemStep::Write}, 25},       {{EFBIG, SystemStep::Write}, 27},
      {{EDQUOT, SystemStep::Write}, 27},
  };
  for (const auto& c : cases)
    EXPECT_EQ(messages::printerStopCode(c.failure), c.code) << c.failure.error;
}

TEST(SystemFailure, PhrasesAreFrenchWhateverTheSystemLanguage) {
  EXPECT_EQ(messages::errorPhrase(ENOENT), "fichier ou dossier introuvable");
  EXPECT_EQ(messages::errorPhrase(EISDIR), "c'est un dossier, pas un fichier");
  EXPECT_EQ(messages::errorPhrase(EROFS), "disque en lecture seule");
  // An error without a phrase of its own gets the general one with its number. The 24 here is the
  // value of EMFILE on Linux, not the printer's stop code.
  EXPECT_EQ(messages::errorPhrase(EMFILE), "erreur d'entrée/sortie (24)");
}

// EFBIG is a full disk when writing, a file too large when reading; other errors read the same.
TEST(SystemFailure, AReadTooLargeIsNotAFullDisk) {
  EXPECT_EQ(messages::errorPhrase(EFBIG), "disque saturé");
  EXPECT_EQ(messages::readErrorPhrase(EFBIG), "fichier trop grand");
  for (const int error : {EACCES, EISDIR, ENOENT, EMFILE})
    EXPECT_EQ(messages::readErrorPhrase(error), messages::errorPhrase(error)) << error;
}

// The stops of the PDF copy that share code 53 never read as a missing file.
TEST(SystemFailure, TheConverterAndTheFontHaveMessagesOfTheirOwn) {
  const std::string_view notFound = messages::stopText(53);
  EXPECT_EQ(platform::cp437ToUtf8(notFound), "Fichier non trouvé");
  EXPECT_EQ(platform::cp437ToUtf8(messages::converterMissingText()),
            "Programme de conversion en PDF introuvable");
  EXPECT_EQ(platform::cp437ToUtf8(messages::fontMissingText()),
            "Police DejaVu Sans Mono absente ou PDF impossible");
  // An unknown code gives an empty text rather than a failure.
  EXPECT_EQ(messages::stopText(99), "");
}

TEST(SystemFailure, TheFolderInUseNamesItsHolderWhenKnown) {
  // 0 means that the holder is not known, so the brackets with the process number are left out.
  EXPECT_EQ(messages::folderInUseText(0),
            "Ce dossier de travail est déjà utilisé par un autre programme : attendez qu'il ait "
            "fini.");
  EXPECT_EQ(messages::folderInUseText(4242),
            "Ce dossier de travail est déjà utilisé par un autre programme (processus 4242) : "
            "attendez qu'il ait fini.");
}

}  // namespace

namespace {

// Names planted by someone else reach the terminal without a control byte of theirs.
TEST(SystemFailure, FilesLeftInPlaceAreNamedWithoutTheirControlBytes) {
  // With no names there is no sentence at all, not one with an empty list.
  EXPECT_EQ(billing::messages::leftInPlaceText({}), "");
  // The escape and the line feed each become "?", while the printable "[2J" stays. The length and
  // the rest of the name remain recognisable.
  const std::vector<std::string> names = {".commit-save-1-2", "a\x1b[2Jb\n"};
  EXPECT_EQ(billing::messages::leftInPlaceText(names),
            "Fichiers laissés en place, qui ne viennent pas d'une sauvegarde de ce dossier : "
            ".commit-save-1-2 a?[2Jb?");
}

}  // namespace
