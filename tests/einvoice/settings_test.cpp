/*
 * Feeds short configuration texts to the three e-invoice settings readers (business, clients, one
 * invoice) and checks both halves of what each returns: the settings and the list of problems.
 * Accepted texts must leave the problem list empty before their values are compared, since
 * defaults and normalised forms only mean something after a clean read. Refused texts go through
 * two parameterised suites that share one case type and compare the finished French sentence word
 * for word, so a change of wording in the library has to be made here too. The last test looks at
 * the problems as plain values, before they become sentences. All the texts are held in memory, so
 * no settings file is needed and the tests can run in any order.
 */
#include "einvoice/settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace billing::einvoice;

namespace {

// The SIREN is the one key a business must give; the rest either follows from it, has a fixed
// default or stays empty.
TEST(BusinessSettings, DefaultsFollowTheSiren) {
  const BusinessRead read = parseBusinessSettings("siren = 732 829 320\n");
  // The message indexes problems[0], which is safe because gtest evaluates the streamed part only
  // when the assertion fails, that is when the list has at least one entry. The same pattern
  // guards the other accepted texts.
  ASSERT_TRUE(read.problems.empty()) << sentence(read.problems[0]);
  const BusinessSettings& s = read.settings;
  EXPECT_EQ(s.siren, "732829320");
  // The two digits after FR are a key computed from the SIREN: (12 + 3 × (SIREN mod 97)) mod 97.
  // Here 732829320 mod 97 is 43, and 12 + 129 = 141, which leaves 44.
  EXPECT_EQ(s.vatId, "FR44732829320");
  // With no adresse_electronique, the address is the SIREN itself, blanks removed, under scheme
  // 0225.
  EXPECT_EQ(s.electronicAddress.scheme, "0225");
  EXPECT_EQ(s.electronicAddress.value, "732829320");
  EXPECT_EQ(s.countryCode, "FR");
  EXPECT_EQ(s.currency, "EUR");
  EXPECT_EQ(s.processCode, "");  // cadre only checks what the lines give
  EXPECT_TRUE(s.iban.empty());
  // No default exists for the discount note, unlike the penalties and the recovery fee below,
  // which get a text even when the file is silent.
  EXPECT_FALSE(s.discountNote.has_value());
  // Only a fragment is looked for, so the default wording can change as long as it still speaks of
  // penalties and, for the fee, of 40 €.
  EXPECT_NE(s.penalties.find("pénalités"), std::string::npos);
  EXPECT_NE(s.recoveryFee.find("40 €"), std::string::npos);
}

// The same values as a user might really type them: CR LF line ends, indented keys, tabs, lower
// case and grouped digits. The settings must come out in one normal form whatever the typing.
TEST(BusinessSettings, EveryKeyGivenWithCommentsBlanksAndCrLf) {
  const BusinessRead read = parseBusinessSettings(
      "# commentaire\r\n"
      "\r\n"
      "  siren   =   732829320  \r\n"
      "tva = fr44 732 829 320\r\n"
      "adresse_electronique = 0225:732829320_FACT\r\n"
      "pays\t=\tFR\r\n"  // tabs are blanks too
      "devise = EUR\r\n"
      "cadre = S1\r\n"
      "iban = fr76 3000 6000 0112 3456 7890 189\r\n"
      "bic = agrifrpp\r\n"
      "forme_juridique = SARL au capital de 10 000 €\r\n"
      "penalites = Pénalités : 3 fois le taux légal = 12 %.\r\n"
      "indemnite = 40 € par facture.\r\n"
      "escompte = Aucun escompte.\r\n");
  ASSERT_TRUE(read.problems.empty()) << sentence(read.problems[0]);
  const BusinessSettings& s = read.settings;
  // Typed as "fr44 732 829 320": the blanks go and the letters become capitals before the number
  // is checked and stored. The IBAN and the BIC get the same treatment, while free texts such as
  // the legal form keep their blanks and case.
  EXPECT_EQ(s.vatId, "FR44732829320");
  // The text is cut at the colon into scheme and identifier, and the suffix _FACT is kept, so an
  // address given in the file replaces the SIREN default instead of being checked for equality
  // with it.
  EXPECT_EQ(s.electronicAddress.value, "732829320_FACT");
  EXPECT_EQ(s.processCode, "S1");
  EXPECT_EQ(s.iban, "FR7630006000011234567890189");
  EXPECT_EQ(s.bic, "AGRIFRPP");
  EXPECT_EQ(s.legalForm, "SARL au capital de 10 000 €");
  // Only the first '=' separates the key.
  EXPECT_EQ(s.penalties, "Pénalités : 3 fois le taux légal = 12 %.");
  // The note is optional, and comparing an empty optional with a text is false, so this also
  // proves that the note was set.
  EXPECT_EQ(s.discountNote, "Aucun escompte.");
}

// The rate and the accounts are optional keys with strict formats; this test fixes both sides of
// each limit.
TEST(BusinessSettings, PenaltyRateAndAccountsOfTheBooks) {
  const BusinessRead read = parseBusinessSettings(
      "siren = 732829320\npenalites_taux = 12,5\ncompte_clients = 4111\ncompte_banque = 5121\n");
  ASSERT_TRUE(read.problems.empty()) << sentence(read.problems[0]);
  ASSERT_TRUE(read.settings.penaltyRate);
  // The comma of "12,5" is read as a decimal separator and the number is written back with a
  // point.
  EXPECT_EQ(decimalText(*read.settings.penaltyRate), "12.5");
  EXPECT_EQ(read.settings.accounts.clients, "4111");
  EXPECT_EQ(read.settings.accounts.bank, "5121");
  // Giving two accounts leaves the others at their defaults: each account is set on its own, not
  // as a block.
  EXPECT_EQ(read.settings.accounts.services, "706");  // the default
  // An absent rate stays empty rather than becoming 0, which is itself a rate the file may give,
  // as the next loop shows.
  EXPECT_FALSE(parseBusinessSettings("siren = 732829320\n").settings.penaltyRate);
  // Both ends of the range, 0 and 100, are allowed, and a point works as well as a comma.
  for (const char* rate : {"10.75", "0", "100"})
    EXPECT_TRUE(parseBusinessSettings("siren = 732829320\npenalites_taux = " + std::string(rate))
                    .problems.empty())
        << rate;
  // One reason for refusal each: just above 100, negative, no digit after the comma, a word, too
  // many decimals, and a percent sign after the number.
  for (const char* rate : {"100,01", "-3", "12,", "douze", "1,23456", "12 %"})
    EXPECT_FALSE(parseBusinessSettings("siren = 732829320\npenalites_taux = " + std::string(rate))
                     .problems.empty())
        << rate;
  // An account has 3 to 20 digits and does not start with 0: "41" is too short, "0411" starts with
  // 0, "411A" holds a letter, and the last one has 21 digits.
  for (const char* account : {"41", "0411", "411A", "123456789012345678901"})
    EXPECT_FALSE(parseBusinessSettings("siren = 732829320\ncompte_clients = " + std::string(account))
                     .problems.empty())
        << account;
}

// One refused file and its message, used by both the business and the client suites. The text is a
// C string, so a case cannot contain a NUL byte: the reader would see only what comes before it.
struct Fault {
  const char* text;
  const char* sentence;  // the one problem expected
};

class BusinessFault : public ::testing::TestWithParam<Fault> {};

// Each case must give exactly one problem, so a fault may not set off a second one. For instance
// "siren = 732829321" is reported as invalid and must not be reported as missing too, although no
// usable SIREN was read.
TEST_P(BusinessFault, OneSentenceNamingFileAndLine) {
  const BusinessRead read = parseBusinessSettings(GetParam().text);
  // This has to be an ASSERT: with an empty list the next line would index past its end.
  ASSERT_EQ(read.problems.size(), 1u) << GetParam().text;
  EXPECT_EQ(sentence(read.problems[0]), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BusinessFault,
    ::testing::Values(
        Fault{"", "efacture.conf : le SIREN de l'entreprise (clé siren) manque"},
        Fault{"siren = 732829321\n",
              "efacture.conf, ligne 1 : siren : le SIREN « 732829321 » n'est pas valide (9 "
              "chiffres dont le dernier est une clé)"},
        Fault{"siren = 732829320\nsirne = 1\n", "efacture.conf, ligne 2 : clé inconnue « sirne »"},
        Fault{"siren = 732829320\n\nsiren = 732829320\n",
              "efacture.conf, ligne 3 : la clé « siren » est déjà donnée plus haut"},
        Fault{"siren = 732829320\ntva FR44732829320\n",
              "efacture.conf, ligne 2 : la ligne « tva FR44732829320 » n'est pas de la forme clé "
              "= valeur"},
        Fault{"siren = 732829320\ntva = FR45732829320\n",
              "efacture.conf, ligne 2 : tva : le numéro de TVA « FR45732829320 » n'est pas "
              "valide (sa clé ne correspond pas)"},
        Fault{"siren = 732829320\ntva = FR96552100554\n",
              "efacture.conf : le numéro de TVA « FR96552100554 » n'est pas celui du SIREN "
              "732829320"},
        Fault{"siren = 732829320\niban = FR76 3000 6000 0112 3456 7890 188\n",
              "efacture.conf, ligne 2 : iban : l'IBAN « FR76 3000 6000 0112 3456 7890 188 » "
              "n'est pas valide (sa clé ne correspond pas)"},
        Fault{"siren = 732829320\nbic = AGRIFRPP\n",
              "efacture.conf : un BIC est donné sans IBAN (clé iban)"},
        Fault{"siren = 732829320\ncadre = S9\n",
              "efacture.conf, ligne 2 : cadre : le cadre de facturation « S9 » n'est pas pris en "
              "charge (B1 biens, S1 services, M1 mixte, ou S3, B4, S4, M4, S5, S6, B7, S7)"},
        Fault{"siren = 732829320\ndevise = USD\n",
              "efacture.conf, ligne 2 : devise : la devise « USD » n'est pas prise en charge : "
              "seul EUR l'est (une autre devise demande la TVA en euros et son taux de change)"},
        Fault{"siren = 732829320\npays = France\n",
              "efacture.conf, ligne 2 : pays : le pays « France » doit être un code de deux "
              "lettres capitales, par exemple FR"},
        Fault{"siren = 732829320\nadresse_electronique = 732829320@exemple.fr\n",
              "efacture.conf, ligne 2 : adresse_electronique : l'adresse électronique "
              "« 732829320@exemple.fr » doit s'écrire schéma:identifiant, par exemple "
              "0225:123456789 (lettres, chiffres, - _ . seulement)"},
        Fault{"siren = 732829320\npenalites_taux = 3 fois\n",
              "efacture.conf, ligne 2 : penalites_taux : le taux « 3 fois » n'est pas un "
              "pourcentage annuel (un nombre de 0 à 100, virgule ou point, par exemple 12,5)"},
        Fault{"siren = 732829320\ncompte_banque = 51A\n",
              "efacture.conf, ligne 2 : compte_banque : le compte « 51A » n'est pas un numéro de "
              "compte (3 à 20 chiffres, le premier de 1 à 9, par exemple 4111)"},
        Fault{"siren = 732829320\npenalites =\n",
              "efacture.conf, ligne 2 : penalites : la valeur est vide"},
        Fault{"siren = 732829320\nforme_juridique = SARL \xE9\n",
              "efacture.conf, ligne 2 : le texte n'est pas en UTF-8 (enregistrez le fichier en "
              "UTF-8)"},
        Fault{"[Martin]\nsiren = 732829320\n",
              "efacture.conf, ligne 1 : ce fichier n'a pas de sections (les clients vont dans "
              "clients.conf)"},
        Fault{"siren = 732829320\nfranchise = oui\ntva = FR44732829320\n",
              "efacture.conf : franchise = oui ne va pas avec la clé tva : sous la franchise en "
              "base de TVA, l'entreprise ne porte pas de numéro de TVA (retirez la clé tva)"},
        Fault{"siren = 732829320\nfranchise = oui\ntva_debits = oui\n",
              "efacture.conf : les clés « franchise » et « tva_debits » ne vont pas ensemble : "
              "gardez l'une ou l'autre"},
        Fault{"siren = 732829320\ncga = peut-être\n",
              "efacture.conf, ligne 2 : cga : la valeur « peut-être » doit être oui ou non"},
        Fault{"siren = 732829320\nterritoire = guyane\n",
              "efacture.conf, ligne 2 : territoire : le territoire « guyane » n'est pas connu : "
              "corse ou dom (sans cette clé, les taux de la métropole)"},
        // Characters no XML can hold, and sequences that only look like one.
        Fault{"siren = 732829320\npenalites = Retard \xEF\xBF\xBE 3 %\n",
              "efacture.conf, ligne 2 : le caractère U+FFFE ne peut pas figurer dans une facture "
              "électronique (retirez-le du fichier)"},
        Fault{"siren = 732829320\nforme_juridique = SARL \xEF\xBF\xBF\n",
              "efacture.conf, ligne 2 : le caractère U+FFFF ne peut pas figurer dans une facture "
              "électronique (retirez-le du fichier)"},
        Fault{"siren = 732829320\nindemnite = 40 \xEF\xBF\x1B[2J\n",
              "efacture.conf, ligne 2 : le texte n'est pas en UTF-8 (enregistrez le fichier en "
              "UTF-8)"},
        Fault{"siren = 732829320\nescompte = \xED\xA0\x80\n",
              "efacture.conf, ligne 2 : le texte n'est pas en UTF-8 (enregistrez le fichier en "
              "UTF-8)"},
        Fault{"siren = 732829320\nindemnite = 40 \x07 euros\n",
              "efacture.conf, ligne 2 : le caractère U+0007 ne peut pas figurer dans une facture "
              "électronique (retirez-le du fichier)"},
        // Invisible characters are named, not shown as nothing.
        Fault{"siren = 732829320\n\xC2\xA0tva = FR44732829320\n",
              "efacture.conf, ligne 2 : clé inconnue « \xC2\xA0tva » : elle contient un caractère "
              "invisible, U+00A0 (espace insécable) (récrivez la clé)"},
        Fault{"siren = 732829320\n\xEF\xBB\xBFpays = FR\n",
              "efacture.conf, ligne 2 : clé inconnue « \xEF\xBB\xBFpays » : elle contient un "
              "caractère invisible, U+FEFF (indicateur d'ordre des octets) (récrivez la clé)"}));

// Old Mac files end their lines with CR alone: they are lines, not one line of control
// characters.
TEST(BusinessSettings, LinesEndedByCarriageReturnsAlone) {
  // If CR were not a line end, the whole text would be one siren line with a wrong value, and
  // neither of the two oui keys would be seen.
  const BusinessRead read =
      parseBusinessSettings("siren = 732829320\rfranchise = oui\rcheque = oui\r");
  ASSERT_TRUE(read.problems.empty()) << sentence(read.problems[0]);
  EXPECT_TRUE(read.settings.franchise);
  EXPECT_TRUE(read.settings.cheques);
  // The same SIREN without franchise would give FR44732829320, so the default must be dropped, not
  // merely left unchecked.
  EXPECT_EQ(read.settings.vatId, "");  // no VAT number under the franchise
}

// Clients are found by the name on the invoice, which may be typed differently from the section
// title, so the lookup must forgive case and outer blanks but nothing else.
TEST(ClientSettings, SectionsFoundWithoutRegardToCaseOrBlanks) {
  const ClientsRead read = parseClientSettings(
      "# Les clients\n"
      "[ Ménard Rénovation ]\n"
      "siren = 552100554\n"
      "\n"
      "[Martin Paul]\n"
      "siren = 443 061 841\n"
      "adresse_electronique = 0225:443061841_compta\n"
      "tva = FR64443061841\n"
      "pays = FR\n");
  ASSERT_TRUE(read.problems.empty()) << sentence(read.problems[0]);
  ASSERT_EQ(read.clients.size(), 2u);
  // The lookup folds accented letters too: É must match é, which a conversion limited to ASCII
  // would miss.
  const ClientSettings* menard = findClient(read.clients, "  MÉNARD rénovation ");
  // A name that is not found gives a null pointer, so the test must stop here before reading
  // through it.
  ASSERT_NE(menard, nullptr);
  EXPECT_EQ(menard->siren, "552100554");
  // This section gives only a SIREN, so the address comes from it, as it does for the business;
  // the next client gives its own.
  EXPECT_EQ(menard->electronicAddress.value, "552100554");
  EXPECT_EQ(menard->countryCode, "FR");
  const ClientSettings* martin = findClient(read.clients, "martin paul");
  ASSERT_NE(martin, nullptr);
  EXPECT_EQ(martin->electronicAddress.value, "443061841_compta");
  EXPECT_EQ(martin->vatId, "FR64443061841");
  EXPECT_EQ(martin->countryCode, "FR");
  // The whole name has to match: "Martin" is only the beginning of "Martin Paul", and accepting it
  // could bill the wrong client.
  EXPECT_EQ(findClient(read.clients, "Martin"), nullptr);
}

class ClientFault : public ::testing::TestWithParam<Fault> {};

// Works as the business suite does, on the clients reader, whose sentences start with
// clients.conf.
TEST_P(ClientFault, OneSentenceNamingFileAndLine) {
  const ClientsRead read = parseClientSettings(GetParam().text);
  ASSERT_EQ(read.problems.size(), 1u) << GetParam().text;
  EXPECT_EQ(sentence(read.problems[0]), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientFault,
    ::testing::Values(
        Fault{"[Menard Renovation]\npays = FR\n",
              "clients.conf, ligne 1 : le client « Menard Renovation » n'a pas de SIREN (clé "
              "siren ; particulier = oui pour un particulier, pays pour un client étranger)"},
        Fault{"siren = 552100554\n[Martin]\nsiren = 552100554\n",
              "clients.conf, ligne 1 : la clé « siren » est hors de toute section [nom du "
              "client]"},
        Fault{"[Martin]\nsiren = 552100554\n[MARTIN]\nsiren = 552100554\n",
              "clients.conf, ligne 3 : le client « MARTIN » a déjà une section plus haut"},
        Fault{"[Martin]\nsiren = 552100554\n[ ]\n",
              "clients.conf, ligne 3 : une section s'écrit [nom du client]"},
        Fault{"[Martin]\nsiren = 552100554\niban = FR7630006000011234567890189\n",
              "clients.conf, ligne 3 : clé inconnue « iban »"},
        Fault{"[Martin]\nsiren = 552100555\n",
              "clients.conf, ligne 2 : siren : le SIREN « 552100555 » n'est pas valide (9 "
              "chiffres dont le dernier est une clé)"},
        Fault{"[Holz GmbH]\npays = DE\n",
              "clients.conf, ligne 1 : le client « Holz GmbH » (pays DE) n'a pas de numéro de TVA "
              "(clé tva) : il en faut un pour le facturer sans TVA française (particulier = oui "
              "pour un particulier)"},
        Fault{"[Holz GmbH]\npays = DE\ntva = FR44732829320\n",
              "clients.conf, ligne 1 : le client « Holz GmbH » : son numéro de TVA "
              "« FR44732829320 » n'est pas un numéro du pays DE"},
        Fault{"[Dupont Marie]\nparticulier = oui\n",
              "clients.conf, ligne 1 : le client « Dupont Marie » n'a pas d'adresse électronique : "
              "donnez adresse_electronique, par exemple EM:compta@exemple.fr"},
        Fault{"[Dupont]\nparticulier = oui\nautoliquidation = oui\nadresse_electronique = "
              "EM:d@exemple.fr\n",
              "clients.conf, ligne 1 : les clés « particulier » et « autoliquidation » ne vont "
              "pas ensemble : gardez l'une ou l'autre"},
        Fault{"[Holz GmbH]\npays = DE\ntva = DE123456789\nautoliquidation = oui\n",
              "clients.conf, ligne 1 : le client « Holz GmbH » : autoliquidation = oui ne vaut "
              "que pour un client établi en France ; pour un client du pays DE, pays et tva "
              "suffisent"},
        Fault{"[Martin]\nsiren = 552100554\nlivraison = chez lui\n",
              "clients.conf, ligne 3 : livraison : le lieu « chez lui » doit s'écrire [nom,] rue, "
              "code postal ville[, code pays], par exemple « Chantier Martin, 3 rue des Prés, "
              "69003 Lyon »"},
        Fault{"[Dupont]\nparticulier = oui\nadresse_electronique = EM:dupont\n",
              "clients.conf, ligne 3 : adresse_electronique : l'adresse électronique "
              "« EM:dupont » doit s'écrire schéma:identifiant, par exemple 0225:123456789 "
              "(lettres, chiffres, - _ . seulement)"}));

// A section name that no XML can hold is refused where it is written (its keys then belong to
// no section, which is said too).
TEST(ClientSettings, ASectionNameNoXmlCanHold) {
  const ClientsRead read = parseClientSettings("[Martin \xEF\xBF\xBE]\nsiren = 552100554\n");
  ASSERT_FALSE(read.problems.empty());
  EXPECT_EQ(sentence(read.problems[0]),
            "clients.conf, ligne 1 : le caractère U+FFFE ne peut pas figurer dans une facture "
            "électronique (retirez-le du fichier)");
  // The refused title must not leave a nameless or half-read client behind, even though a valid
  // SIREN follows it.
  EXPECT_TRUE(read.clients.empty());
}

// Who the client is decides what it needs: a French business its SIREN, a business of the EU
// its VAT number, every one an electronic address (by default from the SIREN or the VAT
// number).
TEST(ClientSettings, ForeignAndPrivateClientsWithTheirDefaults) {
  // Four kinds of client in one file: a German business, a private person, a French business under
  // reverse charge, and a client in Canada, which is accepted with neither SIREN nor VAT number
  // because it gives an address.
  const ClientsRead read = parseClientSettings(
      "[Holz GmbH]\npays = DE\ntva = de 123 456 789\n"
      "[Dupont Marie]\nparticulier = oui\nadresse_electronique = EM:marie.dupont@exemple.fr\n"
      "[Bati Sud]\nsiren = 443 061 841\nautoliquidation = oui\n"
      "livraison = Chantier Martin, 3 rue des Prés, bâtiment B, 45100 Orléans\n"
      "[Maple Ltd]\npays = CA\nadresse_electronique = EM:ap@maple.example\n"
      "livraison = 12 King Street, M5V 2T6 Toronto, CA\n");
  ASSERT_TRUE(read.problems.empty()) << sentence(read.problems[0]);
  ASSERT_EQ(read.clients.size(), 4u);
  const ClientSettings& holz = read.clients[0];
  EXPECT_EQ(holz.vatId, "DE123456789");
  // Holz GmbH gives no address, so its VAT number serves as one, country letters included, under
  // scheme 9930 instead of the 0225 used with a SIREN.
  EXPECT_EQ(holz.electronicAddress.scheme, "9930");
  EXPECT_EQ(holz.electronicAddress.value, "DE123456789");
  const ClientSettings& dupont = read.clients[1];
  EXPECT_TRUE(dupont.privatePerson);
  EXPECT_EQ(dupont.electronicAddress.scheme, "EM");
  EXPECT_EQ(dupont.electronicAddress.value, "marie.dupont@exemple.fr");
  const ClientSettings& bati = read.clients[2];
  // Allowed here because the client has a SIREN and no pays, so it counts as French; the fault
  // table refuses the same key for a client in DE.
  EXPECT_TRUE(bati.reverseCharge);
  ASSERT_TRUE(bati.hasDelivery);
  // The place is split at its commas. The last part, "45100 Orléans", gives postcode and town, the
  // first gives the name, and what remains between them becomes the address lines, in order.
  EXPECT_EQ(bati.delivery.name, "Chantier Martin");
  EXPECT_EQ(bati.delivery.addressLines,
            (std::vector<std::string>{"3 rue des Prés", "bâtiment B"}));
  EXPECT_EQ(bati.delivery.postcode, "45100");
  EXPECT_EQ(bati.delivery.town, "Orléans");
  EXPECT_EQ(bati.delivery.countryCode, "FR");
  const ClientSettings& maple = read.clients[3];
  // Once the country CA and the postcode part are taken off, a single part is left. It is the
  // street, which is required, so the name stays empty.
  EXPECT_EQ(maple.delivery.name, "");
  EXPECT_EQ(maple.delivery.addressLines, (std::vector<std::string>{"12 King Street"}));
  EXPECT_EQ(maple.delivery.postcode, "M5V");  // the first word: « 2T6 Toronto » is the town
  EXPECT_EQ(maple.delivery.countryCode, "CA");
}

// Reading is linear in the file: ten times the clients take about ten times as long, not a
// hundred (quadratic, twenty thousand clients took 6 s). The best of three runs of each.
TEST(ClientSettings, ManySectionsAreReadInLinearTime) {
  const auto fastest = [](int count) {
    std::string text;
    // Each section needs its own name, since a repeated one would be refused as a duplicate. The
    // SIREN may repeat: two clients are allowed to share one.
    for (int n = 0; n < count; ++n)
      text += "[Client " + std::to_string(n) + "]\nsiren = 552100554\n";
    // Starting from the largest duration lets the first run replace it whatever it took.
    auto best = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 3; ++run) {
      const auto start = std::chrono::steady_clock::now();
      const ClientsRead read = parseClientSettings(text);
      best = std::min(best, std::chrono::steady_clock::now() - start);
      // Checked on each run, so a reader that got faster by dropping clients would fail; it stands
      // after the clock is read and does not count in the time.
      EXPECT_EQ(read.clients.size(), static_cast<std::size_t>(count));
    }
    return std::chrono::duration<double>(best).count();
  };
  const double small = fastest(2000);
  // The limit of 40 lies between the ratio of about 10 expected from linear reading and the 100 of
  // quadratic reading. The test fails only if the large file also takes over a second: 0.01 s
  // against 0.5 s is a ratio of 50 but still passes.
  const double large = fastest(20000);
  // A machine busy with other work can stretch one run: quadratic is both far more than ten
  // times and seconds long.
  EXPECT_FALSE(large > 40 * small && large > 1.0)
      << small << " s for 2000 clients, " << large << " s for 20000";
}

TEST(InvoiceSettings, TheWorksiteAndTheDateOfOneInvoice) {
  const InvoiceSettingsRead read = parseInvoiceSettings(
      "numero = F-0042\nlivraison = 3 rue des Prés, 69003 Lyon\ndate_intervention = 8/1/2026\n");
  ASSERT_TRUE(read.problems.empty()) << sentence(read.problems[0]);
  EXPECT_EQ(read.settings.number, "F-0042");
  EXPECT_TRUE(read.settings.hasDelivery);
  EXPECT_EQ(read.settings.delivery.town, "Lyon");
  EXPECT_TRUE(read.settings.hasWorkDate);
  // The day comes first: 8/1/2026 is 8 January, not 1 August, and single digits are accepted
  // without a leading zero.
  EXPECT_EQ(read.settings.workDate, (Date{2026, 1, 8}));

  const InvoiceSettingsRead bad = parseInvoiceSettings("numero = F-1\ndate_intervention = hier\n");
  // One problem only, for the date: a file with just a number is otherwise complete, as the
  // worksite is optional.
  ASSERT_EQ(bad.problems.size(), 1u);
  EXPECT_EQ(sentence(bad.problems[0]),
            "facture.conf, ligne 2 : la date_intervention « hier » n'est pas une date "
            "(JJ/MM/AAAA, JJ/MM/AA, JJ.MM.AAAA, JJ-MM-AAAA ou AAAA-MM-JJ)");
}

}  // namespace

namespace {

// The readers give values, not text: the file, the line, the key and the kind, which the
// sentences are made from in one place.
TEST(SettingsProblems, AreValuesWithTheirFileLineAndKey) {
  const BusinessRead business = parseBusinessSettings("siren = 732829320\n\nsirne = 1\n");
  ASSERT_EQ(business.problems.size(), 1u);
  // Built from a default Problem, so members not set below are expected to have kept their
  // defaults.
  Problem unknown;
  unknown.kind = ProblemKind::UnknownKey;
  unknown.file = "efacture.conf";
  unknown.line = 3;
  // For an unknown key, the field holds the key as it was written, which is what the sentence
  // quotes.
  unknown.field = "sirne";
  EXPECT_EQ(business.problems[0], unknown);

  const ClientsRead clients = parseClientSettings("[Martin]\nsiren = 552 100 555\n");
  ASSERT_EQ(clients.problems.size(), 1u);
  const Problem& siren = clients.problems[0];
  EXPECT_EQ(siren.kind, ProblemKind::BadSiren);
  EXPECT_EQ(siren.file, "clients.conf");
  EXPECT_EQ(siren.line, 2);
  EXPECT_EQ(siren.field, "siren");
  // The value keeps the blanks the user typed, whereas an accepted SIREN is stored without them,
  // so the message can show the text just as it stands in the file.
  EXPECT_EQ(siren.value, "552 100 555");
}

}  // namespace
