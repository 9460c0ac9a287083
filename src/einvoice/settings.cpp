#include "einvoice/settings.h"

#include <array>
#include <optional>
#include <span>
#include <string>

#include "einvoice/checks.h"
#include "einvoice/text.h"
#include "io/settings_text.h"

namespace billing::einvoice {
namespace {

// The process codes of the French rules that an invoice of this program can carry: those that
// need sub-invoices, self-billing or an invoice already paid are left out.
constexpr std::array<std::string_view, 11> kProcessCodes = {"B1", "S1", "M1", "S3", "B4", "S4",
                                                            "M4", "S5", "S6", "B7", "S7"};

using io::SettingLine;

Problem at(ProblemKind kind, std::string_view file, int line) {
  Problem p;
  p.kind = kind;
  p.file = std::string(file);
  p.line = line;
  return p;
}

// The file's meaningful lines; the faults of the form go to `problems`.
std::vector<SettingLine> settingLines(std::string_view text, std::string_view file,
                                      Problems& problems) {
  io::SettingText split = io::splitSettingText(text);
  for (const io::SettingFaultAt& fault : split.faults) {
    switch (fault.fault) {
      case io::SettingFault::NotUtf8:
        problems.push_back(at(ProblemKind::NotUtf8, file, fault.number));
        break;
      case io::SettingFault::BadSection:
        problems.push_back(at(ProblemKind::BadSection, file, fault.number));
        break;
      case io::SettingFault::NoEquals: {
        Problem p = at(ProblemKind::NotKeyValue, file, fault.number);
        p.value = fault.line;
        problems.push_back(std::move(p));
        break;
      }
    }
  }
  return std::move(split.lines);
}

// What a key does with its value: nothing returned when it is accepted, else its fault.
using Fault = std::optional<ProblemKind>;
template <typename Settings>
struct KeyRow {
  std::string_view name;
  Fault (*set)(Settings& settings, const std::string& value);
};

std::string upperCased(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

Fault sirenFault(const std::string& value, std::string& siren) {
  siren = withoutBlanks(value);
  if (isValidSiren(siren)) return {};
  return ProblemKind::BadSiren;
}

Fault vatFault(const std::string& value, std::string& vatId) {
  vatId = upperCased(withoutBlanks(value));
  if (isValidVatId(vatId)) return {};
  return ProblemKind::BadVatId;
}

Fault addressFault(const std::string& value, ElectronicAddress& address) {
  const std::size_t colon = value.find(':');
  const std::string scheme = colon == std::string::npos ? "" : value.substr(0, colon);
  const std::string id = colon == std::string::npos ? "" : value.substr(colon + 1);
  bool good = scheme.size() == 4 && !id.empty() && id.size() <= 125;
  for (char c : scheme) good = good && c >= '0' && c <= '9';
  for (char c : id)
    good = good && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                    c == '-' || c == '_' || c == '.');
  if (!good) return ProblemKind::BadElectronicAddress;
  address = {scheme, id};
  return {};
}

Fault countryFault(const std::string& value, std::string& country) {
  if (value.size() != 2 || value[0] < 'A' || value[0] > 'Z' || value[1] < 'A' || value[1] > 'Z')
    return ProblemKind::BadCountry;
  country = value;
  return {};
}

Fault textFault(const std::string& value, std::string& text) {
  text = value;
  if (value.empty()) return ProblemKind::EmptyValue;
  return {};
}

// A percentage a year, 0 to 100, a decimal comma or point, at most 4 decimals.
Fault rateFault(const std::string& value, std::optional<Decimal>& rate) {
  Decimal d;
  bool point = false, digit = false;
  for (char c : value) {
    if (c >= '0' && c <= '9' && d.scale < 4 && d.units < 1'000'000) {
      d.units = d.units * 10 + (c - '0');
      if (point) ++d.scale;
      digit = true;
    } else if ((c == ',' || c == '.') && !point && digit) {
      point = true;
    } else {
      return ProblemKind::BadPenaltyRate;
    }
  }
  std::int64_t hundred = 100;
  for (int n = 0; n < d.scale; ++n) hundred *= 10;
  if (!digit || (point && d.scale == 0) || d.units > hundred) return ProblemKind::BadPenaltyRate;
  rate = d;
  return {};
}

Fault accountFault(const std::string& value, std::string& account) {
  const bool digits = value.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || value.size() < 3 || value.size() > 20 || value[0] == '0')
    return ProblemKind::BadAccountNumber;
  account = value;
  return {};
}

// The keys of efacture.conf, in the order the user's guide lists them.
constexpr KeyRow<BusinessSettings> kBusinessKeys[] = {
    {"siren", [](BusinessSettings& s, const std::string& v) { return sirenFault(v, s.siren); }},
    {"tva", [](BusinessSettings& s, const std::string& v) { return vatFault(v, s.vatId); }},
    {"adresse_electronique",
     [](BusinessSettings& s, const std::string& v) {
       return addressFault(v, s.electronicAddress);
     }},
    {"pays",
     [](BusinessSettings& s, const std::string& v) { return countryFault(v, s.countryCode); }},
    {"devise",
     [](BusinessSettings&, const std::string& v) -> Fault {
       if (v == "EUR") return {};
       return ProblemKind::UnsupportedCurrency;
     }},
    {"cadre",
     [](BusinessSettings& s, const std::string& v) -> Fault {
       for (std::string_view code : kProcessCodes)
         if (v == code) {
           s.processCode = v;
           return {};
         }
       return ProblemKind::UnsupportedProcessCode;
     }},
    {"iban",
     [](BusinessSettings& s, const std::string& v) -> Fault {
       s.iban = upperCased(withoutBlanks(v));
       if (isValidIban(s.iban)) return {};
       return ProblemKind::BadIban;
     }},
    {"bic",
     [](BusinessSettings& s, const std::string& v) -> Fault {
       s.bic = upperCased(withoutBlanks(v));
       if (isValidBic(s.bic)) return {};
       return ProblemKind::BadBic;
     }},
    {"forme_juridique",
     [](BusinessSettings& s, const std::string& v) { return textFault(v, s.legalForm); }},
    {"penalites",
     [](BusinessSettings& s, const std::string& v) { return textFault(v, s.penalties); }},
    {"indemnite",
     [](BusinessSettings& s, const std::string& v) { return textFault(v, s.recoveryFee); }},
    {"escompte",
     [](BusinessSettings& s, const std::string& v) -> Fault {
       s.discountNote = v;
       if (v.empty()) return ProblemKind::EmptyValue;
       return {};
     }},
    {"penalites_taux",
     [](BusinessSettings& s, const std::string& v) { return rateFault(v, s.penaltyRate); }},
    {"compte_clients",
     [](BusinessSettings& s, const std::string& v) { return accountFault(v, s.accounts.clients); }},
    {"compte_prestations",
     [](BusinessSettings& s, const std::string& v) { return accountFault(v, s.accounts.services); }},
    {"compte_marchandises",
     [](BusinessSettings& s, const std::string& v) { return accountFault(v, s.accounts.goods); }},
    {"compte_tva_collectee",
     [](BusinessSettings& s, const std::string& v) {
       return accountFault(v, s.accounts.vatCollected);
     }},
    {"compte_tva_attente",
     [](BusinessSettings& s, const std::string& v) {
       return accountFault(v, s.accounts.vatPending);
     }},
    {"compte_banque",
     [](BusinessSettings& s, const std::string& v) { return accountFault(v, s.accounts.bank); }},
    {"compte_arrondis",
     [](BusinessSettings& s, const std::string& v) { return accountFault(v, s.accounts.rounding); }},
};

// The keys of a client's section of clients.conf.
constexpr KeyRow<ClientSettings> kClientKeys[] = {
    {"siren", [](ClientSettings& c, const std::string& v) { return sirenFault(v, c.siren); }},
    {"tva", [](ClientSettings& c, const std::string& v) { return vatFault(v, c.vatId); }},
    {"adresse_electronique",
     [](ClientSettings& c, const std::string& v) {
       return addressFault(v, c.electronicAddress);
     }},
    {"pays",
     [](ClientSettings& c, const std::string& v) { return countryFault(v, c.countryCode); }},
};

// Applies the keys of one group of lines (the whole efacture.conf, or one client's section).
template <typename Settings, std::size_t N>
void applyKeys(std::span<const SettingLine> lines, const KeyRow<Settings> (&keys)[N],
               Settings& settings, std::string_view file, Problems& problems) {
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const SettingLine& line = lines[n];
    const KeyRow<Settings>* key = nullptr;
    for (const KeyRow<Settings>& k : keys)
      if (k.name == line.key) key = &k;
    Problem p = at(ProblemKind::UnknownKey, file, line.number);
    p.field = line.key;
    if (!key) {
      problems.push_back(std::move(p));
      continue;
    }
    bool twice = false;
    for (std::size_t m = 0; m < n; ++m) twice = twice || lines[m].key == line.key;
    if (twice) {
      p.kind = ProblemKind::RepeatedKey;
      problems.push_back(std::move(p));
      continue;
    }
    if (const Fault fault = key->set(settings, line.value)) {
      p.kind = *fault;
      p.value = line.value;
      problems.push_back(std::move(p));
    }
  }
}

