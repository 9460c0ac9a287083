#include "prn2pdf/conversion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "pdf/pdf_error.h"
#include "platform/files/file_store.h"

namespace billing::prn2pdf {

namespace {

// What a system error means for a file, in French: the program's texts never depend on the
// system's language.
std::string why(int error) {
  switch (error) {
    case ENOENT:
      return "fichier ou dossier introuvable";
    case EACCES:
    case EPERM:
      return "accès refusé";
    case EISDIR:
      return "c'est un dossier, pas un fichier";
    case ENOTDIR:
      return "chemin d'accès introuvable";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "disque saturé";
    case EROFS:
      return "disque en lecture seule";
    case EPIPE:
      return "la sortie a été fermée";
    default:
      return "erreur d'entrée/sortie (" + std::to_string(error) + ")";
  }
}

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

int writeStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

Outcome convert(const Request& request) {
  const platform::FileRead input = readInput(request.input);
  const std::string inputName = isStandard(request.input) ? "l'entrée standard" : request.input;
  if (input.error != 0)
    return {kFileProblem,
            "prn2pdf : lecture impossible de " + inputName + " : " + why(input.error)};

  std::string pdf;
  try {
    pdf = pdf::printerBytesToPdf(input.bytes, request.pdf);
  } catch (const pdf::PdfError& error) {
    return {kCannotRender, std::string("prn2pdf : ") + error.what()};
  }

  if (isStandard(request.output)) {
    if (const int error = writeStandardOutput(pdf); error != 0)
      return {kFileProblem, "prn2pdf : écriture impossible sur la sortie standard : " + why(error)};
  } else if (const platform::FileWrite written = platform::replaceFile(request.output, pdf);
             written.error != 0) {
    return {kFileProblem,
            "prn2pdf : écriture impossible de " + request.output + " : " + why(written.error)};
  }
  return {};
}

}  // namespace billing::prn2pdf
