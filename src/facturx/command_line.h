// facturx's command line, read by the programs' shared parser: what to do (issue, and print,
// check, write the XML or the PDF elsewhere), or the answer to --help or --version, or the
// French refusal.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "messages/command_line_texts.h"

namespace billing::facturx {

// The exit statuses.
inline constexpr int kIssued = 0;       // issued, or already issued unchanged
inline constexpr int kInvalidData = 1;  // data incomplete or invalid: nothing issued
inline constexpr int kRefused = messages::kCommandLineRefused;
inline constexpr int kFileFailure = 3;  // a file could not be read or written
inline constexpr int kNumberTaken = 4;  // the number is issued with other content

// "-" stands for standard output.
inline constexpr const char* kStandardOutput = "-";

struct Request {
  enum class Kind { Issue, Check, WriteXml, WritePdf, ReadReceived, ListReceived };
  Kind kind = Kind::Issue;
  // Set when the line is answered without a run: --help, --version or a refusal, with the texts
  // to write and the exit status.
  std::optional<messages::CommandLineAnswer> answer;
  std::string output;  // WriteXml, WritePdf: the file, or "-"
  std::optional<std::string>
      printer;          // Issue with --imprimer: the destination, "*" for the default
  std::string refusal;  // the refusal's lines for standard error (UTF-8)
  // ReadReceived: the received file, whether to keep it in recues/, and where to draw its page
  // (empty: no page).
  std::string received;
  bool keep = false;
  std::string pagePdf;
};

Request readCommandLine(std::span<const char* const> arguments);

}  // namespace billing::facturx
