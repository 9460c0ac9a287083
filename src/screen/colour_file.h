// The screen set-up at start and coul.dat, which keeps the number of the colour scheme.
#pragma once

#include "platform/files/data_file_names.h"
#include "screen/terminal.h"

namespace billing::screen {

// The file that keeps the scheme number.
inline constexpr std::string_view kColourFileName = platform::kColourFile;

// 25 rows, whole-screen text window, then loadSchemeNumber.
void initScreen(Terminal& terminal);
// Sets terminal.currentScheme from coul.dat (io::StopError 53 when it is missing, 62 when empty).
// The number is rounded to an integer and kept as read, even outside 1-8: the colours then
// come from the default scheme (schemeFor) and the file stays as it is until a scheme is chosen.
void loadSchemeNumber(Terminal& terminal);
// Writes terminal.currentScheme to coul.dat (" 3 " CR LF).
void saveSchemeNumber(const Terminal& terminal);

}  // namespace billing::screen
