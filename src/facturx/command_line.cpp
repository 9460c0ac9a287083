#include "facturx/command_line.h"

#include <string_view>

#include "messages/command_line_texts.h"

namespace billing::facturx {
namespace {

Request only(Request::Kind kind) {
  Request r;
  r.kind = kind;
  return r;
}

Request refuse(const std::string& why) {
  Request r = only(Request::Kind::Refused);
  r.refusal = why + "\nEssayez « facturx --help » pour en savoir plus.";
  return r;
}

constexpr messages::ProgramDescription kProgram = {
    "facturx", PROGRAM_VERSION, "facturx [--verifier | --xml FICHIER | --sortie FICHIER.pdf]",
    "Émet la facture enregistrée du dossier de travail comme facture électronique : un\n"
    "fichier CII (XML) du profil EN 16931 de Factur-X 1.09 et, à côté, la facture\n"
    "Factur-X (PDF/A-3 : la page de la facture, avec ce XML joint sous le nom\n"
    "factur-x.xml), gardés dans le registre factures/ sous son numéro. Un numéro déjà\n"
    "émis pour une autre facture est refusé.\n"
    "\n"
    "  (sans option)     émet la facture dans factures/<numéro>.xml et\n"
    "                    factures/<numéro>.pdf et affiche le chemin ; émettre de\n"
    "                    nouveau la même facture ne change rien\n"
    "  --verifier        vérifie les réglages, le client et la facture, affiche chaque\n"
    "                    problème sur une ligne, n'émet rien\n"
    "  --xml FICHIER     écrit le XML dans FICHIER (- pour la sortie standard) sans\n"
    "                    toucher au registre\n"
    "  --sortie FICHIER.pdf\n"
    "                    écrit la facture Factur-X dans FICHIER.pdf (un aperçu, où\n"
    "                    l'on veut ; - pour la sortie standard) sans toucher au\n"
    "                    registre\n",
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
    "  4  ce numéro est déjà émis pour une autre facture : rien n'est émis\n"};

// The options that name a file: --xml FICHIER (or --xml=FICHIER) and --sortie FICHIER.pdf.
Request::Kind fileOption(std::string_view arg) {
  for (const auto& [name, kind] :
       {std::pair{std::string_view("--xml"), Request::Kind::WriteXml},
        std::pair{std::string_view("--sortie"), Request::Kind::WritePdf}})
    if (arg == name || (arg.starts_with(name) && arg.substr(name.size()).starts_with("=")))
      return kind;
  return Request::Kind::Refused;
}

constexpr const char* kExclusive = "--verifier, --xml et --sortie s'excluent";

}  // namespace

Request readCommandLine(std::span<const char* const> arguments) {
  Request r;
  bool chosen = false;
  const auto choose = [&](Request::Kind kind) {
    if (chosen) return false;
    chosen = true;
    r.kind = kind;
    return true;
  };
  // Every argument is read first: one refused argument refuses the whole line, --help too.
  bool help = false;
  bool version = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view arg = arguments[i];
    if (arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--verifier") {
      if (!choose(Request::Kind::Check)) return refuse(kExclusive);
    } else if (const Request::Kind kind = fileOption(arg); kind != Request::Kind::Refused) {
      if (!choose(kind)) return refuse(kExclusive);
      const std::string_view name = arg.substr(0, arg.find('='));
      const std::string missing =
          std::string(name) + (kind == Request::Kind::WritePdf ? " attend un fichier PDF (ou -)"
                                                               : " attend un fichier (ou -)");
      if (arg == name) {
        if (i + 1 == arguments.size()) return refuse(missing);
        r.output = arguments[++i];
      } else {
        r.output = std::string(arg.substr(name.size() + 1));
      }
      if (r.output.empty()) return refuse(missing);
    } else if (arg.starts_with("-") && arg != "-") {
      return refuse("option inconnue « " + std::string(arg) + " »");
    } else {
      return refuse("facturx ne prend aucun argument (« " + std::string(arg) + " » refusé)");
    }
  }
  if (help) return only(Request::Kind::Help);
  if (version) return only(Request::Kind::Version);
  return r;
}

std::string helpText() { return messages::helpText(kProgram); }

std::string versionText() { return messages::versionText(kProgram); }

}  // namespace billing::facturx
