#include "backup/folder_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "messages/system_failure.h"
#include "platform/files/file_store.h"
#include "platform/files/folder_lock.h"
#include "platform/files/free_name.h"
#include "platform/files/unique_fd.h"

namespace billing::backup {

namespace {

constexpr std::string_view kArchiveExtension = ".tar.gz";
constexpr std::size_t kBlock = 65536;

struct ReadFree {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteFree {
  void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFree {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using Reader = std::unique_ptr<archive, ReadFree>;
using Writer = std::unique_ptr<archive, WriteFree>;
using Entry = std::unique_ptr<archive_entry, EntryFree>;

ArchiveOutcome failed(int status, std::string message) {
  ArchiveOutcome outcome;
  outcome.status = status;
  outcome.message = std::move(message);
  return outcome;
}

// The library's failure as a French reason: its system error when it has one.
std::string reasonOf(archive* a, const char* otherwise = "archive illisible ou abîmée") {
  const int error = archive_errno(a);
  // The library reports a file that is not an archive of a format it reads as EILSEQ.
  if (error == EILSEQ) return "ce n'est pas une archive .tar.gz, ou elle est abîmée";
  return error > 0 ? messages::errorPhrase(error) : otherwise;
}

bool isLockFile(std::string_view path) { return path == platform::kLockFileName; }

// The entry's name without the "./" the walk of "." puts before it.
std::string_view relative(const char* path) {
  std::string_view name(path != nullptr ? path : "");
  while (name.starts_with("./")) name.remove_prefix(2);
  return name;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies the walk's current file into the archive: empty, or the French reason of the failure
// (the side that failed: reading the file or writing the archive).
std::string copyData(archive* disk, archive* out) {
  std::vector<char> buffer(kBlock);
  for (;;) {
    const la_ssize_t n = archive_read_data(disk, buffer.data(), buffer.size());
    if (n == 0) return {};
    if (n < 0) return "lecture impossible : " + reasonOf(disk);
    if (archive_write_data(out, buffer.data(), static_cast<std::size_t>(n)) != n)
      return "écriture impossible de l'archive : " + reasonOf(out);
  }
}

// The folder "." into `out`, leaving out the lock file and the archive being written (`self`).
// Empty, or the French reason of the failure.
std::string writeTree(archive* out, const struct stat& self, std::string& skipped) {
  const Reader disk(archive_read_disk_new());
  if (!disk) return "mémoire insuffisante";
  archive_read_disk_set_symlink_physical(disk.get());
  archive_read_disk_set_standard_lookup(disk.get());
  if (archive_read_disk_open(disk.get(), ".") != ARCHIVE_OK)
    return "lecture impossible du dossier de travail : " + reasonOf(disk.get());
  for (;;) {
    const Entry entry(archive_entry_new());
    const int read = archive_read_next_header2(disk.get(), entry.get());
    if (read == ARCHIVE_EOF) return {};
    if (read < ARCHIVE_WARN)
      return "lecture impossible du dossier de travail : " + reasonOf(disk.get());
    const std::string name(relative(archive_entry_pathname(entry.get())));
    const struct stat* info = archive_entry_stat(entry.get());
    const mode_t type = info->st_mode & S_IFMT;
    if (name.empty() || name == ".") {
      archive_read_disk_descend(disk.get());
      continue;
    }
    if (isLockFile(name) || sameFile(*info, self)) continue;
    if (type != S_IFREG && type != S_IFDIR && type != S_IFLNK) {
      skipped += name + "\n";
      continue;
    }
    if (type == S_IFDIR) archive_read_disk_descend(disk.get());
    archive_entry_set_pathname(entry.get(), name.c_str());
    if (archive_write_header(out, entry.get()) < ARCHIVE_WARN)
      return "écriture impossible de l'archive : " + reasonOf(out);
    if (type == S_IFREG && archive_entry_size(entry.get()) > 0)
      if (std::string why = copyData(disk.get(), out); !why.empty())
        return "copie de " + name + " : " + why;
  }
}

// The entries of a folder, "." and ".." left out; false when it cannot be read.
bool entriesOf(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return true;
}

// Removes a folder of ours and everything in it, never following a link.
void removeTree(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return;
  if (S_ISDIR(info.st_mode)) {
    std::vector<std::string> names;
    entriesOf(path, names);
    for (const std::string& name : names) removeTree(path + "/" + name);
    ::rmdir(path.c_str());
  } else {
    ::unlink(path.c_str());
  }
}

// What an archive entry may be: a file, a folder or a link, under a relative name that stays
// inside the folder (the library refuses "..", absolute names and writing through a link too).
bool insideName(const char* path) {
  if (path == nullptr) return false;
  std::string_view name(path);
  if (name.empty() || name.front() == '/') return false;
  while (!name.empty()) {
    const std::size_t slash = name.find('/');
    if (name.substr(0, slash) == "..") return false;
    name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
  }
  return true;
}

bool acceptable(archive_entry* entry) {
  const char* hardlink = archive_entry_hardlink(entry);
  if (!insideName(archive_entry_pathname(entry)) || (hardlink != nullptr && !insideName(hardlink)))
    return false;
  const mode_t type = archive_entry_filetype(entry);
  return type == AE_IFREG || type == AE_IFDIR || type == AE_IFLNK;
}

constexpr int kExtractFlags = ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                              ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                              ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS | ARCHIVE_EXTRACT_NO_OVERWRITE;

// Copies the current entry's data from the archive to the disk.
bool copyBlocks(archive* in, archive* out) {
  for (;;) {
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    const int read = archive_read_data_block(in, &block, &size, &offset);
    if (read == ARCHIVE_EOF) return true;
    // A write the disk refused (full, say) is only a warning to the library: any but a clean
    // write fails the restore, or a file would be left short with a hole for its end.
    if (read < ARCHIVE_WARN || archive_write_data_block(out, block, size, offset) != ARCHIVE_OK)
      return false;
  }
}

// The archive's entries into `folder` (new and empty, ours). Empty, or the French reason.
std::string extractInto(const std::string& archivePath, const std::string& folder) {
  const Reader in(archive_read_new());
  const Writer disk(archive_write_disk_new());
  if (!in || !disk) return "mémoire insuffisante";
  archive_read_support_filter_gzip(in.get());
  archive_read_support_format_tar(in.get());
  archive_write_disk_set_options(disk.get(), kExtractFlags);
  archive_write_disk_set_standard_lookup(disk.get());
  if (archive_read_open_filename(in.get(), archivePath.c_str(), kBlock) != ARCHIVE_OK)
    return "lecture impossible de " + archivePath + " : " + reasonOf(in.get());
  for (;;) {
    archive_entry* entry = nullptr;
    const int read = archive_read_next_header(in.get(), &entry);
    if (read == ARCHIVE_EOF) break;
    if (read < ARCHIVE_WARN) return archivePath + " est illisible : " + reasonOf(in.get());
    if (!acceptable(entry))
      return archivePath + " contient « " + std::string(relative(archive_entry_pathname(entry))) +
             " », qui n'est pas un fichier du dossier de travail";
    const std::string name(relative(archive_entry_pathname(entry)));
    if (isLockFile(name)) continue;
    archive_entry_set_pathname(entry, (folder + "/" + name).c_str());
    if (const char* target = archive_entry_hardlink(entry))
      archive_entry_set_hardlink(entry, (folder + "/" + std::string(relative(target))).c_str());
    if (archive_write_header(disk.get(), entry) < ARCHIVE_WARN)
      return "« " + name + " » ne peut pas être restauré : " +
             reasonOf(disk.get(), "il passerait par un lien ou sortirait du dossier");
    if (!copyBlocks(in.get(), disk.get()) || archive_write_finish_entry(disk.get()) != ARCHIVE_OK)
      return "« " + name + " » ne peut pas être restauré : " + reasonOf(disk.get());
  }
  // Folders get their times and permission bits once everything inside them is written.
  if (archive_write_close(disk.get()) != ARCHIVE_OK)
    return "restauration impossible : " + reasonOf(disk.get());
  return {};
}

}  // namespace

std::string archiveBaseName(const std::string& folderName, int year, int month, int day, int hour,
                            int minute, int second) {
  std::string part;
  for (const char c : folderName) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
    if (safe)
      part += c;
    else if (!part.empty() && part.back() != '-')
      part += '-';
  }
  while (!part.empty() && part.back() == '-') part.pop_back();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d%02d%02d", year, month, day, hour, minute,
                second);
  return "sauvegarde_" + (part.empty() ? std::string() : part + "_") + stamp;
}

ArchiveOutcome saveFolder(const std::string& destination, const std::string& baseName) {
  std::string temporary = destination + "/.sauvegarde-XXXXXX";
  platform::UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));  // 0600: personal data
  if (!fd.valid())
    return failed(kFileProblem,
                  "écriture impossible dans " + destination + " : " + messages::errorPhrase(errno));
  struct stat self {};
  ::fstat(fd.get(), &self);
  auto abandon = [&](std::string why) {
    ::unlink(temporary.c_str());
    return failed(kFileProblem, std::move(why));
  };

