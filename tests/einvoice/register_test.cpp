#include "einvoice/register.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/system_error.h"
#include "support/system_calls.h"
#include "support/temp_dir.h"

using namespace billing;
using namespace billing::einvoice;

namespace {

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Register, NumberMadeSafeForAFileName) {
  EXPECT_EQ(registerName("F-2026-001"), "F-2026-001");
  EXPECT_EQ(registerName("F/2026/001"), "F-2026-001");
  EXPECT_EQ(registerName("A+B_C"), "A-B-C");
}

TEST(Register, SameInvoiceTwiceChangesNothing) {
  testsupport::TempDir dir;
  const std::vector<IssuedFile> files = {{"xml", "<facture/>"}};
  const IssueOutcome first = issueInvoice("F/1", files);
  EXPECT_EQ(first.status, IssueStatus::Issued);
  EXPECT_EQ(first.path, "factures/F-1.xml");
  EXPECT_EQ(dir.read("factures/F-1.xml"), "<facture/>");
  struct stat before {};
  ASSERT_EQ(::stat("factures/F-1.xml", &before), 0);
  EXPECT_EQ(before.st_mode & 0777, 0600u);

  const IssueOutcome again = issueInvoice("F/1", files);
  EXPECT_EQ(again.status, IssueStatus::AlreadyIssued);
  struct stat after {};
  ASSERT_EQ(::stat("factures/F-1.xml", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not written again
  EXPECT_EQ(namesIn("factures"), std::vector<std::string>{"F-1.xml"});
}

TEST(Register, AnotherInvoiceUnderAnIssuedNumberIsRefusedAndTheFileKept) {
  testsupport::TempDir dir;
  ASSERT_EQ(issueInvoice("F-1", std::vector<IssuedFile>{{"xml", "<premiere/>"}}).status,
            IssueStatus::Issued);
  const std::vector<IssuedFile> other = {{"xml", "<autre/>"}, {"pdf", "%PDF"}};
  EXPECT_EQ(issueInvoice("F-1", other).status, IssueStatus::NumberTaken);
  EXPECT_EQ(dir.read("factures/F-1.xml"), "<premiere/>");
  EXPECT_EQ(namesIn("factures"), std::vector<std::string>{"F-1.xml"});
}

// The XML decides; a companion missing beside an issued XML is added, one present is kept.
TEST(Register, CompanionsBesideTheFirstFile) {
  testsupport::TempDir dir;
  ASSERT_EQ(issueInvoice("F-2", std::vector<IssuedFile>{{"xml", "<f/>"}}).status,
            IssueStatus::Issued);
  const std::vector<IssuedFile> both = {{"xml", "<f/>"}, {"pdf", "%PDF-1"}};
  EXPECT_EQ(issueInvoice("F-2", both).status, IssueStatus::AlreadyIssued);
  EXPECT_EQ(dir.read("factures/F-2.pdf"), "%PDF-1");
  const std::vector<IssuedFile> laterPdf = {{"xml", "<f/>"}, {"pdf", "%PDF-2"}};
  EXPECT_EQ(issueInvoice("F-2", laterPdf).status, IssueStatus::AlreadyIssued);
  EXPECT_EQ(dir.read("factures/F-2.pdf"), "%PDF-1");
}

// The hook sees the temporary file beside the PDF: ".tmp-save-F-3.pdf-<pid>-<n>".
int failCompanionWrite(platform::SystemStep step, const std::string& path) {
  return step == platform::SystemStep::Write && path.find(".pdf-") != std::string::npos ? ENOSPC
                                                                                        : 0;
}

TEST(Register, AFailedCompanionTakesTheWholeIssueBack) {
  testsupport::TempDir dir;
  testsupport::setSaveStepHook(failCompanionWrite);
  const IssueOutcome failed =
      issueInvoice("F-3", std::vector<IssuedFile>{{"xml", "<f/>"}, {"pdf", "%PDF"}});
  testsupport::setSaveStepHook(nullptr);
  EXPECT_EQ(failed.status, IssueStatus::Failed);
  EXPECT_EQ(failed.errorNumber, ENOSPC);
  EXPECT_TRUE(namesIn("factures").empty());
  EXPECT_EQ(issueInvoice("F-3", std::vector<IssuedFile>{{"xml", "<f/>"}, {"pdf", "%PDF"}}).status,
            IssueStatus::Issued);
}

// The step at which the child issuing F-4 is killed (as abruptly as kill -9).
platform::SystemStep killAt = platform::SystemStep::None;
int killBefore(platform::SystemStep step, const std::string&) {
  if (step == killAt) ::_exit(9);
  return 0;
}

TEST(Register, AnIssueKilledAtAnyStepLeavesNoHalfFile) {
  for (const platform::SystemStep step :
       {platform::SystemStep::Create, platform::SystemStep::Write, platform::SystemStep::Sync,
        platform::SystemStep::Rename, platform::SystemStep::SyncDirectory}) {
    SCOPED_TRACE(static_cast<int>(step));
    testsupport::TempDir dir;
    const std::string xml(100000, 'x');  // many writes' worth
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      killAt = step;
      testsupport::setSaveStepHook(killBefore);
      issueInvoice("F-4", std::vector<IssuedFile>{{"xml", xml}});
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9);
    // Either no invoice, or the whole one (killed after its name was given).
    const std::string held = dir.read("factures/F-4.xml");
    EXPECT_TRUE(held.empty() || held == xml);
    EXPECT_EQ(held == xml, step == platform::SystemStep::SyncDirectory);
    // The next issue clears what the killed one left and issues.
    EXPECT_NE(issueInvoice("F-4", std::vector<IssuedFile>{{"xml", xml}}).status,
              IssueStatus::Failed);
    EXPECT_EQ(namesIn("factures"), std::vector<std::string>{"F-4.xml"});
    EXPECT_EQ(dir.read("factures/F-4.xml"), xml);
  }
}

TEST(Register, ALinkInPlaceOfTheFolderIsNeverFollowed) {
  testsupport::TempDir dir;
  ASSERT_EQ(::mkdir("elsewhere", 0700), 0);
  ASSERT_EQ(::symlink("elsewhere", "factures"), 0);
  const IssueOutcome outcome = issueInvoice("F-5", std::vector<IssuedFile>{{"xml", "<f/>"}});
  EXPECT_EQ(outcome.status, IssueStatus::Failed);
  EXPECT_EQ(outcome.errorNumber, ENOTDIR);
  EXPECT_TRUE(namesIn("elsewhere").empty());
}

}  // namespace
