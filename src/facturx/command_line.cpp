#include "facturx/command_line.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "messages/command_line_texts.h"
#include "platform/processes/command_line.h"
#include "print_service/printer_status.h"

namespace billing::facturx {
namespace {

Request answered(messages::CommandLineAnswer answer) {
  Request r;
  r.answer = std::move(answer);
  return r;
}

Request refuse(const std::string& why) { return answered(messages::refusedAnswer("facturx", why)); }

constexpr std::string_view kPrinterOption = "--imprimer";

constexpr platform::CommandLineOption kOptions[] = {
    {kPrinterOption, true, true},
    {"--verifier", false},
    {"--xml", true},
    {"--sortie", true},
    {"--lire", true},
    {"--garder", false},
    {"--pdf", true},
    {"--recues", false},
};

constexpr messages::ProgramDescription kProgram = {
    "facturx",
    PROGRAM_VERSION,
    "facturx [--imprimer[=NOM] | --verifier | --xml FICHIER | --sortie FICHIER.pdf]\n"
    "facturx --lire FICHIER [--garder] [--pdf SORTIE.pdf]\n"
    "facturx --recues",
    "Émet la facture enregistrée du dossier de travail comme facture électronique : un\n"
    "fichier CII (XML) du profil EN 16931 de Factur-X 1.09 et, à côté, la facture\n"
    "Factur-X (PDF/A-3 : la page de la facture, avec ce XML joint sous le nom\n"
    "factur-x.xml), gardés dans le registre factures/ sous son numéro. Un numéro déjà\n"
    "émis pour une autre facture est refusé.\n"
    "\n"
    "Sans option, la facture est émise dans factures/<numéro>.xml et factures/<numéro>.pdf\n"
    "et le chemin est affiché ; émettre de nouveau la même facture ne change rien.\n"
    "\n"
    "Avec --lire, lit une facture électronique reçue (CII, UBL, ou un PDF Factur-X,\n"
    "ZUGFeRD ou XRechnung qui la porte), l'affiche en français, vérifie ses calculs,\n"
    "ses codes et ses dates selon les règles européennes, et dit chaque problème.\n",
    "Fichiers du dossier de travail :\n"
    "  efacture.conf     l'entreprise : siren, tva, adresse_electronique, pays, devise,\n"
    "                    cadre, iban, bic, forme_juridique, penalites, indemnite, escompte\n"
    "  clients.conf      les clients, une section [nom du client] chacun : siren,\n"
    "                    adresse_electronique, tva, pays\n"
    "  fac1.dat à fac4.dat, ent.dat   la facture enregistrée et l'en-tête (lus comme\n"
    "                    l'impression les lit)\n"
    "  factures/         le registre des factures émises\n"
    "  recues/           les factures reçues gardées (--garder), telles qu'elles sont\n"
    "                    arrivées, sous l'identifiant du vendeur et le numéro\n"
    "\n"
    "Codes de sortie :\n"
    "  0  facture émise, ou déjà émise à l'identique (ou, avec --verifier, tout est prêt ;\n"
    "     avec --lire, la facture reçue respecte les règles)\n"
    "  1  données incomplètes ou fausses : rien n'est émis (avec --lire : la facture\n"
    "     reçue enfreint une règle ; elle est affichée quand même)\n"
    "  2  ligne de commande refusée\n"
    "  3  un fichier n'a pu être lu ou écrit (avec --lire : illisible, ou ce n'est pas\n"
    "     une facture électronique)\n"
    "  4  ce numéro est déjà émis pour une autre facture : rien n'est émis\n"
    "     (avec --garder : un autre fichier est déjà gardé sous ce vendeur et ce\n"
    "     numéro, rien n'est remplacé)\n"
    "  5  avec --imprimer : facture émise, mais l'imprimante ne l'a pas prise (ou elle\n"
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
    "                    registre\n"
    "  --lire FICHIER    lit, affiche et vérifie une facture électronique reçue\n"
    "  --garder          avec --lire : la garde aussi dans recues/, octet pour octet\n"
    "  --pdf SORTIE.pdf  avec --lire : dessine la facture sur une page A4 (pour\n"
    "                    l'imprimer ou la classer)\n"
    "  --recues          liste les factures reçues gardées dans recues/, une par ligne\n"};

// What each option other than --imprimer asks for (the parser knows no other); --imprimer goes
// with the issue only.
struct Action {
  std::string_view option;
  Request::Kind kind;
  const char* missingFile;  // the refusal of an empty file name; null for a flag
};
constexpr Action kActions[] = {
    {"--verifier", Request::Kind::Check, nullptr},
    {"--lire", Request::Kind::ReadReceived, " attend le fichier de la facture reçue"},
    {"--recues", Request::Kind::ListReceived, nullptr},
    {"--xml", Request::Kind::WriteXml, " attend un fichier (ou -)"},
    {"--sortie", Request::Kind::WritePdf, " attend un fichier PDF (ou -)"},
};

constexpr const char* kExclusive = "--verifier, --xml, --sortie, --lire et --recues s'excluent";

}  // namespace

Request readCommandLine(std::span<const char* const> arguments) {
  messages::CommandLineAnswer answer = messages::answerCommandLine(kProgram, arguments);
  if (answer.exitStatus) return answered(std::move(answer));
  Request r;
  bool chosen = false;
  bool keep = false;
  std::optional<std::string_view> page;
  for (const auto& [name, value] : answer.parsed.options) {
    if (name == kPrinterOption) {
      r.printer = std::string(value.empty() ? print_service::kDefaultDestination : value);
      continue;
    }
    // What is done with a received invoice once read.
    if (name == "--garder") {
      keep = true;
      continue;
    }
    if (name == "--pdf") {
      if (value.empty() || value == kStandardOutput)
        return refuse("--pdf attend un fichier PDF (la sortie standard porte l'affichage)");
      page = value;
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
  if ((keep || page) && r.kind != Request::Kind::ReadReceived)
    return refuse("--garder et --pdf ne vont qu'avec --lire");
  if (r.kind == Request::Kind::ReadReceived) {
    r.received = std::move(r.output);
    r.output.clear();
    r.keep = keep;
    r.pagePdf = std::string(page.value_or(""));
  }
  return r;
}

}  // namespace billing::facturx
