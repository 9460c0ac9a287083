// What keeps an invoice from being issued, as values: the file, the line, the field and the
// kind of fault, and the value at fault. The readers and the builder only collect them; one
// place (`sentence`) says each one in French.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace billing::einvoice {

enum class ProblemKind {
  // A file of the working folder.
  FileMissing,       // absent from the working folder
  FileUnreadable,    // `errorNumber` says why
  FileIncomplete,    // a data file shorter than its record: nothing saved yet
  FileDamaged,       // a data file the print cannot read either (`errorNumber`: its stop code)
  // The form of a settings file.
  NotUtf8,           // a line that is not UTF-8
  NotXmlText,        // a character that an XML document cannot hold (`value`: U+XXXX)
  BadSection,        // `[` without a name
  NotKeyValue,       // neither a section nor `clé = valeur` (`value`: the line)
  UnknownKey,        // `field`: the key
  RepeatedKey,       // `field`: the key
  SectionInBusinessFile,
  KeyOutsideSection,  // `field`: the key
  RepeatedClient,     // `value`: the section's name
  // The value of a key (`field`: the key, `value`: as written).
  EmptyValue,
  BadSiren,
  BadVatId,
  BadElectronicAddress,
  BadCountry,
  UnsupportedCurrency,
  UnsupportedProcessCode,
  BadIban,
  BadBic,
  BadYesNo,         // neither oui nor non
  BadTerritory,     // neither corse nor dom
  BadDeliveryPlace,  // not « [nom,] rue, code postal ville[, pays] »
  BadPenaltyRate,    // penalites_taux: not a percentage
  BadAccountNumber,  // compte_*: not an account number
  // Keys that go together.
  MissingSiren,       // the business's SIREN (key siren)
  VatIdNotOfSiren,    // `value`: the VAT number, `other`: the SIREN
  BicWithoutIban,
  ClientWithoutSiren,         // `value`: the client's name
  ClientVatIdNotOfSiren,      // `field`: the client, `value`: its VAT number, `other`: its SIREN
  FranchiseWithVatId,         // franchise = oui and a tva key
  ContradictoryKeys,          // `field` and `other`: two keys that exclude each other
  ReverseChargeAbroad,        // `value`: the client, `other`: its country
  ClientWithoutVatId,         // `value`: the client, `other`: its country (of the EU)
  VatIdOfAnotherCountry,      // `field`: the client, `value`: the VAT number, `other`: country
  ClientWithoutElectronicAddress,  // `value`: the client
  // facture.conf, when it is not for the saved invoice: a remark, the file is left aside.
  InvoiceSettingsForAnother,  // `value`: its numero, `other`: the saved invoice's number
  InvoiceSettingsWithoutNumber,
  // The saved invoice and letterhead (`field`: how the sentence names the field).
  EmptyField,          // `field`: "le numéro de facture (Réf.facture)"
  BadInvoiceNumber,    // `value`: the number
  NumberWithoutLetterOrDigit,  // `value`: the number ("---"), which names no register file
  NotADate,            // `field`: "date de facture", `value`: as typed
  DateOutOfRange,      // likewise
  DueBeforeIssue,      // `value`: the due date as typed
  NoLine,
  NotFrenchVatRate,    // `field`: "des fournitures", `value`: the rate as typed
  QuantityTooPrecise,  // `field`: "de la fourniture 1", `value`: as typed
  PriceTooPrecise,     // likewise
  AmountTooLarge,      // `field`: "de la fourniture 1"
  CreditNoteTooLarge,  // `value`: as typed
  DiscountTooPrecise,  // `value`: the percentage as typed
  ClientWithoutSection,  // `value`: the client's name
  ClientWithoutAddress,  // `value`: the client's name
  NegativeCreditNote,    // `value`: as typed
  NegativeDiscount,      // `value`: as typed
  RateNotInForce,        // `field`: "des fournitures", `value`: the rate, `other`: the date,
                         // `detail`: the rates in force then
  FranchiseWithRate,     // `field`, `value`: the rate
  ExemptClientWithRate,  // `field`, `value`: the rate, `other`: the client, `detail`: its case
  ZeroRateWithoutReason,  // `field`, `other`: the client
  GoodsAndServicesOutsideEu,  // `value`: the client
  ProcessCodeContradicts,     // `value`: the cadre, `other`: the lines' operation, `detail`:
                              // the code that fits
  NegativeTotal,         // of no one file: `value`, the total including VAT ("-54,00")
};

struct Problem {
  ProblemKind kind{};
  std::string file;   // "efacture.conf", "fac2.dat"; empty for the invoice as a whole
  int line = 0;       // from 1; 0 when the problem is of the file as a whole
  std::string field;  // the key or the field, as the kind's comment says
  std::string value;  // the value at fault, as written
  std::string other;  // a second value, for the kinds that compare two
  std::string detail;  // a further text some kinds quote, as their comment says
  int errorNumber = 0;
  friend bool operator==(const Problem&, const Problem&) = default;
};

using Problems = std::vector<Problem>;

// The problem in one French sentence: « efacture.conf, ligne 3 : clé inconnue « sirne » ».
std::string sentence(const Problem& problem);

// « value » with the French quotes.
std::string quoted(std::string_view value);

}  // namespace billing::einvoice
