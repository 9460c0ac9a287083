// What a program needs of the system before it starts its work: enough free file descriptors
// and some memory to spare. Under a limit set too low (ulimit -n, ulimit -v) a later step would
// fail with a message about something else (the terminal type, the locale, a file not found).
#pragma once

#include <cstddef>

namespace billing::platform {

// Free descriptors a run of billing needs at once: the terminal, the lock, a save, the printer
// and the pipes of the PDF converter.
inline constexpr int kDescriptorsNeeded = 16;
// Memory that must be free to start: the screen, the records and the converter's output.
inline constexpr std::size_t kStartMemoryBytes = 1 << 20;

enum class ResourceShortage { None, Memory, Descriptors };

// What is short, if anything (memory first).
ResourceShortage resourceShortage();

}  // namespace billing::platform
