// prn2pdf: the documents sent to the printer (lpt1.prn) as an A4 PDF. See --help.
#include <csignal>
#include <cstdio>
#include <new>
#include <span>

#include "prn2pdf/command_line.h"
#include "prn2pdf/conversion.h"

using namespace billing;

namespace {

int run(int argc, char** argv) {
  // A reader that closes the pipe early is reported as a failed write, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  const prn2pdf::Request request =
      prn2pdf::readCommandLine(std::span<const char* const>(argv + 1, argc - 1));
  switch (request.kind) {
    case prn2pdf::Request::Kind::Help:
      std::fputs(prn2pdf::helpText().c_str(), stdout);
      return 0;
    case prn2pdf::Request::Kind::Version:
      std::fputs(prn2pdf::versionText().c_str(), stdout);
      return 0;
    case prn2pdf::Request::Kind::Refused:
      std::fputs(request.refusal.c_str(), stderr);
      return prn2pdf::kRefused;
    case prn2pdf::Request::Kind::Convert:
      break;
  }
  const prn2pdf::Outcome outcome = prn2pdf::convert(request);
  if (outcome.status != prn2pdf::kConverted) std::fputs((outcome.message + "\n").c_str(), stderr);
  return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("prn2pdf : mémoire insuffisante\n", stderr);
    return prn2pdf::kOutOfMemory;
  }
}
