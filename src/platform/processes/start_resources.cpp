#include "platform/processes/start_resources.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace billing::platform {

namespace {

bool enoughDescriptors() {
  std::vector<int> taken;
  for (int i = 0; i < kDescriptorsNeeded; ++i) {
    const int fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) break;
    taken.push_back(fd);
  }
  const bool enough = taken.size() == std::size_t{kDescriptorsNeeded};
  for (const int fd : taken) ::close(fd);
  return enough;
}

// Address space only, as a limit counts it: nothing is touched.
bool enoughMemory() {
  void* spare = ::mmap(nullptr, kStartMemoryBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (spare == MAP_FAILED) return false;
  ::munmap(spare, kStartMemoryBytes);
  return true;
}

}  // namespace

std::string whyResourcesShort() {
  if (!enoughMemory()) return "mémoire insuffisante pour démarrer (voir ulimit -v)";
  if (!enoughDescriptors())
    return "trop peu de fichiers ouverts permis (voir ulimit -n) : il en faut " +
           std::to_string(kDescriptorsNeeded) + " de libres";
  return {};
}

}  // namespace billing::platform
