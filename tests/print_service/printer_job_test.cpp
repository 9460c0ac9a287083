// The printing service's failures, played by a server of the test's own on a local socket: one
// that never answers, one that trickles bytes, one that drops the connection, one that cuts the
// document mid-way or never answers it. None is ever reported as printed, each is « Le service
// d'impression ne répond pas », and none holds the sender past its deadline; a server that does
// answer that it has no such printer is told apart.
#include "print_service/printer_job.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using billing::print_service::printPdfWithin;
using Clock = std::chrono::steady_clock;

enum class Behaviour {
  Silent,
  Trickle,
  Drop,
  CutDocument,
  DocumentUnanswered,
  NoSuchPrinter,
  SlowNoSuchPrinter,  // the same answer after a silence of 2.5 s, within the deadline
};

constexpr std::size_t kCutAfter = 20000;

// An IPP answer to `requestId`, with HTTP's header: the status, and the printer's name.
std::string ippAnswer(int requestId, ipp_status_t status) {
  ipp_t* answer = ippNew();
  ippSetVersion(answer, 2, 0);
  ippSetStatusCode(answer, status);
  ippSetRequestId(answer, requestId);
  ippAddString(answer, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
  ippAddString(answer, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr,
               "fr");
  if (status == IPP_STATUS_OK)
    ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, "bureau");
  std::string body;
  ippWriteIO(
      &body,
      [](void* sink, ipp_uchar_t* bytes, size_t n) -> ssize_t {
        static_cast<std::string*>(sink)->append(reinterpret_cast<char*>(bytes), n);
        return static_cast<ssize_t>(n);
      },
      1, nullptr, answer);
  ippDelete(answer);
  return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A printing service on a socket of the test's folder, behaving as told, until destroyed.
class FakeServer {
 public:
  explicit FakeServer(Behaviour behaviour) : behaviour_(behaviour) {
    path_ = folder_.path() + "/cups.sock";
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    thread_ = std::thread([this] { serve(); });
    cupsSetServer(path_.c_str());
  }
  ~FakeServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
    cupsSetServer(nullptr);
  }
  std::size_t documentBytesRead() const { return documentBytes_; }

 private:
  // Waits for bytes or the end of the test; false at the end or on a closed connection.
  bool readable(int fd) {
    while (!stop_) {
      pollfd wanted{fd, POLLIN, 0};
      if (::poll(&wanted, 1, 20) > 0) return true;
    }
    return false;
  }
  bool readSome(int fd, std::string& into, std::size_t most = 65536) {
    if (!readable(fd)) return false;
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, std::min(most, sizeof buffer));
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // One request's header and as much of its body as `bodyWanted` allows; false when cut.
  bool readRequest(int fd, std::string& header, std::string& body, std::size_t& length) {
    std::string bytes;
    std::size_t end = std::string::npos;
    while ((end = bytes.find("\r\n\r\n")) == std::string::npos)
      if (!readSome(fd, bytes)) return false;
    header = bytes.substr(0, end);
    body = bytes.substr(end + 4);
    const std::size_t at = header.find("Content-Length: ");
    length = at == std::string::npos ? 0 : std::stoul(header.substr(at + 16));
    return true;
  }

  void converse(int fd) {
    if (behaviour_ == Behaviour::Silent) {
      std::string ignored;
      while (readSome(fd, ignored)) ignored.clear();
      return;
    }
    if (behaviour_ == Behaviour::Trickle) {
      // Faster than any silence libcups would notice, and never a whole answer.
      std::string ignored;
      readSome(fd, ignored);
      (void)::write(fd, "HTTP/1.1 200 OK\r\nX-Lent: ", 26);
      while (!stop_ && ::write(fd, "a", 1) == 1) std::this_thread::sleep_for(100ms);
      return;
    }
    for (;;) {
      std::string header, body;
      std::size_t length = 0;
      if (!readRequest(fd, header, body, length)) return;
      if (behaviour_ == Behaviour::Drop) return;
      if (header.find("Expect: 100-continue") != std::string::npos)
        (void)::write(fd, "HTTP/1.1 100 Continue\r\n\r\n", 25);
      while (body.size() < std::min<std::size_t>(length, 8))
        if (!readSome(fd, body, 8 - body.size())) return;
      // The operation, after the version: 2 is Print-Job.
      const bool printJob = body.size() >= 4 && body[2] == 0 && body[3] == IPP_OP_PRINT_JOB;
      const std::size_t wanted = printJob && behaviour_ == Behaviour::CutDocument
                                     ? std::min(length, kCutAfter)
                                     : length;
      while (body.size() < wanted)
        if (!readSome(fd, body, wanted - body.size())) return;
      if (printJob) {
        documentBytes_ = body.size();
        return;  // cut, or never answered
      }
      const int requestId = body.size() >= 8 ? (static_cast<unsigned char>(body[4]) << 24 |
                                                static_cast<unsigned char>(body[5]) << 16 |
                                                static_cast<unsigned char>(body[6]) << 8 |
                                                static_cast<unsigned char>(body[7]))
                                             : 1;
      const bool noSuchPrinter = behaviour_ == Behaviour::NoSuchPrinter ||
                                 behaviour_ == Behaviour::SlowNoSuchPrinter;
      if (behaviour_ == Behaviour::SlowNoSuchPrinter) std::this_thread::sleep_for(2500ms);
      const std::string answer =
          ippAnswer(requestId, noSuchPrinter ? IPP_STATUS_ERROR_NOT_FOUND : IPP_STATUS_OK);
      if (::write(fd, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) return;
    }
  }

  void serve() {
    while (!stop_) {
      if (!readable(listener_)) return;
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      converse(fd);
      ::close(fd);
    }
  }

  testsupport::TempDir folder_;
  std::string path_;
  Behaviour behaviour_;
  int listener_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> documentBytes_{0};
  std::thread thread_;
};

// A document of 51 KB, larger than the cut.
const std::string kDocument = "%PDF-1.7\n" + std::string(51000, 'x') + "\n%%EOF\n";
constexpr auto kDeadline = 2000ms;

TEST(PrinterJobTest, NoAnswerIsNeverPrintedAndNeverOutlastsTheDeadline) {
  const struct {
    const char* server;
    Behaviour behaviour;
  } cases[] = {
      {"accepts and never answers", Behaviour::Silent},
      {"sends a byte every tenth of a second", Behaviour::Trickle},
      {"drops the connection", Behaviour::Drop},
      {"cuts the document after 20,000 bytes", Behaviour::CutDocument},
      {"receives the whole document and never answers", Behaviour::DocumentUnanswered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    const FakeServer server(c.behaviour);
    const auto start = Clock::now();
    const billing::print_service::PrintOutcome outcome =
        printPdfWithin("bureau", "Facture F-0042", kDocument, kDeadline);
    const auto took = Clock::now() - start;
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.refusal,
              "Le service d'impression ne répond pas : le document n'a pas été envoyé à "
              "l'imprimante « bureau ».");
    EXPECT_LT(took, kDeadline + 1500ms);
    // The two document cases did reach the document.
    if (c.behaviour == Behaviour::CutDocument) {
      EXPECT_EQ(server.documentBytesRead(), kCutAfter);
    }
    if (c.behaviour == Behaviour::DocumentUnanswered) {
      EXPECT_GT(server.documentBytesRead(), kDocument.size());
    }
  }
}

// Slow or not, an answer that came within the deadline is the answer: a silence of a few
// seconds is waited through.
TEST(PrinterJobTest, AServerThatAnswersItHasNoSuchPrinterIsToldApart) {
  for (const Behaviour behaviour : {Behaviour::NoSuchPrinter, Behaviour::SlowNoSuchPrinter}) {
    SCOPED_TRACE(behaviour == Behaviour::NoSuchPrinter ? "at once" : "after 2.5 s");
    const FakeServer server(behaviour);
    const billing::print_service::PrintOutcome outcome =
        printPdfWithin("bureau", "Facture F-0042", kDocument, 5000ms);
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.refusal,
              "L'imprimante « bureau » est inconnue du service d'impression : le document ne "
              "lui a pas été envoyé.");
  }
}

}  // namespace
