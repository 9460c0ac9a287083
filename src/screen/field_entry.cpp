#include "screen/field_entry.h"

#include <algorithm>

#include "io/number_format.h"
#include "platform/terminal/cp437.h"

namespace billing::screen {

namespace {

using namespace billing::platform::literals;
using billing::platform::Key;
using billing::platform::KeyKind;

constexpr auto kTryAgain = "Recommencer depuis le début"_cp;

// The line being edited and where it stands on the screen. Cell positions are counted from the
// top left corner (row 1, column 1 is 0), so that the answer simply runs on across rows.
class LineEditor {
 public:
  explicit LineEditor(Terminal& terminal)
      : terminal_(terminal),
        screen_(terminal.screen()),
        startRow_(screen_.row()),
        startColumn_(screen_.column()),
        start_((startRow_ - 1) * kColumns + (startColumn_ - 1)) {}

  std::string run() {
    const bool wasVisible = screen_.cursorVisible();
    screen_.showCursor(true);
    placeCursor();
    for (Key key = terminal_.readKey(); key.kind != KeyKind::Enter; key = terminal_.readKey()) {
      handle(key);
      placeCursor();
    }
    point_ = text_.size();
    placeCursor();
    screen_.newLine();
    screen_.showCursor(wasVisible);
    return text_;
  }

 private:
  void handle(Key key) {
    switch (key.kind) {
      case KeyKind::Character:
        insert(key.ch);
        break;
      case KeyKind::Backspace:
        if (point_ > 0) erase(--point_);
        break;
      case KeyKind::Delete:
        if (point_ < text_.size()) erase(point_);
        break;
      case KeyKind::Left:
        if (point_ > 0) --point_;
        break;
      case KeyKind::Right:
        if (point_ < text_.size()) ++point_;
        break;
      case KeyKind::Home:
        point_ = 0;
        break;
      case KeyKind::End:
        point_ = text_.size();
        break;
      default:  // no key cancels an entry
        break;
    }
  }

  void insert(unsigned char ch) {
    // Refused: control characters (a CR or LF would split a data file line) and a character
    // beyond the longest answer.
    if (ch < 0x20 || ch == 0x7F || text_.size() >= kMaxAnswer) {
      terminal_.beep();
      return;
    }
    text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(point_), static_cast<char>(ch));
    redrawFrom(point_++);
  }

  void erase(std::size_t index) {
    text_.erase(index, 1);
    redrawFrom(index);
  }

  // Rewrites the characters from `index` on, and blanks what the line no longer covers.
  void redrawFrom(std::size_t index) {
    const std::size_t end = std::max(text_.size(), shown_);
    for (std::size_t i = index; i < end; ++i) {
      int position = start_ + static_cast<int>(i);
      // An answer that runs past the last row of the window scrolls it, as writing would.
      while (position / kColumns + 1 > screen_.windowBottom()) {
        screen_.locate(screen_.windowBottom(), 1);
        screen_.newLine();
        start_ -= kColumns;
        startRow_ -= 1;
        position -= kColumns;
      }
      if (position / kColumns + 1 < screen_.windowTop()) continue;  // scrolled away
      screen_.locate(position / kColumns + 1, position % kColumns + 1);
      screen_.write(std::string(1, i < text_.size() ? text_[i] : ' '));
    }
    shown_ = text_.size();
  }

  // The screen cursor at the edit point; at the end of an answer that fills its row exactly it
  // stays past the end of that row, as after any writing.
  void placeCursor() {
    if (point_ == 0) {
      screen_.locate(startRow_, startColumn_);
      return;
    }
    const int position = start_ + static_cast<int>(point_);
    if (point_ == text_.size() && position % kColumns == 0)
      screen_.locate(position / kColumns, kColumns + 1);
    else
      screen_.locate(position / kColumns + 1, position % kColumns + 1);
  }

  Terminal& terminal_;
  Screen& screen_;
  int startRow_;
  int startColumn_;
  int start_;  // cell position of the first character
  std::string text_;
  std::size_t point_ = 0;  // the edit point: index of the character the cursor is on
  std::size_t shown_ = 0;  // how many characters are on the screen
};

// Asks until the answer is accepted by `parse`.
template <typename Parse>
auto askUntilAccepted(Terminal& terminal, std::string_view prompt, Parse parse) {
  Screen& screen = terminal.screen();
  for (;;) {
    screen.write(std::string(prompt) + "? ");
    if (auto value = parse(editLine(terminal))) return *value;
    screen.writeLine(kTryAgain);
  }
}

}  // namespace

std::string editLine(Terminal& terminal) { return LineEditor(terminal).run(); }

std::optional<std::string> parseTextAnswer(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  line.remove_prefix(first);
  if (line.front() == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  line = line.substr(0, line.find_last_not_of(' ') + 1);
  if (line.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(line);
}

std::optional<double> parseNumberAnswer(std::string_view line) { return io::parseNumber(line); }

std::string enterText(Terminal& terminal, std::string_view prompt) {
  return askUntilAccepted(terminal, prompt, parseTextAnswer);
}

double enterNumber(Terminal& terminal, std::string_view prompt) {
  return askUntilAccepted(terminal, prompt, parseNumberAnswer);
}

}  // namespace billing::screen
