// What the programs that send a document to the printer share with billing, which runs them and
// never links the printing service itself: the destination meaning "the default one", and how a
// sentence names a destination.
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

}  // namespace billing::print_service
