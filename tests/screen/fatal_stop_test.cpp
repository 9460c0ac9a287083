#include "screen/fatal_stop.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/cp437.h"
#include "support/memory_console.h"

using namespace billing;

namespace {

using billing::platform::KeyKind;
using billing::screen::ProgramStop;

// A row as Unicode, trailing blanks removed.
std::string shownRow(screen::Terminal& t, int row) {
  std::string text = platform::cp437ToUtf8(t.screen().rowText(row));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct StopCase {
  int code;
  const char* message;  // UTF-8
};

TEST(FatalStop, EachCodeShowsItsMessageAndEndsWithThatCode) {
  const StopCase cases[] = {
      {24, "Délai d'attente du périphérique écoulé"},
      {25, "Défaillance du périphérique"},
      {27, "Attente papier"},
      {53, "Fichier non trouvé"},
      {57, "Erreur d'entrée/sortie sur périphérique"},
      {61, "Disque saturé"},
      {62, "Entrée hors des limites du fichier"},
      {70, "Accès refusé"},
      {71, "Disque non prêt"},
      {72, "Disque défectueux"},
      {76, "Chemin d'accès introuvable"},
  };
  for (const auto& c : cases) {
    platform::MemoryConsole console;
    screen::Terminal terminal(console);
    terminal.screen().locate(12, 1);
    console.type(KeyKind::Enter);
    try {
      screen::fatalStop(terminal, {c.code, "fichier pay.dat", "disque saturé"});
      ADD_FAILURE() << "fatalStop returned for " << c.code;
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.code, c.code);
      EXPECT_EQ(platform::cp437ToUtf8(stop.message), c.message);
      EXPECT_EQ(stop.place, " (fichier pay.dat)");
      EXPECT_EQ(stop.detail, "disque saturé");
    }
    EXPECT_EQ(shownRow(terminal, 12), std::string(c.message) + " (fichier pay.dat)");
    EXPECT_EQ(shownRow(terminal, 13), "Appuyez sur une touche pour retourner au système");
    EXPECT_EQ(console.keysLeft(), 0u) << "the stop waits for one key";
  }
}

TEST(FatalStop, WritesAtTheCursorWithoutClearingAndWaitsForAKey) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  terminal.screen().locate(3, 1);
  terminal.screen().write("Nom de l'entreprise? ACME");
  terminal.screen().newLine();
  EXPECT_THROW(screen::fatalStop(terminal, {62, "fichier ent.dat", {}}), platform::ScriptExhausted);

  console.type(KeyKind::Character);
  terminal.screen().locate(20, 1);
  EXPECT_THROW(screen::fatalStop(terminal, {24, "", {}}), ProgramStop);
  EXPECT_EQ(shownRow(terminal, 3), "Nom de l'entreprise? ACME");
  // No place: no brackets.
  EXPECT_EQ(shownRow(terminal, 20), "Délai d'attente du périphérique écoulé");
  // What the user sees when the stop waits: the message is presented before the key is read.
  EXPECT_EQ(console.presented().at(21, 1).ch, 'A');
}

// A failure thrown by an operation becomes the stop screen where the cursor stands, with the
// error's code, place and detail; an operation that ends normally shows nothing.
TEST(FatalStop, RunOrStopShowsTheOperationsFailure) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  bool ran = false;
  screen::runOrStop(terminal, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(shownRow(terminal, 1), "");

  terminal.screen().locate(12, 18);
  console.type(KeyKind::Enter);
  try {
    screen::runOrStop(terminal, [] { throw io::StopError{61, "fichier emp.dat", "No space"}; });
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.code, 61);
    EXPECT_EQ(stop.place, " (fichier emp.dat)");
    EXPECT_EQ(stop.detail, "No space");
  }
  EXPECT_EQ(shownRow(terminal, 12), std::string(17, ' ') + "Disque saturé (fichier emp.dat)");
  EXPECT_EQ(console.keysLeft(), 0u);
}

// A stop with a message of its own shows it in place of its code's, and keeps its code.
TEST(FatalStop, AStopsOwnMessageReplacesItsCodes) {
  platform::MemoryConsole console;
  screen::Terminal terminal(console);
  terminal.screen().locate(12, 1);
  console.type(KeyKind::Enter);
  try {
    screen::fatalStop(terminal, {53, "fichier x.pdf", {}, "Police absente"});
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.code, 53);
    EXPECT_EQ(stop.message, "Police absente");
  }
  EXPECT_EQ(shownRow(terminal, 12), "Police absente (fichier x.pdf)");
}

}  // namespace
