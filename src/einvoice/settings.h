// The two e-invoice settings files of the working folder: efacture.conf (the business) and
// clients.conf (the buyers, one [name] section each). UTF-8 « clé = valeur » lines, '#'
// comments, blank lines; values trimmed. Every fault is a Problem with the file and the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/facturx.h"
#include "einvoice/einvoice.h"
#include "einvoice/problems.h"

namespace billing::einvoice {

// The name billing looks for too (contracts/facturx.h).
inline constexpr const char* kBusinessFile = contracts::facturx::kSettingsFile;
inline constexpr const char* kClientsFile = "clients.conf";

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
  std::string vatId;                    // given and checked, or computed from the SIREN
  ElectronicAddress electronicAddress;  // default 0225:<siren>
  std::string countryCode = "FR";
  std::string currency = "EUR";
  std::string processCode = "M1";           // BT-23
  std::string iban;                         // blanks dropped, key checked; may be empty
  std::string bic;                          // may be empty
  std::string legalForm;                    // may be empty
  std::string penalties;                    // PMD note text
  std::string recoveryFee;                  // PMT note text
  std::optional<std::string> discountNote;  // AAB text when given; else built from the invoice
  std::optional<Decimal> penaltyRate;       // annual percent of the late-payment penalties
  AccountNumbers accounts;
};

// One [name] section of clients.conf.
struct ClientSettings {
  std::string name;  // as written between the brackets, trimmed
  std::string siren;
  ElectronicAddress electronicAddress;  // default 0225:<siren>
  std::string vatId;                    // may be empty
  std::string countryCode = "FR";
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

// The keys a settings file knows (efacture.conf, or a section of clients.conf), in the order the
// user's guide lists them; none for another file.
std::vector<std::string_view> settingKeyNames(std::string_view file);

// `text` is the file's whole content; `file` is the name used in the sentences.
BusinessRead parseBusinessSettings(std::string_view text, std::string_view file = kBusinessFile);
ClientsRead parseClientSettings(std::string_view text, std::string_view file = kClientsFile);

// The section for a client name typed on the invoice (UTF-8): compared without the blanks at
// either end and without regard to case.
const ClientSettings* findClient(const std::vector<ClientSettings>& clients,
                                 std::string_view clientName);

}  // namespace billing::einvoice