bool given(std::span<const SettingLine> lines, std::string_view key) {
  for (const SettingLine& line : lines)
    if (line.key == key) return true;
  return false;
}

template <typename Settings, std::size_t N>
std::vector<std::string_view> namesOf(const KeyRow<Settings> (&keys)[N]) {
  std::vector<std::string_view> names;
  for (const KeyRow<Settings>& key : keys) names.push_back(key.name);
  return names;
}

}  // namespace

std::vector<std::string_view> settingKeyNames(std::string_view file) {
  if (file == kBusinessFile) return namesOf(kBusinessKeys);
  if (file == kClientsFile) return namesOf(kClientKeys);
  return {};
}

BusinessRead parseBusinessSettings(std::string_view text, std::string_view file) {
  BusinessRead read;
  BusinessSettings& s = read.settings;
  s.penalties =
      "En cas de retard de paiement, des pénalités sont dues au taux de trois fois le taux "
      "d'intérêt légal, dès le jour suivant la date de règlement.";
  s.recoveryFee =
      "Indemnité forfaitaire pour frais de recouvrement due en cas de retard de paiement : 40 €.";
  const std::vector<SettingLine> lines = settingLines(text, file, read.problems);
  std::vector<SettingLine> keyLines;
  for (const SettingLine& line : lines) {
    if (line.section)
      read.problems.push_back(at(ProblemKind::SectionInBusinessFile, file, line.number));
    else
      keyLines.push_back(line);
  }
  applyKeys<BusinessSettings>(keyLines, kBusinessKeys, s, file, read.problems);
  if (!given(keyLines, "siren")) {
    read.problems.push_back(at(ProblemKind::MissingSiren, file, 0));
  } else if (isValidSiren(s.siren)) {
    if (s.vatId.empty()) s.vatId = frenchVatId(s.siren);
    if (!given(keyLines, "adresse_electronique")) s.electronicAddress = {"0225", s.siren};
    if (s.vatId.substr(0, 2) == "FR" && s.vatId.size() == 13 && s.vatId.substr(4) != s.siren) {
      Problem p = at(ProblemKind::VatIdNotOfSiren, file, 0);
      p.value = s.vatId;
      p.other = s.siren;
      read.problems.push_back(std::move(p));
    }
  }
  if (!s.bic.empty() && s.iban.empty())
    read.problems.push_back(at(ProblemKind::BicWithoutIban, file, 0));
  return read;
}

