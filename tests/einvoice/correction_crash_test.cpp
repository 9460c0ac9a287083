// A credit note, a deposit invoice or a final invoice killed at any step of its issue (as
// abruptly as kill -9): no half file under a register name, the links of the register still
// true (a credit note counted whole or not at all, a deposit deducted by the final invoice only
// when its XML is whole), and the same command then finishes the issue.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "einvoice/cii_writer.h"
#include "einvoice/correction_cases.h"
#include "einvoice/document_links.h"
#include "facturx/command_line.h"
#include "facturx/issued_documents.h"
#include "invoicing/company_header.h"
#include "support/system_calls.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

// The hook's call at which the child is killed; every call is counted.
int killAtCall = 0;
int callsSeen = 0;
int killAtCount(platform::SystemStep, const std::string&) {
  if (++callsSeen == killAtCall) ::_exit(9);
  return 0;
}

facturx::Outcome run(const std::vector<const char*>& arguments) {
  const facturx::CommandLine line = facturx::readCommandLine(arguments);
  EXPECT_FALSE(line.answer) << line.answer->toStderr;
  return line.request.operation->handler(line.request);
}

// Runs the command in a child killed at the hook's call `call` (0: not killed); the number of
// calls the child saw when it was not killed, or -1 when it was.
int runKilledAt(const std::vector<const char*>& arguments, int call) {
  int pipeEnds[2];
  EXPECT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    killAtCall = call;
    testsupport::setSaveStepHook(killAtCount);
    const facturx::Outcome outcome = run(arguments);
    const int calls = outcome.status == 0 ? callsSeen : -2;
    ssize_t written = ::write(pipeEnds[1], &calls, sizeof calls);
    ::_exit(written == sizeof calls ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  int calls = -1;
  if (::read(pipeEnds[0], &calls, sizeof calls) != sizeof calls) calls = -1;
  ::close(pipeEnds[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), calls == -1 ? 9 : 0);
  return calls;
}

// What the register holds under `name`: nothing, or a whole file.
void expectWholeOrNothing(const testsupport::TempDir& dir, const std::string& name,
                          const std::string& xml) {
  const std::string path = "factures/" + name;
  if (dir.exists(path + ".xml")) {
    EXPECT_EQ(dir.read(path + ".xml"), xml);
  }
  if (dir.exists(path + ".pdf")) {
    const std::string pdf = dir.read(path + ".pdf");
    EXPECT_TRUE(pdf.starts_with("%PDF-") && pdf.find("%%EOF") != std::string::npos);
  }
  for (const auto& e : std::filesystem::directory_iterator("factures"))
    EXPECT_FALSE(e.path().filename().string().starts_with(".tmp-save-"))
        << "left by the killed run, not yet cleared: " << e.path();
}

// Kills `arguments` at each of its steps in turn, in a register made by `prepare`; after each,
// checks what `check` says of the register, then runs it again whole.
template <typename Prepare, typename Check>
void killAtEveryStep(const std::vector<const char*>& arguments, const std::string& name,
                     Prepare prepare, Check check) {
  int calls = 0;
  std::string xml;
  {
    testsupport::TempDir dir;
    prepare(dir);
    calls = runKilledAt(arguments, 0);
    ASSERT_GT(calls, 4) << "the issue runs its steps through the seam";
    xml = dir.read("factures/" + name + ".xml");
  }
  for (int call = 1; call <= calls; ++call) {
    SCOPED_TRACE("killed at the step " + std::to_string(call) + " of " + std::to_string(calls));
    testsupport::TempDir dir;
    prepare(dir);
    EXPECT_EQ(runKilledAt(arguments, call), -1);
    // The next run clears the killed one's temporary files first: looked at before it.
    const std::string path = "factures/" + name + ".xml";
    if (dir.exists(path)) {
      EXPECT_EQ(dir.read(path), xml);
    }
    const facturx::RegisterRead read = facturx::readRegister();
    EXPECT_TRUE(read.failure.empty()) << read.failure;
    check(read.entries, std::filesystem::exists(path));
    const facturx::Outcome again = run(arguments);
    EXPECT_EQ(again.status, 0) << again.toStderr;
    expectWholeOrNothing(dir, name, xml);
    EXPECT_TRUE(std::filesystem::exists("factures/" + name + ".pdf"));
  }
}

TEST(CorrectionCrash, ACreditNoteKilledAtAnyStepCountsWholeOrNotAtAll) {
  const einvoice::EInvoice invoice = einvoicesamples::issuedOrdinary();
  const auto prepare = [&](const testsupport::TempDir& dir) {
    std::filesystem::create_directory("factures");
    dir.write("factures/F-0042.xml", einvoice::ciiXml(invoice));
  };
  killAtEveryStep({"--avoir", "F-0042", "--numero", "A-0001", "--date", "20/03/2026"}, "A-0001",
                  prepare, [&](const std::vector<einvoice::RegisterEntry>& entries, bool issued) {
                    const auto notes = einvoice::creditNotesOf(entries, "F-0042");
                    ASSERT_EQ(notes.size(), issued ? 1u : 0u);
                    if (issued) {
                      EXPECT_EQ(notes[0]->amounts.grandTotal, invoice.totals.grandTotal);
                    }
                  });
}

// The saved invoice F-0044 on the quote D-2026-17, with its settings and letterhead.
void writeSavedFinalInvoice(const testsupport::TempDir& dir) {
  invoicing::Invoice saved = einvoicesamples::ordinary();
  saved.invoiceRef = "F-0044";
  saved.quoteRef = "D-2026-17";
  invoicing::saveInvoice(saved);
  invoicing::saveHeader(einvoicesamples::header());
  dir.write("efacture.conf", einvoicesamples::kBusinessConf);
  dir.write("clients.conf", einvoicesamples::kClientsConf);
}

TEST(CorrectionCrash, ADepositKilledAtAnyStepIsWholeOrAbsent) {
  killAtEveryStep({"--acompte", "--numero", "F-0043", "--devis", "D-2026-17", "--montant", "300",
                   "--date", "01/02/2026"},
                  "F-0043", writeSavedFinalInvoice,
                  [](const std::vector<einvoice::RegisterEntry>& entries, bool issued) {
                    EXPECT_EQ(einvoice::depositsToDeduct(entries, "D-2026-17", "F-0045").size(),
                              issued ? 1u : 0u);
                  });
}

TEST(CorrectionCrash, AFinalInvoiceKilledAtAnyStepDeductsItsDepositOnce) {
  const auto prepare = [](const testsupport::TempDir& dir) {
    writeSavedFinalInvoice(dir);
    const facturx::Outcome deposit = run({"--acompte", "--numero", "F-0043", "--devis",
                                          "D-2026-17", "--montant", "300", "--date", "01/02/2026"});
    ASSERT_EQ(deposit.status, 0) << deposit.toStderr;
  };
  killAtEveryStep({}, "F-0044", prepare,
                  [](const std::vector<einvoice::RegisterEntry>& entries, bool issued) {
                    const einvoice::RegisterEntry* by = einvoice::deductedBy(entries, "F-0043");
                    EXPECT_EQ(by != nullptr, issued);
                    // Issuing another final invoice now would deduct it only if none did.
                    EXPECT_EQ(einvoice::depositsToDeduct(entries, "D-2026-17", "F-0045").size(),
                              issued ? 0u : 1u);
                  });
}

}  // namespace