  ArchiveOutcome outcome;
  {
    const Writer out(archive_write_new());
    if (!out) return abandon("mémoire insuffisante");
    archive_write_add_filter_gzip(out.get());
    archive_write_set_format_pax_restricted(out.get());
    if (archive_write_open_fd(out.get(), fd.get()) != ARCHIVE_OK)
      return abandon("écriture impossible de l'archive : " + reasonOf(out.get()));
    if (std::string why = writeTree(out.get(), self, outcome.skipped); !why.empty())
      return abandon(why);
    if (archive_write_close(out.get()) != ARCHIVE_OK)
      return abandon("écriture impossible de l'archive : " + reasonOf(out.get()));
  }
  if (::fsync(fd.get()) != 0 || fd.close() != 0)
    return abandon("écriture impossible de l'archive : " + messages::errorPhrase(errno));

  const std::string base = destination + "/" + baseName;
  const platform::FreeName named =
      platform::giveFreeName(base, kArchiveExtension, [&](const std::string& path) {
        const int renamed = platform::renameNoReplace(temporary, path) == 0 ? 0 : errno;
        // A file system that keeps no taken name in a rename nor has hard links (an exFAT key):
        // the name is checked free, then given; the complete archive only ever takes a free name
        // there.
        if (!platform::noHardLinks(renamed)) return renamed;
        struct stat taken {};
        return ::lstat(path.c_str(), &taken) == 0               ? EEXIST
               : ::rename(temporary.c_str(), path.c_str()) == 0 ? 0
                                                                : errno;
      });
  if (named.error == EEXIST)
    return abandon("trop de sauvegardes sous le nom " + base + " dans la même seconde");
  if (named.error != 0)
    return abandon("écriture impossible de " + named.path + " : " +
                   messages::errorPhrase(named.error));
  platform::syncDirectory(destination);
  outcome.path = named.path;
  return outcome;
}

ArchiveOutcome checkEmptyFolder() {
  std::vector<std::string> present;
  if (!entriesOf(".", present))
    return failed(kFileProblem,
                  "lecture impossible du dossier de travail : " + messages::errorPhrase(errno));
  for (const std::string& name : present)
    if (!isLockFile(name))
      return failed(kRefused,
                    "le dossier de travail n'est pas vide (« " + name +
                        " ») : la restauration se fait dans un dossier vide, rien n'a été touché");
  return {};
}

ArchiveOutcome restoreFolder(const std::string& archive) {
  if (ArchiveOutcome refused = checkEmptyFolder(); refused.status != kDone) return refused;

  // Everything out of the archive first, in a folder of ours; then its entries move up.
  std::string staging = ".restauration-XXXXXX";
  if (::mkdtemp(staging.data()) == nullptr)
    return failed(kFileProblem, "écriture impossible dans le dossier de travail : " +
                                    messages::errorPhrase(errno));
  if (std::string why = extractInto(archive, staging); !why.empty()) {
    removeTree(staging);
    return failed(kFileProblem, why + " ; rien n'a été restauré");
  }
  std::vector<std::string> names;
  entriesOf(staging, names);
  std::vector<std::string> moved;
  for (const std::string& name : names) {
    if (platform::renameNoReplace(staging + "/" + name, name) != 0) {
      const int error = errno;
      for (const std::string& back : moved) ::rename(back.c_str(), (staging + "/" + back).c_str());
      removeTree(staging);
      return failed(kFileProblem, "« " + name + " » ne peut pas être restauré : " +
                                      messages::errorPhrase(error) + " ; rien n'a été restauré");
    }
    moved.push_back(name);
  }
  ::rmdir(staging.c_str());
  platform::syncDirectory(".");
  ArchiveOutcome outcome;
  outcome.path = archive;
  return outcome;
}

}  // namespace billing::backup
