// Whole-file reads and safe whole-file replacement in the current directory. Errors are reported
// as the system error number (errno); what they mean to the user is decided above this layer.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct FileRead {
  int error = 0;  // 0, or the errno of the failed open or read
  std::string bytes;
};

FileRead readWholeFile(const std::string& path);

// Which step of a replacement failed: the temporary file (create, write, sync, close, rename)
// or the directory itself. The step helps tell a missing directory from a missing file.
enum class ReplaceStep { None, Create, Write, Sync, Close, Rename, SyncDirectory };

struct FileWrite {
  int error = 0;  // 0 on success, else errno
  ReplaceStep step = ReplaceStep::None;
  std::size_t file = 0;  // for replaceFiles: which of the files failed
};

// Writes `bytes` to a new temporary file in the same directory (O_EXCL), syncs and closes it,
// gives it the permission bits of the file it replaces (0600 for a new file) and renames it over
// `path`, then syncs the directory. An existing file that may not be written is refused (its
// errno, at the Create step) rather than replaced. On any failure the temporary file is removed
// and `path` is left exactly as it was.
FileWrite replaceFile(const std::string& path, std::string_view bytes);

struct FileReplacement {
  std::string path;
  std::string_view bytes;
};

// Replaces several files that belong together (one record kept in several files): every
// temporary file is written, synced and closed first, and only then are they renamed over their
// files, in order. A failure before the renames leaves every file as it was.
FileWrite replaceFiles(std::span<const FileReplacement> files);

// The prefix of the temporary files replaceFile makes; leftovers of a crash carry it.
inline constexpr std::string_view kTemporaryPrefix = ".tmp-save-";

// The stop code both programs show for a failed file operation's system error (errno): 61 disk
// full, 70 access refused, 76 path not found, 71 not ready, 72 damaged, 57 anything else. A
// missing file is 53 (not found) when `reading`, a missing directory (76) when writing.
int stopCodeForFileError(int error, bool reading);

// Removes leftover temporary files of an interrupted save from the current directory.
void removeStaleTemporaries();

}  // namespace platform
