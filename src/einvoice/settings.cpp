#include "einvoice/settings.h"

#include <array>
#include <functional>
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

std::string quoted(std::string_view value) { return "« " + std::string(value) + " »"; }

using io::SettingLine;

// The file's meaningful lines; the faults of the form go to `problems`.
std::vector<SettingLine> settingLines(std::string_view text, std::string_view file,
                                      std::vector<std::string>& problems) {
  io::SettingText split = io::splitSettingText(text);
  for (const io::SettingFaultAt& at : split.faults) {
    const std::string where = std::string(file) + ", ligne " + std::to_string(at.number) + " : ";
    switch (at.fault) {
      case io::SettingFault::NotUtf8:
        problems.push_back(where + "le texte n'est pas en UTF-8 (enregistrez le fichier en UTF-8)");
        break;
      case io::SettingFault::BadSection:
        problems.push_back(where + "une section s'écrit [nom du client]");
        break;
      case io::SettingFault::NoEquals:
        problems.push_back(where + "la ligne " + quoted(at.line) +
                           " n'est pas de la forme clé = valeur");
        break;
    }
  }
  return std::move(split.lines);
}

// What a key does with its value: nothing returned is accepted, else the fault's sentence.
using Setter = std::function<std::string(const std::string& value)>;
struct Key {
  std::string_view name;
  Setter set;
};

std::string sirenFault(const std::string& value, std::string& siren) {
  siren = withoutBlanks(value);
  if (isValidSiren(siren)) return {};
  return "le SIREN " + quoted(value) + " n'est pas valide (9 chiffres dont le dernier est une clé)";
}

std::string vatFault(const std::string& value, std::string& vatId) {
  vatId = withoutBlanks(value);
  for (char& c : vatId)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (isValidVatId(vatId)) return {};
  return "le numéro de TVA " + quoted(value) + " n'est pas valide (sa clé ne correspond pas)";
}

std::string addressFault(const std::string& value, ElectronicAddress& address) {
  const std::size_t colon = value.find(':');
  const std::string scheme = colon == std::string::npos ? "" : value.substr(0, colon);
  const std::string id = colon == std::string::npos ? "" : value.substr(colon + 1);
  bool good = scheme.size() == 4 && !id.empty() && id.size() <= 125;
  for (char c : scheme) good = good && c >= '0' && c <= '9';
  for (char c : id)
    good = good && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                    c == '-' || c == '_' || c == '.');
  if (!good)
    return "l'adresse électronique " + quoted(value) +
           " doit s'écrire schéma:identifiant, par exemple 0225:123456789 (lettres, chiffres, - _ "
           ". "
           "seulement)";
  address = {scheme, id};
  return {};
}

std::string countryFault(const std::string& value, std::string& country) {
  if (value.size() == 2 && value[0] >= 'A' && value[0] <= 'Z' && value[1] >= 'A' &&
      value[1] <= 'Z') {
    country = value;
    return {};
  }
  return "le pays " + quoted(value) +
         " doit être un code de deux lettres capitales, par exemple FR";
}

std::string textFault(const std::string& value, std::string& text) {
  text = value;
  return value.empty() ? "la valeur est vide" : std::string();
}

// Applies the keys of one group of lines (the whole efacture.conf, or one client's section).
void applyKeys(const std::vector<SettingLine>& lines, std::size_t begin, std::size_t end,
               const std::vector<Key>& keys, std::string_view file,
               std::vector<std::string>& problems) {
  std::vector<std::string> seen;
  for (std::size_t n = begin; n < end; ++n) {
    const SettingLine& line = lines[n];
    const std::string where = std::string(file) + ", ligne " + std::to_string(line.number) + " : ";
    const Key* key = nullptr;
    for (const Key& k : keys)
      if (k.name == line.key) key = &k;
    if (!key) {
      problems.push_back(where + "clé inconnue " + quoted(line.key));
      continue;
    }
    bool twice = false;
    for (const std::string& s : seen) twice = twice || s == line.key;
    if (twice) {
      problems.push_back(where + "la clé " + quoted(line.key) + " est déjà donnée plus haut");
      continue;
    }
    seen.push_back(line.key);
    if (std::string fault = key->set(line.value); !fault.empty())
      problems.push_back(where + line.key + " : " + fault);
  }
}

bool given(const std::vector<SettingLine>& lines, std::size_t begin, std::size_t end,
           std::string_view key) {
  for (std::size_t n = begin; n < end; ++n)
    if (lines[n].key == key) return true;
  return false;
}

}  // namespace

