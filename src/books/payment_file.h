// The payments' folder encaissements/ of the working folder: one small file per payment or
// reversal, written whole under a name of its own and never changed (a mistake is cancelled by
// a reversal, a file of its own too). The files are UTF-8 « clé = valeur » lines a user can
// read; the order of recording is the number that starts each name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/ledger.h"

namespace billing::books {

inline constexpr const char* kPaymentsFolder = "encaissements";

// The file's text of one record, and back: nothing when the text is not a whole, well-formed
// record (every key once, every value valid), with the fault in `fault`.
std::string recordText(const PaymentRecord& record);
std::optional<PaymentRecord> parseRecord(std::string_view text, std::string& fault);

struct RecordsRead {
  std::vector<PaymentRecord> records;  // in the order recorded
  std::vector<std::string> problems;   // one French sentence per unreadable or damaged file
  int errorNumber = 0;                 // the first read failure's errno (0 when only damage)
};

// Every record of `folder` (none when it does not exist yet).
RecordsRead readRecords(const std::string& folder = kPaymentsFolder);

struct RecordWrite {
  std::string path;     // the file written, "encaissements/000012-F-0042.txt"
  int errorNumber = 0;  // 0 when written
  std::vector<std::string> finished;  // records a run cut short left, finished first (paths)
};

// Writes `record` as the next file of `folder`, a folder of records written once
// (platform/files/record_folder.h, made 0700 when absent): the file written aside and synced,
// then given its name only while the name is free, so a run cut short leaves the record whole
// or not at all (finished by the next write when it was complete), and no record is ever
// replaced. The sequence is the next after the highest given, which the folder's index keeps.
RecordWrite appendRecord(PaymentRecord record, const std::string& folder = kPaymentsFolder);

// Settles what a run cut short left in `folder` (a complete record finished, one cut before its
// commit dropped), so that a payment is checked against every record: the paths finished.
std::vector<std::string> settleRecords(const std::string& folder = kPaymentsFolder);

}  // namespace billing::books
