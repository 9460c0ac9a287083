// mkfiles: prepares the current directory for billing by creating its nine data files.
#include <unistd.h>

#include <csignal>
#include <memory>
#include <thread>

#include "mkfiles/ansi_screen.h"
#include "mkfiles/file_creation.h"
#include "mkfiles/plain_screen.h"

int main() {
  // A reader that closes the pipe early must not stop the file creation half way.
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<mkfiles::ProgressScreen> screen;
  if (::isatty(STDOUT_FILENO)) {
    screen = std::make_unique<mkfiles::AnsiScreen>(STDOUT_FILENO);
  } else {
    screen = std::make_unique<mkfiles::PlainScreen>(STDOUT_FILENO);
  }
  auto pause = [&screen](std::chrono::milliseconds duration) {
    screen->flush();
    std::this_thread::sleep_for(duration);
  };
  return mkfiles::createAllFiles(*screen, pause);
}
