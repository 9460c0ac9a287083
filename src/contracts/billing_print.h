// billing-print: a finished PDF sent as one job to a printer of the printing service (CUPS). It
// is the one program that links libcups: billing, prn2pdf --imprimer and facturx --imprimer run
// it to print, so that converting a document or issuing an invoice never maps that library.
//
//   billing-print [--imprimante=NOM] [--titre TEXTE] DOCUMENT.pdf    (- : standard input)
#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/child_program.h"

namespace billing::contracts::billing_print {

inline constexpr const char* kProgram = "billing-print";
inline constexpr std::string_view kPrinterOption = "--imprimante";
inline constexpr std::string_view kTitleOption = "--titre";
inline constexpr std::string_view kStandardInput = "-";
// The destination meaning "the printing service's default printer".
inline constexpr std::string_view kDefaultDestination = "*";

// Exit statuses.
inline constexpr int kPrinted = 0;
inline constexpr int kUnreadable = 1;  // the document cannot be read, or is no PDF
inline constexpr int kRefused = 2;     // the command line is refused
// The printer did not take the document (service stopped, printer unknown or refusing): the
// first line on standard error is the French sentence to show, the second what the service said.
// Every program that prints ends with this status when the document is not printed.
inline constexpr int kNotPrinted = 6;

// What the second line of a refusal starts with, after "billing-print : ".
inline constexpr std::string_view kServiceSaid = "service d'impression : ";

// The destination as a sentence names it (UTF-8): "l'imprimante « Bureau »", or "l'imprimante par
// défaut".
inline std::string printerNamed(std::string_view destination) {
  return destination == kDefaultDestination ? std::string("l'imprimante par défaut")
                                            : "l'imprimante « " + std::string(destination) + " »";
}

// The sender's command line, its name first: `document` is a path, or "-" for the bytes given
// on its standard input.
inline std::vector<std::string> commandLine(std::string_view destination, std::string_view title,
                                            std::string_view document) {
  return {kProgram, std::string(kPrinterOption) + "=" + std::string(destination),
          std::string(kTitleOption), std::string(title), std::string(document)};
}

// What the sender writes on standard error when the printer did not take the document.
inline std::string notPrintedText(std::string_view sentence, std::string_view serviceSaid) {
  std::string text = std::string(sentence) + "\n";
  if (!serviceSaid.empty())
    text += std::string(kProgram) + " : " + std::string(kServiceSaid) + std::string(serviceSaid) + "\n";
  return text;
}

struct Answer {
  bool printed = false;
  std::string sentence;     // not printed: one French sentence (UTF-8) naming the printer
  std::string serviceSaid;  // not printed: what the printing service said, when it said anything
};

// The sender's answer, from how its run ended: `startError` the errno of a start that failed,
// `exitStatus` -1 for an end by a signal, `errors` its standard error.
inline Answer readAnswer(int startError, int exitStatus, std::string_view errors,
                         std::string_view destination) {
  Answer answer;
  if (startError == 0 && exitStatus == kPrinted) {
    answer.printed = true;
    return answer;
  }
  if (startError == 0 && exitStatus == kNotPrinted && !errors.empty()) {
    answer.sentence = firstReason(errors, kProgram);
    const std::size_t second = errors.find('\n');
    if (second != std::string_view::npos) {
      std::string said = firstReason(errors.substr(second + 1), kProgram);
      if (said.starts_with(kServiceSaid)) answer.serviceSaid = said.substr(kServiceSaid.size());
    }
    return answer;
  }
  std::string why;
  if (startError != 0)
    why = std::string("le programme ") + kProgram +
          (startError == ENOENT ? " est introuvable" : " ne peut pas être lancé");
  else if (exitStatus < 0 || errors.empty())
    why = std::string("le programme ") + kProgram + " s'est arrêté anormalement";
  else
    why = firstReason(errors, kProgram);
  answer.sentence = "Le document n'a pas été envoyé à " + printerNamed(destination) + " : " + why + ".";
  return answer;
}

// billing-print beside the running program.
inline std::string besideProgram() { return besideThisProgram(kProgram); }

// The one way a document goes to the printer: billing-print run at `sender` on `document` (a
// path, or "-" with the PDF's bytes in `input`), and its answer read.
inline Answer send(const std::string& sender, std::string_view destination, std::string_view title,
                   std::string_view document, std::string_view input = {}) {
  const platform::ChildResult run =
      platform::runChild(sender, commandLine(destination, title, document), input);
  return readAnswer(run.startError, run.exitStatus, run.errors, destination);
}

}  // namespace billing::contracts::billing_print
