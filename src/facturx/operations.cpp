// The table of facturx's operations: one row each, its handler declared in the header of the
// file that implements it. --help lists the rows in this order.
#include "facturx/operation.h"
#include "facturx/received_run.h"
#include "facturx/run.h"

namespace billing::facturx {
namespace {

constexpr OptionSpec kPrinter = {kPrinterOption, ValueKind::Text, "un nom d'imprimante",
                                 false, false, true};
constexpr OptionSpec kIssueOptions[] = {kPrinter};
// A received invoice is kept in recues/ with a file created whole under a free name only: no
// need of the folder's lock, which billing holds while it runs.
constexpr OptionSpec kReadOptions[] = {
    {kKeepOption},
    {kPageOption, ValueKind::Text, "un fichier PDF"},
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
     "  --recues          liste les factures reçues gardées dans recues/, une par ligne\n"
     "                    (date, vendeur, numéro, total TTC, échéance)\n",
     listReceived},
};

}  // namespace

std::span<const Operation> operations() { return kOperations; }

}  // namespace billing::facturx
