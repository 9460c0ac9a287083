// Typed answers from arbitrary bytes.
#include <cmath>
#include <string>
#include <string_view>

#include "fuzz_inputs.h"
#include "io/number_format.h"
#include "screen/field_entry.h"
#include "support/memory_console.h"

using namespace billing;

namespace fuzzing {

namespace {

// The low bytes stand for the editing keys, so that the editor sees them among the typing; the
// other control bytes stay characters, which the editor must refuse.
platform::Key keyFrom(std::uint8_t b) {
  using K = platform::KeyKind;
  static constexpr K kEditingKeys[] = {K::Enter, K::Backspace, K::Left,   K::Right, K::Home,
                                       K::End,   K::Delete,    K::Escape, K::Up,    K::Other};
  if (b < std::size(kEditingKeys)) return {kEditingKeys[b], 0};
  return {K::Character, b};
}

void checkTextRules(std::string_view line) {
  const auto text = screen::parseTextAnswer(line);
  if (!text) return;
  require(line.find(*text) != std::string_view::npos, "a text answer is not part of the line");
  const std::size_t first = line.find_first_not_of(' ');
  const bool quoted = first != std::string_view::npos && line[first] == '"';
  if (!quoted) require(text->find(',') == std::string::npos, "an unquoted answer kept a comma");
}

void checkNumberRules(std::string_view line) {
  const auto number = screen::parseNumberAnswer(line);
  if (!number) return;
  require(std::isfinite(*number), "a number answer is not finite");
  // What is shown or saved in free form reads back as the same number (to 16 digits).
  const auto back = io::parseNumber(io::formatFree(*number));
  require(back.has_value(), "the free form of an answer does not read back");
  require(*back == *number || std::abs(*back - *number) <= std::abs(*number) * 1e-15,
          "the free form of an answer reads back as another number");
}

// Types the bytes as keys into a field whose prompt starts near the bottom-right corner, where
// the echo wraps and scrolls.
void typeIntoField(const std::uint8_t* data, std::size_t size, bool numberField) {
  platform::MemoryConsole console;
  for (std::size_t i = 0; i < size; ++i) console.type(keyFrom(data[i]));
  // Whatever the bytes left unfinished, an empty line ends the entry (it is valid for both).
  console.type(platform::KeyKind::Enter);
  console.type(platform::KeyKind::Home);
  for (std::size_t i = 0; i < screen::kMaxAnswer + 2; ++i) console.type(platform::KeyKind::Delete);
  console.type(platform::KeyKind::Enter);
  console.type(platform::KeyKind::Enter);
  screen::Terminal terminal(console);
  terminal.screen().locate(24, 70);
  try {
    if (numberField) {
      require(std::isfinite(screen::enterNumber(terminal, "Taux horaire: ")),
              "a number field gave a value that is not finite");
    } else {
      const std::string answer = screen::enterText(terminal, "Nom client: ");
      require(answer.size() <= screen::kMaxAnswer, "a text answer is longer than the limit");
      for (char c : answer)
        require(static_cast<unsigned char>(c) >= 32, "a text answer kept a control character");
    }
  } catch (const platform::ScriptExhausted&) {
    // Every line typed was rejected and asked again until the keys ran out: allowed.
  }
  const platform::Grid& grid = console.presented();
  require(grid.cursorRow >= 1 && grid.cursorRow <= platform::kRows, "cursor row off the screen");
  require(grid.cursorColumn >= 1 && grid.cursorColumn <= platform::kColumns + 1,
          "cursor column off the screen");
}

}  // namespace

void answerParserInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  checkTextRules(line);
  checkNumberRules(line);
  typeIntoField(data, size, false);
  typeIntoField(data, size, true);
}

}  // namespace fuzzing
