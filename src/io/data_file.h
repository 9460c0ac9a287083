// Data files: one value a line, CR LF. An output file is built in memory and replaces the file on
// disk whole when closed; an input file is read whole when opened. Failures throw io::StopError.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace billing::io {

class OutputFile {
 public:
  explicit OutputFile(std::string name) : name_(std::move(name)) {}
  // Adds the text and CR LF.
  void writeLine(std::string_view text);
  // Replaces the file on disk with the lines written, or throws StopError (61, 70, 76, 57...)
  // leaving the old file as it was. A file never closed writes nothing.
  void close();
  // Closes files that keep one record together: either every file is replaced or none is, and
  // a failure names the file that failed.
  static void closeTogether(std::span<OutputFile> files);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string bytes_;
};

class InputFile {
 public:
  // Reads the whole file, or throws StopError (53 when it does not exist, 70 when it may not be
  // read).
  explicit InputFile(std::string name);
  // The next line whole (commas included), ended by CR LF, by LF alone or by the end of the
  // file. Past the last line: StopError 62.
  std::string readText();
  // The next line as a number: blanks and a "%" (the overflow form of a "#" format) skipped,
  // then the longest decimal number at its start; 0 when there is none. Past the end: 62.
  double readNumber();
  // True once every line has been read.
  bool atEnd() const { return pos_ >= bytes_.size(); }

 private:
  std::string nextLine();

  std::string name_;
  std::string bytes_;
  std::size_t pos_ = 0;
};

}  // namespace billing::io
