#include "platform/processes/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>

extern char** environ;

namespace billing::platform {

namespace {

// One pipe; the child's end is duplicated onto its standard stream, ours is non-blocking.
struct Pipe {
  int ours = -1;
  int theirs = -1;
  void close() {
    if (ours >= 0) ::close(ours);
    if (theirs >= 0) ::close(theirs);
    ours = theirs = -1;
  }
};

bool openPipe(Pipe& pipe, bool childReads) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  pipe.ours = childReads ? fds[1] : fds[0];
  pipe.theirs = childReads ? fds[0] : fds[1];
  ::fcntl(pipe.ours, F_SETFL, O_NONBLOCK);
  return true;
}

// Feeds the input and drains both outputs together, so that neither side waits on a full pipe.
void exchange(Pipe& in, Pipe& out, Pipe& err, std::string_view input, ChildResult& result) {
  if (input.empty()) ::close(in.ours), in.ours = -1;
  while (out.ours >= 0 || err.ours >= 0) {
    pollfd fds[3] = {{in.ours, POLLOUT, 0}, {out.ours, POLLIN, 0}, {err.ours, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents != 0) {
      const ssize_t n = ::write(in.ours, input.data(), input.size());
      if (n > 0) input.remove_prefix(static_cast<std::size_t>(n));
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || input.empty())
        ::close(in.ours), in.ours = -1;
    }
    Pipe* readers[2] = {&out, &err};
    std::string* sinks[2] = {&result.output, &result.errors};
    for (int i = 0; i < 2; ++i) {
      if (fds[i + 1].revents == 0) continue;
      char buffer[16384];
      const ssize_t n = ::read(readers[i]->ours, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        ::close(readers[i]->ours), readers[i]->ours = -1;
      }
    }
  }
  if (in.ours >= 0) ::close(in.ours), in.ours = -1;
}

}  // namespace

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     std::string_view input, HandedDescriptor handed) {
  ChildResult result;
  Pipe in, out, err;
  if (!openPipe(in, true) || !openPipe(out, false) || !openPipe(err, false)) {
    result.startError = errno;
    in.close(), out.close(), err.close();
    return result;
  }
  // A child that ends before reading all its input must not end us by SIGPIPE: the signal is
  // ignored here while the child starts with the default action and an empty mask.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, pipeSignal;
  sigemptyset(&none);
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.theirs, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.theirs, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.theirs, STDERR_FILENO);
  // A copy above the standard three first: the pipes' ends may stand at the number wanted, and a
  // descriptor duplicated onto its own number would keep its close-on-exec flag.
  const int handedCopy = handed.fd >= 0 ? ::fcntl(handed.fd, F_DUPFD_CLOEXEC, 10) : -1;
  if (handedCopy >= 0) posix_spawn_file_actions_adddup2(&actions, handedCopy, handed.as);
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  const int spawned =
      ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (handedCopy >= 0) ::close(handedCopy);
  posix_spawnattr_destroy(&attributes);
  ::close(in.theirs), ::close(out.theirs), ::close(err.theirs);
  in.theirs = out.theirs = err.theirs = -1;
  if (spawned == 0) {
    exchange(in, out, err, input, result);
  } else {
    result.startError = spawned;
    in.close(), out.close(), err.close();
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
  if (spawned != 0) return result;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string ownExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  const std::string self(path, static_cast<std::size_t>(n));
  return self.substr(0, self.rfind('/'));
}

}  // namespace billing::platform
