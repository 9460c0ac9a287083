#include "received/received_invoice.h"

#include <array>
#include <utility>

namespace billing::received {
namespace {

// The profile identifiers (BT-24) of the Factur-X / ZUGFeRD profiles and of the European norm
// itself; matched from the start, the more specific first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kProfiles = {{
    {"urn:factur-x.eu:1p0:minimum", "MINIMUM"},
    {"urn:factur-x.eu:1p0:basicwl", "BASIC WL"},
    {"urn:cen.eu:en16931:2017#compliant#urn:factur-x.eu:1p0:basic", "BASIC"},
    {"urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:extended", "EXTENDED"},
    {"urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung", "XRECHNUNG"},
    {"urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0", "PEPPOL BIS 3"},
    {"urn:cen.eu:en16931:2017", "EN 16931"},
}};

}  // namespace

std::string profileName(const std::string& identifier) {
  for (const auto& [prefix, name] : kProfiles)
    if (identifier.starts_with(prefix)) return std::string(name);
  return {};
}

bool profileWithoutLines(const std::string& identifier) {
  const std::string name = profileName(identifier);
  return name == "MINIMUM" || name == "BASIC WL";
}

}  // namespace billing::received
