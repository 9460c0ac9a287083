// The data files of a working folder, by name. A save's commit record may name these and
// nothing else: a record that names another file is not one of ours.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace billing::platform {

inline constexpr std::array<std::string_view, 9> kDataFileNames = {
    "coul.dat", "ent.dat", "fac1.dat", "fac2.dat", "fac3.dat",
    "fac4.dat", "emp.dat", "pay.dat",  "charg.dat"};

constexpr bool isDataFileName(std::string_view name) {
  return std::find(kDataFileNames.begin(), kDataFileNames.end(), name) != kDataFileNames.end();
}

}  // namespace billing::platform
