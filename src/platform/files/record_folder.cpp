#include "platform/files/record_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/files/file_store.h"
#include "platform/files/save_commit.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_all.h"

namespace billing::platform {
namespace {

constexpr const char* kUnitFolder = ".en-cours";
constexpr const char* kIndexFolder = ".index";
constexpr const char* kStampName = ".etat";
constexpr std::string_view kRecordPrefix = kCommitPrefix;  // the seam of the tests knows it
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// An index file is ours, but read as hostile data all the same: far above 100,000 records.
constexpr std::size_t kLargestIndexFile = std::size_t{64} << 20;
// A key longer than this is named by its start and a hash of the whole (a file name has 255
// bytes at most).
constexpr std::size_t kLongestPlainKey = 100;

std::string hex(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xf];
  }
  return text;
}

std::string keyFileName(std::string_view key) {
  if (key.size() <= kLongestPlainKey) return "k" + hex(key);
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  std::string whole;
  for (int n = 0; n < 8; ++n) whole += static_cast<char>((hash >> (8 * n)) & 0xff);
  return "k" + hex(key.substr(0, kLongestPlainKey)) + "-" + hex(whole);
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) break;  // a line cut short is not one
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A regular file read whole without following a link; `error` 0 or why not.
std::string readRegular(const std::string& path, std::size_t largest, int& error) {
  error = 0;
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    error = errno == ELOOP ? EPERM : errno;
    return {};
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    error = errno;
    return {};
  }
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : EPERM;
    return {};
  }
  if (static_cast<std::uintmax_t>(info.st_size) > largest) {
    error = EFBIG;
    return {};
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      return {};
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > largest) {
      error = EFBIG;
      return {};
    }
  }
  return bytes;
}

// A new file written whole and synced: 0 or the errno (the file removed again on failure).
int writeNew(const std::string& path, std::string_view bytes) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     kFileMode));
  if (!fd.valid()) return errno;
  int error = writeAll(fd.get(), bytes);
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  if (const int closed = fd.close(); error == 0) error = closed;
  if (error != 0) ::unlink(path.c_str());
  return error;
}

// A new file written whole, not synced (the caller syncs them all at once): 0 or the errno.
int writeWhole(const std::string& path, std::string_view bytes) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     kFileMode));
  if (!fd.valid()) return errno;
  const int error = writeAll(fd.get(), bytes);
  const int closed = fd.close();
  return error != 0 ? error : closed;
}

// The folder made for its owner when absent; a link or a file in its place is ENOTDIR.
int ensureFolder(const std::string& path) {
  if (::mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST) return errno;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

// A name a unit may give or use: bare, not hidden.
bool isBareName(std::string_view name) {
  return !name.empty() && !name.starts_with('.') && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Gives `temporary` the name `target` only while free; on a file system without hard links the
// target is written from `bytes` under its name, exclusively. 0 or the errno.
int place(const std::string& temporary, const std::string& target, std::string_view bytes) {
  if (renameNoReplace(temporary, target) == 0) return 0;
  const int error = errno;
  if (!noHardLinks(error)) return error;
  const int written = writeNew(target, bytes);
  if (written == 0) ::unlink(temporary.c_str());
  return written;
}

// The folder's modification time as the stamp writes it.
std::string stampOf(const std::string& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return {};
  return std::to_string(info.st_mtim.tv_sec) + " " + std::to_string(info.st_mtim.tv_nsec) +
         " " + std::to_string(info.st_ino) + "\n";
}

class MemoryIndex : public RecordIndex {
 public:
  std::vector<std::string> lines(std::string_view key) const override {
    const auto found = keys_.find(std::string(key));
    return found == keys_.end() ? std::vector<std::string>{} : found->second;
  }
  int append(std::string_view key, std::string_view line) override {
    keys_[std::string(key)].emplace_back(line);
    return 0;
  }
  int set(std::string_view key, std::string_view line) override {
    keys_[std::string(key)] = {std::string(line)};
    return 0;
  }
  const std::map<std::string, std::vector<std::string>>& keys() const { return keys_; }

 private:
  std::map<std::string, std::vector<std::string>> keys_;
};

// The index in .index/, one file per key.
class FolderIndex : public RecordIndex {
 public:
  explicit FolderIndex(std::string folder) : folder_(std::move(folder)) {}
  std::vector<std::string> lines(std::string_view key) const override {
    int error = 0;
    return splitLines(readRegular(folder_ + "/" + keyFileName(key), kLargestIndexFile, error));
  }
  int append(std::string_view key, std::string_view line) override {
    const std::string path = folder_ + "/" + keyFileName(key);
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                       kFileMode));
    if (!fd.valid()) return errno;
    int error = writeAll(fd.get(), std::string(line) + "\n");
    if (error == 0 && ::fdatasync(fd.get()) != 0) error = errno;
    const int closed = fd.close();
    return error != 0 ? error : closed;
  }
  int set(std::string_view key, std::string_view line) override {
    const std::string path = folder_ + "/" + keyFileName(key);
    const std::string temporary = folder_ + "/.tmp-" + nextSaveSuffix();
    if (const int error = writeNew(temporary, std::string(line) + "\n"); error != 0) return error;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
      const int error = errno;
      ::unlink(temporary.c_str());
      return error;
    }
    return 0;
  }

 private:
  std::string folder_;
};

}  // namespace

