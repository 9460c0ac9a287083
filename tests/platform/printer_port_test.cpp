#include "platform/files/printer_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "platform/unprivileged_run.h"
#include "support/memory_printer_port.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using billing::platform::FilePrinterPort;
using billing::platform::MemoryPrinterPort;

unsigned permissionBits(const char* path) {
  struct stat st {};
  if (stat(path, &st) != 0) return 0;
  return st.st_mode & 07777;
}

using platform::SystemError;
using platform::SystemStep;

// The errno of a port operation, 0 when it worked.
int errorOf(const SystemError& failure) { return failure.error; }

void printDocument(platform::PrinterPort& port, std::initializer_list<std::string_view> lines) {
  ASSERT_EQ(errorOf(port.open()), 0);
  for (std::string_view line : lines) ASSERT_EQ(errorOf(port.send(line)), 0);
  port.close();
}

TEST(FilePrinterPort, CreatesTheFileForItsOwnerAndAppendsDocumentsInOrder) {
  testsupport::TempDir dir;
  mode_t previousMask = umask(0);  // the owner-only bits must not rely on the umask
  FilePrinterPort port;
  printDocument(port, {"FACTURE\r\n", "\r\n"});
  printDocument(port, {"\x1b~11\r\n", "SOCIETE\r\n"});
  umask(previousMask);
  EXPECT_EQ(dir.read("lpt1.prn"), "FACTURE\r\n\r\n\x1b~11\r\nSOCIETE\r\n");
  EXPECT_EQ(permissionBits("lpt1.prn"), 0600u);
}

TEST(FilePrinterPort, AnExistingFileKeepsItsBitsAndItsBytes) {
  testsupport::TempDir dir;
  dir.write("lpt1.prn", "old page\r\n");
  ASSERT_EQ(chmod("lpt1.prn", 0644), 0);
  FilePrinterPort port;
  printDocument(port, {"new\r\n"});
  EXPECT_EQ(dir.read("lpt1.prn"), "old page\r\nnew\r\n");
  EXPECT_EQ(permissionBits("lpt1.prn"), 0644u);
}

// Each way the port cannot be opened fails at the open step (the device does not answer); a
// printer pipe that nobody reads must not hang the program.
TEST(FilePrinterPort, OpenFailuresAreReportedAtTheOpenStep) {
  struct OpenCase {
    const char* what;
    void (*prepare)();
  };
  const OpenCase cases[] = {
      {"a directory", [] { ASSERT_EQ(mkdir("lpt1.prn", 0700), 0); }},
      {"a pipe without reader", [] { ASSERT_EQ(mkfifo("lpt1.prn", 0600), 0); }},
      {"a link to a missing directory", [] { ASSERT_EQ(symlink("absent/lpt", "lpt1.prn"), 0); }},
      {"a read-only file",
       [] {
         int fd = ::open("lpt1.prn", O_CREAT | O_WRONLY, 0400);
         ASSERT_GE(fd, 0);
         ::close(fd);
       }},
  };
  for (const OpenCase& c : cases) {
    if (geteuid() == 0 && std::string_view(c.what) == "a read-only file") continue;  // root writes
    testsupport::TempDir dir;
    c.prepare();
    FilePrinterPort port;
    const SystemError failure = port.open();
    EXPECT_NE(failure.error, 0) << c.what;
    EXPECT_EQ(failure.step, SystemStep::Open) << c.what;
  }
}

TEST(FilePrinterPort, AFullDeviceIsOutOfPaper) {
  testsupport::TempDir dir;
  ASSERT_EQ(symlink("/dev/full", "lpt1.prn"), 0);
  FilePrinterPort port;
  ASSERT_EQ(errorOf(port.open()), 0);
  EXPECT_EQ(errorOf(port.send("FACTURE\r\n")), ENOSPC);
}

