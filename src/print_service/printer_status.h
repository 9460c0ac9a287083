// What the programs that send a document to the printer share with billing, which runs them and
// never links the printing service itself: the destination meaning "the default one" and the exit
// status of a document made but not taken by the printer.
#pragma once

#include <string>
#include <string_view>

namespace billing::print_service {

inline constexpr std::string_view kDefaultDestination = "*";

// The destination as a sentence names it (UTF-8): "l'imprimante « Bureau »", or "l'imprimante par
// défaut".
inline std::string printerNamed(std::string_view destination) {
  return destination == kDefaultDestination ? std::string("l'imprimante par défaut")
                                            : "l'imprimante « " + std::string(destination) + " »";
}

// The document was made (and written where asked) but the printer did not take it; the first line
// on standard error is the French sentence to show.
inline constexpr int kNotPrinted = 4;

}  // namespace billing::print_service
