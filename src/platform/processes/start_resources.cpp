/*
 * Checks for resources by taking them and giving them straight back: a stretch of address space
 * first, then a set of descriptors.
 */
#include "platform/processes/start_resources.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace billing::platform {

namespace {

bool enoughDescriptors() {
  std::vector<int> taken;
  bool enough = true;
  // The descriptors are held together, since opening and closing them in turn would only prove
  // that one is free.
  while (taken.size() < std::size_t{kDescriptorsNeeded}) {
    const int fd = ::open("/", O_PATH | O_CLOEXEC);
    if (fd < 0) {
      // Any other error ends the count but still reports enough, so it is not mistaken for a
      // limit.
      enough = errno != EMFILE && errno != ENFILE;  // only a limit is a shortage
      break;
    }
    taken.push_back(fd);
  }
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

ResourceShortage resourceShortage() {
  if (!enoughMemory()) return ResourceShortage::Memory;
  if (!enoughDescriptors()) return ResourceShortage::Descriptors;
  return ResourceShortage::None;
}

}  // namespace billing::platform
