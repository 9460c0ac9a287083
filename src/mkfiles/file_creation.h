// The whole run of mkfiles: creating the nine data files in order while showing the progress,
// or stopping at the first file that cannot be made with the error number and the file number.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "mkfiles/progress_screen.h"

namespace billing::mkfiles {

inline constexpr std::chrono::milliseconds kShortPause{30};
inline constexpr std::chrono::milliseconds kLongPause{900};

using Pause = std::function<void(std::chrono::milliseconds)>;

// The error line: "Erreur", the error number and the place (the file number) in free form.
std::string errorLine(int code, int fileNumber);

// Returns 0 once every file is made, else the error number of the failure (also the exit
// status). The files before a failing one stay as made; the later ones are not touched.
int createAllFiles(ProgressScreen& screen, const Pause& pause);

}  // namespace billing::mkfiles
