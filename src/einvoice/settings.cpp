/*
 * Turns the text of the three settings files into settings structures, collecting each fault as a
 * Problem instead of stopping at the first. A parser splits its text with settingLines, runs the
 * key lines through applyKeys against that file's key table, then checks what the keys mean
 * together and fills in values that follow from others. The table setters judge one value at a
 * time. The later checks often ask whether a key was typed (given) rather than whether its field
 * is filled, so that a refused value is not reported a second time as missing. The functions share
 * no mutable state: settings and problems are passed along by reference.
 */
#include "einvoice/settings.h"

#include <array>
#include <optional>
#include <span>
#include <cstdio>
#include <string>
#include <unordered_set>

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
      case io::SettingFault::NotXmlText: {
        // The character itself may not be printable, so its code point is reported: 0x0B gives
        // "U+000B". Even eight hex digits with the prefix and the final null take 11 bytes, within
        // the 16 of the buffer.
        Problem p = at(ProblemKind::NotXmlText, file, fault.number);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(fault.character));
        p.value = code;
        problems.push_back(std::move(p));
        break;
      }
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
  // The lines are a member of a local, which a plain return would copy, so the move has to be
  // written out.
  return std::move(split.lines);
}

// What a key does with its value: nothing returned when it is accepted, else its fault.
using Fault = std::optional<ProblemKind>;
// One row of a key table. The setters are lambdas without captures, which convert to plain
// function pointers and let the tables be constexpr. A new key needs only a new row: applyKeys and
// settingKeyNames both read the same tables.
template <typename Settings>
struct KeyRow {
  std::string_view name;
  Fault (*set)(Settings& settings, const std::string& value);
};

