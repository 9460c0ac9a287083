// The nine data files a working directory needs, in the order mkfiles creates them, and the
// creation of one of them.
#pragma once

#include <array>
#include <string_view>

#include "platform/files/data_file_names.h"

namespace billing::mkfiles {

struct DataFile {
  std::string_view name;
  std::string_view content;  // the bytes the file holds once created
};

// coul.dat holds the colour scheme number 6 in free form with its line end; the others are empty.
inline constexpr std::array<DataFile, 9> kDataFiles = {{
    {"coul.dat", " 6 \r\n"},
    {"ent.dat", ""},
    {"fac1.dat", ""},
    {"fac2.dat", ""},
    {"fac3.dat", ""},
    {"fac4.dat", ""},
    {"emp.dat", ""},
    {"pay.dat", ""},
    {"charg.dat", ""},
}};

// The same names as the folder's table of data files, the only ones a save may commit.
static_assert([] {
  for (const DataFile& file : kDataFiles)
    if (!platform::isDataFileName(file.name)) return false;
  return kDataFiles.size() == platform::kDataFileNames.size();
}());

// Creates the file in the current directory with its content, replacing one that exists as a
// whole (it keeps its permission bits; a new one is for its owner only; a symbolic link is
// replaced by a regular file; a file without write permission is refused, for root too).
// Returns 0, or the errno of the step that failed.
int createDataFile(const DataFile& file);

}  // namespace billing::mkfiles