// A printer file at the file size limit fails its write with EFBIG (out of paper, as a full
// disk's ENOSPC), in a child that ignores SIGXFSZ as billing does.
TEST(FilePrinterPort, AFileAtTheSizeLimitFailsAsAFullDiskDoes) {
  testsupport::TempDir dir;
  const int code = testsupport::runAs([] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4, 4};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
    FilePrinterPort port;
    return port.open().failed() ? 101 : port.send("FACTURE\r\n").error;
  });
  EXPECT_EQ(code, EFBIG);
}

// A printer pipe whose reader has gone fails the write; the SIGPIPE it raises must not end the
// program.
TEST(FilePrinterPort, AWriteToAClosedPipeFailsWithoutEndingTheProgram) {
  testsupport::TempDir dir;
  ASSERT_EQ(mkfifo("lpt1.prn", 0600), 0);
  int reader = ::open("lpt1.prn", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FilePrinterPort port;
  ASSERT_EQ(errorOf(port.open()), 0);
  ::close(reader);
  EXPECT_EQ(errorOf(port.send("line\r\n")), EPIPE);
}

// A printer that takes nothing more (its pipe full, nobody reading) fails the write with
// ETIMEDOUT once the time limit has passed without progress.
TEST(FilePrinterPort, APrinterThatStopsTakingBytesIsATimeout) {
  testsupport::TempDir dir;
  ASSERT_EQ(mkfifo("lpt1.prn", 0600), 0);
  const int reader = ::open("lpt1.prn", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FilePrinterPort port("lpt1.prn", 200);
  ASSERT_EQ(errorOf(port.open()), 0);
  const std::string line(4096, 'x');
  int error = 0;
  for (int sent = 0; error == 0 && sent < 1000; ++sent) error = errorOf(port.send(line));
  EXPECT_EQ(error, ETIMEDOUT);
  ::close(reader);
}

TEST(FilePrinterPort, TheTimeLimitIsThirtySecondsUnlessTheEnvironmentSetsOne) {
  ::unsetenv("BILLING_PRINTER_TIMEOUT");
  EXPECT_EQ(platform::printerTimeoutFromEnvironment(), 30000);
  for (const auto& [text, ms] : {std::pair{"2", 2000},
                                 {"0.5", 500},
                                 {"0", 30000},
                                 {"-3", 30000},
                                 {"abc", 30000},
                                 {"5s", 30000}}) {
    ::setenv("BILLING_PRINTER_TIMEOUT", text, 1);
    EXPECT_EQ(platform::printerTimeoutFromEnvironment(), ms) << text;
  }
  ::unsetenv("BILLING_PRINTER_TIMEOUT");
}

TEST(FilePrinterPort, SendingWithoutOpeningFails) {
  testsupport::TempDir dir;
  FilePrinterPort port;
  EXPECT_EQ(errorOf(port.send("x")), EBADF);
  EXPECT_FALSE(dir.exists("lpt1.prn"));
}

TEST(MemoryPrinterPort, CapturesDocumentsAndFailsWhenTold) {
  MemoryPrinterPort port;
  printDocument(port, {"A\r\n", "B\r\n"});
  EXPECT_EQ(port.documentsOpened(), 1);

  port.failAfter(9, ENOSPC);
  ASSERT_EQ(errorOf(port.open()), 0);
  EXPECT_EQ(errorOf(port.send("C\r\n")), 0);  // exactly 9 bytes: still within the limit
  EXPECT_EQ(errorOf(port.send("D\r\n")), ENOSPC);
  port.close();
  EXPECT_EQ(port.bytes(), "A\r\nB\r\nC\r\n");  // what was sent stays printed

  port.failOpenWith(ENXIO);
  EXPECT_EQ(port.open().step, SystemStep::Open);
  EXPECT_EQ(port.documentsOpened(), 2);
  EXPECT_EQ(errorOf(port.send("E")), EBADF);  // the port is not open
}

}  // namespace