// Only a to z change, whatever the locale; the bytes of accented UTF-8 letters pass through
// untouched.
std::string upperCased(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The number is stored without its blanks even when it is refused, so a filled field does not
// prove a valid SIREN: later code must call isValidSiren again before deriving anything from it.
Fault sirenFault(const std::string& value, std::string& siren) {
  siren = withoutBlanks(value);
  if (isValidSiren(siren)) return {};
  return ProblemKind::BadSiren;
}

// As with the SIREN, a refused number stays in the field. completeClient then finds it non-empty
// and does not add that the client has no VAT number.
Fault vatFault(const std::string& value, std::string& vatId) {
  vatId = upperCased(withoutBlanks(value));
  if (isValidVatId(vatId)) return {};
  return ProblemKind::BadVatId;
}

// Spelled out rather than left to isalnum, which depends on the locale and is undefined for
// negative char values such as UTF-8 bytes can be.
bool isAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// scheme:identifier, the scheme four digits (0225 a SIREN, 9930 a German VAT number...) or EM
// for an e-mail address.
Fault addressFault(const std::string& value, ElectronicAddress& address) {
  // The split is at the first colon. A value without one leaves both halves empty and fails on the
  // empty identifier; a second colon stays in the identifier, where neither character set below
  // admits it.
  const std::size_t colon = value.find(':');
  const std::string scheme = colon == std::string::npos ? "" : value.substr(0, colon);
  const std::string id = colon == std::string::npos ? "" : value.substr(colon + 1);
  bool good = !id.empty() && id.size() <= 125;
  if (scheme == "EM") {
    // One '@' with something on each side; no blank, quote or angle bracket.
    const std::size_t atSign = id.find('@');
    // For "a@b" the sign is at 1 and 2 is less than the size 3, so it passes; "a@" fails because 2
    // is not less than 2. The test for npos must come first, since npos + 1 would wrap to 0.
    good = good && atSign != std::string::npos && atSign > 0 && atSign + 1 < id.size() &&
           id.find('@', atSign + 1) == std::string::npos;
    for (char c : id) good = good && (isAsciiAlnum(c) || std::string_view("@.-_+").find(c) !=
                                                               std::string_view::npos);
  } else {
    good = good && scheme.size() == 4;
    for (char c : scheme) good = good && c >= '0' && c <= '9';
    for (char c : id) good = good && (isAsciiAlnum(c) || c == '-' || c == '_' || c == '.');
  }
  if (!good) return ProblemKind::BadElectronicAddress;
  // Reached only by a good address: a refused one leaves the previous scheme and identifier as
  // they were.
  address = {scheme, id};
  return {};
}

// Tests the form only, two capital letters: "fr" is refused, while an unassigned pair such as "XX"
// passes. The size is tested first so that the two indexes exist.
Fault countryFault(const std::string& value, std::string& country) {
  if (value.size() != 2 || value[0] < 'A' || value[0] > 'Z' || value[1] < 'A' || value[1] > 'Z')
    return ProblemKind::BadCountry;
  country = value;
  return {};
}

// The empty value is stored as well as reported, so it also wipes a default text such as the one
// set for "penalites".
Fault textFault(const std::string& value, std::string& text) {
  text = value;
  if (value.empty()) return ProblemKind::EmptyValue;
  return {};
}

// The match is exact, so "Oui" is refused, and the flag then keeps its earlier value.
Fault yesNoFault(const std::string& value, bool& yes) {
  if (value != "oui" && value != "non") return ProblemKind::BadYesNo;
  yes = value == "oui";
  return {};
}

// The flag and the place change together, after the whole text has been parsed, so the flag is
// never set beside a half-read place.
Fault deliveryFault(const std::string& value, bool& given, DeliveryPlace& place) {
  const std::optional<DeliveryPlace> read = parseDeliveryPlace(value);
  if (!read) return ProblemKind::BadDeliveryPlace;
  given = true;
  place = *read;
  return {};
}

// A percentage a year, 0 to 100, a decimal comma or point, at most 4 decimals.
Fault rateFault(const std::string& value, std::optional<Decimal>& rate) {
  // Digits gather in one integer while the scale counts those after the point: "12,5" gives units
  // 125, scale 1. A fifth decimal, or a digit once the units have reached 1,000,000, fits neither
  // branch and is refused, which also keeps the units far from overflow.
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
  // The limit is brought to the scale of the number to compare integers: at scale 4 it is
  // 1,000,000, so "100,0000" passes and "100,0001" does not. An empty value fails for want of a
  // digit, and "5," because nothing follows the comma.
  std::int64_t hundred = 100;
  for (int n = 0; n < d.scale; ++n) hundred *= 10;
  if (!digit || (point && d.scale == 0) || d.units > hundred) return ProblemKind::BadPenaltyRate;
  rate = d;
  return {};
}

// An empty value passes the digit search, so the length test must come before value[0] is read.
// "411" is accepted, "41" is too short and "041" starts with a zero.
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
       // Nothing is stored: the key may only confirm the euro.
       if (v == "EUR") return {};
       return ProblemKind::UnsupportedCurrency;
     }},
    {"franchise",
     [](BusinessSettings& s, const std::string& v) { return yesNoFault(v, s.franchise); }},
    {"tva_debits",
     [](BusinessSettings& s, const std::string& v) { return yesNoFault(v, s.vatOnDebits); }},
    {"territoire",
     [](BusinessSettings& s, const std::string& v) -> Fault {
       // These two words are the only ones accepted; a business elsewhere leaves the key out and
       // keeps the default territory.
       if (v == "corse") {
         s.territory = VatTerritory::Corsica;
       } else if (v == "dom") {
         s.territory = VatTerritory::OverseasDepartments;
       } else {
         return ProblemKind::BadTerritory;
       }
       return {};
     }},
    {"cadre",
     [](BusinessSettings& s, const std::string& v) -> Fault {
       // The comparison is exact, so "b1" is refused, and the code is stored only when it is in
       // the list.
       for (std::string_view code : kProcessCodes)
         if (v == code) {
           s.processCode = v;
           return {};
         }
       return ProblemKind::UnsupportedProcessCode;
     }},
    {"iban",
     [](BusinessSettings& s, const std::string& v) -> Fault {
       // Stored before it is checked: with a mistyped IBAN the field is still filled, and the file
       // is not also said to have a BIC without an IBAN.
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
    {"cheque", [](BusinessSettings& s, const std::string& v) { return yesNoFault(v, s.cheques); }},
    {"cga",
     [](BusinessSettings& s, const std::string& v) { return yesNoFault(v, s.approvedCentre); }},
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
    {"particulier",
     [](ClientSettings& c, const std::string& v) { return yesNoFault(v, c.privatePerson); }},
    {"autoliquidation",
     [](ClientSettings& c, const std::string& v) { return yesNoFault(v, c.reverseCharge); }},
    {"livraison",
     [](ClientSettings& c, const std::string& v) {
       return deliveryFault(v, c.hasDelivery, c.delivery);
     }},
};

// The keys of facture.conf.
constexpr KeyRow<InvoiceSettings> kInvoiceKeys[] = {
    {"numero", [](InvoiceSettings& i, const std::string& v) { return textFault(v, i.number); }},
    {"livraison",
     [](InvoiceSettings& i, const std::string& v) {
       return deliveryFault(v, i.hasDelivery, i.delivery);
     }},
    {"date_intervention",
     [](InvoiceSettings& i, const std::string& v) -> Fault {
       // The work date and its flag are set only after both tests, so a date such as 1999 or 2100
       // leaves the invoice without one.
       const std::optional<Date> date = parseTypedDate(v);
       if (!date) return ProblemKind::NotADate;
       if (date->year < 2000 || date->year > 2099) return ProblemKind::DateOutOfRange;
       i.hasWorkDate = true;
       i.workDate = *date;
       return {};
     }},
};

// The VAT number prefix of a member state: its country code, but EL for Greece.
std::string_view vatPrefix(std::string_view countryCode) {
  // The result may be a view of the argument itself, so it must not outlive the country code
  // passed in.
  return countryCode == "GR" ? std::string_view("EL") : countryCode;
}

// The electronic address scheme of a country's VAT numbers (the EAS code list), where it has
// one.
std::string_view vatAddressScheme(std::string_view countryCode) {
  struct Row {
    std::string_view country, scheme;
  };
  // Keyed by country code, hence "GR" and not the "EL" of Greek VAT numbers. A country without a
  // row, such as SE, gives an empty scheme, and completeClient then asks for a typed address.
  static constexpr Row kSchemes[] = {
      {"AT", "9914"}, {"BE", "9925"}, {"BG", "9926"}, {"CH", "9927"}, {"CY", "9928"},
      {"CZ", "9929"}, {"DE", "9930"}, {"DK", "0198"}, {"EE", "9931"}, {"ES", "9920"},
      {"FI", "0213"}, {"GB", "9932"}, {"GR", "9933"}, {"HR", "9934"}, {"HU", "9910"},
      {"IE", "9935"}, {"IT", "0211"}, {"LI", "9936"}, {"LT", "9937"}, {"LU", "9938"},
      {"LV", "9939"}, {"MC", "9940"}, {"MT", "9943"}, {"NL", "9944"}, {"PL", "9945"},
      {"PT", "9946"}, {"RO", "9947"}, {"SI", "9949"}, {"SK", "9950"}, {"SM", "9951"},
      {"TR", "9952"},
  };
  for (const Row& row : kSchemes)
    if (row.country == countryCode) return row.scheme;
  return {};
}

// Applies the keys of one group of lines (the whole efacture.conf, or one client's section).
template <typename Settings, std::size_t N>
void applyKeys(std::span<const SettingLine> lines, const KeyRow<Settings> (&keys)[N],
               Settings& settings, std::string_view file, Problems& problems) {
  // The set lives for one call, that is for one group of lines: two clients may each have a
  // "siren", but one section may not have two.
  std::unordered_set<std::string> seen;
  for (const SettingLine& line : lines) {
    const KeyRow<Settings>* key = nullptr;
    for (const KeyRow<Settings>& k : keys)
      if (k.name == line.key) key = &k;
    // Prepared as an unknown key, the first case tested; the other two cases change only the kind
    // and, for a refused value, add that value.
    Problem p = at(ProblemKind::UnknownKey, file, line.number);
    p.field = line.key;
    if (!key) {
      problems.push_back(std::move(p));
      continue;
    }
    // The key is recorded before its value is judged, so the first line counts even when it is
    // refused: a second, correct line is still a repeat and is not applied. Unknown keys never get
    // here and are reported as unknown each time.
    if (!seen.insert(line.key).second) {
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

// Tells whether the key was typed at all, even with a refused value. This is what separates a
// missing value from a wrong one that its setter has already reported.
bool given(std::span<const SettingLine> lines, std::string_view key) {
  for (const SettingLine& line : lines)
    if (line.key == key) return true;
  return false;
}

// The names are views of string literals in the tables, so they stay valid for the whole run.
template <typename Settings, std::size_t N>
std::vector<std::string_view> namesOf(const KeyRow<Settings> (&keys)[N]) {
  std::vector<std::string_view> names;
  for (const KeyRow<Settings>& key : keys) names.push_back(key.name);
  return names;
}

Problem aboutClient(ProblemKind kind, const ClientSettings& client, std::string_view file,
                    int line) {
  Problem p = at(kind, file, line);
  p.value = client.name;
  return p;
}

// What a client's keys mean together: the SIREN a French business needs, the VAT number an EU
// business needs, the electronic address every buyer needs (by default from the SIREN or the
// VAT number).
void completeClient(ClientSettings& client, std::span<const SettingLine> section, int line,
                    std::string_view file, Problems& problems) {
  // Every fault found here carries the line of the section's header, because it comes from several
  // keys or from an absent one.
  const bool french = client.countryCode == "FR";
  if (client.privatePerson && client.reverseCharge) {
    Problem p = at(ProblemKind::ContradictoryKeys, file, line);
    p.field = "particulier";
    p.other = "autoliquidation";
    problems.push_back(std::move(p));
  } else if (client.reverseCharge && !french) {
    Problem p = aboutClient(ProblemKind::ReverseChargeAbroad, client, file, line);
    p.other = client.countryCode;
    problems.push_back(std::move(p));
  }
  // Stops here because the default electronic address would come from the SIREN, and its absence
  // would only be a second report of the same gap. A SIREN typed wrongly does not enter this
  // branch.
  if (french && !client.privatePerson && !given(section, "siren")) {
    problems.push_back(aboutClient(ProblemKind::ClientWithoutSiren, client, file, line));
    return;
  }
  if (!client.privatePerson && isOtherEuCountry(client.countryCode)) {
    if (client.vatId.empty()) {
      Problem p = aboutClient(ProblemKind::ClientWithoutVatId, client, file, line);
      p.other = client.countryCode;
      problems.push_back(std::move(p));
      return;  // its electronic address would follow from the VAT number
    } else if (!client.vatId.starts_with(vatPrefix(client.countryCode))) {
      // A Greek client with "EL..." passes; an Austrian one with "DE..." is reported. The client's
      // name goes in the field slot because the value slot holds the number. The checks go on
      // afterwards, so an address may still be derived.
      Problem p = at(ProblemKind::VatIdOfAnotherCountry, file, line);
      p.field = client.name;
      p.value = client.vatId;
      p.other = client.countryCode;
      problems.push_back(std::move(p));
    }
  }
  // A French VAT number is "FR", two key characters and the nine digits of the SIREN, 13 in all,
  // so the part from position 4 must equal the SIREN. The length test keeps numbers of another
  // shape out of the comparison.
  if (french && !client.siren.empty() && client.vatId.starts_with("FR") &&
      client.vatId.size() == 13 && client.vatId.substr(4) != client.siren) {
    Problem p = at(ProblemKind::ClientVatIdNotOfSiren, file, line);
    p.field = client.name;
    p.value = client.vatId;
    p.other = client.siren;
    problems.push_back(std::move(p));
  }
  // A typed address wins over the default; if it was refused, its setter has said so, and no
  // default may hide that.
  if (given(section, "adresse_electronique")) return;
  // A French business gets "0225" with its SIREN, a German one "9930" with its whole VAT number,
  // prefix included. A private person matches neither branch and must have a typed address. A
  // French business with a bad SIREN falls through all three in silence, that fault being already
  // reported.
  if (french && !client.privatePerson && isValidSiren(client.siren)) {
    client.electronicAddress = {"0225", client.siren};
  } else if (!client.privatePerson && !client.vatId.empty() &&
             !vatAddressScheme(client.countryCode).empty()) {
    client.electronicAddress = {std::string(vatAddressScheme(client.countryCode)), client.vatId};
  } else if (client.privatePerson || !french) {
    problems.push_back(
        aboutClient(ProblemKind::ClientWithoutElectronicAddress, client, file, line));
  }
}

}  // namespace

// France is left out on purpose: this is the test for a business in another member state. Greece
// is "GR" here, as in the country key.
bool isOtherEuCountry(std::string_view countryCode) {
  static constexpr std::string_view kMembers[] = {
      "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "GR", "HR", "HU", "IE",
      "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};
  for (std::string_view member : kMembers)
    if (member == countryCode) return true;
  return false;
}

// Worked example: "Dépôt, 3 rue Haute, 1000 Bruxelles, BE" gives the country BE, the postcode
// 1000, the town Bruxelles, the name Dépôt and one address line. Parts are taken from the end
// backwards, as only the end has a recognisable form.
std::optional<DeliveryPlace> parseDeliveryPlace(std::string_view text) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // For the last part the comma is npos, and substr cuts the oversized length at the end of the
    // text.
    parts.emplace_back(io::trimmedText(text.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  for (const std::string& part : parts)
    if (part.empty()) return std::nullopt;
  DeliveryPlace place;
  place.countryCode = "FR";
  const std::string& last = parts.back();
  // Three parts are required so that a street and a town remain once the country is removed. In "3
  // rue Haute, BE" the "BE" is therefore read as the town part and refused for having no blank.
  if (parts.size() >= 3 && last.size() == 2 && last[0] >= 'A' && last[0] <= 'Z' &&
      last[1] >= 'A' && last[1] <= 'Z') {
    // Copied before pop_back, which destroys the string that `last` refers to.
    place.countryCode = last;
    parts.pop_back();
  }
  if (parts.size() < 2) return std::nullopt;
  // The last part is « code postal ville »: a first word with a digit, then the town.
  const std::string& townPart = parts.back();
  const std::size_t blank = townPart.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  place.postcode = townPart.substr(0, blank);
  place.town = std::string(io::trimmedText(std::string_view(townPart).substr(blank + 1)));
  // The first word must hold a digit, so "Lyon 69003" is refused instead of giving "Lyon" as the
  // postcode.
  if (place.postcode.find_first_of("0123456789") == std::string::npos || place.town.empty())
    return std::nullopt;
  parts.pop_back();
  // A name before the street only when there are two parts or more before the town.
  std::size_t first = 0;
  // With a single part left, it is the street and the name stays empty. With a name, up to two
  // address lines may follow; three are refused below.
  if (parts.size() >= 2) place.name = parts[first++];
  for (std::size_t n = first; n < parts.size(); ++n) place.addressLines.push_back(parts[n]);
  if (place.addressLines.size() > 2) return std::nullopt;  // the XML carries up to three lines
  return place;
}

InvoiceSettingsRead parseInvoiceSettings(std::string_view text, std::string_view file) {
  InvoiceSettingsRead read;
  const std::vector<SettingLine> lines = settingLines(text, file, read.problems);
  std::vector<SettingLine> keyLines;
  for (const SettingLine& line : lines) {
    // A section header is reported and dropped, but the keys under it are still applied. The same
    // problem kind serves efacture.conf; the file name in the problem tells them apart.
    if (line.section)
      read.problems.push_back(at(ProblemKind::SectionInBusinessFile, file, line.number));
    else
      keyLines.push_back(line);
  }
  applyKeys<InvoiceSettings>(keyLines, kInvoiceKeys, read.settings, file, read.problems);
  return read;
}

// An unknown file name gives an empty list. The file is recognised by its exact default name, not
// by its content.
std::vector<std::string_view> settingKeyNames(std::string_view file) {
  if (file == kBusinessFile) return namesOf(kBusinessKeys);
  if (file == kClientsFile) return namesOf(kClientKeys);
  if (file == kInvoiceFile) return namesOf(kInvoiceKeys);
  return {};
}

BusinessRead parseBusinessSettings(std::string_view text, std::string_view file) {
  BusinessRead read;
  BusinessSettings& s = read.settings;
  // The default texts are set before the keys are applied, so that a typed "penalites" or
  // "indemnite" replaces them.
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
  if (s.franchise && s.vatOnDebits) {
    Problem p = at(ProblemKind::ContradictoryKeys, file, 0);
    p.field = "franchise";
    p.other = "tva_debits";
    read.problems.push_back(std::move(p));
  }
  // Clearing the refused number keeps it out of the settings and also out of the comparison with
  // the SIREN further down.
  if (s.franchise && given(keyLines, "tva")) {
    read.problems.push_back(at(ProblemKind::FranchiseWithVatId, file, 0));
    s.vatId.clear();
  }
  // Three cases: an absent SIREN is reported here, a wrong one was reported by its setter and
  // nothing is derived from it, and a valid one supplies the VAT number and the address that were
  // not typed.
  if (!given(keyLines, "siren")) {
    read.problems.push_back(at(ProblemKind::MissingSiren, file, 0));
  } else if (isValidSiren(s.siren)) {
    // Under the franchise the business has no VAT number: its SIREN is its tax registration.
    if (s.vatId.empty() && !s.franchise) s.vatId = frenchVatId(s.siren);
    if (!given(keyLines, "adresse_electronique")) s.electronicAddress = {"0225", s.siren};
    if (s.vatId.substr(0, 2) == "FR" && s.vatId.size() == 13 && s.vatId.substr(4) != s.siren) {
      Problem p = at(ProblemKind::VatIdNotOfSiren, file, 0);
      p.value = s.vatId;
      p.other = s.siren;
      read.problems.push_back(std::move(p));
    }
  }
  // Runs after all keys are applied, so the order of "iban" and "bic" in the file does not matter.
  if (!s.bic.empty() && s.iban.empty())
    read.problems.push_back(at(ProblemKind::BicWithoutIban, file, 0));
  return read;
}

ClientsRead parseClientSettings(std::string_view text, std::string_view file) {
  ClientsRead read;
  const std::vector<SettingLine> lines = settingLines(text, file, read.problems);
  std::unordered_set<std::string> names;  // folded, as findClient compares them
  std::size_t n = 0;
  // Keys before the first header belong to no client: each is reported and dropped. The loop
  // leaves n on the first header, or at the end when there is none.
  for (; n < lines.size() && !lines[n].section; ++n) {
    Problem p = at(ProblemKind::KeyOutsideSection, file, lines[n].number);
    p.field = lines[n].key;
    read.problems.push_back(std::move(p));
  }
  while (n < lines.size()) {
    const SettingLine& header = lines[n];
    std::size_t end = n + 1;
    while (end < lines.size() && !lines[end].section) ++end;
    // The lines between this header and the next: with headers at 4 and 9, it covers 5 to 8. It is
    // empty for a header with no keys, and it views `lines`, which must stay unchanged while it is
    // in use.
    const std::span<const SettingLine> section(lines.begin() + static_cast<std::ptrdiff_t>(n + 1),
                                               lines.begin() + static_cast<std::ptrdiff_t>(end));
    ClientSettings client;
    client.name = header.key;
    // Applied before the name is checked, so the faults inside a repeated section are reported
    // too, although that section is then dropped and the first one kept.
    applyKeys<ClientSettings>(section, kClientKeys, client, file, read.problems);
    if (!names.insert(foldedCase(client.name)).second) {
      Problem p = at(ProblemKind::RepeatedClient, file, header.number);
      p.value = client.name;
      read.problems.push_back(std::move(p));
    } else {
      completeClient(client, section, header.number, file, read.problems);
      // A client is kept even when its section has faults, so findClient can still match it;
      // callers must look at the problems before using its values.
      read.clients.push_back(client);
    }
    n = end;
  }
  return read;
}

// The pointer refers into the caller's vector and is valid only while that vector lives unchanged;
// null means no section has that name. Case is ignored on both sides, and the blanks around the
// wanted name are dropped.
const ClientSettings* findClient(const std::vector<ClientSettings>& clients,
                                 std::string_view clientName) {
  const std::string wanted = foldedCase(io::trimmedText(clientName));
  for (const ClientSettings& client : clients)
    if (foldedCase(client.name) == wanted) return &client;
  return nullptr;
}

}  // namespace billing::einvoice
