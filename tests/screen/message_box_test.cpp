#include "screen/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/cp437.h"
#include "support/memory_console.h"

using namespace billing;

namespace {

using namespace billing::platform::literals;

// Columns 9 to 72 of a row as Unicode.
std::string boxRow(screen::Terminal& t, int row) {
  return platform::cp437ToUtf8(t.screen().rowText(row).substr(8, 64));
}

// The sentence broken at blanks over the box's rows, the key line, and back after one key.
TEST(MessageBox, ShowsTheSentenceWaitsForAKeyAndReturns) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  console.type(platform::KeyKind::Enter);
  console.type(platform::KeyKind::Escape);  // not read by the box
  const std::string sentence =
      "La facture électronique n'a pas pu être produite : le programme de conversion a "
      "signalé une erreur."_cp.str();
  screen::showMessageBox(terminal, sentence);
  EXPECT_EQ(console.keysLeft(), 1u);
  std::string top = "╔";
  for (int i = 0; i < 62; ++i) top += "═";
  EXPECT_EQ(boxRow(terminal, 9), top + "╗");
  EXPECT_EQ(boxRow(terminal, 10),
            "║    La facture électronique n'a pas pu être produite : le     ║");
  EXPECT_EQ(boxRow(terminal, 11),
            "║        programme de conversion a signalé une erreur.         ║");
  EXPECT_EQ(boxRow(terminal, 14),
            "║            Appuyez sur une touche pour continuer             ║");
  EXPECT_EQ(terminal.screen().cell(10, 11).bg, terminal.scheme().boxBack);
}

}  // namespace
