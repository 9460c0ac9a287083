// Prompted field entry: the prompt and "? ", a line editor, and the rules for the answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/terminal.h"

namespace billing::screen {

// The longest answer the line editor takes.
inline constexpr std::size_t kMaxAnswer = 255;

// At the cursor: the prompt, "? ", the edited line; after Enter the cursor goes to the start of
// the next row. A rejected answer writes "Recommencer depuis le début" on the next row and asks
// again below it.
std::string enterText(Terminal& terminal, std::string_view prompt);
double enterNumber(Terminal& terminal, std::string_view prompt);

// The rules for a typed answer; nothing means rejected. A text: leading blanks dropped; a leading
// double quote takes everything up to the next one (commas included); otherwise the rest of the
// line without trailing blanks, and a comma rejects it. A number: see io::parseNumber.
std::optional<std::string> parseTextAnswer(std::string_view line);
std::optional<double> parseNumberAnswer(std::string_view line);

// The line editor alone: echoes at the cursor (wrapping at column 80 like any writing) with the
// cursor shown at the edit point; typing inserts, Backspace, Delete, Left, Right, Home and End
// edit; a control character or a character beyond kMaxAnswer beeps. Enter returns the line,
// with the cursor moved to the start of the row after the answer.
std::string editLine(Terminal& terminal);

}  // namespace billing::screen
