#include "prn2pdf/conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>

#include "messages/system_failure.h"
#include "pdf/pdf_error.h"
#include "platform/files/file_store.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_all.h"

namespace billing::prn2pdf {

namespace {

bool isStandard(const std::string& name) { return name == kStandardStream; }

// The printer bytes a piece at a time; a read error is kept and ends the pieces.
class InputPieces {
 public:
  explicit InputPieces(int fd) : fd_(fd) {}
  std::string_view next() {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
      if (n >= 0) return {buffer_, static_cast<std::size_t>(n)};
      if (errno == EINTR) continue;
      error_ = errno;
      return {};
    }
  }
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
  char buffer_[65536];
};

// Why the output may not be written, as an outcome; nothing when it may. The output is never
// its own input (whatever the path), and only a regular file is ever replaced: a link, a
// device or a pipe under that name stays as it is.
std::optional<Outcome> refusedOutput(const Request& request, int inputFd) {
  if (isStandard(request.output)) return std::nullopt;
  struct stat input {
  }, output{};
  if (!isStandard(request.input) && ::fstat(inputFd, &input) == 0 &&
      ::stat(request.output.c_str(), &output) == 0 && input.st_dev == output.st_dev &&
      input.st_ino == output.st_ino)
    return Outcome{kRefused, "prn2pdf : la sortie " + request.output +
                                 " est le fichier d'entrée lui-même : elle n'est pas écrite"};
  if (::lstat(request.output.c_str(), &output) == 0 && !S_ISREG(output.st_mode) &&
      !S_ISDIR(output.st_mode))
    return Outcome{kFileProblem, "prn2pdf : " + request.output +
                                     " n'est pas un fichier ordinaire (lien, tube ou "
                                     "périphérique) : il n'est pas remplacé"};
  return std::nullopt;
}

// Everything the input gives: a finished PDF sent as it is.
std::string wholeInput(InputPieces& input) {
  std::string bytes;
  for (std::string_view piece = input.next(); !piece.empty(); piece = input.next())
    bytes.append(piece);
  return bytes;
}

// The PDF, once written, to the printer through billing-print: the job is named by the PDF's
// title.
Outcome print(const std::string& sender, const Request& request, std::string_view pdf) {
  const std::string& title = request.pdf.title;
  const contracts::billing_print::Answer sent =
      contracts::billing_print::send(sender, *request.printer, title.empty() ? "prn2pdf" : title,
                                     contracts::billing_print::kStandardInput, pdf);
  if (sent.printed) return {};
  std::string message = sent.sentence;
  if (!sent.serviceSaid.empty())
    message += "\nprn2pdf : " + std::string(contracts::billing_print::kServiceSaid) + sent.serviceSaid;
  return {kNotPrinted, message};
}

}  // namespace

Outcome convert(const Request& request, const std::string& sender) {
  const std::string inputName = isStandard(request.input) ? "l'entrée standard" : request.input;
  platform::UniqueFd opened;
  if (!isStandard(request.input)) {
    opened = platform::UniqueFd(::open(request.input.c_str(), O_RDONLY | O_CLOEXEC));
    if (!opened.valid())
      return {kFileProblem, "prn2pdf : lecture impossible de " + inputName + " : " +
                                messages::errorPhrase(errno)};
  }
  const int inputFd = opened.valid() ? opened.get() : STDIN_FILENO;
  InputPieces input(inputFd);
  if (request.asIs) {
    const std::string pdf = wholeInput(input);
    if (input.error() != 0)
      return {kFileProblem, "prn2pdf : lecture impossible de " + inputName + " : " +
                                messages::errorPhrase(input.error())};
    if (!pdf.starts_with("%PDF-"))
      return {kFileProblem, "prn2pdf : " + inputName + " n'est pas un PDF"};
    return print(sender, request, pdf);
  }
  if (std::optional<Outcome> refused = refusedOutput(request, inputFd)) return *refused;

  // The PDF goes out as it is drawn; what stopped it is kept to be told once the output is
  // given up (a temporary file removed, the old PDF kept). For the printer, a copy of what was
  // written is kept too.
  std::string printed;
  std::exception_ptr failure;
  auto writePdf = [&](int fd) {
    printed.clear();
    int writeError = 0;
    try {
      pdf::writePrinterPdf([&] { return input.next(); }, request.pdf,
                           [&](std::string_view part) {
                             writeError = platform::writeAll(fd, part);
                             if (writeError == 0 && request.printer) printed.append(part);
                             return writeError == 0;
                           });
    } catch (...) {
      failure = std::current_exception();
    }
    if (input.error() != 0) return input.error();
    if (writeError != 0) return writeError;  // the PDF's failure is only its consequence
    return failure ? ECANCELED : 0;
  };
  int error = 0;
  if (isStandard(request.output)) {
    error = writePdf(STDOUT_FILENO);
  } else {
    error = platform::replaceFileWith(request.output, writePdf).error;
  }
  if (input.error() != 0)
    return {kFileProblem, "prn2pdf : lecture impossible de " + inputName + " : " +
                              messages::errorPhrase(input.error())};
  if (error != 0 && error != ECANCELED) {
    const std::string outputName =
        isStandard(request.output) ? "la sortie standard" : request.output;
    return {kFileProblem, "prn2pdf : écriture impossible de " + outputName + " : " +
                              messages::errorPhrase(error)};
  }
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const pdf::DocumentTooLong& tooLong) {
    return {kTooLong, std::string("prn2pdf : ") + tooLong.what()};
  } catch (const pdf::PdfError& pdfError) {
    return {kCannotRender, std::string("prn2pdf : ") + pdfError.what()};
  } catch (const std::bad_alloc&) {
    return {kOutOfMemory, "prn2pdf : mémoire insuffisante pour dessiner le document"};
  }
  if (request.printer) return print(sender, request, printed);
  return {};
}

}  // namespace billing::prn2pdf
