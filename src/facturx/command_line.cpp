#include "facturx/command_line.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "messages/command_line_texts.h"
#include "platform/processes/command_line.h"

namespace billing::facturx {
namespace {

Request answered(messages::CommandLineAnswer answer) {
  Request r;
  r.answer = std::move(answer);
  return r;
}

Request refuse(const std::string& why) {
  return answered(messages::refusedAnswer(contracts::facturx::kProgram, why));
}

using contracts::facturx::kCheckOption;
using contracts::facturx::kOutputOption;
using contracts::facturx::kXmlOption;
constexpr std::string_view kPrinterOption = contracts::facturx::kPrintOption;

constexpr platform::CommandLineOption kOptions[] = {
    {kPrinterOption, true, true},
    {kCheckOption, false},
    {kXmlOption, true},
    {kOutputOption, true},
};

constexpr messages::ProgramDescription kProgram = {
    contracts::facturx::kProgram,
    PROGRAM_VERSION,
    "facturx [--imprimer[=NOM] | --verifier | --xml FICHIER | --sortie FICHIER.pdf]",
    "Émet la facture enregistrée du dossier de travail comme facture électronique : un\n"
    "fichier CII (XML) du profil EN 16931 de Factur-X 1.09 et, à côté, la facture\n"
    "Factur-X (PDF/A-3 : la page de la facture, avec ce XML joint sous le nom\n"
    "factur-x.xml), gardés dans le registre factures/ sous son numéro. Un numéro déjà\n"
    "émis pour une autre facture est refusé.\n"
    "\n"
    "Sans option, la facture est émise dans factures/<numéro>.xml et factures/<numéro>.pdf\n"
    "et le chemin est affiché ; émettre de nouveau la même facture ne change rien.\n",
    "Fichiers du dossier de travail :\n"
    "  efacture.conf     l'entreprise : siren, tva, adresse_electronique, pays, devise,\n"
    "                    cadre, iban, bic, forme_juridique, penalites, indemnite, escompte\n"
    "  clients.conf      les clients, une section [nom du client] chacun : siren,\n"
    "                    adresse_electronique, tva, pays\n"
    "  fac1.dat à fac4.dat, ent.dat   la facture enregistrée et l'en-tête (lus comme\n"
    "                    l'impression les lit)\n"
    "  factures/         le registre des factures émises\n"
    "\n"
    "Codes de sortie :\n"
    "  0  facture émise, ou déjà émise à l'identique (ou, avec --verifier, tout est prêt)\n"
    "  1  données incomplètes ou fausses : rien n'est émis\n"
    "  2  ligne de commande refusée\n"
    "  3  un fichier n'a pu être lu ou écrit\n"
    "  4  ce numéro est déjà émis pour une autre facture : rien n'est émis\n"
    "  6  avec --imprimer : facture émise, mais l'imprimante ne l'a pas prise (ou elle\n"
    "     n'a pas de page PDF) ; la raison est sur la première ligne\n",
    {kOptions, 0, 0},
    "  --imprimer[=NOM]  puis envoie la page PDF de la facture émise à l'imprimante NOM\n"
    "                    du service d'impression (CUPS), ou sans NOM (ou NOM = *) à\n"
    "                    l'imprimante par défaut\n"
    "  --verifier        vérifie les réglages, le client et la facture, affiche chaque\n"
    "                    problème sur une ligne, n'émet rien\n"
    "  --xml FICHIER     écrit le XML dans FICHIER (- pour la sortie standard) sans\n"
    "                    toucher au registre\n"
    "  --sortie FICHIER.pdf\n"
    "                    écrit la facture Factur-X dans FICHIER.pdf (un aperçu, où\n"
    "                    l'on veut ; - pour la sortie standard) sans toucher au\n"
    "                    registre\n"};

// What each option other than --imprimer asks for (the parser knows no other); --imprimer goes
// with the issue only.
struct Action {
  std::string_view option;
  Request::Kind kind;
  const char* missingFile;  // the refusal of an empty file name; null for a flag
};
constexpr Action kActions[] = {
    {kCheckOption, Request::Kind::Check, nullptr},
    {kXmlOption, Request::Kind::WriteXml, " attend un fichier (ou -)"},
    {kOutputOption, Request::Kind::WritePdf, " attend un fichier PDF (ou -)"},
};

constexpr const char* kExclusive = "--verifier, --xml et --sortie s'excluent";

}  // namespace

Request readCommandLine(std::span<const char* const> arguments) {
  messages::CommandLineAnswer answer = messages::answerCommandLine(kProgram, arguments);
  if (answer.exitStatus) return answered(std::move(answer));
  Request r;
  bool chosen = false;
  for (const auto& [name, value] : answer.parsed.options) {
    if (name == kPrinterOption) {
      r.printer = std::string(value.empty() ? contracts::billing_print::kDefaultDestination : value);
      continue;
    }
    const Action& action = *std::find_if(std::begin(kActions), std::end(kActions),
                                         [&](const Action& a) { return a.option == name; });
    if (chosen) return refuse(kExclusive);
    chosen = true;
    r.kind = action.kind;
    if (action.missingFile != nullptr && value.empty())
      return refuse(std::string(name) + action.missingFile);
    r.output = value;
  }
  if (r.printer && r.kind != Request::Kind::Issue)
    return refuse("--imprimer ne va qu'avec l'émission de la facture");
  return r;
}

}  // namespace billing::facturx