RecordFolder::RecordFolder(std::string path, Mode mode, Rebuild rebuild)
    : path_(std::move(path)), mode_(mode), rebuild_(std::move(rebuild)) {
  open();
}

RecordFolder::~RecordFolder() = default;

void RecordFolder::open() {
  if (mode_ == Mode::Reading) {
    struct stat info {};
    if (::lstat(path_.c_str(), &info) != 0) {
      // No folder: no record yet (another failure to see it is said).
      if (errno != ENOENT) error_ = errno;
      index_ = std::make_unique<MemoryIndex>();
      return;
    }
    if (!S_ISDIR(info.st_mode)) {
      error_ = ENOTDIR;
      index_ = std::make_unique<MemoryIndex>();
      return;
    }
    if (indexIsCurrent()) {
      index_ = std::make_unique<FolderIndex>(path_ + "/" + kIndexFolder);
      return;
    }
    rebuild();
    return;
  }
  if ((error_ = ensureFolder(path_)) != 0) return;
  if ((error_ = ensureFolder(path_ + "/" + kUnitFolder)) != 0) return;
  settleCutShortUnits();
  if (indexIsCurrent())
    index_ = std::make_unique<FolderIndex>(path_ + "/" + kIndexFolder);
  else
    rebuild();
}

bool RecordFolder::indexIsCurrent() const {
  const std::string folder = path_ + "/" + kIndexFolder;
  if (!isFolder(folder)) return false;
  int error = 0;
  const std::string stamp = readRegular(folder + "/" + kStampName, 256, error);
  return error == 0 && !stamp.empty() && stamp == stampOf(path_);
}

void RecordFolder::rebuild() {
  std::vector<std::string> names;
  for (std::string& name : entriesOf(path_))
    if (isBareName(name) && standing(name) == Standing::Regular) names.push_back(std::move(name));
  const std::string folder = path_ + "/" + kIndexFolder;
  indexBroken_ = false;
  // Built in memory first, then (when writing) each key's file written once and the whole file
  // system synced once: a rebuild costs one write per key, not one sync per line.
  auto built = std::make_unique<MemoryIndex>();
  rebuild_(*built, *this, names);
  if (mode_ == Mode::Writing && ensureFolder(folder) == 0) {
    // The old index goes first, its stamp before anything: cut short, the next opening
    // rebuilds again.
    ::unlink((folder + "/" + kStampName).c_str());
    for (const std::string& name : entriesOf(folder)) ::unlink((folder + "/" + name).c_str());
    bool written = true;
    for (const auto& [key, lines] : built->keys()) {
      std::string text;
      for (const std::string& line : lines) text += line + "\n";
      written = written && writeWhole(folder + "/" + keyFileName(key), text) == 0;
    }
    const UniqueFd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    written = written && directory.valid() && ::syncfs(directory.get()) == 0;
    index_ = std::make_unique<FolderIndex>(folder);
    if (written) indexed();
    return;
  }
  // Reading, or an index folder that cannot be made: the index lives as long as this object.
  index_ = std::move(built);
}

