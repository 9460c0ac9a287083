// The entry of a record through its field table: each asked field at its row and column, in its
// colour, replaced as soon as its answer is accepted.
#pragma once

#include <span>
#include <string>

#include "io/record_fields.h"
#include "screen/field_entry.h"
#include "screen/terminal.h"

namespace billing::screen {

template <class Record>
void enterFields(Terminal& terminal, Record& record, std::span<const io::Field<Record>> fields) {
  for (const io::Field<Record>& field : fields) {
    if (field.prompt.empty()) continue;
    terminal.screen().locate(field.row, field.column);
    if (field.foreground) terminal.screen().setForeground(*field.foreground);
    if (const auto* text = std::get_if<io::Slot<Record, std::string>>(&field.slot))
      text->of(record) = enterText(terminal, field.prompt);
    else
      std::get<io::Slot<Record, double>>(field.slot).of(record) =
          enterNumber(terminal, field.prompt);
  }
}

}  // namespace billing::screen
