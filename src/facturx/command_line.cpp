/*
 * Turns the arguments into either a ready Request or an answer to print. Everything is driven by
 * the table of operations: Program derives the usage, the help and the list of accepted options
 * from it, and readCommandLine then uses the same table to choose the operation and check what was
 * given with it. The generic parser runs first and may end the matter by itself; the rules
 * particular to operations come after, in order: one operation at a time, options that belong to
 * it, no repetition, valid values, required options present. The first rule broken gives the
 * refusal.
 */
#include "facturx/command_line.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "einvoice/settings.h"
#include "facturx/option_values.h"
#include "platform/processes/command_line.h"

namespace billing::facturx {
namespace {

constexpr std::string_view kAbout =
    "Émet la facture enregistrée du dossier de travail comme facture électronique : un\n"
    "fichier CII (XML) du profil EN 16931 de Factur-X 1.09 et, à côté, la facture\n"
    "Factur-X (PDF/A-3 : la page de la facture, avec ce XML joint sous le nom\n"
    "factur-x.xml), gardés dans le registre factures/ sous son numéro. Un numéro déjà\n"
    "émis pour une autre facture est refusé.\n"
    "\n"
    "Sans option, la facture est émise dans factures/<numéro>.xml et factures/<numéro>.pdf\n"
    "et le chemin est affiché ; émettre de nouveau la même facture ne change rien.\n"
    "\n"
    "Avec --lire, lit une facture électronique reçue d'un fournisseur, l'affiche en\n"
    "français, vérifie ses calculs, ses codes et ses dates selon les règles\n"
    "européennes et dit chaque problème en une phrase.\n";

// The settings files, each with the keys of its table (the README and facturx(1) list the same).
struct SettingsFileHelp {
  const char* file;
  const char* holds;
};
constexpr SettingsFileHelp kSettingsFiles[] = {
    {einvoice::kBusinessFile, "l'entreprise"},
    {einvoice::kClientsFile, "les clients, une section [nom du client] chacun"},
    {einvoice::kInvoiceFile, "pour la facture enregistrée seulement"},
};

constexpr std::string_view kOtherFiles =
    "  fac1.dat à fac4.dat, ent.dat   la facture enregistrée et l'en-tête (lus comme\n"
    "                    l'impression les lit)\n"
    "  factures/         le registre des factures, avoirs et factures d'acompte émis\n"
    "  encaissements/    les paiements reçus et leurs annulations (--encaisser)\n"
    "  relances/         les lettres de relance (--relance)\n"
    "  recues/           les factures reçues gardées (--garder), telles qu'elles sont\n"
    "                    arrivées, sous l'identifiant du vendeur et le numéro\n"
    "\n";

// The key names come from the settings module, so a key added there appears in the help without a
// change here.
std::string filesHelp() {
  std::string text = "Fichiers du dossier de travail :\n";
  for (const auto& [file, holds] : kSettingsFiles) {
    std::string line = "  " + std::string(file);
    // Pads the name to a column of 20 characters, the two leading blanks included. resize also
    // cuts, so a file name of more than 18 characters would lose its end.
    line.resize(20, ' ');
    line += std::string(holds) + " :";
    for (const std::string_view key : einvoice::settingKeyNames(file))
      line += " " + std::string(key) + ",";
    // Each key leaves a comma behind it, and the last one is overwritten by the line end. For a
    // file without keys it is the colon that gives way.
    line.back() = '\n';
    text += line;
  }
  return text + std::string(kOtherFiles);
}

// Plain text, not made from the status constants: a change in what a status means has to be
// carried over here by hand.
constexpr std::string_view kExitCodes =
    "Codes de sortie :\n"
    "  0  fait : facture, avoir ou facture d'acompte émis (ou déjà émis à\n"
    "     l'identique), encaissement enregistré, état, liste ou fichier faits (avec\n"
    "     --verifier : tout est prêt ; avec --lire : la facture reçue respecte les\n"
    "     règles)\n"
    "  1  données incomplètes ou fausses, ou opération refusée (un avoir ou un\n"
    "     encaissement de plus que ce qui reste, un numéro inconnu...) : rien n'est\n"
    "     écrit (avec --lire : la facture reçue enfreint une règle ; elle est\n"
    "     affichée quand même)\n"
    "  2  ligne de commande refusée\n"
    "  3  un fichier n'a pu être lu ou écrit, ou le travail n'a pu aller au bout (la raison\n"
    "     est dite en une phrase) : rien n'est émis (avec --lire : le fichier est\n"
    "     illisible, ou ce n'est pas une facture électronique)\n"
    "  4  ce numéro est déjà émis pour une autre facture, ou n'est pas le suivant de sa\n"
    "     série (ou daté avant le dernier de la série) : rien n'est émis (avec\n"
    "     --garder : un autre fichier est déjà gardé sous ce vendeur et ce numéro)\n"
    "  6  avec --imprimer : facture émise, mais l'imprimante ne l'a pas prise (ou elle\n"
    "     n'a pas de page PDF) ; la raison est sur la première ligne\n";

// The usage: the forms of the operations that share the first line, as alternatives, then one
// line for each other operation.
std::string usage(std::span<const Operation> table) {
  // Two rows sharing the first form, with usages \"--a\" and \"--b F\", give \"facturx [--a | --b
  // F]\"; a row that does not share it gets an indented line of its own.
  std::string first;
  std::string others;
  for (const Operation& operation : table) {
    // A row with an empty usage still works on the command line but is not shown here.
    if (operation.usage.empty()) continue;
    if (operation.sharesFirstForm) {
      first += (first.empty() ? "" : " | ") + std::string(operation.usage);
    } else {
      others += "\n        facturx " + std::string(operation.usage);
    }
  }
  return "facturx [" + first + "]" + others;
}

// The description --help and the parser work from, made from the table (the texts it points
// at are its own).
class Program {
 public:
  // The table is walked in its own order, which is thus the order of the help texts. The options
  // handed to the parser are those of all operations together, so whether one fits the chosen
  // operation is left to readCommandLine.
  explicit Program(std::span<const Operation> table)
      : usage_(usage(table)), details_(filesHelp() + std::string(kExitCodes)) {
    for (const Operation& operation : table) help_ += operation.help;
    for (const OptionSpec& spec : allOptions(table))
      options_.push_back({spec.name, spec.value != ValueKind::None, spec.valueOptional});
  }
  // Not copyable, as a description refers to the strings and options of the object that made it;
  // that object has to live as long as the description is used.
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  messages::ProgramDescription description() const {
    return {contracts::facturx::kProgram,
            PROGRAM_VERSION,
            usage_,
            kAbout,
            details_,
            {options_, 0, 0},
            help_};
  }

