// Which VAT the invoice carries, chosen from the business (the franchise) and the client (its
// country, a private person, the domestic reverse charge), never typed: each exemption with
// the reason the rules and the tax code give it.
#include "einvoice/build_steps.h"

namespace billing::einvoice::build {
namespace {

LineTax exempt(const char* category, const char* code, const char* text) {
  return LineTax{category, VatExemption{code, text}};
}

}  // namespace

BuyerKind buyerKind(const ClientSettings* client) {
  if (client && client->privatePerson) return BuyerKind::PrivatePerson;
  if (client && client->countryCode != "FR") return BuyerKind::ForeignBusiness;
  return BuyerKind::FrenchBusiness;
}

VatTreatment vatTreatment(const BusinessSettings& business, const ClientSettings* client) {
  VatTreatment t;
  if (business.franchise) {
    t.goods = t.services =
        exempt("E", "VATEX-FR-FRANCHISE", "TVA non applicable, art. 293 B du CGI");
    return t;
  }
  if (!client || client->privatePerson) return t;  // French VAT, whatever the country
  // Monaco is inside the French VAT territory: French VAT, as for a French client.
  if (client->countryCode == "MC") return t;
  if (client->countryCode == "FR") {
    if (client->reverseCharge) {
      t.goods = t.services =
          exempt("AE", "VATEX-FR-AE", "Autoliquidation, art. 283-2 nonies du CGI");
      t.clientCase = "en autoliquidation (autoliquidation = oui dans clients.conf)";
    }
    return t;
  }
  if (isOtherEuCountry(client->countryCode)) {
    t.goods = exempt("K", "VATEX-EU-IC", "Exonération de TVA, article 262 ter I du CGI");
    t.services = exempt("AE", "VATEX-EU-AE", "Autoliquidation");
    t.clientCase = "un client de l'Union européenne (pays " + client->countryCode + ")";
  } else {
    t.goods = exempt("G", "VATEX-EU-G", "Exonération de TVA, article 262 I du CGI");
    t.services = exempt("O", "VATEX-EU-O", "TVA non applicable, article 259-1 du CGI");
    t.clientCase = "un client hors de l'Union européenne (pays " + client->countryCode + ")";
  }
  return t;
}

void outOfScopeIdentifiers(EInvoice& e) {
  for (const Line& line : e.lines)
    if (line.vatCategory == "O") {
      e.seller.vatId.clear();
      e.buyer.vatId.clear();
      return;
    }
}

}  // namespace billing::einvoice::build
