// Whole-file reads and safe whole-file replacement in the current directory. A failure is
// reported as a SystemError (the step and errno); what it means to the user is decided above
// this layer (messages/system_failure.h).
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/system_error.h"

namespace billing::platform {

// Far above any real record: a larger "data file" is refused rather than read into memory.
inline constexpr std::size_t kMaxDataFileBytes = 1 << 20;

// A failed open is step Open, a failed read Read; a file missing because its folder is gone
// (the working folder removed under us) is ENOENT at step FindFolder.
struct FileRead : SystemError {
  std::string bytes;
};

// Opens without blocking and reads a regular file whole. A directory is EISDIR, anything else
// that is not a regular file (a pipe, a device) EPERM, a file larger than kMaxDataFileBytes
// EFBIG; nothing is read from them.
FileRead readWholeFile(const std::string& path);

struct FileWrite : SystemError {
  std::size_t file = 0;  // for replaceFiles: which of the files failed
};

// Replaces `path` whole with `bytes`: replaceFiles with one file.
FileWrite replaceFile(const std::string& path, std::string_view bytes);

// Writes a file's new content to the descriptor: 0, or the errno of the failure.
using ContentWriter = std::function<int(int fd)>;

struct FileReplacement {
  std::string path;
  std::string_view bytes;
  ContentWriter write = {};  // when given, writes the content in place of `bytes`
};

// Replaces files that belong together (one record kept in several files) as one unit, all in
// one directory. Each new content goes to a temporary file beside its file (O_EXCL) that is
// written, given the permission bits of the file it replaces (0600 for a new file, or in place
// of a symbolic link or other special file, which is replaced, never written through), synced
// and closed; then a commit record naming them is written and synced with the directory, the
// temporary files are renamed over their files, the directory is synced again and the record
// removed. A file that may not be written (no write permission bit, or refused by the system)
// or is a directory is refused (its errno, at the Create step) before anything is written.
// A failure before the record is complete removes the temporary files and leaves every file
// as it was; a failure after it leaves the record for recoverInterruptedSaves to finish.
FileWrite replaceFiles(std::span<const FileReplacement> files);

// Replaces `path` whole with what `write` writes as it makes it (content too large to hold
// whole): replaceFiles with one file.
FileWrite replaceFileWith(const std::string& path, ContentWriter write);

// Writes a new file `path` whole, never over an existing one: the temporary file beside it (0600,
// synced) takes the name only while the name is free, in one step, so a file another program
// creates there meanwhile is never replaced. A taken name is EEXIST at the Rename step, and
// nothing is left behind. On a file system that can neither rename without replacing nor link,
// the file is created under its name exclusively (O_EXCL) instead.
FileWrite createFile(const std::string& path, std::string_view bytes);

// Whether a file could be created beside `path` now: 0, or the errno of creating one there (a
// temporary file, removed at once). Lets a long piece of work learn first that its result
// could not be kept.
int probeNewFile(const std::string& path);

// The prefix of the temporary files a save makes; leftovers of a crash carry it.
inline constexpr std::string_view kTemporaryPrefix = ".tmp-save-";

}  // namespace billing::platform