BusinessRead parseBusinessSettings(std::string_view text, std::string_view file) {
  BusinessRead read;
  BusinessSettings& s = read.settings;
  s.penalties =
      "En cas de retard de paiement, des pénalités sont dues au taux de trois fois le taux "
      "d'intérêt légal, dès le jour suivant la date de règlement.";
  s.recoveryFee =
      "Indemnité forfaitaire pour frais de recouvrement due en cas de retard de paiement : 40 €.";
  bool electronicAddressGiven = false;
  const std::vector<Key> keys = {
      {"siren", [&](const std::string& v) { return sirenFault(v, s.siren); }},
      {"tva", [&](const std::string& v) { return vatFault(v, s.vatId); }},
      {"adresse_electronique",
       [&](const std::string& v) {
         electronicAddressGiven = true;
         return addressFault(v, s.electronicAddress);
       }},
      {"pays", [&](const std::string& v) { return countryFault(v, s.countryCode); }},
      {"devise",
       [&](const std::string& v) -> std::string {
         if (v == "EUR") return {};
         return "la devise " + quoted(v) +
                " n'est pas prise en charge : seul EUR l'est (une autre devise demande la TVA "
                "en euros et son taux de change)";
       }},
      {"cadre",
       [&](const std::string& v) -> std::string {
         for (std::string_view code : kProcessCodes)
           if (v == code) {
             s.processCode = v;
             return {};
           }
         return "le cadre de facturation " + quoted(v) +
                " n'est pas pris en charge (B1 biens, S1 services, M1 mixte, ou S3, B4, S4, M4, "
                "S5, S6, B7, S7)";
       }},
      {"iban",
       [&](const std::string& v) -> std::string {
         s.iban = withoutBlanks(v);
         for (char& c : s.iban)
           if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
         if (isValidIban(s.iban)) return {};
         return "l'IBAN " + quoted(v) + " n'est pas valide (sa clé ne correspond pas)";
       }},
      {"bic",
       [&](const std::string& v) -> std::string {
         s.bic = withoutBlanks(v);
         for (char& c : s.bic)
           if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
         if (isValidBic(s.bic)) return {};
         return "le BIC " + quoted(v) + " n'est pas valide (8 ou 11 lettres et chiffres)";
       }},
      {"forme_juridique", [&](const std::string& v) { return textFault(v, s.legalForm); }},
      {"penalites", [&](const std::string& v) { return textFault(v, s.penalties); }},
      {"indemnite", [&](const std::string& v) { return textFault(v, s.recoveryFee); }},
      {"escompte",
       [&](const std::string& v) {
         s.discountNote = v;
         return v.empty() ? std::string("la valeur est vide") : std::string();
       }},
  };
  const std::vector<SettingLine> lines = settingLines(text, file, read.problems);
  for (const SettingLine& line : lines)
    if (line.section)
      read.problems.push_back(std::string(file) + ", ligne " + std::to_string(line.number) +
                              " : ce fichier n'a pas de sections (les clients vont dans " +
                              kClientsFile + ")");
  std::vector<SettingLine> keyLines;
  for (const SettingLine& line : lines)
    if (!line.section) keyLines.push_back(line);
  applyKeys(keyLines, 0, keyLines.size(), keys, file, read.problems);
  if (!given(keyLines, 0, keyLines.size(), "siren")) {
    read.problems.push_back(std::string(file) + " : le SIREN de l'entreprise (clé siren) manque");
  } else if (isValidSiren(s.siren)) {
    if (s.vatId.empty()) s.vatId = frenchVatId(s.siren);
    if (!electronicAddressGiven) s.electronicAddress = {"0225", s.siren};
    if (s.vatId.substr(0, 2) == "FR" && s.vatId.size() == 13 && s.vatId.substr(4) != s.siren)
      read.problems.push_back(std::string(file) + " : le numéro de TVA " + quoted(s.vatId) +
                              " n'est pas celui du SIREN " + s.siren);
  }
  if (!s.bic.empty() && s.iban.empty())
    read.problems.push_back(std::string(file) + " : un BIC est donné sans IBAN (clé iban)");
  return read;
}

ClientsRead parseClientSettings(std::string_view text, std::string_view file) {
  ClientsRead read;
  const std::vector<SettingLine> lines = settingLines(text, file, read.problems);
  std::size_t n = 0;
  for (; n < lines.size() && !lines[n].section; ++n)
    read.problems.push_back(std::string(file) + ", ligne " + std::to_string(lines[n].number) +
                            " : la clé " + quoted(lines[n].key) +
                            " est hors de toute section [nom du client]");
  while (n < lines.size()) {
    const SettingLine& header = lines[n];
    std::size_t end = n + 1;
    while (end < lines.size() && !lines[end].section) ++end;
    ClientSettings client;
    client.name = header.key;
    bool electronicAddressGiven = false;
    const std::vector<Key> keys = {
        {"siren", [&](const std::string& v) { return sirenFault(v, client.siren); }},
        {"tva", [&](const std::string& v) { return vatFault(v, client.vatId); }},
        {"adresse_electronique",
         [&](const std::string& v) {
           electronicAddressGiven = true;
           return addressFault(v, client.electronicAddress);
         }},
        {"pays", [&](const std::string& v) { return countryFault(v, client.countryCode); }},
    };
    applyKeys(lines, n + 1, end, keys, file, read.problems);
    const std::string where = std::string(file) + ", ligne " + std::to_string(header.number) +
                              " : le client " + quoted(client.name);
    if (findClient(read.clients, client.name)) {
      read.problems.push_back(where + " a déjà une section plus haut");
    } else if (!given(lines, n + 1, end, "siren")) {
      read.problems.push_back(where + " n'a pas de SIREN (clé siren)");
      read.clients.push_back(client);
    } else {
      if (!electronicAddressGiven && isValidSiren(client.siren))
        client.electronicAddress = {"0225", client.siren};
      if (client.vatId.starts_with("FR") && client.vatId.size() == 13 &&
          client.vatId.substr(4) != client.siren)
        read.problems.push_back(where + " : son numéro de TVA " + quoted(client.vatId) +
                                " n'est pas celui de son SIREN " + client.siren);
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
