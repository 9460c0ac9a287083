// facturx: the saved invoice of the working folder issued as an e-invoice into the register
// factures/ (the CII XML and, beside it, its Factur-X PDF). billing runs it after printing an
// invoice when the folder holds the e-invoice settings file; facturx answers on standard output
// with the issued XML's path, which both sides write and read here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "contracts/billing_print.h"
#include "contracts/child_program.h"

namespace billing::contracts::facturx {

inline constexpr const char* kProgram = "facturx";
// The business's e-invoice settings: a working folder that holds it issues e-invoices.
inline constexpr const char* kSettingsFile = "efacture.conf";

inline constexpr std::string_view kPrintOption = "--imprimer";  // [=NOM]: then the page to NOM
inline constexpr std::string_view kCheckOption = "--verifier";  // check only, issue nothing
inline constexpr std::string_view kXmlOption = "--xml";         // FICHIER: the XML elsewhere
inline constexpr std::string_view kOutputOption = "--sortie";   // FICHIER.pdf: the PDF elsewhere
// Standard output, in the place of a file.
inline constexpr std::string_view kStandardOutput = "-";

// Exit statuses.
inline constexpr int kIssued = 0;       // issued, or already issued unchanged
inline constexpr int kInvalidData = 1;  // data incomplete or invalid: nothing issued
inline constexpr int kRefused = 2;      // the command line is refused
inline constexpr int kFileFailure = 3;  // a file could not be read or written
inline constexpr int kNumberTaken = 4;  // the number is issued with other content
// --imprimer: issued, but the printer did not take the page (or there is none); the first line
// on standard error says why.
inline constexpr int kNotPrinted = billing_print::kNotPrinted;

// The page of an issued XML in the register: the PDF of the same name beside it
// ("factures/F-0042.xml" -> "factures/F-0042.pdf").
inline std::string pagePathOf(std::string_view xml) {
  constexpr std::string_view kXml = ".xml";
  if (xml.ends_with(kXml)) xml.remove_suffix(kXml.size());
  return std::string(xml) + ".pdf";
}

// What an issue writes on standard output: the XML's path, and a note when the same invoice was
// issued before.
inline constexpr std::string_view kAlreadyIssuedNote = " (déjà émise à l'identique, inchangée)";
inline std::string issuedLine(std::string_view xml, bool alreadyIssued) {
  return std::string(xml) + (alreadyIssued ? std::string(kAlreadyIssuedNote) : "") + "\n";
}

struct Issued {
  std::string xml;   // "factures/F-0042.xml"
  std::string page;  // its Factur-X page, pagePathOf(xml)
  bool alreadyIssued = false;
};

// An issue's standard output read back; nothing when it names no XML.
inline std::optional<Issued> readIssued(std::string_view output) {
  const std::string_view line = output.substr(0, output.find('\n'));
  const bool already = line.ends_with(kAlreadyIssuedNote);
  const std::string_view xml = already ? line.substr(0, line.size() - kAlreadyIssuedNote.size()) : line;
  if (!xml.ends_with(".xml") || xml.size() == 4) return std::nullopt;
  return Issued{std::string(xml), pagePathOf(xml), already};
}

// facturx's first reason on standard error, without its "facturx : ".
inline std::string firstReason(std::string_view errors) {
  return contracts::firstReason(errors, kProgram);
}

}  // namespace billing::contracts::facturx
