/*
 * Turns the reasons for not starting into French text, one switch per enum. None gives an empty
 * string, which callers can test as "nothing to report". Where a system error number may come with
 * the reason, its phrase is appended after a colon, and error 0 adds nothing.
 */
#include "app/console_refusal.h"

#include "messages/system_failure.h"

namespace billing::app {

namespace {

// ": <the error's phrase>", or nothing when no error was given.
std::string because(int error) { return error == 0 ? "" : " : " + messages::errorPhrase(error); }

}  // namespace

std::string consoleFailureText(const platform::ConsoleFailure& failure) {
  using Reason = platform::ConsoleFailure::Reason;
  switch (failure.reason) {
    case Reason::None:
      return {};
    case Reason::NotATerminal:
      return "l'entrée et la sortie standard doivent être un terminal";
    case Reason::NoTerminalType:
      return "la variable TERM n'est pas définie : type de terminal inconnu";
    case Reason::NoUtf8Locale:
      return "aucune locale UTF-8 n'est disponible pour afficher l'écran";
    case Reason::Unreadable:
      return "terminal inaccessible" + because(failure.error);
    case Reason::UnknownType:
      return "type de terminal inconnu : " + failure.terminal;
    case Reason::NoCursorAddressing:
      return "le terminal " + failure.terminal + " ne sait pas placer le curseur";
    case Reason::AlreadyInUse:
      return "le terminal est déjà utilisé par ce programme";
    case Reason::NoWakeupPipe:
      return "impossible de préparer le clavier" + because(failure.error);
  }
  // Reached only by a value that matches no case; with no default above, the function still needs
  // a return here.
  return {};
}

std::string shortageText(platform::ResourceShortage shortage) {
  switch (shortage) {
    case platform::ResourceShortage::None:
      return {};
    case platform::ResourceShortage::Memory:
      return "mémoire insuffisante pour démarrer (voir ulimit -v)";
    case platform::ResourceShortage::Descriptors:
      // The figure comes from the constant, so the message follows any change to it.
      return "trop peu de fichiers ouverts permis (voir ulimit -n) : il en faut " +
             std::to_string(platform::kDescriptorsNeeded) + " de libres";
  }
  return {};
}

}  // namespace billing::app
