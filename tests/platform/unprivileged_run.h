// Runs a piece of a test in a child process that is subject to permission checks: when the tests
// run as root, the child gives up root's rights and becomes user and group nobody first.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

inline constexpr uid_t kNobody = 65534;

// `body` in a child process: its exit status (the value `body` returns), or -1 when it did not
// exit normally.
inline int runAs(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) ::_exit(body());
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

inline int runWithoutPrivileges(const std::function<int()>& body) {
  return runAs([&] {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 126;
    return body();
  });
}

}  // namespace testsupport
