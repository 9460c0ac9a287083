#include "print_service/printer_job.h"

#include <cups/cups.h>

#include <memory>
#include <string>

namespace billing::print_service {

namespace {

// A server that asks for a password gets none: the job is refused rather than a prompt written
// over the caller's screen.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// How long the server may take to answer the connection, and then each request: billing waits
// for the job with its screen still, so a server that stops answering is given up on.
constexpr int kConnectMilliseconds = 30000;
constexpr double kAnswerSeconds = 30.0;

int giveUp(http_t*, void*) { return 0; }

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

bool unreachable(ipp_status_t status) {
  return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL;
}

PrintOutcome refused(std::string sentence) {
  PrintOutcome outcome;
  outcome.refusal = std::move(sentence);
  const char* said = cupsLastErrorString();
  outcome.detail = said != nullptr ? said : "";
  return outcome;
}

PrintOutcome noAnswer(std::string_view destination) {
  PrintOutcome outcome;
  outcome.refusal = "Le service d'impression ne répond pas : le document n'a pas été envoyé à " +
                    printerNamed(destination) + ".";
  outcome.detail = std::string("pas de réponse de ") + cupsServer();
  return outcome;
}

PrintOutcome notFound(std::string_view destination) {
  if (unreachable(cupsLastError())) return noAnswer(destination);
  if (destination == kDefaultDestination)
    return refused(
        "Aucune imprimante par défaut n'est définie : le document n'a pas été envoyé à "
        "l'imprimante.");
  return refused("L'imprimante « " + std::string(destination) +
                 " » est inconnue du service d'impression : le document ne lui a pas été envoyé.");
}

PrintOutcome jobRefused(const char* name) {
  if (unreachable(cupsLastError())) return noAnswer(name);
  return refused("L'imprimante « " + std::string(name) + " » a refusé le document.");
}

}  // namespace

PrintOutcome printPdf(std::string_view destination, std::string_view title, std::string_view pdf) {
  cupsSetPasswordCB2(noPassword, nullptr);
  // One connection of our own, so that a server that is not there is told apart from a
  // destination it does not know.
  const Connection connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                           cupsEncryption(), 1, kConnectMilliseconds, nullptr));
  if (!connection) return noAnswer(destination);
  http_t* http = connection.get();
  httpSetTimeout(http, kAnswerSeconds, giveUp, nullptr);
  const std::string wanted(destination);
  const Dest dest(cupsGetNamedDest(
      http, destination == kDefaultDestination ? nullptr : wanted.c_str(), nullptr));
  if (!dest) return notFound(destination);

  const std::string jobTitle(title);
  const char* name = dest->name;
  const int job = cupsCreateJob(http, name, jobTitle.c_str(), 0, nullptr);
  if (job == 0) return jobRefused(name);
  if (cupsStartDocument(http, name, job, jobTitle.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    PrintOutcome outcome = jobRefused(name);
    cupsCancelJob2(http, name, job, 0);
    return outcome;
  }
  constexpr std::size_t kChunk = 65536;
  bool written = true;
  for (std::size_t at = 0; at < pdf.size() && written; at += kChunk) {
    const std::string_view part = pdf.substr(at, kChunk);
    written = cupsWriteRequestData(http, part.data(), part.size()) == HTTP_STATUS_CONTINUE;
  }
  // Finishing also reads the server's answer: a failed write shows there too.
  const ipp_status_t finished = cupsFinishDocument(http, name);
  if (!written || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
    PrintOutcome outcome = jobRefused(name);
    cupsCancelJob2(http, name, job, 0);
    return outcome;
  }
  PrintOutcome outcome;
  outcome.sent = true;
  outcome.job = job;
  return outcome;
}

}  // namespace billing::print_service
