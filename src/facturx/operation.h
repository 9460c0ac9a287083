// facturx's command-line grammar: each operation is one row (the option that selects it, the
// options that go with it, its help lines) and one handler. The rows are in operations.cpp; the
// parser (command_line.h), --help, the manual page's test and main all walk the same table.
//
// An operation is chosen by its own option ("--avoir F-0042", "--verifier"); the row without an
// option, the issue of the saved invoice, is what runs when none is given. The options that go
// with an operation ("--date", "--montant") are read by the shared parser, their values checked
// here by kind (a date, an amount...), so that every handler receives values already valid.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "einvoice/einvoice.h"

namespace billing::facturx {

// What a run of an operation prints and its exit status.
struct Outcome {
  int status = 0;
  std::string toStdout;  // UTF-8
  std::string toStderr;  // UTF-8
};

// The kind of value an option takes, checked when the line is read; a value of the wrong form
// refuses the line (status 2) with the option's `expects` sentence.
enum class ValueKind {
  None,      // a flag: "--verifier"
  Text,      // any text but an empty one: "--motif", "--numero", "--xml FICHIER"
  Date,      // JJ/MM/AAAA, a real day of 2000 to 2099: einvoice::Date
  Amount,    // euros, a decimal comma or point, at most 2 decimals, not negative: "1234,56"
  Decimal,   // a rate or a percentage, a decimal comma or point, not negative: "5,5"
  Year,      // AAAA, 2000 to 2099
  DayMonth,  // JJ/MM, a day that some year has: the month and day of an einvoice::Date
};

struct OptionSpec {
  std::string_view name;  // "--date"
  ValueKind value = ValueKind::None;
  // What the option wants, for the refusal of a missing or wrong value:
  // "--date attend une date JJ/MM/AAAA".
  std::string_view expects = {};
  bool repeatable = false;     // may be given more than once ("--montant ... --taux ...")
  bool required = false;       // the operation refuses the line without it
  bool valueOptional = false;  // "--imprimer" alone, "--imprimer=NOM": only ever after "="
  bool writes = false;         // given, the operation writes in the working folder (the lock)
};

struct Request;
using Handler = Outcome (*)(const Request&);

struct Operation {
  // The option that selects it, with its value when it takes one; an empty name for the issue
  // of the saved invoice, the operation of a line without one.
  OptionSpec option;
  // Its usage form in --help, after "facturx ": "--avoir NUMÉRO --numero NUMÉRO [--date ...]".
  std::string_view usage;
  // The form is one of the alternatives of the first usage line
  // ("facturx [--verifier | --xml FICHIER]") rather than a line of its own.
  bool sharesFirstForm = false;
  // Who the refusal of a misplaced option names: "--imprimer ne va qu'avec <name>".
  std::string_view name;
  std::span<const OptionSpec> options;  // the options that go with it
  std::string_view help;                // its lines under "Options :" in --help
  Handler handler;
  bool writes = false;  // it writes in the working folder: it runs under the folder's lock
};

// One option as given on the line, in order: its name, its text and the value read from it.
struct GivenOption {
  std::string_view name;
  std::string text;  // as typed (empty for a flag, or for "--imprimer" without a value)
  einvoice::Date date;          // ValueKind::Date, DayMonth (year 0), Year (month and day 0)
  einvoice::Amount amount;      // ValueKind::Amount
  einvoice::Decimal decimal;    // ValueKind::Decimal
};

struct Request {
  const Operation* operation = nullptr;  // set once the line is accepted
  // Every option given, the operation's own first, then the others in the order typed.
  std::vector<GivenOption> given;

  bool has(std::string_view name) const { return find(name) != nullptr; }
  // The first time `name` was given; null when it was not.
  const GivenOption* find(std::string_view name) const;
  // Every time `name` was given, in order (a repeatable option).
  std::vector<const GivenOption*> all(std::string_view name) const;
  // The text of `name`, or nothing when it was not given.
  std::optional<std::string> text(std::string_view name) const;
  // Whether the line asks the operation to write in the working folder.
  bool writes() const;
};

// The rows, in the order --help lists them; the first one is the issue.
std::span<const Operation> operations();

// The operations' own options and those that go with them, each name once, in table order.
std::vector<OptionSpec> allOptions(std::span<const Operation> table = operations());

}  // namespace billing::facturx
