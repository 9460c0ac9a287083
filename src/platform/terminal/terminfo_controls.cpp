/*
 * Looks up the terminal's control strings once, at construction, and turns them into bytes ready
 * to write. Each string passes through text, which drops its delays, and parameterised ones go
 * through tiparm first. Those taking a single number are kept in mutable caches, so even const
 * calls change the object. A capability the terminal lacks yields an empty string, which the
 * caller has to allow for.
 */
#include "platform/terminal/terminfo_controls.h"

#include <curses.h>
// term.h defines a macro for every capability name: include it last.
#include <term.h>

namespace billing::platform {

namespace {

// A string capability, or null when the terminal has none.
const char* capability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr answers -1 for a name that is not a string capability and null for one the terminal
  // lacks; both become null here.
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

// tigetflag gives -1 for a name that is not a flag, so a plain truth test would take it for a yes.
bool flag(const char* name) { return tigetflag(name) > 0; }

// The string without its padding ("$<5>": delays for slow serial terminals, which curses would
// turn into waits or pad characters; a terminal emulator needs none).
std::string text(const char* value) {
  std::string out;
  for (const char* p = value; p && *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end && *end != '>') ++end;
      // The loop's own step then passes the '>': "ab$<5>c" gives "abc". An unclosed "$<" is kept
      // as ordinary text.
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string withParameters(const char* value, int first, int second = 0) {
  // tiparm returns a buffer that its next call may reuse; text copies it at once.
  return value ? text(tiparm(value, first, second)) : std::string();
}

}  // namespace

std::string TerminfoControls::withCached(Built& built, const char* capability, int parameter) {
  // Slots run from 0 to kColumns inclusive; a parameter outside them, such as a high colour
  // number, is built afresh each time.
  if (parameter < 0 || parameter >= static_cast<int>(built.size()))
    return withParameters(capability, parameter);
  std::string& slot = built[static_cast<std::size_t>(parameter)];
  if (slot.empty()) slot = withParameters(capability, parameter);
  return slot;
}

TerminfoControls::TerminfoControls()
    : cursorAddress_(capability("cup")),
      columnAddress_(capability("hpa")),
      rightOne_(capability("cuf1")),
      rightMany_(capability("cuf")),
      eraseCharacters_(flag("bce") ? capability("ech") : nullptr),
      normal_(capability("sgr0")),
      bold_(capability("bold")),
      reverse_(capability("rev")),
      foreground_(capability("setaf")),
      background_(capability("setab")),
      hideCursor_(capability("civis")),
      showCursor_(capability("cnorm")),
      lastCellScrolls_(flag("am") && !flag("xenl")) {}

std::string TerminfoControls::moveTo(int row, int column) const {
  return withParameters(cursorAddress_, row, column);
}

std::string TerminfoControls::toColumn(int column) const {
  return withCached(toColumnBuilt_, columnAddress_, column);
}

std::string TerminfoControls::right(int count) const {
  // Without cuf1, a count of 1 falls through to cuf with parameter 1.
  if (count == 1 && rightOne_) return text(rightOne_);
  return withCached(rightBuilt_, rightMany_, count);
}

std::string TerminfoControls::eraseCharacters(int count) const {
  return withCached(eraseBuilt_, eraseCharacters_, count);
}

std::string TerminfoControls::normal() const { return text(normal_); }
std::string TerminfoControls::bold() const { return text(bold_); }
std::string TerminfoControls::reverse() const { return text(reverse_); }

std::string TerminfoControls::foreground(int colour) const {
  return withCached(foregroundBuilt_, foreground_, colour);
}

std::string TerminfoControls::background(int colour) const {
  return withCached(backgroundBuilt_, background_, colour);
}

std::string TerminfoControls::hideCursor() const { return text(hideCursor_); }
std::string TerminfoControls::showCursor() const { return text(showCursor_); }

}  // namespace billing::platform
