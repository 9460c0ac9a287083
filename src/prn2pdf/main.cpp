// prn2pdf: the documents sent to the printer (lpt1.prn) as an A4 PDF. See --help.
#include <csignal>
#include <cstdio>
#include <new>

#include "platform/processes/command_line.h"
#include "prn2pdf/command_line.h"
#include "prn2pdf/conversion.h"

using namespace billing;

namespace {

int run(int argc, char** argv) {
  // A reader that closes the pipe early is reported as a failed write, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  const prn2pdf::Request request =
      prn2pdf::readCommandLine(platform::argumentsAfterName(argc, argv));
  if (const auto& answer = request.answer) {
    std::fputs(answer->toStdout.c_str(), stdout);
    std::fputs(answer->toStderr.c_str(), stderr);
    return *answer->exitStatus;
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
