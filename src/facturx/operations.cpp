// The table of facturx's operations: one row each, its handler declared in the header of the
// file that implements it. --help lists the rows in this order.
#include "facturx/books_commands.h"
#include "facturx/corrections.h"
#include "facturx/operation.h"
#include "facturx/received_run.h"
#include "facturx/run.h"

namespace billing::facturx {
namespace {

// The last three values are positional: not repeatable, not required, value optional. The last one
// lets readOptionValue accept an empty text, so the option given alone has an empty text in the
// request, while Request::text returns nothing when it was not given.
constexpr OptionSpec kPrinter = {kPrinterOption, ValueKind::Text, "un nom d'imprimante",
                                 false, false, true};
// This array and the ones below are named because Operation::options is a span: the rows of
// kOperations only point at them, so they must live as long as the table and be declared before
// it.
constexpr OptionSpec kIssueOptions[] = {kPrinter};
// A received invoice is kept in recues/ with a file created whole under a free name only: no
// need of the folder's lock, which billing holds while it runs.
constexpr OptionSpec kReadOptions[] = {
    {kKeepOption},
    {kPageOption, ValueKind::Text, "un fichier PDF"},
};

// The options of the books' operations.
constexpr OptionSpec kPaymentDate = {"--date", ValueKind::Date, "une date JJ/MM/AAAA", false, true};
// Repeatable and required. Request::find returns the first amount alone; Request::all is the way
// to see the others. "1234,56" arrives as 123456 cents.
constexpr OptionSpec kPaymentAmount = {"--montant", ValueKind::Amount, "un montant (1234,56)",
                                       true, true};
// Being Text, the value passes readOptionValue as soon as it is not empty. The four words are the
// wording of a refusal, not a check made by this spec.
constexpr OptionSpec kMeans = {"--mode", ValueKind::Text, "virement, cheque, especes ou carte",
                               false, true};
constexpr OptionSpec kReference = {"--reference", ValueKind::Text, "une référence"};
// Not to be confused with --date, which tells which payment is reversed: --le dates the reversal
// itself, today by default according to the help.
constexpr OptionSpec kEffective = {"--le", ValueKind::Date, "une date JJ/MM/AAAA"};
// Both ends of the period are required. readOptionValue sees one value at a time, so it accepts
// --du 31/12/2026 beside --au 01/01/2026; comparing the two is beyond it.
constexpr OptionSpec kFrom = {"--du", ValueKind::Date, "une date JJ/MM/AAAA", false, true};
constexpr OptionSpec kTo = {"--au", ValueKind::Date, "une date JJ/MM/AAAA", false, true};
// The same name as kTo, but not required, for --impayes, whose help gives today as the default.
// Both must keep the same kind, since allOptions retains a single spec for the name.
constexpr OptionSpec kToOptional = {"--au", ValueKind::Date, "une date JJ/MM/AAAA"};
constexpr OptionSpec kCsv = {"--csv"};
// The day is read without its year and checked against a leap year, so 29/02 is accepted even with
// --fec 2027. The date is stored with year 0; the year comes from the operation's own option.
constexpr OptionSpec kClosing = {"--cloture", ValueKind::DayMonth, "un jour JJ/MM"};
// The PDF preview row shows the same --sortie in its usage. Both are Text, so the value reads
// alike whether the word selects the operation or goes with --relance.
constexpr OptionSpec kLetterCopy = {"--sortie", ValueKind::Text, "un fichier PDF (ou -)"};
constexpr OptionSpec kPaymentOptions[] = {kPaymentDate, kPaymentAmount, kMeans, kReference};
// --date and --montant are the very specs of --encaisser, required here because together they
// identify the payment to cancel. Changing either spec changes both operations.
constexpr OptionSpec kReversalOptions[] = {kPaymentDate, kPaymentAmount, kEffective};
constexpr OptionSpec kUnpaidOptions[] = {kToOptional};
constexpr OptionSpec kReceiptsOptions[] = {kFrom, kTo, kCsv};
constexpr OptionSpec kPeriodOptions[] = {kFrom, kTo};
constexpr OptionSpec kFecOptions[] = {kClosing};
constexpr OptionSpec kReminderOptions[] = {kLetterCopy};

// The options of credit notes and deposit invoices. --montant is repeatable for a credit note's
// amounts at several rates (a deposit takes one, and says so).
constexpr OptionSpec kDocumentNumber = {"--numero", ValueKind::Text, "le numéro du document",
                                        false, true};
// The same name as kPaymentDate, but not required: the help of --avoir gives today as the default.
// Specs belong to a row, so an option can be compulsory in one operation and optional in another.
constexpr OptionSpec kDocumentDate = {"--date", ValueKind::Date, "une date JJ/MM/AAAA"};
// Not required, because each operation has another form: a credit note without amounts covers the
// whole invoice, and a deposit can use --pourcentage with --total-devis. `required` cannot express
// such a choice.
constexpr OptionSpec kAmount = {"--montant", ValueKind::Amount, "un montant en euros (1234,56)",
                                true};
// Nothing in the spec ties a rate to its amount; only the typed order does. For --montant 100
// --taux 20 --montant 50 --taux 5,5, Request::all gives 10000 and 5000 cents under one name, 20
// and 5.5 under the other.
constexpr OptionSpec kRate = {"--taux", ValueKind::Decimal, "un taux de TVA (20, 5,5)", true};
constexpr OptionSpec kCreditOptions[] = {
    kDocumentNumber, kDocumentDate, {"--motif", ValueKind::Text, "un texte"}, kAmount, kRate};
// Only --numero and --devis are compulsory. --pourcentage is a Decimal, with up to six decimals,
// where --total-devis is an Amount limited to two: "12,5" is held as 125 with scale 1.
constexpr OptionSpec kDepositOptions[] = {
    kDocumentNumber,
    kDocumentDate,
    {"--devis", ValueKind::Text, "la référence du devis", false, true},
    kAmount,
    {"--pourcentage", ValueKind::Decimal, "un pourcentage (30, 12,5)"},
    {"--total-devis", ValueKind::Amount, "un montant en euros (1234,56)"},
    kRate,
};

// Values follow the field order of Operation, ending with `writes`, which is left out on the rows
// that only check, preview, show or list, and on --lire. A row whose handler starts writing in the
// working folder needs that last `true`, or Request::writes answers false for it. The issue row
// has an empty option name: allOptions skips the name but still collects the printer option that
// goes with the row. The same option name may appear in several rows, provided its kind is the
// same in each.
constexpr Operation kOperations[] = {
    {{}, "--imprimer[=NOM]", true, "l'émission de la facture", kIssueOptions,
     "  --imprimer[=NOM]  puis envoie la page PDF de la facture émise à l'imprimante NOM\n"
     "                    du service d'impression (CUPS), ou sans NOM (ou NOM = *) à\n"
     "                    l'imprimante par défaut\n",
     issueSavedInvoice, true},
    {{contracts::facturx::kCheckOption}, "--verifier", true, "--verifier", {},
     "  --verifier        vérifie les réglages, le client et la facture, affiche chaque\n"
     "                    problème sur une ligne, n'émet rien\n",
     checkSavedInvoice},
    {{contracts::facturx::kXmlOption, ValueKind::Text, "un fichier (ou -)"}, "--xml FICHIER", true, "--xml", {},
     "  --xml FICHIER     écrit le XML dans FICHIER (- pour la sortie standard) sans\n"
     "                    toucher au registre\n",
     writeXmlPreview},
    {{contracts::facturx::kOutputOption, ValueKind::Text, "un fichier PDF (ou -)"}, "--sortie FICHIER.pdf", true,
     "--sortie", {},
     "  --sortie FICHIER.pdf\n"
     "                    écrit la facture Factur-X dans FICHIER.pdf (un aperçu, où\n"
     "                    l'on veut ; - pour la sortie standard) sans toucher au\n"
     "                    registre\n",
     writePdfPreview},
    {{"--avoir", ValueKind::Text, "le numéro de la facture"},
     "--avoir FACTURE --numero NUMÉRO [--date JJ/MM/AAAA] [--motif TEXTE]\n"
     "                [--montant HT --taux R]...",
     false, "--avoir", kCreditOptions,
     "  --avoir FACTURE   émet l'avoir de la facture FACTURE du registre, sous le numéro\n"
     "                    de --numero, daté de --date (par défaut aujourd'hui), avec le\n"
     "                    motif de --motif ; entier, ou pour --montant HT au taux --taux\n"
     "                    (un couple par taux de la facture), jamais plus que ce qui\n"
     "                    reste après ses avoirs\n",
     issueCreditNote, true},
    {{"--acompte"},
     "--acompte --numero NUMÉRO --devis DEVIS\n"
     "                (--montant TTC | --pourcentage P --total-devis TTC) [--taux R]\n"
     "                [--date JJ/MM/AAAA]",
     false, "--acompte", kDepositOptions,
     "  --acompte         émet la facture d'acompte de numéro --numero sur le devis\n"
     "                    --devis, au client de la facture enregistrée, datée de --date :\n"
     "                    --montant TTC, ou --pourcentage du --total-devis TTC, au taux\n"
     "                    --taux (par défaut celui de la main d'oeuvre) ; la facture\n"
     "                    définitive qui cite ce devis (Réf.devis) déduit ses acomptes,\n"
     "                    une seule fois\n",
     issueDepositInvoice, true},
    {{"--encaisser", ValueKind::Text, "un numéro de facture"},
     "--encaisser NUMÉRO --date JJ/MM/AAAA --montant M\n"
     "                --mode MODE [--reference R]",
     false,
     "--encaisser", kPaymentOptions,
     "  --encaisser NUMÉRO --date JJ/MM/AAAA --montant M --mode MODE [--reference R]\n"
     "                    enregistre un paiement reçu pour la facture (ou facture\n"
     "                    d'acompte) NUMÉRO : sa date, son montant, son mode\n"
     "                    (virement, cheque, especes ou carte) et une référence ;\n"
     "                    dans encaissements/, jamais réécrit\n",
     runRecordPayment, true},
    {{"--annuler-encaissement", ValueKind::Text, "un numéro de facture"},
     "--annuler-encaissement NUMÉRO --date JJ/MM/AAAA --montant M\n"
     "                [--le JJ/MM/AAAA]",
     false,
     "--annuler-encaissement", kReversalOptions,
     "  --annuler-encaissement NUMÉRO --date JJ/MM/AAAA --montant M [--le JJ/MM/AAAA]\n"
     "                    annule l'encaissement de cette date et de ce montant (un\n"
     "                    chèque impayé, une erreur) par une annulation enregistrée à\n"
     "                    son tour, datée d'aujourd'hui ou du jour --le\n",
     runRecordReversal, true},
    {{"--etat", ValueKind::Text, "un numéro de facture"}, "--etat NUMÉRO", false, "--etat", {},
     "  --etat NUMÉRO     montre ce que la facture demande, ses avoirs, ses\n"
     "                    encaissements et ce qui reste dû\n",
     runDocumentState},
    {{"--impayes"}, "--impayes [--au JJ/MM/AAAA]", false, "--impayes", kUnpaidOptions,
     "  --impayes [--au JJ/MM/AAAA]\n"
     "                    liste les factures non soldées au jour dit (aujourd'hui par\n"
     "                    défaut), les jours de retard, les pénalités et l'indemnité\n"
     "                    de recouvrement, et les totaux par client\n",
     runUnpaidList},
    {{"--recettes"}, "--recettes --du JJ/MM/AAAA --au JJ/MM/AAAA [--csv]", false, "--recettes",
     kReceiptsOptions,
     "  --recettes --du JJ/MM/AAAA --au JJ/MM/AAAA [--csv]\n"
     "                    le livre des recettes de la période, dans l'ordre des\n"
     "                    dates, et son total ; avec --csv, pour un tableur (UTF-8,\n"
     "                    « ; », virgule décimale)\n",
     runReceipts},
    {{"--tva"}, "--tva --du JJ/MM/AAAA --au JJ/MM/AAAA", false, "--tva", kPeriodOptions,
     "  --tva --du JJ/MM/AAAA --au JJ/MM/AAAA\n"
     "                    la TVA collectée de la période par taux et par catégorie,\n"
     "                    et les opérations sans TVA à part\n",
     runVat},
    {{"--fec", ValueKind::Year, "une année AAAA"}, "--fec ANNEE [--cloture JJ/MM]", false,
     "--fec", kFecOptions,
     "  --fec ANNEE [--cloture JJ/MM]\n"
     "                    écrit le fichier des écritures comptables de l'exercice\n"
     "                    clos le JJ/MM de ANNEE (le 31/12 par défaut) :\n"
     "                    <SIREN>FEC<AAAAMMJJ>.txt\n",
     runAccountingFile, true},
    {{"--relance", ValueKind::Text, "un numéro de facture"}, "--relance NUMÉRO [--sortie F.pdf]",
     false, "--relance", kReminderOptions,
     "  --relance NUMÉRO [--sortie F.pdf]\n"
     "                    dessine la lettre de relance de la facture en retard,\n"
     "                    gardée dans relances/ (et écrite aussi dans F.pdf avec\n"
     "                    --sortie)\n",
     runReminder, true},
    {{kReadOption, ValueKind::Text, "le fichier de la facture reçue"},
     "--lire FICHIER [--garder] [--pdf SORTIE.pdf]", false, "--lire", kReadOptions,
     "  --lire FICHIER    lit une facture électronique reçue (CII, UBL, ou le PDF\n"
     "                    Factur-X, ZUGFeRD ou XRechnung qui la porte), l'affiche en\n"
     "                    français et vérifie ses calculs, ses codes et ses dates\n"
     "  --garder          avec --lire : la garde aussi, octet pour octet, dans recues/\n"
     "                    sous l'identifiant du vendeur et le numéro\n"
     "  --pdf SORTIE.pdf  avec --lire : la dessine sur une page A4, pour l'imprimer ou\n"
     "                    la classer\n",
     readReceived},
    {{kListReceivedOption}, "--recues", false, "--recues", {},
     "  --recues          liste les factures reçues gardées dans recues/, une par\n"
     "                    ligne (date, vendeur, numéro, total TTC, échéance)\n",
     listReceived},
};

}  // namespace

// The table has static storage, so the span, and a pointer to a row such as Request::operation,
// stay valid for the whole run.
std::span<const Operation> operations() { return kOperations; }

}  // namespace billing::facturx
