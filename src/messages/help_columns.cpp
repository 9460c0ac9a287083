/*
 * Works on a text in two steps: fittedToColumns cuts it into lines, which are views of the
 * caller's text, then gathers them into blocks and copies or refills each block. hangingIndent
 * serves both to decide which lines belong together and to place the refilled ones, so a change to
 * it alters both. Widths are counted in characters, but the places where a line is cut are byte
 * offsets.
 */
#include "messages/help_columns.h"

#include <vector>

namespace billing::messages {
namespace {

// Characters of a UTF-8 text: its bytes but the continuation bytes.
std::size_t width(std::string_view text) {
  // "é" is the bytes C3 A9: C3 counts, A9 has the top bits 10 and does not, so the width is 1.
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::size_t leadingBlanks(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? line.size() : first;
}

// The column the continuation of `line` starts at.
std::size_t hangingIndent(std::string_view line, std::string_view program) {
  constexpr std::string_view kUsage = "Utilisation : ";
  std::size_t start = leadingBlanks(line);
  const bool usage = start == 0 && line.starts_with(kUsage);
  // "Utilisation : " is 14 wide, so for "Utilisation : mkfiles [--help" the hanging indent is 14 +
  // 7 + 1 = 22.
  if (usage) start = kUsage.size();
  const std::string_view rest = line.substr(start);
  if ((usage || start > 0) && !program.empty() && rest.starts_with(program) &&
      rest.size() > program.size() && rest[program.size()] == ' ')
    return start + program.size() + 1;
  if (start == 0) return 0;
  // A definition: its term (words one blank apart), two blanks or more, then its text.
  const std::size_t gap = rest.find("  ");
  if (gap == std::string_view::npos) return start;
  // In "  --help      affiche", start is 2 and the text begins 12 characters after it, so the
  // indent is 14. It is measured with width because a term may hold accented letters.
  const std::size_t text = rest.find_first_not_of(' ', gap);
  return text == std::string_view::npos ? start : start + width(rest.substr(0, text));
}

bool breakableAt(std::string_view words, std::size_t blank) {
  const std::string_view after = words.substr(blank + 1);
  const std::string_view before = words.substr(0, blank);
  for (const std::string_view mark : {":", ";", "!", "?", "»"})
    if (after.starts_with(mark)) return false;
  return !before.ends_with("«");
}

// The words filled into lines: the first at `first` blanks, the others at `hang`.
void fill(std::string_view words, std::size_t first, std::size_t hang, std::size_t columns,
          std::string& out) {
  std::size_t indent = first;
  while (!words.empty()) {
    // The sizes are unsigned: without the test, an indent wider than the columns would wrap round
    // to a huge room.
    const std::size_t room = columns > indent ? columns - indent : 1;
    std::size_t cut = std::string_view::npos;
    if (width(words) > room) {
      std::size_t anyBlank = std::string_view::npos;
      int depth = 0;
      // Going on while shown equals room lets a blank just after the last column count, so a line
      // may fill its room exactly.
      for (std::size_t i = 0, shown = 0; i < words.size() && shown <= room; ++i) {
        const char c = words[i];
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == ' ' && i > 0 && breakableAt(words, i)) {
          anyBlank = i;
          // Outside a usage's brackets, unless that leaves the line less than half filled.
          if (depth == 0 && 2 * shown >= room) cut = i;
        }
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++shown;
      }
      if (cut == std::string_view::npos) cut = anyBlank;
    }
    out.append(indent, ' ');
    out.append(words.substr(0, cut));
    out += '\n';
    if (cut == std::string_view::npos) break;
    words.remove_prefix(cut + 1);
    indent = hang;
  }
}

}  // namespace

std::string fittedToColumns(std::string_view text, std::string_view program, std::size_t columns) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::string out;
  for (std::size_t n = 0; n < lines.size();) {
    if (lines[n].empty()) {
      out += '\n';
      ++n;
      continue;
    }
    const std::size_t hang = hangingIndent(lines[n], program);
    std::size_t next = n + 1;
    bool tooWide = width(lines[n]) > columns;
    // The second test keeps a new entry out of the block: after a paragraph indented by 2, "
    // --help      affiche" has the right margin, but its own hanging indent is 14.
    while (next < lines.size() && !lines[next].empty() && leadingBlanks(lines[next]) == hang &&
           hangingIndent(lines[next], program) == hang) {
      tooWide = tooWide || width(lines[next]) > columns;
      ++next;
    }
    if (!tooWide) {
      for (std::size_t k = n; k < next; ++k) (out += lines[k]) += '\n';
    } else {
      // The first line loses its margin because fill writes it again; the others lose the hanging
      // indent.
      std::string words(lines[n].substr(leadingBlanks(lines[n])));
      for (std::size_t k = n + 1; k < next; ++k) (words += ' ') += lines[k].substr(hang);
      fill(words, leadingBlanks(lines[n]), hang, columns, out);
    }
    n = next;
  }
  // Each line was given a newline, so a text that did not end in one has the last taken back.
  if (!text.empty() && !text.ends_with('\n')) out.pop_back();
  return out;
}

}  // namespace billing::messages
