#include "prn2pdf/conversion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "messages/system_failure.h"
#include "pdf/pdf_error.h"
#include "platform/files/file_store.h"
#include "platform/files/write_all.h"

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

}  // namespace

Outcome convert(const Request& request) {
  const platform::FileRead input = readInput(request.input);
  const std::string inputName = isStandard(request.input) ? "l'entrée standard" : request.input;
  if (input.error != 0)
    return {kFileProblem, "prn2pdf : lecture impossible de " + inputName + " : " +
                              messages::errorPhrase(input.error)};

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
  } else if (const platform::FileWrite written = platform::replaceFile(request.output, pdf);
             written.error != 0) {
    return {kFileProblem, "prn2pdf : écriture impossible de " + request.output + " : " +
                              messages::errorPhrase(written.error)};
  }
  return {};
}

}  // namespace billing::prn2pdf