 private:
  std::string usage_;
  std::string details_;
  std::string help_;
  std::vector<platform::CommandLineOption> options_;
};

// The request is left empty: a refusal is carried by the answer alone.
CommandLine refuse(const std::string& why) {
  CommandLine line;
  line.answer = messages::refusedAnswer(contracts::facturx::kProgram, why);
  return line;
}

// "a", "a et b", "a, b et c" (`last` the word before the last one).
std::string listed(const std::vector<std::string_view>& items, std::string_view last) {
  std::string text;
  for (std::size_t n = 0; n < items.size(); ++n) {
    // The last word replaces the comma before the final item only. A single item comes out bare,
    // and an empty list gives an empty text.
    if (n > 0) text += n + 1 == items.size() ? " " + std::string(last) + " " : ", ";
    text += items[n];
  }
  return text;
}

// Looks at the accompanying options only; the operation's own option is held apart in
// operation.option and is not found here.
bool lists(const Operation& operation, std::string_view name) {
  return std::any_of(operation.options.begin(), operation.options.end(),
                     [&](const OptionSpec& spec) { return spec.name == name; });
}

// The operation the options ask for: the one whose option is given, an option that goes with
// another given operation counting as that one's ("--relance F-0042 --sortie lettre.pdf").
// Null with `why` set when two are asked for.
const Operation* chosenOperation(std::span<const Operation> table,
                                 const platform::ParsedCommandLine& parsed, std::string& why) {
  const auto given = [&](std::string_view name) {
    return std::any_of(parsed.options.begin(), parsed.options.end(),
                       [&](const auto& option) { return option.first == name; });
  };
  // Candidates are the rows whose own option was given. A row without an option name never gets
  // in, and is reached only as the default at the end.
  std::vector<const Operation*> asked;
  for (const Operation& operation : table)
    if (!operation.option.name.empty() && given(operation.option.name)) asked.push_back(&operation);
  std::vector<std::string_view> names;
  for (const Operation* operation : asked) {
    // An option may be an operation in its own right and also an accompaniment of another. It
    // steps aside only when that other one was given too. An operation is not compared with
    // itself, or one listing its own option would rule itself out.
    const bool partOfAnother = std::any_of(asked.begin(), asked.end(), [&](const Operation* o) {
      return o != operation && lists(*o, operation->option.name);
    });
    if (!partOfAnother) names.push_back(operation->option.name);
  }
  if (names.size() > 1) {
    why = listed(names, "et") + " s'excluent : une opération à la fois";
    return nullptr;
  }
  // When `names` is empty the comparison is with an empty name, which no candidate has, so the
  // loop finds nothing and the default below applies.
  for (const Operation* operation : asked)
    if (operation->option.name == (names.empty() ? std::string_view() : names[0])) return operation;
  // The first row is the operation run when no option asks for one, so its place in the table
  // matters and the table must not be empty.
  return &table.front();
}

// Why `name` does not go with `chosen`: the operations it goes with.
std::string misplaced(std::span<const Operation> table, std::string_view name) {
  // Gathers each operation that accepts the option, so that the refusal tells the user where it
  // would fit; several are joined with « ou ».
  std::vector<std::string_view> owners;
  for (const Operation& operation : table)
    if (lists(operation, name)) owners.push_back(operation.name);
  return std::string(name) + " ne va qu'avec " + listed(owners, "ou");
}

}  // namespace

CommandLine readCommandLine(std::span<const char* const> arguments,
                            std::span<const Operation> table) {
  CommandLine line;
  const Program program(table);
  messages::CommandLineAnswer answer =
      messages::answerCommandLine(program.description(), arguments);
  // An exit status means the generic parser has already settled the run, so its answer is passed
  // on and no operation is chosen.
  if (answer.exitStatus) {
    line.answer = std::move(answer);
    return line;
  }
  std::string why;
  const Operation* operation = chosenOperation(table, answer.parsed, why);
  if (operation == nullptr) return refuse(why);
  Request& request = line.request;
  request.operation = operation;
  for (const auto& [name, text] : answer.parsed.options) {
    // An option is matched either with the operation's own or with one it accepts; anything else
    // is refused as misplaced. After this, `spec` is dereferenced only when it was found.
    const bool own = name == operation->option.name;
    const auto spec = std::find_if(operation->options.begin(), operation->options.end(),
                                   [&](const OptionSpec& s) { return s.name == name; });
    if (!own && spec == operation->options.end()) return refuse(misplaced(table, name));
    const OptionSpec& option = own ? operation->option : *spec;
    // Repetition is detected against the values already stored, so this test has to come before
    // the new value is added.
    if (!option.repeatable && request.has(option.name))
      return refuse("l'option " + std::string(option.name) + " est donnée deux fois");
    GivenOption value;
    // The value is converted according to the option's kind. The refusal says what was expected
    // and quotes the text received, unless there was none.
    if (!readOptionValue(option, text, value))
      return refuse(std::string(option.name) + " attend " + std::string(option.expects) +
                    (text.empty() ? "" : ", pas « " + std::string(text) + " »"));
    request.given.push_back(std::move(value));
  }
  // The operation's own option first.
  std::stable_partition(request.given.begin(), request.given.end(),
                        [&](const GivenOption& g) { return g.name == operation->option.name; });
  // Required options can be checked only now that all have been read, since they may come in any
  // order on the command line.
  for (const OptionSpec& option : operation->options)
    if (option.required && !request.has(option.name))
      return refuse(std::string(operation->option.name) + " attend aussi " +
                    std::string(option.name));
  return line;
}

std::string helpText(std::span<const Operation> table) {
  // The temporary Program lives until the end of this full expression, long enough for the
  // description that refers to it.
  return messages::helpText(Program(table).description());
}

}  // namespace billing::facturx
