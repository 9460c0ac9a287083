/*
 * Reads the arguments of prn2pdf into a Request that says what to convert, where to write it and
 * whether to print it. readCommandLine() first has them answered against program(), the
 * description that holds the options and the help; when this already settles an exit status, the
 * answer goes back as it is. Otherwise apply() copies each option into the request and the
 * operands give the file names. A refusal comes back as a Request too, so a caller has to look at
 * the answer before using the rest.
 */
#include "prn2pdf/command_line.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "messages/command_line_texts.h"
#include "platform/processes/command_line.h"
#include "contracts/prn2pdf.h"

namespace billing::prn2pdf {

namespace {

using namespace contracts::prn2pdf;

constexpr int kMostLinesPerPage = 500;

// "AAAA-MM-JJTHH:MM:SS", a day that the calendar has and a time of the day.
bool isDate(std::string_view text) {
  // A 0 stands for any digit; the other characters must match as they are.
  constexpr std::string_view kShape = "0000-00-00T00:00:00";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return false;
  }
  // Runs only on text that has passed the shape, so from_chars meets digits each time; "08" reads
  // as 8.
  auto number = [&](std::size_t at, std::size_t length) {
    int n = 0;
    std::from_chars(text.data() + at, text.data() + at + length, n);
    return n;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Has to come before the table is read, since the month is its index.
  if (month < 1 || month > 12 || day < 1) return false;
  // For 29 February, 2024 gives a limit of 28 + 1 and the day passes; 2023 gives 28 and it is
  // refused. 1900 is no leap year, 2000 is one.
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  // Both 24:00:00 and a leap second such as 23:59:60 are refused.
  return number(11, 2) < 24 && number(14, 2) < 60 && number(17, 2) < 60;
}

std::optional<int> linesPerPage(std::string_view text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text has to be the number: "70x" stops early, an empty text or one too large for an
  // int gives an error, and 0 or 501 is out of range.
  if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > kMostLinesPerPage)
    return std::nullopt;
  return n;
}

// Fills in the answer alone; the other fields keep their defaults.
Request answered(messages::CommandLineAnswer answer) {
  Request r;
  r.answer = std::move(answer);
  return r;
}

Request refuse(const std::string& why) { return answered(messages::refusedAnswer(kProgram, why)); }

// kPrintOption is the one whose value is optional; apply() sees a missing one as an empty text. An
// option added here also needs a branch in apply(), which lets a name it does not know pass in
// silence.
constexpr platform::CommandLineOption kOptions[] = {
    {kLinesOption, true},       {kOnePageOption, false}, {kTitleOption, true},
    {kDateOption, true},        {kPrintOption, true, true}, {kAsIsOption, false},
};

constexpr const char* kAbout =
    "Convertit les documents envoyés à l'imprimante (le fichier lpt1.prn de billing) en\n"
    "un fichier PDF au format A4, texte cherchable, titres en gras.\n"
    "\n"
    "  ENTRÉE            le fichier de l'imprimante ; - pour l'entrée standard\n"
    "  SORTIE            le PDF (par défaut ENTRÉE avec l'extension .pdf, ou la sortie\n"
    "                    standard quand ENTRÉE est -) ; - pour la sortie standard\n";
constexpr const char* kOptionsHelp =
    "  --lignes N        papier continu : une nouvelle page toutes les N lignes\n"
    "                    (70 par défaut, la hauteur d'une page A4 à 6 lignes par pouce) ;\n"
    "                    un saut de page de l'imprimante commence toujours une page\n"
    "  --une-page        tout le document sur une seule page A4, réduit pour tenir\n"
    "  --titre TEXTE     le titre du PDF (par défaut le nom de ENTRÉE)\n"
    "  --date AAAA-MM-JJTHH:MM:SS\n"
    "                    la date de création inscrite dans le PDF (par défaut maintenant)\n"
    "  --imprimer[=NOM]  envoie aussi le PDF à l'imprimante NOM du service d'impression\n"
    "                    (CUPS), sous le titre du PDF ; sans NOM, ou avec NOM = *, à\n"
    "                    l'imprimante par défaut\n"
    "  --tel-quel        avec --imprimer : ENTRÉE est déjà un PDF, envoyé tel quel à\n"
    "                    l'imprimante, sans conversion ni SORTIE\n"
    "  --                la fin des options : ce qui suit est ENTRÉE et SORTIE\n";

// The 1 and 2 are the least and the most operands; readCommandLine() reads operands[0] on the
// strength of that 1.
constexpr messages::ProgramDescription kDescription{
    kProgram,
    PROGRAM_VERSION,
    "prn2pdf [options] ENTRÉE [SORTIE]\n"
    "              prn2pdf --imprimer[=NOM] --tel-quel [--titre TEXTE] DOCUMENT.pdf",
    kAbout,
    "",  // program()'s: they name the PDF's limits
    {kOptions, 1, 2},
    kOptionsHelp};

// What --help says after the options: how the PDF is written, its limits, the exit statuses.
std::string detailsText() {
  // The page and line limits are put in at run time, so the help follows the constants.
  return "Le PDF est écrit d'un seul coup (fichier temporaire puis renommage) ; un nouveau\n"
         "fichier n'est lisible que par son propriétaire. Seul un fichier ordinaire est\n"
         "remplacé : un lien, un tube ou un périphérique au nom de SORTIE est laissé tel quel,\n"
         "et SORTIE ne peut pas être ENTRÉE elle-même. Au plus " +
         std::to_string(pdf::kMostPages) + " pages, ou " +
         std::to_string(pdf::kMostLinesOnOnePage) +
         " lignes\n"
         "avec --une-page.\n"
         "\n"
         "Codes de sortie :\n"
         "  0  le PDF est écrit\n"
         "  1  ENTRÉE illisible ou absente, ou SORTIE impossible à écrire (dont un lien, un\n"
         "     tube ou un périphérique)\n"
         "  2  ligne de commande refusée, ou SORTIE qui est ENTRÉE\n"
         "  3  police DejaVu Sans Mono absente (paquet fonts-dejavu-core) ou PDF impossible\n"
         "  4  document trop long (plus de pages, ou de lignes sur une page, que dit plus haut)\n"
         "  5  mémoire insuffisante\n"
         "  6  PDF écrit, mais l'imprimante ne l'a pas pris (service d'impression arrêté,\n"
         "     imprimante inconnue ou qui refuse) : la raison est sur la première ligne\n";
}

// kDescription with its details, which name the PDF's limits.
const messages::ProgramDescription& program() {
  // Static and declared before `described`, which takes its details from it.
  static const std::string details = detailsText();
  static const messages::ProgramDescription described = [] {
    messages::ProgramDescription p = kDescription;
    p.details = details;
    return p;
  }();
  return described;
}

// Applies one of the options; returns a refusal text, or nothing when it is good.
std::optional<std::string> apply(Request& r, std::string_view name, std::string_view value) {
  if (name == kOnePageOption) {
    r.pdf.onePage = true;
  } else if (name == kLinesOption) {
    const auto n = linesPerPage(value);
    if (!n)
      return "--lignes attend un nombre de lignes de 1 à " + std::to_string(kMostLinesPerPage);
    r.pdf.linesPerPage = *n;
  } else if (name == kTitleOption) {
    r.pdf.title = value;
  } else if (name == kPrintOption) {
    // A missing name becomes the default destination, so a printer being set is by itself the
    // request to print.
    r.printer = std::string(value.empty() ? contracts::billing_print::kDefaultDestination : value);
  } else if (name == kAsIsOption) {
    r.asIs = true;
  } else if (name == kDateOption) {
    if (!isDate(value)) return std::string("--date attend une date AAAA-MM-JJTHH:MM:SS");
    r.pdf.creationDate = value;
  }
  return std::nullopt;
}

}  // namespace

