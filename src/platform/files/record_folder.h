// A folder of records written once: each unit of files (an invoice's XML, PDF and summary; a
// payment) takes its names together or not at all, and a name once given is never replaced.
// Beside the records, an index of their own making (keys to lines) answers the lookups without
// reading the folder: it is derived data, rebuilt from the records whenever it is missing or
// older than the folder, never trusted over them.
//
// On disk, in the folder:
//   <names>                 the records, 0600
//   .en-cours/              the temporary files of a unit being written and its commit record
//                           (the commit record form of save_commit.h): a unit cut short by a
//                           crash is finished on the next opening for writing when its record
//                           is complete, else dropped
//   .index/<hex of a key>   the index: one file per key, one line per value
//   .index/.etat            the folder's modification time when the index was last brought up
//                           to date: another one (a record added, removed or restored by
//                           another hand) means the index is older than the records
// The temporary files stay out of the folder itself, so that nothing of a write needs the
// folder's listing: the cost of a unit or a lookup does not grow with the number of records.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace billing::platform {

// The index of a record folder: each key holds lines (without their newline).
class RecordIndex {
 public:
  virtual ~RecordIndex() = default;
  // The key's lines in the order they were added; none for an unknown key.
  virtual std::vector<std::string> lines(std::string_view key) const = 0;
  // Adds one line to the key; 0 or the errno of the write.
  virtual int append(std::string_view key, std::string_view line) = 0;
  // The key holds this one line from now on; 0 or the errno.
  virtual int set(std::string_view key, std::string_view line) = 0;
};

// One file of a unit: its bare name in the folder and its bytes.
struct UnitFile {
  std::string name;
  std::string_view bytes;
};

struct UnitWrite {
  int error = 0;          // 0: every name given; EEXIST: `name` was taken, nothing written
  std::string name;       // the file the error concerns
};

class RecordFolder {
 public:
  // Fills `index` from the records: `names` are the folder's regular files (the index's and the
  // unit writer's own entries left out), read with `folder.read(name)`.
  using Rebuild = std::function<void(RecordIndex& index, const RecordFolder& folder,
                                     const std::vector<std::string>& names)>;

  enum class Mode {
    Reading,  // nothing is written: an index missing or older is rebuilt in memory only
    Writing,  // the caller holds the working folder's lock: the folder is made (0700) when
              // absent, units cut short are settled, an index missing or older rebuilt on disk
  };

  // `path`: the folder, relative to the current directory ("factures").
  RecordFolder(std::string path, Mode mode, Rebuild rebuild);
  ~RecordFolder();
  RecordFolder(const RecordFolder&) = delete;
  RecordFolder& operator=(const RecordFolder&) = delete;

  // 0, or why the folder could not be opened (a file or a link in its place is ENOTDIR; an
  // absent folder, when reading, is an empty one).
  int error() const { return error_; }
  // The files that a unit cut short received when this opening finished it (bare names).
  const std::vector<std::string>& finished() const { return finished_; }

  const std::string& path() const { return path_; }
  std::string pathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

  // What the index says; see RecordIndex.
  std::vector<std::string> lines(std::string_view key) const;

  // The standing of a record's name, without following a link.
  enum class Standing { Absent, Regular, Other };
  Standing standing(std::string_view name) const;
  // A regular record's bytes (no link followed); `error` set otherwise (ENOENT when absent).
  std::string read(std::string_view name, int* error = nullptr) const;

  // Mode::Writing only. Gives the files their names as one unit: each written to a temporary
  // file of .en-cours/ and synced, the commit record written and synced, then each name taken
  // only while free; after a crash past the record, the next opening for writing finishes it.
  // A name taken beforehand is EEXIST and nothing is written.
  UnitWrite writeUnit(std::span<const UnitFile> files);
  // Mode::Writing only, after writeUnit: the index lines of the new unit, then indexed() to
  // mark the index up to date with the folder. A failure here only leaves the index older
  // (rebuilt on the next opening).
  int append(std::string_view key, std::string_view line);
  int set(std::string_view key, std::string_view line);
  void indexed();

  // Rebuilds the index now (the index contradicts the records: `lines` are read again after).
  void rebuild();

 private:
  void open();
  bool indexIsCurrent() const;
  void settleCutShortUnits();

  std::string path_;
  Mode mode_;
  Rebuild rebuild_;
  int error_ = 0;
  bool indexBroken_ = false;  // a write to the index failed: indexed() leaves it older
  std::vector<std::string> finished_;
  std::unique_ptr<RecordIndex> index_;
};

}  // namespace billing::platform
