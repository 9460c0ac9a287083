#include "mkfiles/data_files.h"

#include <string>

#include "platform/files/file_store.h"

namespace billing::mkfiles {

int createDataFile(const DataFile& file) {
  // The same safe replacement as billing's saves: a file whose line is on the screen is complete
  // on disk, and a link in place of a data file is replaced, never written through.
  return platform::replaceFile(std::string(file.name), file.content).error;
}

}  // namespace billing::mkfiles
