/*
 * Holds whole files in memory: output gathers bytes until it is closed, input is loaded on
 * construction and read by moving a position forward.
 */
#include "io/data_file.h"

#include <vector>

#include "io/number_format.h"
#include "io/stop_error.h"
#include "platform/files/file_store.h"
#include "platform/files/stop_codes.h"

namespace billing::io {

void OutputFile::writeLine(std::string_view text) {
  bytes_ += text;
  bytes_ += "\r\n";
}

void OutputFile::close() { closeTogether(std::span<OutputFile>(this, 1)); }

void OutputFile::closeTogether(std::span<OutputFile> files) {
  std::vector<platform::FileReplacement> replacements;
  // Kept in the order of the files, so that the index in a failed result finds the right name.
  for (const OutputFile& file : files) replacements.push_back({file.name_, file.bytes_});
  const platform::FileWrite result = platform::replaceFiles(replacements);
  if (result.failed()) throw fileStop(result, messages::Access::Writing, files[result.file].name_);
}

InputFile::InputFile(std::string name) : name_(std::move(name)) {
  platform::FileRead read = platform::readWholeFile(name_);
  if (read.failed()) throw fileStop(read, messages::Access::Reading, name_);
  bytes_ = std::move(read.bytes);
}

std::string InputFile::nextLine() {
  // An empty file fails at the first read, and a final line ending adds no extra empty line.
  if (pos_ >= bytes_.size()) throw StopError{platform::kInputPastEnd, "fichier " + name_, {}};
  // A line ends at CR LF or at LF alone; a last line without either runs to the end.
  const std::size_t lf = bytes_.find('\n', pos_);
  std::size_t end = bytes_.size();
  std::size_t next = bytes_.size();
  if (lf != std::string::npos) {
    // Looking back for CR stops at the start of this line. For "AB\r\n" read from 0, lf is 3, the
    // text ends at 2 and the next line starts at 4.
    end = lf > pos_ && bytes_[lf - 1] == '\r' ? lf - 1 : lf;
    next = lf + 1;
  }
  std::string line = bytes_.substr(pos_, end - pos_);
  pos_ = next;
  return line;
}

std::string InputFile::readText() { return nextLine(); }

double InputFile::readNumber() {
  const std::string line = nextLine();
  // This view points into line, which must therefore outlive the scan.
  std::string_view rest = line;
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  // "%1234.5" is read as 1234.5. Just one sign is removed.
  if (!rest.empty() && rest.front() == '%') rest.remove_prefix(1);
  return scanNumber(rest).value;
}

}  // namespace billing::io
