#include "screen/field_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/cp437.h"
#include "support/memory_console.h"

using namespace billing;

namespace {

using billing::platform::Key;
using billing::platform::KeyKind;
using billing::screen::parseNumberAnswer;
using billing::screen::parseTextAnswer;

struct Session {
  platform::MemoryConsole console;
  screen::Terminal terminal{console};
  screen::Screen& screen = terminal.screen();

  // A row as Unicode, trailing blanks removed.
  std::string row(int r) {
    std::string text = platform::cp437ToUtf8(screen.rowText(r));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST(TextAnswer, Rules) {
  const struct {
    const char* line;
    std::optional<std::string> value;
  } cases[] = {
      {"Dupont", "Dupont"},
      {"   Dupont Jean   ", "Dupont Jean"},
      {"", ""},
      {"    ", ""},
      {"Dupont, Jean", std::nullopt},
      {"\"Dupont, Jean\"", "Dupont, Jean"},
      {"  \" lead, and trail \"  ignored", " lead, and trail "},
      {"\"no closing quote, kept", "no closing quote, kept"},
      {"12 rue \"des\" Lilas",
       "12 rue \"des\" Lilas"},  // a quote later on is an ordinary character
  };
  for (const auto& c : cases) EXPECT_EQ(parseTextAnswer(c.line), c.value) << c.line;
}

TEST(NumberAnswer, RefusesTheDecimalCommaAndLetters) {
  EXPECT_EQ(parseNumberAnswer("12,5"), std::nullopt);
  EXPECT_EQ(parseNumberAnswer("douze"), std::nullopt);
  EXPECT_EQ(parseNumberAnswer(" 12.5 "), 12.5);
  EXPECT_EQ(parseNumberAnswer(""), 0.0);
  EXPECT_EQ(parseNumberAnswer("-1.5E2"), -150.0);
}

TEST(FieldEntry, PromptEchoAndNextRow) {
  Session s;
  s.screen.locate(5, 3);
  s.console.typeLine("Dupont");
  EXPECT_EQ(screen::enterText(s.terminal, "Nom du client"), "Dupont");
  EXPECT_EQ(s.row(5), "  Nom du client? Dupont");
  EXPECT_EQ(s.screen.row(), 6);
  EXPECT_EQ(s.screen.column(), 1);
}

TEST(FieldEntry, RejectedAnswersAreAskedAgainBelow) {
  Session s;
  s.screen.locate(3, 1);
  s.console.typeLine("12,5");
  s.console.typeLine("douze");
  s.console.typeLine("12.5");
  EXPECT_EQ(screen::enterNumber(s.terminal, "Taux horaire"), 12.5);
  EXPECT_EQ(s.row(3), "Taux horaire? 12,5");
  EXPECT_EQ(s.row(4), "Recommencer depuis le début");
  EXPECT_EQ(s.row(5), "Taux horaire? douze");
  EXPECT_EQ(s.row(6), "Recommencer depuis le début");
  EXPECT_EQ(s.row(7), "Taux horaire? 12.5");
  EXPECT_EQ(s.screen.row(), 8);

  s.console.typeLine("Dupont, Jean");
  s.console.typeLine("\"Dupont, Jean\"");
  EXPECT_EQ(screen::enterText(s.terminal, "Nom"), "Dupont, Jean");
  EXPECT_EQ(s.row(9), "Recommencer depuis le début");
  EXPECT_EQ(s.row(10), "Nom? \"Dupont, Jean\"");
}

TEST(FieldEntry, EmptyAnswers) {
  Session s;
  s.console.type(KeyKind::Enter);
  s.console.type(KeyKind::Enter);
  EXPECT_EQ(screen::enterText(s.terminal, "Fax"), "");
  EXPECT_EQ(screen::enterNumber(s.terminal, "Acompte"), 0.0);
  EXPECT_EQ(s.row(1), "Fax?");
  EXPECT_EQ(s.row(2), "Acompte?");
}

TEST(LineEditor, EditingKeysChangeTheLineAndTheScreen) {
  Session s;
  s.screen.locate(2, 1);
  s.screen.write("? ");
  s.console.typeText("acd");
  s.console.type(KeyKind::Home);
  s.console.type(KeyKind::Right);
  s.console.typeText("b");  // inserted: abcd
  s.console.type(KeyKind::End);
  s.console.typeText("ex");
  s.console.type(KeyKind::Backspace);  // abcde
  s.console.type(KeyKind::Left);
  s.console.type(KeyKind::Left);
  s.console.type(KeyKind::Delete);  // abce
  s.console.type(KeyKind::Right);
  s.console.type(KeyKind::Right);   // stays at the end
  s.console.type(KeyKind::Delete);  // nothing after the end
  s.console.type(KeyKind::Up);      // ignored
  s.console.type(KeyKind::Escape);  // no cancel
  s.console.type(KeyKind::Enter);
  EXPECT_EQ(screen::editLine(s.terminal), "abce");
  EXPECT_EQ(s.row(2), "? abce");  // the erased characters leave nothing behind
  EXPECT_EQ(s.console.beeps(), 0);
}

TEST(LineEditor, BackspaceAtTheStartAndHomeOnEmptyLineDoNothing) {
  Session s;
  s.console.type(KeyKind::Backspace);
  s.console.type(KeyKind::Home);
  s.console.typeText("z");
  s.console.type(KeyKind::Home);
  s.console.type(KeyKind::Backspace);
  s.console.type(KeyKind::Enter);
  EXPECT_EQ(screen::editLine(s.terminal), "z");
}

TEST(LineEditor, CursorShownAtTheEditPointThenRestored) {
  Session s;
  s.screen.showCursor(false);
  s.screen.locate(4, 10);
  s.console.typeText("abc");
  s.console.type(KeyKind::Left);
  // The script runs out at the next wait: what was presented then is what the user sees.
  EXPECT_THROW(screen::editLine(s.terminal), platform::ScriptExhausted);
  EXPECT_TRUE(s.console.presented().cursorVisible);
  EXPECT_EQ(s.console.presented().cursorRow, 4);
  EXPECT_EQ(s.console.presented().cursorColumn, 12);  // on the "c"

  Session t;
  t.screen.showCursor(false);
  t.console.typeLine("x");
  screen::editLine(t.terminal);
  EXPECT_FALSE(t.screen.cursorVisible());
}

TEST(LineEditor, LongestAnswerAndControlCharactersBeep) {
  Session s;
  s.console.typeText(std::string(screen::kMaxAnswer, 'x'));
  s.console.typeText("y");
  s.console.type(Key{KeyKind::Character, '\r'});
  s.console.type(KeyKind::Home);
  s.console.type(Key{KeyKind::Character, '\n'});
  s.console.type(Key{KeyKind::Character, 0x7F});
  s.console.type(KeyKind::Enter);
  EXPECT_EQ(screen::editLine(s.terminal), std::string(screen::kMaxAnswer, 'x'));
  EXPECT_EQ(s.console.beeps(), 4);

  Session t;
  t.console.type(Key{KeyKind::Character, '\x1b'});
  t.console.typeLine("ok");
  EXPECT_EQ(screen::editLine(t.terminal), "ok");
  EXPECT_EQ(t.console.beeps(), 1);
}

TEST(LineEditor, AnswerWrapsAtColumn80AndScrollsOnTheLastRow) {
  Session s;
  s.screen.locate(10, 70);
  s.console.typeLine("abcdefgh");
  EXPECT_EQ(screen::enterText(s.terminal, "Ville"), "abcdefgh");
  EXPECT_EQ(s.row(10).substr(69), "Ville? abcd");
  EXPECT_EQ(s.row(11), "efgh");
  EXPECT_EQ(s.screen.row(), 12);

  // A prompt that ends in column 80: the answer starts on the next row, and an empty answer
  // leaves only one row.
  s.screen.locate(14, 74);
  s.console.type(KeyKind::Enter);
  EXPECT_EQ(screen::enterText(s.terminal, "Ville"), "");
  EXPECT_EQ(s.screen.row(), 15);
  EXPECT_EQ(s.screen.column(), 1);

  // On the last row the wrapped answer scrolls the screen; editing reaches back across rows.
  s.screen.locate(1, 1);
  s.screen.write("top");
  s.screen.locate(25, 70);
  s.console.typeText("0123456789AB");
  s.console.type(KeyKind::Home);
  s.console.type(KeyKind::Delete);
  s.console.type(KeyKind::Enter);
  EXPECT_EQ(screen::enterText(s.terminal, "Code"), "123456789AB");
  EXPECT_EQ(s.row(23).substr(69), "Code? 12345");
  EXPECT_EQ(s.row(24), "6789AB");
  EXPECT_EQ(s.row(25), "");
  EXPECT_EQ(s.row(1), "");  // "top" has scrolled away with the rest
  EXPECT_EQ(s.screen.row(), 25);
}

TEST(LineEditor, AnswerFillingTheRowExactlyLeavesTheCursorAtTheRowEnd) {
  Session s;
  s.screen.locate(3, 71);
  s.screen.write("? ");
  s.console.typeText("12345678");  // columns 73 to 80
  EXPECT_THROW(screen::editLine(s.terminal), platform::ScriptExhausted);
  EXPECT_EQ(s.console.presented().cursorRow, 3);
  EXPECT_EQ(s.console.presented().cursorColumn, 80);
  s.console.type(KeyKind::Enter);
  s.screen.locate(5, 71);
  s.screen.write("? ");
  s.console.typeLine("12345678");
  screen::editLine(s.terminal);
  EXPECT_EQ(s.screen.row(), 6);  // one row down, not two
}

// Inside a wrapped answer the edit point on the first cell of a row shows there, not past the
// end of the row above (that is only for the end of an answer that fills its row).
TEST(LineEditor, EditPointOnTheFirstCellOfAWrappedRow) {
  Session s;
  s.screen.locate(3, 71);
  s.screen.write("? ");
  s.console.typeText("123456789");  // "9" on row 4, column 1
  s.console.type(KeyKind::Left);
  EXPECT_THROW(screen::editLine(s.terminal), platform::ScriptExhausted);
  EXPECT_EQ(s.console.presented().cursorRow, 4);
  EXPECT_EQ(s.console.presented().cursorColumn, 1);
}

}  // namespace
