// exec_stamp FD PROGRAM [ARGUMENT...]: writes the monotonic clock's time, in nanoseconds, on the
// descriptor FD, closes it and becomes PROGRAM (execv). The benchmark times a start-up from that
// moment, as a user feels it, rather than from before its own spawn.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("exec_stamp FD PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  const int fd = std::atoi(argv[1]);
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const std::string stamp =
      std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) + "\n";
  if (::write(fd, stamp.data(), stamp.size()) != static_cast<ssize_t>(stamp.size())) return 2;
  ::close(fd);
  ::execv(argv[2], argv + 2);
  std::perror(argv[2]);
  return 127;
}
