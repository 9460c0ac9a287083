// The table of facturx's operations: one row each, its handler declared in the header of the
// file that implements it. --help lists the rows in this order.
#include "facturx/operation.h"
#include "facturx/run.h"

namespace billing::facturx {
namespace {

constexpr OptionSpec kPrinter = {kPrinterOption, ValueKind::Text, "un nom d'imprimante",
                                 false, false, true};
constexpr OptionSpec kIssueOptions[] = {kPrinter};

constexpr Operation kOperations[] = {
    {{}, "--imprimer[=NOM]", true, "l'émission de la facture", kIssueOptions,
     "  --imprimer[=NOM]  puis envoie la page PDF de la facture émise à l'imprimante NOM\n"
     "                    du service d'impression (CUPS), ou sans NOM (ou NOM = *) à\n"
     "                    l'imprimante par défaut\n",
     issueSavedInvoice, true},
    {{"--verifier"}, "--verifier", true, "--verifier", {},
     "  --verifier        vérifie les réglages, le client et la facture, affiche chaque\n"
     "                    problème sur une ligne, n'émet rien\n",
     checkSavedInvoice},
    {{"--xml", ValueKind::Text, "un fichier (ou -)"}, "--xml FICHIER", true, "--xml", {},
     "  --xml FICHIER     écrit le XML dans FICHIER (- pour la sortie standard) sans\n"
     "                    toucher au registre\n",
     writeXmlPreview},
    {{"--sortie", ValueKind::Text, "un fichier PDF (ou -)"}, "--sortie FICHIER.pdf", true,
     "--sortie", {},
     "  --sortie FICHIER.pdf\n"
     "                    écrit la facture Factur-X dans FICHIER.pdf (un aperçu, où\n"
     "                    l'on veut ; - pour la sortie standard) sans toucher au\n"
     "                    registre\n",
     writePdfPreview},
};

}  // namespace

std::span<const Operation> operations() { return kOperations; }

}  // namespace billing::facturx