ClientsRead parseClientSettings(std::string_view text, std::string_view file) {
  ClientsRead read;
  const std::vector<SettingLine> lines = settingLines(text, file, read.problems);
  std::size_t n = 0;
  for (; n < lines.size() && !lines[n].section; ++n) {
    Problem p = at(ProblemKind::KeyOutsideSection, file, lines[n].number);
    p.field = lines[n].key;
    read.problems.push_back(std::move(p));
  }
  while (n < lines.size()) {
    const SettingLine& header = lines[n];
    std::size_t end = n + 1;
    while (end < lines.size() && !lines[end].section) ++end;
    const std::span<const SettingLine> section(lines.begin() + static_cast<std::ptrdiff_t>(n + 1),
                                               lines.begin() + static_cast<std::ptrdiff_t>(end));
    ClientSettings client;
    client.name = header.key;
    applyKeys<ClientSettings>(section, kClientKeys, client, file, read.problems);
    Problem p = at(ProblemKind::RepeatedClient, file, header.number);
    p.value = client.name;
    if (findClient(read.clients, client.name)) {
      read.problems.push_back(std::move(p));
    } else if (!given(section, "siren")) {
      p.kind = ProblemKind::ClientWithoutSiren;
      read.problems.push_back(std::move(p));
      read.clients.push_back(client);
    } else {
      if (!given(section, "adresse_electronique") && isValidSiren(client.siren))
        client.electronicAddress = {"0225", client.siren};
      if (client.vatId.starts_with("FR") && client.vatId.size() == 13 &&
          client.vatId.substr(4) != client.siren) {
        p.kind = ProblemKind::ClientVatIdNotOfSiren;
        p.field = client.name;
        p.value = client.vatId;
        p.other = client.siren;
        read.problems.push_back(std::move(p));
      }
      read.clients.push_back(client);
    }
    n = end;
  }
  return read;
}

const ClientSettings* findClient(const std::vector<ClientSettings>& clients,
                                 std::string_view clientName) {
  const std::string wanted = foldedCase(io::trimmedText(clientName));
  for (const ClientSettings& client : clients)
    if (foldedCase(client.name) == wanted) return &client;
  return nullptr;
}

}  // namespace billing::einvoice
