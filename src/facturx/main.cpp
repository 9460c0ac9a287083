// facturx: the saved invoice issued as an e-invoice into the register factures/. See --help.
#include <csignal>
#include <cstdio>
#include <span>

#include "facturx/command_line.h"
#include "facturx/run.h"

using namespace billing;

namespace {

// Writes all of `text`; false when the stream refused it (a full disk, a closed pipe).
bool put(const std::string& text, std::FILE* stream) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that closes the pipe early is reported as a failed write, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  const facturx::Request request =
      facturx::readCommandLine(std::span<const char* const>(argv + 1, argc - 1));
  switch (request.kind) {
    case facturx::Request::Kind::Help:
      return put(facturx::helpText(), stdout) ? 0 : facturx::kFileFailure;
    case facturx::Request::Kind::Version:
      return put(facturx::versionText(), stdout) ? 0 : facturx::kFileFailure;
    case facturx::Request::Kind::Refused:
      put("facturx : " + request.refusal + "\n", stderr);
      return facturx::kRefused;
    default:
      break;
  }
  const facturx::Outcome outcome = facturx::run(request);
  put(outcome.toStderr, stderr);
  if (!put(outcome.toStdout, stdout)) {
    put("facturx : la sortie standard refuse l'écriture\n", stderr);
    return facturx::kFileFailure;
  }
  return outcome.status;
}
