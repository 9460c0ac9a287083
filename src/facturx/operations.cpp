// The table of facturx's operations: one row each, its handler declared in the header of the
// file that implements it. --help lists the rows in this order.
#include "facturx/corrections.h"
#include "facturx/document_state.h"
#include "facturx/operation.h"
#include "facturx/run.h"

namespace billing::facturx {
namespace {

constexpr OptionSpec kPrinter = {kPrinterOption, ValueKind::Text, "un nom d'imprimante",
                                 false, false, true};
constexpr OptionSpec kIssueOptions[] = {kPrinter};

constexpr OptionSpec kDocumentNumber = {"--numero", ValueKind::Text, "le numéro du document",
                                        false, true};
constexpr OptionSpec kDocumentDate = {"--date", ValueKind::Date, "une date JJ/MM/AAAA"};
// Repeatable for a credit note's amounts at several rates; a deposit takes one of each.
constexpr OptionSpec kAmount = {"--montant", ValueKind::Amount, "un montant en euros (1234,56)",
                                true};
constexpr OptionSpec kRate = {"--taux", ValueKind::Decimal, "un taux de TVA (20, 5,5)", true};
constexpr OptionSpec kCreditOptions[] = {
    kDocumentNumber, kDocumentDate, {"--motif", ValueKind::Text, "un texte"}, kAmount, kRate};
constexpr OptionSpec kDepositOptions[] = {
    kDocumentNumber,
    kDocumentDate,
    {"--devis", ValueKind::Text, "la référence du devis", false, true},
    kAmount,
    {"--pourcentage", ValueKind::Decimal, "un pourcentage (30, 12,5)"},
    {"--total-devis", ValueKind::Amount, "un montant en euros (1234,56)"},
    kRate,
};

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
    {{"--etat", ValueKind::Text, "le numéro d'un document du registre"}, "--etat NUMÉRO", false,
     "--etat", {},
     "  --etat NUMÉRO     affiche le document NUMÉRO du registre, ses avoirs, ses acomptes\n"
     "                    et ce qui reste dû\n",
     showDocumentState},
};

}  // namespace

std::span<const Operation> operations() { return kOperations; }

}  // namespace billing::facturx