std::string defaultOutputFor(const std::string& input) {
  const std::size_t slash = input.rfind('/');
  const std::size_t dot = input.rfind('.');
  // The dot must stand after the first character of the file name: "a.b/lpt1.prn" gives
  // "a.b/lpt1.pdf", while "a.b/lpt1" and "a.b/.prn" just get ".pdf" added.
  const bool hasExtension =
      dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? input.substr(0, dot) : input) + ".pdf";
}

Request readCommandLine(std::span<const char* const> arguments) {
  messages::CommandLineAnswer answer = messages::answerCommandLine(program(), arguments);
  if (answer.exitStatus) return answered(std::move(answer));
  const platform::ParsedCommandLine& parsed = answer.parsed;
  Request r;
  for (const auto& [name, value] : parsed.options)
    if (auto why = apply(r, name, value)) return refuse(*why);
  // Checked once the options are all applied, so --tel-quel and --imprimer may come in either
  // order.
  if (r.asIs && !r.printer) return refuse("--tel-quel ne va qu'avec --imprimer");
  if (r.asIs && parsed.operands.size() > 1)
    return refuse("--tel-quel n'écrit aucun fichier : pas de SORTIE");
  r.input = parsed.operands[0];
  r.output = parsed.operands.size() == 2  ? std::string(parsed.operands[1])
             : r.input == kStandardStream ? std::string(kStandardStream)
                                          : defaultOutputFor(r.input);
  if (parsed.operands.size() == 1 && r.output == r.input && !r.asIs)
    return refuse("ENTRÉE se termine déjà par .pdf : donnez le nom de la SORTIE");
  // An empty --titre counts as none and takes the input's name too; for standard input the title
  // stays empty.
  if (r.pdf.title.empty() && r.input != kStandardStream) r.pdf.title = r.input;
  return r;
}

}  // namespace billing::prn2pdf
