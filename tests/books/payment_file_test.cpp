/*
 * Checks how payments are stored, one text file per record, from the text itself up to what is
 * left of a write killed half way. Records go through recordText and parseRecord, then
 * appendRecord files them in a folder and readRecords returns them along with any problems. Folder
 * names are relative, so these tests rely on TempDir making its folder the current one. The last
 * two tests steer the write through the save step hook, which holds for the whole process.
 */
#include "books/payment_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "book_cases.h"
#include "platform/files/system_error.h"
#include "support/system_calls.h"
#include "support/temp_dir.h"

using namespace bookcases;
using billing::platform::SystemStep;

namespace {

// An absent folder counts as empty, since directory_iterator would throw on it; iteration order is
// unspecified, hence the sort.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Recorded a day after the payment date, so that a text swapping the two dates would not match.
// The sequence stays 0 because the text does not carry it.
PaymentRecord chequeWithReference() {
  PaymentRecord r = payment("F-0042", day(15, 1), 12050, 0, PaymentMeans::Cheque);
  r.reference = "n° 1234";
  r.recorded = day(16, 1);
  return r;
}

TEST(PaymentFile, RecordsInTheirTextAndBack) {
  const PaymentRecord p = chequeWithReference();
  EXPECT_EQ(recordText(p),
            "type = encaissement\nfacture = F-0042\ndate = 15/01/2027\nmontant = 120,50\n"
            "mode = cheque\nreference = n° 1234\nenregistre_le = 16/01/2027\n");
  const PaymentRecord r = reversal("F-0042", day(15, 1), 12050, day(20, 1), 0);
  EXPECT_EQ(recordText(r),
            "type = annulation\nfacture = F-0042\ndate_encaissement = 15/01/2027\n"
            "date = 20/01/2027\nmontant = 120,50\nmode = virement\nenregistre_le = 20/01/2027\n");
  for (const PaymentRecord& record : {p, r}) {
    std::string fault;
    const std::optional<PaymentRecord> back = parseRecord(recordText(record), fault);
    ASSERT_TRUE(back) << fault;
    EXPECT_EQ(recordText(*back), recordText(record));
  }
}

TEST(PaymentFile, ADamagedRecordIsNeverReadAsAnother) {
  const std::string good = recordText(chequeWithReference());
  const auto without = [&](const std::string& key) {
    std::string t = good;
    const std::size_t at = t.find(key + " = ");
    // The + 1 takes the newline too, so the neighbouring lines stay well formed and the missing
    // key is the single fault.
    t.erase(at, t.find('\n', at) - at + 1);
    return t;
  };
  // Some cases break two rules at once: the one dated 32/01/2027 also lacks its amount, yet the
  // message has to name the unreadable date.
  const struct {
    std::string text;
    const char* fault;
  } cases[] = {
      {good.substr(0, good.size() / 2), "il manque"},  // cut short
      {without("montant"), "il manque"},
      {without("type"), "type"},
      {good + "montant = 5\n", "clé répétée"},
      {good + "couleur = rouge\n", "clé inconnue"},
      {"type = encaissement\nfacture = F-1\ndate = 32/01/2027\n", "date illisible"},
      {"type = encaissement\nmontant = -3\n", "montant illisible"},
      {"type = encaissement\nmontant = 0\n", "montant illisible"},
      {"type = encaissement\nmode = troc\n", "mode de paiement inconnu"},
      {"type = encaissement\nfacture = F\x01\n", "illisible"},
      {good + "date_encaissement = 01/01/2027\n", "il manque"},  // a payment with a reversal's key
      {"type = virement\n", "type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string fault;
    EXPECT_FALSE(parseRecord(c.text, fault));
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

TEST(PaymentFile, AppendedInOrderUnderNamesOfTheirOwnAndReadBack) {
  testsupport::TempDir dir;
  EXPECT_TRUE(readRecords().records.empty());  // no folder yet
  EXPECT_EQ(appendRecord(chequeWithReference()).path, "encaissements/000001-F-0042.txt");
  // A slash cannot stand in a file name, so it becomes a dash there; the record itself keeps F/7,
  // as records[1] shows below.
  EXPECT_EQ(appendRecord(payment("F/7", day(2, 2), 100, 0)).path, "encaissements/000002-F-7.txt");
  dir.write("encaissements/notes.txt", "anything");  // not a record's name: not read
  struct stat info {};
  ASSERT_EQ(::stat("encaissements", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  const RecordsRead read = readRecords();
  EXPECT_TRUE(read.problems.empty());
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].sequence, 1u);
  EXPECT_EQ(read.records[1].invoice, "F/7");
  // A damaged file is named, never skipped in silence.
  dir.write("encaissements/000003-F-1.txt", "type = encaissement\n");
  const RecordsRead damaged = readRecords();
  ASSERT_EQ(damaged.problems.size(), 1u);
  EXPECT_NE(damaged.problems[0].find("encaissements/000003-F-1.txt : cet enregistrement est abîmé"),
            std::string::npos);
  // The damaged file still holds number 3: the next number follows the names in the folder, not
  // the two records that could be read.
  EXPECT_EQ(appendRecord(payment("F-1", day(2, 2), 100, 0)).path, "encaissements/000004-F-1.txt");
}

// Set in the forked child alone; the parent's copy stays None.
SystemStep killAt = SystemStep::None;
// _exit runs no destructor or exit handler, which imitates a sudden kill. Status 9 tells it from
// the child's normal 0; returning 0 lets the step go ahead.
int killBefore(SystemStep step, const std::string&) {
  if (step == killAt) ::_exit(9);
  return 0;
}

TEST(PaymentFile, APaymentKilledAtAnyStepIsRecordedWholeOrNotAtAll) {
  // Killed before its step: the record is dropped until its commit record is complete, then
  // finished by the next write.
  const struct {
    SystemStep step;
    bool finished;
  } cases[] = {{SystemStep::Create, false},       {SystemStep::Write, false},
               {SystemStep::Sync, false},         {SystemStep::SyncDirectory, true},
               {SystemStep::Rename, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    testsupport::TempDir dir;
    appendRecord(payment("F-1", day(2, 2), 100, 0));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      killAt = c.step;
      testsupport::setSaveStepHook(killBefore);
      // Coming back from this call means the step was not reached: the child then ends with 0 and
      // the parent's check for 9 fails.
      appendRecord(chequeWithReference());
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9);
    // Whatever the books read meanwhile is whole.
    const RecordsRead meanwhile = readRecords();
    EXPECT_TRUE(meanwhile.problems.empty());
    EXPECT_EQ(recordText(meanwhile.records.front()), recordText(payment("F-1", day(2, 2), 100, 0)));
    // Settled before the next payment is checked: finished when complete, else dropped.
    EXPECT_EQ(settleRecords().empty(), !c.finished);
    EXPECT_EQ(readRecords().records.size(), c.finished ? 2u : 1u);
    const RecordWrite next = appendRecord(payment("F-2", day(3, 2), 100, 0));
    EXPECT_EQ(next.errorNumber, 0);
    EXPECT_TRUE(next.finished.empty());
    const RecordsRead read = readRecords();
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.records.size(), c.finished ? 3u : 2u);
    if (c.finished) {
      EXPECT_EQ(recordText(read.records[1]), recordText(chequeWithReference()));
    }
    EXPECT_EQ(read.records.back().invoice, "F-2");
    // A dropped record leaves no gap: after a kill at Sync, F-2 takes number 2; after one at
    // Rename, the cheque has 2 and F-2 takes 3.
    EXPECT_EQ(read.records.back().sequence, c.finished ? 3u : 2u);
    EXPECT_TRUE(namesIn("encaissements/.en-cours").empty());
  }
}

TEST(PaymentFile, AFailedWriteLeavesNothingAndSaysWhy) {
  testsupport::TempDir dir;
  // A non-zero return makes the step fail with that errno value, here EIO, which has to come back
  // in errorNumber.
  testsupport::setSaveStepHook(
      [](SystemStep step, const std::string&) { return step == SystemStep::Sync ? EIO : 0; });
  const RecordWrite write = appendRecord(chequeWithReference());
  // Removed before the folder is read, and for the tests that follow in this process.
  testsupport::setSaveStepHook(nullptr);
  EXPECT_EQ(write.errorNumber, EIO);
  EXPECT_TRUE(readRecords().records.empty());
  EXPECT_TRUE(namesIn("encaissements/.en-cours").empty());
  // A link standing in the folder's place is refused with ENOTDIR, not followed.
  ASSERT_EQ(::symlink("elsewhere", "encaissements2"), 0);
  EXPECT_EQ(appendRecord(chequeWithReference(), "encaissements2").errorNumber, ENOTDIR);
}

}  // namespace
