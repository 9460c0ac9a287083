#include "prn2pdf/command_line.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "messages/command_line_texts.h"
#include "platform/processes/command_line.h"

namespace billing::prn2pdf {

namespace {

constexpr int kMostLinesPerPage = 500;

bool isDate(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00T00:00:00";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return false;
  }
  return true;
}

std::optional<int> linesPerPage(std::string_view text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > kMostLinesPerPage)
    return std::nullopt;
  return n;
}

Request only(Request::Kind kind) {
  Request r;
  r.kind = kind;
  return r;
}

Request refuse(const std::string& why) {
  Request r = only(Request::Kind::Refused);
  r.refusal = messages::refusalText("prn2pdf", why);
  return r;
}

constexpr platform::CommandLineOption kOptions[] = {
    {"--lignes", true},
    {"--une-page", false},
    {"--titre", true},
    {"--date", true},
};

constexpr messages::ProgramDescription kProgram{
    "prn2pdf", PROGRAM_VERSION, "prn2pdf [options] ENTRÉE [SORTIE]", "", "", {kOptions, 1, 2}};

// Applies one of the options; returns a refusal text, or nothing when it is good.
std::optional<std::string> apply(Request& r, std::string_view name, std::string_view value) {
  if (name == "--une-page") {
    r.pdf.onePage = true;
  } else if (name == "--lignes") {
    const auto n = linesPerPage(value);
    if (!n)
      return "--lignes attend un nombre de lignes de 1 à " + std::to_string(kMostLinesPerPage);
    r.pdf.linesPerPage = *n;
  } else if (name == "--titre") {
    r.pdf.title = value;
  } else if (name == "--date") {
    if (!isDate(value)) return std::string("--date attend une date AAAA-MM-JJTHH:MM:SS");
    r.pdf.creationDate = value;
  }
  return std::nullopt;
}

}  // namespace

std::string defaultOutputFor(const std::string& input) {
  const std::size_t slash = input.rfind('/');
  const std::size_t dot = input.rfind('.');
  const bool hasExtension =
      dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? input.substr(0, dot) : input) + ".pdf";
}

Request readCommandLine(std::span<const char* const> arguments) {
  const platform::ParsedCommandLine parsed = platform::parseCommandLine(kProgram.syntax, arguments);
  using Kind = platform::ParsedCommandLine::Request;
  switch (parsed.request) {
    case Kind::Help:
      return only(Request::Kind::Help);
    case Kind::Version:
      return only(Request::Kind::Version);
    case Kind::Refused:
      return refuse(messages::refusalReason(kProgram, parsed));
    case Kind::Run:
      break;
  }
  Request r;
  for (const auto& [name, value] : parsed.options)
    if (auto why = apply(r, name, value)) return refuse(*why);
  r.input = parsed.operands[0];
  r.output = parsed.operands.size() == 2  ? std::string(parsed.operands[1])
             : r.input == kStandardStream ? std::string(kStandardStream)
                                          : defaultOutputFor(r.input);
  if (r.pdf.title.empty() && r.input != kStandardStream) r.pdf.title = r.input;
  return r;
}

std::string helpText() {
  return "Usage : prn2pdf [options] ENTRÉE [SORTIE]\n"
         "Convertit les documents envoyés à l'imprimante (le fichier lpt1.prn de billing) en\n"
         "un fichier PDF au format A4, texte cherchable, titres en gras.\n"
         "\n"
         "  ENTRÉE            le fichier de l'imprimante ; - pour l'entrée standard\n"
         "  SORTIE            le PDF (par défaut ENTRÉE avec l'extension .pdf, ou la sortie\n"
         "                    standard quand ENTRÉE est -) ; - pour la sortie standard\n"
         "\n"
         "Options :\n"
         "  --lignes N        papier continu : une nouvelle page toutes les N lignes\n"
         "                    (70 par défaut, la hauteur d'une page A4 à 6 lignes par pouce) ;\n"
         "                    un saut de page de l'imprimante commence toujours une page\n"
         "  --une-page        tout le document sur une seule page A4, réduit pour tenir\n"
         "  --titre TEXTE     le titre du PDF (par défaut le nom de ENTRÉE)\n"
         "  --date AAAA-MM-JJTHH:MM:SS\n"
         "                    la date de création inscrite dans le PDF (par défaut maintenant)\n"
         "  --help            affiche cette aide\n"
         "  --version         affiche la version\n"
         "\n"
         "Le PDF est écrit d'un seul coup (fichier temporaire puis renommage) ; un nouveau\n"
         "fichier n'est lisible que par son propriétaire.\n"
         "\n"
         "Codes de sortie :\n"
         "  0  le PDF est écrit\n"
         "  1  ENTRÉE illisible ou absente, ou SORTIE impossible à écrire\n"
         "  2  ligne de commande refusée\n"
         "  3  police DejaVu Sans Mono absente (paquet fonts-dejavu-core) ou PDF impossible\n";
}

std::string versionText() { return messages::versionText(kProgram); }

}  // namespace billing::prn2pdf
