// Writing a whole byte string to a file descriptor, however the system splits it.
#pragma once

#include <string_view>

namespace mkfiles {

// Loops on short and interrupted writes. Returns 0, or the errno of the failed write.
int writeFully(int fd, std::string_view bytes);

}  // namespace mkfiles
