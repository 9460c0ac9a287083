// What billing says of a terminal it cannot work on (UTF-8): the line on standard error when the
// console does not start, or the system's limits leave too little to start with, and the
// message shown while the terminal is too small.
#pragma once

#include <string>
#include <string_view>

#include "platform/processes/start_resources.h"
#include "platform/terminal/console_failure.h"

namespace billing::app {

inline constexpr std::string_view kResizeMessage =
    "Agrandissez le terminal à 80 colonnes sur 25 lignes";

std::string consoleFailureText(const platform::ConsoleFailure& failure);

// Why the program cannot start under the system's limits; empty when nothing is short.
std::string shortageText(platform::ResourceShortage shortage);

}  // namespace billing::app
