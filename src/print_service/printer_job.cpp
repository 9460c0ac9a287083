#include "print_service/printer_job.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <thread>

namespace billing::print_service {

namespace {

using Clock = std::chrono::steady_clock;

// A server that asks for a password gets none: the job is refused rather than a prompt written
// over the caller's screen.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;
struct IppFree {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Message = std::unique_ptr<ipp_t, IppFree>;
struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

// How long libcups waits in silence before asking whether to go on (the deadline's callback).
constexpr double kSilenceSeconds = 1.0;

// The one deadline of a whole printing: connection, questions, the document and the answer.
// libcups's waits ask it after each second of silence; past it, a watchdog also shuts the
// connection down, so that a server that trickles bytes, or a wait of libcups's own, ends too.
class Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds limit) : end_(Clock::now() + limit) {}

  bool passed() {
    if (!passed_ && Clock::now() >= end_) passed_ = true;
    return passed_;
  }
  int remainingMilliseconds() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
  }
  int* cancel() { return &cancel_; }

  // Watches `http` until the work ends (stopWatching).
  void watch(http_t* http) {
    watchdog_ = std::thread([this, http] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (wake_.wait_until(lock, end_, [this] { return done_; })) return;
      passed_ = true;
      // libcups may connect again on the same connection: each new socket is shut down too.
      while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; }))
        ::shutdown(httpGetFd(http), SHUT_RDWR);
    });
  }
  void stopWatching() {
    if (!watchdog_.joinable()) return;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    watchdog_.join();
  }
  ~Deadline() { stopWatching(); }

 private:
  const Clock::time_point end_;
  std::atomic<bool> passed_{false};
  int cancel_ = 0;  // httpConnect2's: set once the connection may no longer be waited for
  std::thread watchdog_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
};

// libcups's question after a silence: go on waiting only while the deadline has not passed.
int waitOnlyBeforeDeadline(http_t*, void* deadline) {
  return static_cast<Deadline*>(deadline)->passed() ? 0 : 1;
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

// No answer came back: the deadline passed, the connection failed or was cut, or the server
// said it cannot serve now.
bool unanswered(http_t* http, Deadline& deadline) {
  const ipp_status_t status = cupsLastError();
  return deadline.passed() || httpGetStatus(http) == HTTP_STATUS_ERROR ||
         status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
         (status == IPP_STATUS_ERROR_INTERNAL && httpGetStatus(http) != HTTP_STATUS_OK);
}

std::string printerUri(const std::string& name) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", name.c_str());
  return uri;
}

// Asks the server about one printer: its answer, or none.
Message printerAttributes(http_t* http, const std::string& name) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               printerUri(name).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "printer-name");
  return Message(cupsDoRequest(http, request, "/"));
}

bool answeredOk(const Message& answer) {
  return answer && ippGetStatusCode(answer.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

struct Found {
  std::string name;           // the queue's name, when found
  std::optional<PrintOutcome> notFound;
};

// The destination's queue name: a named one the server knows, or the default one (the user's
// choice first, as every printing command takes it, then the server's).
Found findDestination(http_t* http, std::string_view destination, Deadline& deadline) {
  if (destination == kDefaultDestination) {
    if (const Dest dest{cupsGetNamedDest(http, nullptr, nullptr)}) return {dest->name, {}};
    // Told apart: no default at all, or no answer about it.
    const Message answer(cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    if (!answer && unanswered(http, deadline)) return {{}, noAnswer(destination)};
    return {{}, refused("Aucune imprimante par défaut n'est définie : le document n'a pas été "
                        "envoyé à l'imprimante.")};
  }
  const std::string wanted(destination);
  const Message answer = printerAttributes(http, wanted);
  if (answeredOk(answer)) return {wanted, {}};
  if (!answer && unanswered(http, deadline)) return {{}, noAnswer(destination)};
  if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
    return {{}, refused("L'imprimante « " + wanted +
                        " » est inconnue du service d'impression : le document ne lui a pas été "
                        "envoyé.")};
  return {{}, refused("L'imprimante « " + wanted + " » a refusé le document.")};
}

// The whole document in one request (Print-Job, its length told first): the server makes a job
// only of a request it received whole, and its answer names the job.
PrintOutcome sendJob(http_t* http, const std::string& name, std::string_view title,
                     std::string_view pdf, Deadline& deadline) {
  const std::string resource = "/printers/" + name;
  ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               printerUri(name).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
               std::string(title).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
               CUPS_FORMAT_PDF);
  const Message sentRequest(request);
  // The length told is the request's and the document's together.
  const std::size_t length = ippLength(request) + pdf.size();
  bool whole = cupsSendRequest(http, request, resource.c_str(), length) == HTTP_STATUS_CONTINUE;
  constexpr std::size_t kChunk = 65536;
  for (std::size_t at = 0; at < pdf.size() && whole; at += kChunk) {
    const std::string_view part = pdf.substr(at, kChunk);
    whole = cupsWriteRequestData(http, part.data(), part.size()) == HTTP_STATUS_CONTINUE;
  }
  const Message answer(whole ? cupsGetResponse(http, resource.c_str()) : nullptr);
  ipp_attribute_t* job =
      answer ? ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
  if (whole && answeredOk(answer) && job != nullptr && ippGetInteger(job, 0) > 0 &&
      !deadline.passed()) {
    PrintOutcome outcome;
    outcome.sent = true;
    outcome.job = ippGetInteger(job, 0);
    return outcome;
  }
  if (!whole || !answer || unanswered(http, deadline)) return noAnswer(name);
  return refused("L'imprimante « " + name + " » a refusé le document.");
}

}  // namespace

PrintOutcome printPdf(std::string_view destination, std::string_view title, std::string_view pdf) {
  return printPdfWithin(destination, title, pdf, kServiceDeadline);
}

PrintOutcome printPdfWithin(std::string_view destination, std::string_view title,
                            std::string_view pdf, std::chrono::milliseconds limit) {
  cupsSetPasswordCB2(noPassword, nullptr);
  Deadline deadline(limit);
  // One connection of our own, so that a server that is not there is told apart from a
  // destination it does not know.
  const Connection connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                           cupsEncryption(), 1, deadline.remainingMilliseconds(),
                                           deadline.cancel()));
  if (!connection) return noAnswer(destination);
  http_t* http = connection.get();
  httpSetTimeout(http, kSilenceSeconds, waitOnlyBeforeDeadline, &deadline);
  deadline.watch(http);
  Found found = findDestination(http, destination, deadline);
  PrintOutcome outcome = found.notFound ? std::move(*found.notFound)
                                        : sendJob(http, found.name, title, pdf, deadline);
  deadline.stopWatching();
  return outcome;
}

}  // namespace billing::print_service
