// `facturx --lire FICHIER [--garder] [--pdf SORTIE.pdf]` and `facturx --recues`: a received
// e-invoice read, checked and shown, kept in recues/, drawn on a page; the kept ones listed.
#pragma once

#include <string_view>

#include "facturx/command_line.h"

namespace billing::facturx {

inline constexpr std::string_view kReadOption = "--lire";
inline constexpr std::string_view kKeepOption = "--garder";
inline constexpr std::string_view kPageOption = "--pdf";
inline constexpr std::string_view kListReceivedOption = "--recues";

// Exit 0 when the rules hold, 1 when one is broken (shown all the same), 3 when the file is
// unreadable or no e-invoice, 4 when --garder finds another file under the same seller and
// number.
Outcome readReceived(const Request& request);
Outcome listReceived(const Request& request);

}  // namespace billing::facturx
