#include "app/pdf_copy.h"

#include <sys/stat.h>

#include <cerrno>

#include "app/pdf_file_name.h"
#include "contracts/child_program.h"
#include "contracts/prn2pdf.h"
#include "io/stop_error.h"
#include "messages/system_failure.h"
#include "platform/files/file_store.h"
#include "platform/files/free_name.h"
#include "platform/files/stop_codes.h"
#include "platform/processes/child_process.h"

namespace billing::app {

namespace {

namespace prn2pdf = contracts::prn2pdf;

// Whether the working folder has its PDF folder. Like factures/, it is a folder of the working
// folder itself: a link in its place (a restored archive can bring one) is refused, never
// followed, so that no copy of a document is written outside the folder.
bool pdfFolderPresent() {
  const std::string folder(kPdfFolder);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return false;
  if (S_ISLNK(info.st_mode))
    throw io::StopError{platform::kAccessDenied, "dossier " + folder,
                        "« " + folder + " » est un lien : les copies PDF ne s'écrivent que dans "
                        "un dossier " + folder + "/ du dossier de travail lui-même"};
  return S_ISDIR(info.st_mode);
}

constexpr std::string_view kPdfExtension = ".pdf";

// EEXIST while something has the name (or it cannot be looked at), 0 when it is free.
int taken(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT ? EEXIST : 0;
}

// The PDF's bytes from the converter, or a stop naming the PDF that could not be made.
std::string convert(const std::string& converter, std::string_view printed,
                    const DocumentLabel& label, const std::string& creationDate,
                    const std::string& place) {
  const platform::ChildResult run = platform::runChild(
      converter, prn2pdf::onePageCommandLine(label.title, creationDate), printed);
  const std::string reason = prn2pdf::reasonOf(run.errors);
  // A converter that cannot be started for want of memory or processes is no missing file.
  if (run.startError == ENOMEM || run.startError == EAGAIN)
    throw io::StopError{platform::kOutOfMemory, place,
                        converter + " : " + messages::errorPhrase(run.startError)};
  if (run.startError != 0)
    throw io::StopError{platform::kFileNotFound, place,
                        converter + " : " + messages::errorPhrase(run.startError),
                        messages::converterMissingText()};
  if (run.exitStatus == prn2pdf::kOutOfMemory)
    throw io::StopError{platform::kOutOfMemory, place, reason};
  if (run.exitStatus == prn2pdf::kCannotRender)
    throw io::StopError{platform::kFileNotFound, place, reason, messages::fontMissingText()};
  if (run.exitStatus != prn2pdf::kConverted || run.output.empty())
    throw io::StopError{platform::kDeviceIoError, place,
                        run.errors.empty() ? converter + " : arrêt anormal" : reason};
  return run.output;
}

// The date and time that start a PDF's name (pdfBaseName): "2026-01-15_100000".
constexpr std::size_t kStamp = std::string_view("2026-01-15_100000").size();

// The PDF without its creation date, the one part that differs between two copies of the same
// document made at different times.
std::string withoutCreationDate(std::string_view pdf) {
  constexpr std::string_view kDate = "/CreationDate (";
  std::string bytes(pdf);
  if (const std::size_t at = bytes.find(kDate); at != std::string::npos)
    if (const std::size_t end = bytes.find(')', at); end != std::string::npos)
      bytes.erase(at + kDate.size(), end - at - kDate.size());
  return bytes;
}

// Whether `name` (in the PDF folder) is a copy of the document whose names end with `kindAndRef`
// ("_facture_F-0042"), made at any time: the date and time, then that end, perhaps -2, -3...
bool copyOfSameDocument(std::string_view name, std::string_view kindAndRef) {
  if (name.size() <= kStamp || !name.ends_with(kPdfExtension)) return false;
  name = name.substr(kStamp, name.size() - kStamp - kPdfExtension.size());
  if (!name.starts_with(kindAndRef)) return false;
  name.remove_prefix(kindAndRef.size());
  if (name.empty()) return true;
  if (name.front() != '-' || name.size() == 1) return false;
  return name.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

// A copy already kept of the very same document (printed again, as after a printer that did
// not take it): its path, so that the folder keeps one copy per document; empty when none.
std::string sameCopyKept(std::string_view kindAndRef, std::string_view pdf) {
  const std::string folder(kPdfFolder);
  std::vector<std::string> names;
  platform::folderEntries(folder, names);
  const std::string wanted = withoutCreationDate(pdf);
  for (const std::string& name : names) {
    if (!copyOfSameDocument(name, kindAndRef)) continue;
    const platform::FileRead kept = platform::readWholeFile(folder + "/" + name);
    if (kept.error == 0 && withoutCreationDate(kept.bytes) == wanted) return folder + "/" + name;
  }
  return {};
}

}  // namespace

std::string converterBesideProgram() { return contracts::besideThisProgram(prn2pdf::kProgram); }

std::string keepPdfCopy(screen::Terminal& terminal, const Document& document,
                        const std::string& converter) {
  if (!pdfFolderPresent()) return {};
  const DocumentLabel& label = document.label;
  const platform::DateAndTime now = terminal.console().dateAndTime();
  const std::string base =
      std::string(kPdfFolder) + "/" + pdfBaseName(now, label.kind, label.reference);
  const platform::FreeName chosen = platform::giveFreeName(base, kPdfExtension, taken);
  // A folder that takes no new file is told as such before the converter runs: its refusal is
  // the cause, whatever the converter would have done meanwhile.
  if (const int error = platform::probeNewFile(chosen.path); error != 0)
    throw io::fileStop({error, platform::SystemStep::Create}, messages::Access::Writing,
                       chosen.path);
  const std::string pdf =
      convert(converter, document.bytes, label, isoDateTime(now), "fichier " + chosen.path);
  // The base name is the date and time, then the kind and reference of the document.
  const std::string kindAndRef = base.substr(std::string(kPdfFolder).size() + 1 + kStamp);
  if (std::string same = sameCopyKept(kindAndRef, pdf); !same.empty()) return same;
  // A file another program made under that name since it was chosen: the next free name.
  platform::FileWrite written;
  const platform::FreeName kept = platform::giveFreeName(
      base, kPdfExtension,
      [&](const std::string& path) {
        written = platform::createFile(path, pdf);
        return written.error == EEXIST && written.step != platform::SystemStep::Rename
                   ? -1  // a temporary file that could not be made: no other name helps
                   : written.error;
      },
      chosen.number);
  if (written.failed()) throw io::fileStop(written, messages::Access::Writing, kept.path);
  return kept.path;
}

}  // namespace billing::app
