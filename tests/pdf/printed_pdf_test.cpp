// The PDF when memory runs out: the drawing ends with std::bad_alloc (told as "mémoire
// insuffisante" by prn2pdf), never with another error or a crash.
#include "pdf/printed_pdf.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <new>
#include <string>

namespace {

// The address space the process uses now, in bytes.
[[maybe_unused]] rlim_t addressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
  return 0;
}

TEST(PrinterPdf, MemoryRunningOutIsAnAllocationFailure) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#else
  const pid_t child = ::fork();
  if (child == 0) {
    std::string page;
    for (int line = 0; line < 70; ++line) page += std::string(80, char('A' + line % 26)) + "\r\n";
    const rlimit limit{addressSpaceInUse() + (2 << 20), RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(10);
    try {
      int pages = 0;
      billing::pdf::writePrinterPdf(
          [&] { return ++pages <= 5000 ? std::string_view(page) : std::string_view(); }, {},
          [](std::string_view) { return true; });
    } catch (const std::bad_alloc&) {
      ::_exit(0);
    } catch (const billing::pdf::PdfError&) {
      ::_exit(1);
    }
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another error, 2: no failure at all";
#endif
}

}  // namespace
