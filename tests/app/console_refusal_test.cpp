/*
 * Compares the sentence consoleFailureText returns for a hand-built ConsoleFailure with the exact
 * French text expected, one table row per failure.
 */
#include "app/console_refusal.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace billing;

namespace {

using Reason = platform::ConsoleFailure::Reason;

TEST(ConsoleRefusal, EachReasonHasItsFrenchLine) {
  // The number is an errno value that Unreadable turns into a cause: EACCES adds " : accès
  // refusé", 0 leaves the sentence bare. The string is the terminal type quoted by UnknownType and
  // NoCursorAddressing.
  const struct {
    platform::ConsoleFailure failure;
    const char* text;
  } cases[] = {
      {{Reason::NotATerminal, 0, ""}, "l'entrée et la sortie standard doivent être un terminal"},
      {{Reason::NoTerminalType, 0, ""},
       "la variable TERM n'est pas définie : type de terminal inconnu"},
      {{Reason::NoUtf8Locale, 0, ""}, "aucune locale UTF-8 n'est disponible pour afficher l'écran"},
      {{Reason::Unreadable, EACCES, ""}, "terminal inaccessible : accès refusé"},
      {{Reason::Unreadable, 0, ""}, "terminal inaccessible"},
      {{Reason::UnknownType, 0, "vt999"}, "type de terminal inconnu : vt999"},
      {{Reason::NoCursorAddressing, 0, "dumb"}, "le terminal dumb ne sait pas placer le curseur"},
      {{Reason::AlreadyInUse, 0, ""}, "le terminal est déjà utilisé par ce programme"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::consoleFailureText(c.failure), c.text);
}

}  // namespace
