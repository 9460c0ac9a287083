/*
 * Builds numbered file names and offers them in turn to a caller's function until it answers
 * something other than "taken".
 */
#include "platform/files/free_name.h"

#include <cerrno>

namespace billing::platform {

std::string numberedName(std::string_view base, int number, std::string_view extension) {
  std::string name(base);
  if (number != 1) name += "-" + std::to_string(number);
  return name + std::string(extension);
}

FreeName giveFreeName(std::string_view base, std::string_view extension,
                      const std::function<int(const std::string&)>& give, int from) {
  FreeName tried;
  for (int number = from; number <= kLastNameNumber; ++number) {
    tried = {numberedName(base, number, extension), number, 0};
    tried.error = give(tried.path);
    // Success and a failure such as ENOSPC both stop here, with the name they concern.
    if (tried.error != EEXIST) return tried;
  }
  return tried;
}

}  // namespace billing::platform
