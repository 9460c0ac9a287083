// The e-invoice settings files of the working folder: efacture.conf (the business),
// clients.conf (the buyers, one [name] section each) and facture.conf (what one invoice adds:
// the worksite, the date of the work). UTF-8 « clé = valeur » lines, '#' comments, blank lines;
// values trimmed. Every fault is a Problem with the file and the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/facturx.h"
#include "einvoice/einvoice.h"
#include "einvoice/figures.h"
#include "einvoice/problems.h"

namespace billing::einvoice {

// The name billing looks for too (contracts/facturx.h).
inline constexpr const char* kBusinessFile = contracts::facturx::kSettingsFile;
inline constexpr const char* kClientsFile = "clients.conf";
inline constexpr const char* kInvoiceFile = "facture.conf";

// The accounts of the accounting entries file, each a key of efacture.conf.
struct AccountNumbers {
  std::string clients = "411";
  std::string services = "706";
  std::string goods = "707";
  std::string vatCollected = "44571";
  std::string vatPending = "44574";  // the VAT of services and deposits until they are paid
  std::string bank = "512";
  std::string rounding = "758";  // the rounding of an amount due to the printed total
};

// efacture.conf, checked and completed with its defaults.
struct BusinessSettings {
  std::string siren;                    // 9 digits, key checked
  std::string vatId;                    // given and checked, or computed from the SIREN;
                                        // empty under the VAT franchise
  ElectronicAddress electronicAddress;  // default 0225:<siren>
  std::string countryCode = "FR";
  std::string currency = "EUR";
  std::string processCode;                  // `cadre` when given: a check of the lines' kind
  std::string iban;                         // blanks dropped, key checked; may be empty
  std::string bic;                          // may be empty
  std::string legalForm;                    // may be empty
  std::string penalties;                    // PMD note text
  std::string recoveryFee;                  // PMT note text
  std::optional<std::string> discountNote;  // AAB text when given; else built from the invoice
  bool franchise = false;        // franchise = oui: no VAT charged (art. 293 B du CGI)
  bool vatOnDebits = false;      // tva_debits = oui: VAT due on the invoice, not on payment
  bool approvedCentre = false;   // cga = oui: member of an approved management centre
  bool cheques = false;          // cheque = oui: cheques accepted
  VatTerritory territory = VatTerritory::Mainland;  // territoire: the rates in force there
  std::optional<Decimal> penaltyRate;       // annual percent of the late-payment penalties
  AccountNumbers accounts;
};

// One [name] section of clients.conf.
struct ClientSettings {
  std::string name;  // as written between the brackets, trimmed
  std::string siren;
  ElectronicAddress electronicAddress;  // default 0225:<siren>, or the VAT number's scheme
  std::string vatId;                    // may be empty
  std::string countryCode = "FR";
  bool privatePerson = false;  // particulier = oui
  bool reverseCharge = false;  // autoliquidation = oui (domestic, art. 283-2 nonies du CGI)
  bool hasDelivery = false;    // livraison given
  DeliveryPlace delivery;
};

// facture.conf: what the working folder adds to one saved invoice.
struct InvoiceSettings {
  std::string number;  // numero: the invoice it is for
  bool hasDelivery = false;
  DeliveryPlace delivery;  // livraison
  bool hasWorkDate = false;
  Date workDate;  // date_intervention
};

// The result of reading one settings file: the values read and every problem found, with its
// file and line.
struct BusinessRead {
  BusinessSettings settings;
  Problems problems;
};
struct ClientsRead {
  std::vector<ClientSettings> clients;
  Problems problems;
};
struct InvoiceSettingsRead {
  InvoiceSettings settings;
  Problems problems;
};

// The keys a settings file knows (efacture.conf, a section of clients.conf, facture.conf), in
// the order the user's guide lists them; none for another file.
std::vector<std::string_view> settingKeyNames(std::string_view file);

// `text` is the file's whole content; `file` is the name used in the problems.
BusinessRead parseBusinessSettings(std::string_view text, std::string_view file = kBusinessFile);
ClientsRead parseClientSettings(std::string_view text, std::string_view file = kClientsFile);
InvoiceSettingsRead parseInvoiceSettings(std::string_view text,
                                         std::string_view file = kInvoiceFile);

// The section for a client name typed on the invoice (UTF-8): compared without the blanks at
// either end and without regard to case.
const ClientSettings* findClient(const std::vector<ClientSettings>& clients,
                                 std::string_view clientName);

// « [nom,] rue, code postal ville[, code pays] », one line (FR when no country is given);
// nothing when it is not of that form.
std::optional<DeliveryPlace> parseDeliveryPlace(std::string_view text);

// The member states of the European Union other than France, by the codes of clients.conf's
// `pays` (GR for Greece, whose VAT numbers start with EL).
bool isOtherEuCountry(std::string_view countryCode);

}  // namespace billing::einvoice