void RecordFolder::settleCutShortUnits() {
  const std::string units = path_ + "/" + kUnitFolder;
  std::vector<std::string> entries = entriesOf(units);
  bool placed = false;
  for (const std::string& name : entries) {
    if (!name.starts_with(kRecordPrefix)) continue;
    int error = 0;
    const CommitRecord record = parseCommitRecord(readRegular(units + "/" + name, 1 << 20, error));
    if (error == 0 && record.complete) {
      for (const CommitEntry& entry : record.entries) {
        if (!isBareName(entry.temporary) || !isBareName(entry.target)) continue;
        const std::string temporary = units + "/" + entry.temporary;
        int readError = 0;
        const std::string bytes = readRegular(temporary, std::string::npos, readError);
        if (readError != 0) continue;  // given its name before the crash
        if (place(temporary, pathOf(entry.target), bytes) == 0) {
          finished_.push_back(entry.target);
          placed = true;
        }
      }
    }
    ::unlink((units + "/" + name).c_str());
  }
  if (placed) syncDirectory(path_);
  // What is left (temporary files of a unit whose record was never complete) goes: the lock is
  // held, so no other unit is being written.
  for (const std::string& name : entriesOf(units)) ::unlink((units + "/" + name).c_str());
}

std::vector<std::string> RecordFolder::lines(std::string_view key) const {
  return index_ ? index_->lines(key) : std::vector<std::string>{};
}

RecordFolder::Standing RecordFolder::standing(std::string_view name) const {
  struct stat info {};
  if (::lstat(pathOf(name).c_str(), &info) != 0) return Standing::Absent;
  return S_ISREG(info.st_mode) ? Standing::Regular : Standing::Other;
}

std::string RecordFolder::read(std::string_view name, int* error) const {
  int failure = 0;
  std::string bytes = readRegular(pathOf(name), std::string::npos, failure);
  if (error != nullptr) *error = failure;
  return bytes;
}

UnitWrite RecordFolder::writeUnit(std::span<const UnitFile> files) {
  UnitWrite result;
  if (error_ != 0 || mode_ != Mode::Writing) {
    result.error = error_ != 0 ? error_ : EBADF;
    return result;
  }
  for (const UnitFile& file : files) {
    if (!isBareName(file.name)) {
      result = {EINVAL, file.name};
      return result;
    }
    if (standing(file.name) != Standing::Absent) {
      result = {EEXIST, file.name};
      return result;
    }
  }
  const std::string units = path_ + "/" + kUnitFolder;
  const std::string suffix = nextSaveSuffix();
  std::vector<CommitEntry> entries;
  const auto dropTemporaries = [&] {
    for (const CommitEntry& entry : entries) ::unlink((units + "/" + entry.temporary).c_str());
  };
  for (const UnitFile& file : files) {
    CommitEntry entry{file.name + "-" + suffix, file.name};
    if (const int error = writeNew(units + "/" + entry.temporary, file.bytes); error != 0) {
      dropTemporaries();
      result = {error, file.name};
      return result;
    }
    entries.push_back(std::move(entry));
  }
  const std::string record = units + "/" + std::string(kRecordPrefix) + suffix;
  int error = writeNew(record, commitRecordText(entries));
  if (error == 0) error = syncDirectory(units);
  if (error != 0) {
    ::unlink(record.c_str());
    dropTemporaries();
    result = {error, files.empty() ? std::string() : files.front().name};
    return result;
  }
  // From here the unit is done: a crash is finished by the next opening.
  for (std::size_t n = 0; n < entries.size(); ++n) {
    if (const int placeError =
            place(units + "/" + entries[n].temporary, pathOf(entries[n].target), files[n].bytes);
        placeError != 0) {
      // Taken meanwhile by another hand (or refused): what this unit placed goes again.
      for (std::size_t m = 0; m < n; ++m) ::unlink(pathOf(entries[m].target).c_str());
      ::unlink(record.c_str());
      dropTemporaries();
      result = {placeError, entries[n].target};
      return result;
    }
  }
  error = syncDirectory(path_);
  ::unlink(record.c_str());
  if (error != 0) result = {error, files.front().name};
  return result;
}

int RecordFolder::append(std::string_view key, std::string_view line) {
  const int error = index_ ? index_->append(key, line) : EBADF;
  if (error != 0) indexBroken_ = true;
  return error;
}

int RecordFolder::set(std::string_view key, std::string_view line) {
  const int error = index_ ? index_->set(key, line) : EBADF;
  if (error != 0) indexBroken_ = true;
  return error;
}

void RecordFolder::indexed() {
  if (mode_ != Mode::Writing || indexBroken_) return;
  // Written in place and synced: torn by a crash, it matches no folder, and the index is
  // rebuilt.
  const std::string stamp = path_ + "/" + kIndexFolder + "/" + kStampName;
  const UniqueFd fd(::open(stamp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode));
  if (!fd.valid()) return;
  const std::string text = stampOf(path_);
  if (::ftruncate(fd.get(), 0) == 0 && writeAll(fd.get(), text) == 0) ::fdatasync(fd.get());
}

}  // namespace billing::platform
