// The seller, from the letterhead and efacture.conf, and the buyer, from the saved invoice and
// its section of clients.conf.
#include "einvoice/build_steps.h"
#include "einvoice/checks.h"
#include "einvoice/text.h"

namespace billing::einvoice::build {

// Problems are collected and the Party is returned even when fields are empty or wrong, so the
// caller has to look at problems before relying on it.
Party seller(const invoicing::CompanyHeader& header, const BusinessSettings& business,
             Problems& problems) {
  Party p;
  p.name = utf8Text(header.companyName);
  if (p.name.empty())
    problems.push_back(problem(ProblemKind::EmptyField, invoicing::kHeaderFile,
                               "le nom de l'entreprise (en-tête)"));
  if (std::string street = utf8Text(header.companyAddress); !street.empty())
    p.addressLines.push_back(street);
  p.postcode = utf8Text(header.companyPostcode);
  p.town = utf8Text(header.companyTown);
  p.countryCode = business.countryCode;
  // An absent SIREN and an invalid one get different sentences. Either way the SIREN is copied
  // below as it was given, since the problem recorded here is what reports it.
  if (business.siren.empty()) {
    problems.push_back(problem(ProblemKind::MissingSiren, kBusinessFile));
  } else if (!isValidSiren(business.siren)) {
    problems.push_back(problem(ProblemKind::BadSiren, kBusinessFile, "siren", business.siren));
  }
  p.siren = business.siren;
  p.vatId = business.vatId;
  // Under the VAT franchise there is no VAT number: the SIREN is the tax registration (BT-32).
  if (business.franchise) p.taxRegistration = business.siren;
  p.electronicAddress = business.electronicAddress;
  p.phone = utf8Text(header.companyPhone);
  p.fax = utf8Text(header.companyFax);
  p.legalForm = business.legalForm;
  p.tradeRegister = utf8Text(header.registrationNumber);
  return p;
}

Party buyer(const invoicing::Invoice& invoice, const ClientSettings* client, Problems& problems) {
  Party p;
  p.name = utf8Text(invoice.clientName);
  // The chain reports one cause at a time: no name, then no section, then no SIREN. A later test
  // would only repeat the consequence of an earlier one.
  if (p.name.empty()) {
    problems.push_back(problem(ProblemKind::EmptyField, kFac1, "le nom du client"));
  } else if (!client) {
    problems.push_back(problem(ProblemKind::ClientWithoutSection, kClientsFile, {}, p.name));
  } else if (client->siren.empty() && buyerKind(client) == BuyerKind::FrenchBusiness) {
    problems.push_back(problem(ProblemKind::ClientWithoutSiren, kClientsFile, {}, client->name));
  }
  if (std::string street = utf8Text(invoice.clientAddress); !street.empty())
    p.addressLines.push_back(street);
  p.postcode = utf8Text(invoice.clientPostcode);
  p.town = utf8Text(invoice.clientTown);
  // A client without a section counts as French here, so the postcode is then required. With a
  // section whose country is "BE", an address and a town are enough.
  const bool abroad = client && client->countryCode != "FR";
  // The sentence for this problem names the client, so an empty name, already reported above, is
  // left out.
  if (!p.name.empty() &&
      (p.addressLines.empty() || p.town.empty() || (p.postcode.empty() && !abroad)))
    problems.push_back(problem(ProblemKind::ClientWithoutAddress, kFac1, {}, p.name));
  if (client) {
    p.countryCode = client->countryCode;
    p.siren = client->siren;
    p.vatId = client->vatId;
    p.electronicAddress = client->electronicAddress;
    // This has to come after the copy above: a SIREN written in a private person's section is
    // dropped from the party.
    if (client->privatePerson) p.siren.clear();
  }
  return p;
}

}  // namespace billing::einvoice::build
