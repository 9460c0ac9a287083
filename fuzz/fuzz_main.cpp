// The libFuzzer entry of one target; FUZZ_INPUT names its input function (set by CMake). The
// fuzzer works in a scratch directory of its own, since the data file target writes files. A
// broken property aborts, so that libFuzzer keeps the input as a crash.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_inputs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = std::getenv("FUZZ_SCRATCH");
  std::string dir = std::string(base ? base : "/tmp") + "/fuzz-scratch-XXXXXX";
  if (::mkdtemp(dir.data()) == nullptr || ::chdir(dir.c_str()) != 0) {
    std::perror("fuzz scratch directory");
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    fuzzing::FUZZ_INPUT(data, size);
  } catch (const fuzzing::PropertyBroken& broken) {
    std::fprintf(stderr, "property broken: %s\n", broken.what());
    std::abort();
  }
  return 0;
}
