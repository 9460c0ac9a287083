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
