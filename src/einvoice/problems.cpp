/*
 * Turns a collected Problem into the one French sentence shown for it. sentence() is the way in:
 * it writes the file, the line and, for a faulty key value, the key, then lets body() say what is
 * wrong according to the kind. No state is kept, so the text depends only on the fields of the
 * Problem, and whoever creates one must fill the fields that body() reads for its kind. A new kind
 * needs a case in body(), and one in isValueOfKey() too when its text does not name the key
 * itself.
 */
#include "einvoice/problems.h"

#include "einvoice/text.h"
#include "io/settings_text.h"
#include "messages/system_failure.h"

namespace billing::einvoice {
namespace {

// The kinds whose sentence follows the key it is about: « siren : le SIREN ... ».
bool isValueOfKey(ProblemKind kind) {
  // The texts of these kinds in body() do not say which key they are about. Without the prefix
  // that sentence() adds, EmptyValue would read only « la valeur est vide », with no way to find
  // the key on the line.
  switch (kind) {
    case ProblemKind::EmptyValue:
    case ProblemKind::BadSiren:
    case ProblemKind::BadVatId:
    case ProblemKind::BadElectronicAddress:
    case ProblemKind::BadCountry:
    case ProblemKind::UnsupportedCurrency:
    case ProblemKind::UnsupportedProcessCode:
    case ProblemKind::BadIban:
    case ProblemKind::BadBic:
    case ProblemKind::BadYesNo:
    case ProblemKind::BadTerritory:
    case ProblemKind::BadDeliveryPlace:
    case ProblemKind::BadPenaltyRate:
    case ProblemKind::BadAccountNumber:
      return true;
    // Kinds that fall here either quote the key themselves, as UnknownKey does, or are not about a
    // key value. Because of this default the compiler does not point out a new kind missing from
    // the list.
    default:
      return false;
  }
}

// Completes a sentence that ends in « ou », hence the leading space: « a plus de 4 décimales ou
// dépasse 1000000000000... ». One kind covers both faults, too many decimals and too large a
// figure, so the sentence names both.
constexpr const char* kFiguresTooPrecise =
    " dépasse 1000000000000, ce que les règles n'admettent pas";

// What is wrong, after « fichier, ligne n : ».
std::string body(const Problem& p) {
  // Most cases want the value between quotes. Those that use p.value directly do so because it is
  // a code, a rate followed by %, an amount or a name to be typed between brackets.
  const std::string v = quoted(p.value);
  // There is no default on purpose of coverage: compilers that check switches over an enum can
  // then warn when a kind has no sentence.
  switch (p.kind) {
    case ProblemKind::FileMissing:
      return "fichier absent du dossier de travail";
    case ProblemKind::FileUnreadable:
      return messages::readErrorPhrase(p.errorNumber);
    case ProblemKind::FileIncomplete:
      return "fichier incomplet (aucune facture enregistrée ? enregistrez-la dans billing)";
    // errorNumber is a stop code here, to be looked up with stopText, whereas for FileUnreadable
    // just above it goes to readErrorPhrase. The two numbers must not be mixed.
    case ProblemKind::FileDamaged: {
      std::string reason = utf8Text(messages::stopText(p.errorNumber));
      // A code without a text still gives a usable sentence through its number. Returning here
      // also means that reason[0] below is a real character.
      if (reason.empty()) return "lecture impossible (code " + std::to_string(p.errorNumber) + ")";
      // The reason continues a sentence after a colon, so its capital is lowered. Only A to Z are
      // touched: an accented capital takes several bytes in UTF-8, none of them in that range, and
      // stays as it is.
      if (reason[0] >= 'A' && reason[0] <= 'Z')
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
      return "lecture impossible : " + reason;
    }
    case ProblemKind::NotUtf8:
      return "le texte n'est pas en UTF-8 (enregistrez le fichier en UTF-8)";
    case ProblemKind::NotXmlText:
      // The value is a code such as U+0007 rather than the character itself, which could not be
      // shown, so it is not quoted.
      return "le caractère " + p.value +
             " ne peut pas figurer dans une facture électronique (retirez-le du fichier)";
    case ProblemKind::BadSection:
      return "une section s'écrit [nom du client]";
    case ProblemKind::NotKeyValue:
      return "la ligne " + v + " n'est pas de la forme clé = valeur";
    case ProblemKind::UnknownKey: {
      // A key with an invisible character looks the same as the right one on screen. Quoting it
      // alone would tell the user that a key they can see is correct is unknown, so the character
      // is named as well.
      const std::string invisible = io::invisibleCharacters(p.field);
      if (invisible.empty()) return "clé inconnue " + quoted(p.field);
      return "clé inconnue " + quoted(p.field) + " : elle contient un caractère invisible, " +
             invisible + " (récrivez la clé)";
    }
    case ProblemKind::RepeatedKey:
      return "la clé " + quoted(p.field) + " est déjà donnée plus haut";
    case ProblemKind::SectionInBusinessFile:
      return "ce fichier n'a pas de sections (les clients vont dans clients.conf)";
    case ProblemKind::KeyOutsideSection:
      return "la clé " + quoted(p.field) + " est hors de toute section [nom du client]";
    case ProblemKind::RepeatedClient:
      return "le client " + v + " a déjà une section plus haut";
    case ProblemKind::EmptyValue:
      return "la valeur est vide";
    case ProblemKind::BadSiren:
      return "le SIREN " + v + " n'est pas valide (9 chiffres dont le dernier est une clé)";
    case ProblemKind::BadVatId:
      return "le numéro de TVA " + v + " n'est pas valide (sa clé ne correspond pas)";
    case ProblemKind::BadElectronicAddress:
      return "l'adresse électronique " + v +
             " doit s'écrire schéma:identifiant, par exemple 0225:123456789 (lettres, chiffres, "
             "- _ . seulement)";
    case ProblemKind::BadCountry:
      return "le pays " + v + " doit être un code de deux lettres capitales, par exemple FR";
    case ProblemKind::UnsupportedCurrency:
      return "la devise " + v +
             " n'est pas prise en charge : seul EUR l'est (une autre devise demande la TVA en "
             "euros et son taux de change)";
    case ProblemKind::UnsupportedProcessCode:
      return "le cadre de facturation " + v +
             " n'est pas pris en charge (B1 biens, S1 services, M1 mixte, ou S3, B4, S4, M4, S5, "
             "S6, B7, S7)";
    case ProblemKind::BadIban:
      return "l'IBAN " + v + " n'est pas valide (sa clé ne correspond pas)";
    case ProblemKind::BadBic:
      return "le BIC " + v + " n'est pas valide (8 ou 11 lettres et chiffres)";
    case ProblemKind::BadYesNo:
      return "la valeur " + v + " doit être oui ou non";
    case ProblemKind::BadTerritory:
      return "le territoire " + v +
             " n'est pas connu : corse ou dom (sans cette clé, les taux de la métropole)";
    case ProblemKind::BadDeliveryPlace:
      return "le lieu " + v +
             " doit s'écrire [nom,] rue, code postal ville[, code pays], par exemple « Chantier "
             "Martin, 3 rue des Prés, 69003 Lyon »";
    case ProblemKind::BadPenaltyRate:
      return "le taux " + v +
             " n'est pas un pourcentage annuel (un nombre de 0 à 100, virgule ou point, par "
             "exemple 12,5)";
    case ProblemKind::BadAccountNumber:
      return "le compte " + v +
             " n'est pas un numéro de compte (3 à 20 chiffres, le premier de 1 à 9, par exemple "
             "4111)";
    case ProblemKind::MissingSiren:
      return "le SIREN de l'entreprise (clé siren) manque";
    case ProblemKind::VatIdNotOfSiren:
      return "le numéro de TVA " + v + " n'est pas celui du SIREN " + p.other;
    case ProblemKind::BicWithoutIban:
      return "un BIC est donné sans IBAN (clé iban)";
    case ProblemKind::ClientWithoutSiren:
      return "le client " + v +
             " n'a pas de SIREN (clé siren ; particulier = oui pour un particulier, pays pour un "
             "client étranger)";
    case ProblemKind::ClientVatIdNotOfSiren:
      // field holds the client's name here, not a key, because value and other are taken by the
      // two numbers compared. This is why the kind is not in isValueOfKey().
      return "le client " + quoted(p.field) + " : son numéro de TVA " + v +
             " n'est pas celui de son SIREN " + p.other;
    case ProblemKind::FranchiseWithVatId:
      return "franchise = oui ne va pas avec la clé tva : sous la franchise en base de TVA, "
             "l'entreprise ne porte pas de numéro de TVA (retirez la clé tva)";
    case ProblemKind::ContradictoryKeys:
      return "les clés " + quoted(p.field) + " et " + quoted(p.other) +
             " ne vont pas ensemble : gardez l'une ou l'autre";
    case ProblemKind::ReverseChargeAbroad:
      return "le client " + v +
             " : autoliquidation = oui ne vaut que pour un client établi en "
             "France ; pour un client du pays " +
             p.other + ", pays et tva suffisent";
    case ProblemKind::ClientWithoutVatId:
      return "le client " + v + " (pays " + p.other +
             ") n'a pas de numéro de TVA (clé tva) : il en faut un pour le facturer sans TVA "
             "française (particulier = oui pour un particulier)";
    case ProblemKind::VatIdOfAnotherCountry:
      return "le client " + quoted(p.field) + " : son numéro de TVA " + v +
             " n'est pas un numéro du pays " + p.other;
    case ProblemKind::ClientWithoutElectronicAddress:
      return "le client " + v +
             " n'a pas d'adresse électronique : donnez adresse_electronique, par exemple "
             "EM:compta@exemple.fr";
    case ProblemKind::InvoiceSettingsForAnother:
      // The saved number appears twice: quoted in the explanation, then bare in « numero = ... »,
      // which can be typed into the file as it stands.
      return "ce fichier est pour la facture " + v + ", pas pour la facture enregistrée " +
             quoted(p.other) + " : il n'est pas pris en compte (numero = " + p.other +
             " pour cette facture)";
    case ProblemKind::InvoiceSettingsWithoutNumber:
      return "ce fichier ne dit pas pour quelle facture il est (clé numero) : il n'est pas pris en "
             "compte";
    case ProblemKind::EmptyField:
      // The field opens the clause, so it has to carry its own article: "le nom du client" gives «
      // le nom du client est vide ».
      return p.field + " est vide";
    case ProblemKind::BadInvoiceNumber:
      return "le numéro de facture " + v +
             " ne convient pas : 35 caractères au plus, lettres sans accent, chiffres et + - _ / "
             "seulement, sans espace";
    case ProblemKind::NumberWithoutLetterOrDigit:
      return "le numéro de facture " + v +
             " n'a ni lettre ni chiffre : il ne peut pas nommer la facture dans le registre "
             "factures/";
    case ProblemKind::NotADate:
      // Here the article is in the sentence, so the field must be a feminine noun without one:
      // "date de facture" gives « la date de facture « 31/02/2024 » n'est pas une date ».
      return "la " + p.field + " " + v +
             " n'est pas une date (JJ/MM/AAAA, JJ/MM/AA, JJ.MM.AAAA, JJ-MM-AAAA ou AAAA-MM-JJ)";
    case ProblemKind::DateOutOfRange:
      return "la " + p.field + " " + v +
             " n'est pas entre 2000 et 2099, comme les règles françaises le veulent";
    case ProblemKind::DueBeforeIssue:
      return "la date de règlement " + v + " précède la date de facture";
    case ProblemKind::NoLine:
      return "la facture n'a aucune ligne (fourniture, main d'oeuvre ou déplacement)";
    case ProblemKind::NotFrenchVatRate:
      // The field completes « le taux de TVA » and must begin with its preposition: "des
      // fournitures" with the value "19" gives « le taux de TVA des fournitures 19 % n'est pas un
      // taux... ».
      return "le taux de TVA " + p.field + " " + p.value +
             " % n'est pas un taux que les règles françaises admettent (20, 10, 5.5, 2.1... ; 0 "
             "demande une exonération)";
    case ProblemKind::QuantityTooPrecise:
      return "la quantité " + p.field + " " + v + " a plus de 4 décimales ou" + kFiguresTooPrecise;
    case ProblemKind::PriceTooPrecise:
      return "le prix unitaire " + p.field + " " + v + " a plus de 6 décimales ou" +
             kFiguresTooPrecise;
    case ProblemKind::AmountTooLarge:
      return "le montant " + p.field + " dépasse 1000000000000";
    case ProblemKind::CreditNoteTooLarge:
      return "l'avoir " + v + " dépasse 1000000000000";
    case ProblemKind::DiscountTooPrecise:
      return "l'escompte " + v + " % a plus de 6 décimales ou donne un montant trop grand";
    case ProblemKind::ClientWithoutSection:
      // The name is given a second time between brackets, in the form of the section header that
      // clients.conf expects.
      return "le client " + v + " n'a pas de section [" + p.value + "]";
    case ProblemKind::ClientWithoutAddress:
      return "le client " + v +
             " n'a pas d'adresse postale : la facture doit donner son adresse et sa ville (et son "
             "code postal en France)";
    case ProblemKind::NegativeCreditNote:
      return "l'avoir " + v + " est négatif : un avoir à déduire se tape en montant positif";
    case ProblemKind::NegativeDiscount:
      return "l'escompte " + v + " % est négatif : un escompte se tape en pourcentage positif";
    case ProblemKind::RateNotInForce:
      return "le taux de TVA " + p.field + " " + p.value + " % n'est pas en vigueur en France le " +
             p.other + " (taux de cette date : " + p.detail +
             " ; Corse et départements d'outre-mer : clé territoire d'efacture.conf)";
    case ProblemKind::FranchiseWithRate:
      return "le taux de TVA " + p.field + " " + p.value +
             " % ne va pas avec la franchise en base de TVA (franchise = oui dans efacture.conf) : "
             "mettez 0";
    case ProblemKind::ExemptClientWithRate:
      // detail comes straight after « est », so it must be a phrase that describes the client and
      // agrees with it.
      return "le taux de TVA " + p.field + " " + p.value + " % ne convient pas : le client " +
             quoted(p.other) + " est " + p.detail + ", sans TVA française ; mettez 0";
    case ProblemKind::ZeroRateWithoutReason:
      return "le taux de TVA " + p.field + " est 0 % sans raison d'exonération : pour le client " +
             quoted(p.other) +
             ", 0 ne vaut qu'avec franchise = oui (efacture.conf), ou dans sa section de "
             "clients.conf autoliquidation = oui, ou pays et tva pour un client étranger";
    case ProblemKind::GoodsAndServicesOutsideEu:
      return "le client " + v +
             " est hors de l'Union européenne : les fournitures (exportation) et la main d'oeuvre "
             "ou le déplacement (hors du champ de la TVA française) ne vont pas sur une même "
             "facture ; facturez-les à part";
    case ProblemKind::ProcessCodeContradicts:
      // The key is written in the text itself: field is not used by this kind, so the prefix from
      // sentence() would have nothing to show.
      return "cadre : le cadre de facturation " + v + " contredit la facture, qui est " + p.other +
             " : " + p.detail + ", ou retirez la clé cadre";
    case ProblemKind::NegativeTotal:
      return "le total de la facture est négatif (" + p.value +
             " TTC) : émettez plutôt un avoir sur la facture d'origine (facturx --avoir)";
  }
  // Reached only for a kind that has no case above; the sentence then stops after the file and
  // line.
  return {};
}

}  // namespace

std::string quoted(std::string_view value) { return "« " + std::string(value) + " »"; }

std::string sentence(const Problem& p) {
  // A problem of the invoice as a whole, such as NegativeTotal, has no place to point to: its line
  // and key are not shown either.
  if (p.file.empty()) return body(p);
  std::string where = p.file;
  if (p.line != 0) where += ", ligne " + std::to_string(p.line);
  where += " : ";
  if (isValueOfKey(p.kind)) where += p.field + " : ";
  // The .conf files are written by hand, so a missing one comes with a pointer to the manual. A
  // missing data file gets the plain sentence.
  if (p.kind == ProblemKind::FileMissing && p.file.ends_with(".conf"))
    return where + body(p) + " (voir man facturx)";
  return where + body(p);
}

}  // namespace billing::einvoice
