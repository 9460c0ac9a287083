#pragma once

#include <string>
#include <string_view>

namespace billing::messages {

// A help text laid out for the 80-column terminal it is read in. Every block that has a line
// wider than `columns` characters (UTF-8) is filled again under its hanging indent: a paragraph
// at its left margin, a definition ("  --sortie FICHIER  écrit ...", "  3  un fichier ...") under
// its text, a usage form ("facturx --avoir ...") under its first option. A block is a line and
// the lines after it indented exactly as its continuation. Lines are broken at blanks only, never
// before « : ; ! ? » » nor after « «, and outside brackets where that is possible. Blocks that fit
// are left exactly as written.
std::string fittedToColumns(std::string_view text, std::string_view program, std::size_t columns);

}  // namespace billing::messages
