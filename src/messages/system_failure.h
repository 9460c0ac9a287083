// What a failed system call means to the user, for every program: the stop code billing stops
// with and mkfiles reports, the French text of each stop code, and a French phrase for a
// system error (prn2pdf's messages, and the line billing leaves in the shell after a stop). One
// table of system errors serves them all.
#pragma once

#include <sys/types.h>

#include <span>
#include <string>
#include <string_view>

#include <vector>

#include "platform/files/restore_staging.h"
#include "platform/files/system_error.h"

namespace billing::messages {

enum class Access { Reading, Writing };

// The stop code of a failed file operation: 61 disk full, 70 access refused, 76 path not found,
// 71 not ready, 72 damaged, 57 anything else. A missing file is 53 (not found) when reading, a
// missing directory (76) when writing; a file too large to read (EFBIG) is damaged (72); a file
// whose folder is gone (step FindFolder) is 76.
int fileStopCode(const platform::SystemError& failure, Access access);

// The stop code of a failed printer operation: a port that does not open, or a printer that
// took nothing for too long (ETIMEDOUT), does not answer (24); a full disk under the printer
// file is out of paper (27); anything else is a device fault (25).
int printerStopCode(const platform::SystemError& failure);

// A French phrase (UTF-8) for a system error met on a file: "accès refusé", "disque saturé"...
// The texts never depend on the system's language.
std::string errorPhrase(int error);
// The same for a file that could not be read: a file too large to be read whole (EFBIG, as
// platform's readWholeFile reports it) says so, not the full disk EFBIG means on a write.
std::string readErrorPhrase(int error);

// The French message of a stop code (code page 437), as the stop screen shows it; an unknown
// code gives an empty text.
std::string_view stopText(int code);

// Messages of their own (code page 437) for stops whose code alone would mislead: the PDF copy's
// converter that cannot be started, and the converter that has no font to draw with (or cannot
// draw). Their codes stay 53, as before.
std::string_view converterMissingText();
std::string_view fontMissingText();

// Why billing or mkfiles does not start in this folder (UTF-8, for standard error): another
// program holds its lock; `holder` is that process's id, 0 when it is not known.
std::string folderInUseText(pid_t holder);

// One line (UTF-8, for standard error) naming the files a start-up left in place because no
// save of this folder made them, control bytes shown as '?'; empty when there are none.
std::string leftInPlaceText(std::span<const std::string> names);

// What settling the restores cut short in the folder did (platform/files/restore_staging.h), one
// sentence each (UTF-8, without the program's name).
std::vector<std::string> restoreSettledTexts(const platform::RestoreSettled& settled);

}  // namespace billing::messages
