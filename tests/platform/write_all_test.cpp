/*
 * Drives writeAll through fake write calls, for answers a real descriptor gives only by chance,
 * and through real pipes, for stalls and lost readers. Either way the result is 0 once everything
 * has been taken, or the errno value of what stopped the write. The fakes share `taken` and
 * `callsBeforeSuccess`, which outlive a test, so a case sets what it relies on before it starts.
 */
#include "platform/files/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

#include "support/system_calls.h"

using namespace billing;

namespace {

using billing::platform::writeAll;

// Fake write calls: what they took so far, and how they answer.
std::string taken;
// Counts down past zero: set to 3, it gives three EINTR answers, then a success that leaves it at
// -1. It must be set again before another run that wants interruptions.
int callsBeforeSuccess = 0;

ssize_t takesNothing(const void*, std::size_t) { return 0; }

ssize_t takesThreeAtATime(const void* data, std::size_t size) {
  const std::size_t n = size < 3 ? size : 3;
  taken.append(static_cast<const char*>(data), n);
  return static_cast<ssize_t>(n);
}

ssize_t interruptedFirst(const void* data, std::size_t size) {
  if (callsBeforeSuccess-- > 0) {
    errno = EINTR;
    return -1;
  }
  taken.append(static_cast<const char*>(data), size);
  return static_cast<ssize_t>(size);
}

ssize_t refusedWithNoSpace(const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    read = fds[0];
    write = fds[1];
  }
  ~Pipe() {
    if (read >= 0) ::close(read);
    if (write >= 0) ::close(write);
  }
};

// The loop over a fake write call on a descriptor of its own (the system is not asked).
int writeAllThrough(testsupport::FakeWrite write, std::string_view bytes) {
  constexpr int kFakedFd = 1000;
  testsupport::fakeWritesTo(kFakedFd, write);
  const int error = writeAll(kFakedFd, bytes);
  testsupport::fakeWritesTo(kFakedFd, nullptr);
  return error;
}

TEST(WriteAll, AWriteThatTakesNothingIsAnErrorNotAnEndlessLoop) {
  EXPECT_EQ(writeAllThrough(takesNothing, "abc"), EIO);
}

TEST(WriteAll, ShortAndInterruptedWritesGoOnToTheEnd) {
  taken.clear();
  EXPECT_EQ(writeAllThrough(takesThreeAtATime, "0123456789"), 0);
  EXPECT_EQ(taken, "0123456789");
  taken.clear();
  callsBeforeSuccess = 3;
  EXPECT_EQ(writeAllThrough(interruptedFirst, "ligne\r\n"), 0);
  EXPECT_EQ(taken, "ligne\r\n");
  EXPECT_EQ(writeAllThrough(refusedWithNoSpace, "x"), ENOSPC);
  EXPECT_EQ(writeAll(1, ""), 0);
}

TEST(WriteAll, AReaderThatStopsReadingEndsTheWriteAfterTheStallTimeout) {
  Pipe pipe;
  // A full pipe now answers at once instead of blocking in the kernel, so the waiting is left to
  // writeAll. The read end stays open, so the write stalls rather than failing with EPIPE.
  ASSERT_EQ(::fcntl(pipe.write, F_SETFL, O_NONBLOCK), 0);
  const std::string big(1 << 20, 'x');  // far more than a pipe holds
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(writeAll(pipe.write, big, 200), ETIMEDOUT);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(200));
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(WriteAll, AReaderThatKeepsReadingIsNoTimeout) {
  Pipe pipe;
  ASSERT_EQ(::fcntl(pipe.write, F_SETFL, O_NONBLOCK), 0);
  const std::string big(1 << 20, 'y');
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    ::close(pipe.write);
    char buffer[4096];
    std::size_t total = 0;
    for (ssize_t n; (n = ::read(pipe.read, buffer, sizeof buffer)) > 0;) {
      total += static_cast<std::size_t>(n);
      ::usleep(100);  // slow, but never still for long
    }
    ::_exit(total == big.size() ? 0 : 1);
  }
  ::close(pipe.read);
  pipe.read = -1;
  // The limit is on a stall, not on the whole write: 1 MiB in reads of at most 4096 bytes means at
  // least 256 pauses for the reader.
  EXPECT_EQ(writeAll(pipe.write, big, 2000), 0);
  ::close(pipe.write);
  // Marks the descriptor as closed, so that the destructor does not close its number again.
  pipe.write = -1;
  int status = 0;
  ASSERT_EQ(::waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(WriteAll, APipeWithoutReaderIsABrokenPipe) {
  Pipe pipe;
  ::close(pipe.read);
  pipe.read = -1;
  // By default SIGPIPE would end the test program before writeAll could return EPIPE.
  signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(writeAll(pipe.write, "abc"), EPIPE);
  signal(SIGPIPE, SIG_DFL);
}

}  // namespace
