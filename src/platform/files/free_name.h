// A new file's name when the one it wants may be taken: base.ext, then base-2.ext, base-3.ext...
// up to base-9999.ext (the PDF copies of the documents printed in one second, the backups made
// in one second).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace billing::platform {

inline constexpr int kLastNameNumber = 9999;

// "base.ext" for 1, "base-<number>.ext" after.
std::string numberedName(std::string_view base, int number, std::string_view extension);

struct FreeName {
  std::string path;  // the name given, or the last one tried
  int number = 1;    // its number
  int error = 0;     // 0 once given; EEXIST when every name was taken; else the try's errno
};

// Tries `give` on the numbered names from `from` on, in turn, while it answers EEXIST (that name
// is taken): it answers 0 once the name is given, or another errno to give up.
FreeName giveFreeName(std::string_view base, std::string_view extension,
                      const std::function<int(const std::string&)>& give, int from = 1);

}  // namespace billing::platform
