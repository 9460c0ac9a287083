#include "prn2pdf/conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "messages/system_failure.h"
#include "pdf/pdf_error.h"
#include "platform/files/file_store.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_all.h"
#include "print_service/printer_job.h"

namespace billing::prn2pdf {

namespace {

bool isStandard(const std::string& name) { return name == kStandardStream; }

// Everything a descriptor gives, to its end. A printer file may be far larger than a data file,
// and standard input may be a pipe: neither is refused.
platform::FileRead readAll(int fd) {
  platform::FileRead result;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return result;
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = errno;
      result.bytes.clear();
      return result;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

platform::FileRead readInput(const std::string& name) {
  if (isStandard(name)) return readAll(STDIN_FILENO);
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    platform::FileRead failed;
    failed.error = errno;
    return failed;
  }
  platform::FileRead read = readAll(fd);  // a directory opens, then fails with EISDIR
  ::close(fd);
  return read;
}

// An output that is a device or a pipe (/dev/null, /dev/stdout, a named pipe) takes the PDF as a
// stream, as standard output does: replacing it would put a regular file in the device's place.
bool isStream(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 &&
         (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

// 0, or the errno of the failed open or write.
int writeStream(const std::string& path, std::string_view bytes) {
  const platform::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) return errno;
  return platform::writeAll(fd.get(), bytes);
}

// The PDF, once written, to the printer: the job is named by the PDF's title.
Outcome print(const std::string& destination, const std::string& title, std::string_view pdf) {
  const print_service::PrintOutcome sent =
      print_service::printPdf(destination, title.empty() ? "prn2pdf" : title, pdf);
  if (sent.sent) return {};
  std::string message = sent.refusal;
  if (!sent.detail.empty()) message += "\nprn2pdf : service d'impression : " + sent.detail;
  return {kNotPrinted, message};
}

}  // namespace

Outcome convert(const Request& request) {
  const platform::FileRead input = readInput(request.input);
  const std::string inputName = isStandard(request.input) ? "l'entrée standard" : request.input;
  if (input.error != 0)
    return {kFileProblem, "prn2pdf : lecture impossible de " + inputName + " : " +
                              messages::errorPhrase(input.error)};

  if (request.asIs) {
    if (!input.bytes.starts_with("%PDF-"))
      return {kFileProblem, "prn2pdf : " + inputName + " n'est pas un PDF"};
    return print(*request.printer, request.pdf.title, input.bytes);
  }

  std::string pdf;
  try {
    pdf = pdf::printerBytesToPdf(input.bytes, request.pdf);
  } catch (const pdf::PdfError& error) {
    return {kCannotRender, std::string("prn2pdf : ") + error.what()};
  }

  if (isStandard(request.output)) {
    if (const int error = platform::writeAll(STDOUT_FILENO, pdf); error != 0)
      return {kFileProblem, "prn2pdf : écriture impossible sur la sortie standard : " +
                                messages::errorPhrase(error)};
  } else if (isStream(request.output)) {
    if (const int error = writeStream(request.output, pdf); error != 0)
      return {kFileProblem, "prn2pdf : écriture impossible de " + request.output + " : " +
                                messages::errorPhrase(error)};
  } else if (const platform::FileWrite written = platform::replaceFile(request.output, pdf);
             written.error != 0) {
    return {kFileProblem, "prn2pdf : écriture impossible de " + request.output + " : " +
                              messages::errorPhrase(written.error)};
  }
  if (request.printer) return print(*request.printer, request.pdf.title, pdf);
  return {};
}

}  // namespace billing::prn2pdf
