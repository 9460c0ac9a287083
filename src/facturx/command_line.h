// facturx's command line: what to do (issue, check, write the XML elsewhere), or a request for
// the help or the version, or a French reason for refusing it.
#pragma once

#include <span>
#include <string>

namespace billing::facturx {

// The exit statuses.
inline constexpr int kIssued = 0;       // issued, or already issued unchanged
inline constexpr int kInvalidData = 1;  // data incomplete or invalid: nothing issued
inline constexpr int kRefused = 2;      // command line refused
inline constexpr int kFileFailure = 3;  // a file could not be read or written
inline constexpr int kNumberTaken = 4;  // the number is issued with other content

// "-" stands for standard output.
inline constexpr const char* kStandardOutput = "-";

struct Request {
  enum class Kind { Issue, Check, WriteXml, WritePdf, Help, Version, Refused };
  Kind kind = Kind::Issue;
  std::string output;   // WriteXml, WritePdf: the file, or "-"
  std::string refusal;  // why the command line is refused (UTF-8)
};

Request readCommandLine(std::span<const char* const> arguments);

// The texts printed by --help and --version (UTF-8).
std::string helpText();
std::string versionText();

}  // namespace billing::facturx
