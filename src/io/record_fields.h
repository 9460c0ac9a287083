// The field table of a record: for each field, where its value lives in the record, the prompt
// and place its entry screen asks it at, and the form its file line takes. The entry screens and
// the file forms walk the same table, so the order, the prompts and the lines cannot disagree.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "io/data_file.h"
#include "io/number_format.h"
#include "platform/terminal/terminal_colours.h"

namespace billing::io {

// Where a value lives in its record: one accessor for changing it, one for reading it.
template <class Record, class Value>
struct Slot {
  Value& (*of)(Record&) = nullptr;
  const Value& (*in)(const Record&) = nullptr;
  bool placed = false;  // made by member() or element(); a row left out of a table is not
};

namespace detail {
template <class Pointer>
struct MemberOf;
template <class Value, class Record>
struct MemberOf<Value Record::*> {
  using record = Record;
  using value = Value;
};
}  // namespace detail

// The slot of a member: member<&Employee::employeeName>().
template <auto Member>
constexpr auto member() {
  using R = typename detail::MemberOf<decltype(Member)>::record;
  using V = typename detail::MemberOf<decltype(Member)>::value;
  return Slot<R, V>{[](R& r) -> V& { return r.*Member; },
                    [](const R& r) -> const V& { return r.*Member; }, true};
}

// The slot of a member of a member: member<&PayRecord::rates, &EmployerRates::urssafOffice>().
template <auto Part, auto Member>
constexpr auto member() {
  using R = typename detail::MemberOf<decltype(Part)>::record;
  using V = typename detail::MemberOf<decltype(Member)>::value;
  return Slot<R, V>{[](R& r) -> V& { return (r.*Part).*Member; },
                    [](const R& r) -> const V& { return (r.*Part).*Member; }, true};
}

// The slot of a member of one element of an array member:
// element<&Invoice::supplies, 2, &SupplyLine::quantity>().
template <auto Array, std::size_t Index, auto Member>
constexpr auto element() {
  using R = typename detail::MemberOf<decltype(Array)>::record;
  using V = typename detail::MemberOf<decltype(Member)>::value;
  return Slot<R, V>{[](R& r) -> V& { return (r.*Array)[Index].*Member; },
                    [](const R& r) -> const V& { return (r.*Array)[Index].*Member; }, true};
}

// Where a field of a record kept in several files is saved: the file (0 for the first of the
// record's files) and the line in it (from 1). Line 0 stands for "in table order", the form of a
// record kept in one file.
//
// A field added once files already exist goes after every line its file has, marked
// `addedLater`: a file written before the field existed ends before that line, and the field
// then reads as its default (0, or empty). Any other line missing from a file still stops the
// load (StopError 62), as a file cut short must.
struct FileLine {
  std::size_t file = 0;
  std::size_t line = 0;
  bool addedLater = false;
};

template <class Record>
struct Field {
  std::variant<Slot<Record, std::string>, Slot<Record, double>> slot;
  std::string_view prompt;  // code page 437, without the "? " entry adds; empty: never asked
  int row = 0;              // where the entry screen asks it
  int column = 0;
  std::string_view pattern = {};  // a number saved through this "#" pattern; empty: free form
  // The colour the prompt is asked in; none: the colours in force.
  std::optional<platform::PcColour> foreground = {};
  FileLine saved = {};  // for a record kept in several files
};

// The field of the table saved on `line` of `file`; null when that file has no such line.
template <class Record>
constexpr const Field<Record>* fieldOnLine(std::span<const Field<Record>> fields, std::size_t file,
                                           std::size_t line) {
  for (const Field<Record>& field : fields)
    if (field.saved.file == file && field.saved.line == line) return &field;
  return nullptr;
}

// True when the table places every field on a line of one of `files` files, numbered from 1
// without a gap or a line twice in each file, and each file's fields added later after all its
// others. Checked at compile time.
template <class Record, std::size_t N>
constexpr bool linesAreWhole(const std::array<Field<Record>, N>& fields, std::size_t files) {
  const std::span<const Field<Record>> all(fields);
  std::size_t placed = 0;
  for (std::size_t file = 0; file < files; ++file) {
    bool later = false;
    for (std::size_t line = 1;; ++line) {
      std::size_t count = 0;
      for (const Field<Record>& field : fields)
        count += field.saved.file == file && field.saved.line == line ? 1 : 0;
      if (count == 0) break;
      if (count > 1) return false;
      const bool addedLater = fieldOnLine(all, file, line)->saved.addedLater;
      if (later && !addedLater) return false;
      later = addedLater;
      ++placed;
    }
  }
  return placed == N;
}

// True when every field of the table names its value: a table given fewer rows than its size
// says fails this check at compile time.
template <class Record, std::size_t N>
constexpr bool everyFieldPlaced(const std::array<Field<Record>, N>& fields) {
  for (const Field<Record>& field : fields) {
    const bool placed = std::visit([](const auto& slot) { return slot.placed; }, field.slot);
    if (!placed) return false;
  }
  return true;
}

// How many fields of the table the entry screen asks (checked against the screens' layouts).
template <class Record, std::size_t N>
constexpr std::size_t askedFields(const std::array<Field<Record>, N>& fields) {
  std::size_t count = 0;
  for (const Field<Record>& field : fields) count += field.prompt.empty() ? 0 : 1;
  return count;
}

// The value of a field as its file line holds it.
template <class Record>
std::string lineOf(const Field<Record>& field, const Record& record) {
  if (const auto* text = std::get_if<Slot<Record, std::string>>(&field.slot))
    return text->in(record);
  const double value = std::get<Slot<Record, double>>(field.slot).in(record);
  return field.pattern.empty() ? formatFree(value) : formatUsing(field.pattern, value);
}

// One line a field, in table order.
template <class Record>
void writeFields(OutputFile& file, const Record& record, std::span<const Field<Record>> fields) {
  for (const Field<Record>& field : fields) file.writeLine(lineOf(field, record));
}

// One item a field, in table order: a text takes its whole line, a number its leading number.
template <class Record>
void readFields(InputFile& file, Record& record, std::span<const Field<Record>> fields) {
  for (const Field<Record>& field : fields) {
    if (const auto* text = std::get_if<Slot<Record, std::string>>(&field.slot))
      text->of(record) = file.readText();
    else
      std::get<Slot<Record, double>>(field.slot).of(record) = file.readNumber();
  }
}

// The lines of one of the record's files, in line order, by the fields' places.
template <class Record>
void writeFileLines(OutputFile& out, const Record& record, std::span<const Field<Record>> fields,
                    std::size_t file) {
  for (std::size_t line = 1; const Field<Record>* field = fieldOnLine(fields, file, line); ++line)
    out.writeLine(lineOf(*field, record));
}

// The fields of one of the record's files, in line order, by the fields' places. A field added
// later, past the end of a file written before it existed, keeps its default.
template <class Record>
void readFileLines(InputFile& in, Record& record, std::span<const Field<Record>> fields,
                   std::size_t file) {
  for (std::size_t line = 1; const Field<Record>* field = fieldOnLine(fields, file, line); ++line) {
    if (field->saved.addedLater && in.atEnd()) continue;
    readFields(in, record, std::span<const Field<Record>>(field, 1));
  }
}

// Replaces the file with the record, one line a field (StopError on failure, the old file kept).
template <class Record>
void saveRecord(std::string name, const Record& record, std::span<const Field<Record>> fields) {
  OutputFile file(std::move(name));
  writeFields(file, record, fields);
  file.close();
}

// The record as the file holds it, one item a field (StopError 53, 62...).
template <class Record>
Record loadRecord(std::string name, std::span<const Field<Record>> fields) {
  InputFile file(std::move(name));
  Record record;
  readFields(file, record, fields);
  return record;
}

}  // namespace billing::io
