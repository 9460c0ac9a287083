/*
 * Answers questions about a parsed command line and gathers the option specs of a table of
 * operations. Request::has and text go through find, so they see the first occurrence of a name,
 * while all sees each one. The pointers handed out point into `given` and last only while that
 * vector is left unchanged.
 */
#include "facturx/operation.h"

#include <algorithm>

namespace billing::facturx {

const GivenOption* Request::find(std::string_view name) const {
  const auto found = std::find_if(given.begin(), given.end(),
                                  [&](const GivenOption& option) { return option.name == name; });
  return found == given.end() ? nullptr : &*found;
}

std::vector<const GivenOption*> Request::all(std::string_view name) const {
  std::vector<const GivenOption*> found;
  for (const GivenOption& option : given)
    if (option.name == name) found.push_back(&option);
  return found;
}

std::optional<std::string> Request::text(std::string_view name) const {
  const GivenOption* option = find(name);
  if (option == nullptr) return std::nullopt;
  return option->text;
}

bool Request::writes() const {
  if (operation == nullptr) return false;
  return operation->writes ||
         std::any_of(operation->options.begin(), operation->options.end(),
                     [&](const OptionSpec& spec) { return spec.writes && has(spec.name); });
}

std::vector<OptionSpec> allOptions(std::span<const Operation> table) {
  std::vector<OptionSpec> options;
  const auto add = [&](const OptionSpec& spec) {
    if (spec.name.empty()) return;
    const bool known = std::any_of(options.begin(), options.end(),
                                   [&](const OptionSpec& o) { return o.name == spec.name; });
    // The first spec met for a name wins: with kOperations, --montant comes from --avoir, where it
    // is not required, though --encaisser requires it. Read `required` from the operation's own
    // options.
    if (!known) options.push_back(spec);
  };
  for (const Operation& operation : table) {
    add(operation.option);
    for (const OptionSpec& spec : operation.options) add(spec);
  }
  return options;
}

}  // namespace billing::facturx
