// billing-print: a finished PDF, from a file or standard input, sent as one job to a printer of
// the printing service. See --help, and contracts/billing_print.h for what its callers read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "contracts/billing_print.h"
#include "messages/command_line_texts.h"
#include "messages/system_failure.h"
#include "platform/files/unique_fd.h"
#include "print_service/printer_job.h"

using namespace billing;
namespace sender = billing::contracts::billing_print;

namespace {

// Far above any document of the business: a larger input is refused rather than held in memory.
constexpr std::size_t kMostBytes = std::size_t{256} << 20;

// After a failure part-way, bytes still holds what was read before it, so error must be tested
// first.
struct Document {
  std::string bytes;
  int error = 0;  // errno of a failed open or read; EFBIG past kMostBytes
};

// Reads until end of input, in pieces of up to 64 KiB, since a pipe may deliver any amount per
// read and has no size to ask for beforehand.
Document readAll(int fd) {
  Document document;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return document;
    if (n < 0) {
      // A read interrupted by a signal before any data came has lost nothing and is simply
      // repeated.
      if (errno == EINTR) continue;
      document.error = errno;
      return document;
    }
    // Tested before appending, so bytes never exceeds the limit: exactly 268435456 bytes are
    // accepted, one more gives EFBIG.
    if (document.bytes.size() + static_cast<std::size_t>(n) > kMostBytes) {
      document.error = EFBIG;
      return document;
    }
    document.bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// The document from its path, which must name a regular file, or from standard input.
Document readDocument(const std::string& path) {
  if (path == sender::kStandardInput) return readAll(STDIN_FILENO);
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before the file
  // type could be checked.
  const platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  // The short circuit keeps errno that of the call that failed: fstat is not tried after a failed
  // open.
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) return {{}, errno};
  // These refusals come from no failed call, so an errno value is chosen for them: EISDIR for a
  // directory, EPERM for a pipe, device or other special file.
  if (!S_ISREG(info.st_mode)) return {{}, S_ISDIR(info.st_mode) ? EISDIR : EPERM};
  return readAll(fd.get());
}

// Hands the status back so that main can print its reason and return in one statement.
int say(int status, const std::string& text) {
  std::fputs(text.c_str(), stderr);
  return status;
}

constexpr platform::CommandLineOption kOptions[] = {
    {sender::kPrinterOption, true},
    {sender::kTitleOption, true},
};

constexpr messages::ProgramDescription kProgram{
    sender::kProgram,
    PROGRAM_VERSION,
    "billing-print [--imprimante NOM] [--titre TEXTE] DOCUMENT.pdf",
    "Envoie un PDF terminé (DOCUMENT.pdf, ou - pour l'entrée standard) à une imprimante du\n"
    "service d'impression (CUPS), en un seul travail. C'est par lui que billing, prn2pdf\n"
    "--imprimer et facturx --imprimer impriment ; aucun mot de passe n'est demandé.\n",
    "Codes de sortie :\n"
    "  0  le document est pris par l'imprimante\n"
    "  1  DOCUMENT illisible, absent, ou qui n'est pas un PDF\n"
    "  2  ligne de commande refusée\n"
    "  6  l'imprimante ne l'a pas pris (service d'impression arrêté, imprimante inconnue ou\n"
    "     qui refuse) : la raison est sur la première ligne\n",
    {kOptions, 1, 1},
    "  --imprimante NOM  l'imprimante du service d'impression ; * (par défaut) pour\n"
    "                    l'imprimante par défaut\n"
    "  --titre TEXTE     le nom du travail dans la file (par défaut le nom de DOCUMENT)\n"};

}  // namespace

// Runs in stages, each returning its own exit status on failure: command line, reading, PDF check,
// printing. The document is wholly in memory before the printing service is contacted, so an
// unreadable input never leaves a job behind.
int main(int argc, char** argv) {
  platform::ParsedCommandLine parsed;
  if (std::optional<int> status = messages::handleCommandLine(kProgram, argc, argv, &parsed))
    return *status;
  std::string destination(sender::kDefaultDestination);
  std::string title;
  // Whatever is not the printer option is taken as the title, so a third entry in kOptions would
  // need its own case here. If a name comes twice in parsed.options, the later value wins.
  for (const auto& [name, value] : parsed.options)
    (name == sender::kPrinterOption ? destination : title) = value;
  const std::string path(parsed.operands[0]);
  // An empty title given on the command line is replaced too. A path is used as typed, directories
  // included.
  if (title.empty()) title = path == sender::kStandardInput ? "document" : path;
  const std::string named = path == sender::kStandardInput ? "l'entrée standard" : path;
  const Document document = readDocument(path);
  const std::string prefix = std::string(sender::kProgram) + " : ";
  if (document.error != 0)
    return say(sender::kUnreadable, prefix + "lecture impossible de " + named + " : " +
                                        messages::readErrorPhrase(document.error) + "\n");
  // Only the first five bytes are looked at, which is enough to turn away empty input and other
  // formats; a damaged PDF still goes through.
  if (!document.bytes.starts_with("%PDF-"))
    return say(sender::kUnreadable, prefix + named + " n'est pas un PDF\n");
  const print_service::PrintOutcome sent =
      print_service::printPdf(destination, title, document.bytes);
  if (sent.sent) return sender::kPrinted;
  // sent.refusal is the sentence for the user and sent.detail what the service itself said; both
  // are passed on for the text written to standard error.
  return say(sender::kNotPrinted, sender::notPrintedText(sent.refusal, sent.detail));
}
