// The creation of one of the nine data files a working directory needs
// (platform/files/data_file_names.h).
#pragma once

#include "platform/files/data_file_names.h"

namespace billing::mkfiles {

using platform::DataFile;
using platform::kDataFiles;  // the files, in order, with their contents

// Creates the file in the current directory with its content, replacing one that exists as a
// whole (it keeps its permission bits; a new one is for its owner only; a symbolic link is
// replaced by a regular file; a file without write permission is refused, for root too).
// Returns 0, or the errno of the step that failed.
int createDataFile(const DataFile& file);

}  // namespace billing::mkfiles
