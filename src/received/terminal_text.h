// Text for an 80-column terminal from what a received file says: every character that could
// steer the terminal (control characters, escape sequences, bidirectional overrides) made a
// blank, widths counted in characters, paragraphs wrapped at blanks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace billing::received {

// The text with C0 and C1 controls, DEL and the bidirectional controls replaced by blanks, runs
// of blanks made one and both ends trimmed.
std::string terminalSafe(std::string_view utf8);
// The number of characters (code points) of UTF-8 text.
std::size_t columnsOf(std::string_view utf8);
// `text` (already safe) cut into lines of at most `width` characters, at blanks where it can
// (not before "€", "%", ":", ";", "!", "?", "»" nor after "«" while another blank will do); a
// word longer than a line is cut. Never empty: "" gives one empty line.
std::vector<std::string> wrapped(std::string_view text, std::size_t width);
// `text` padded with blanks to `width` characters on the right (Left) or the left.
enum class Side { Left, Right };
std::string padded(std::string_view text, std::size_t width, Side side = Side::Left);

}  // namespace billing::received
