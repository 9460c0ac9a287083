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

// The register's documents: its files, without the index's and the unit writer's own.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (!entry.path().filename().string().starts_with('.'))
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

DocumentSummary summary(std::string number, Date date = {2026, 12, 15},
                        std::string client = "Martin Paul") {
  DocumentSummary s;
  s.number = std::move(number);
  s.issueDate = date;
  s.clientSection = std::move(client);
  s.buyerName = "Martin Paul";
  s.taxBasis = {10000};
  s.tax = {2000};
  s.grandTotal = s.duePayable = {12000};
  s.vat = {{"S", {20, 0}, false, {10000}, {2000}}};
  return s;
}

IssueOutcome issueInvoice(std::string_view number, std::span<const IssuedFile> files,
                          Date date = {2026, 12, 15}) {
  Register documents(Register::Mode::Writing);
  return documents.issue(summary(std::string(number), date), files);
}

IssueOutcome issueInvoice(std::string_view number, const std::vector<IssuedFile>& files,
                          Date date = {2026, 12, 15}) {
  return issueInvoice(number, std::span<const IssuedFile>(files), date);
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
  EXPECT_EQ(parseSummary(dir.read("factures/F-1.fiche")), summary("F/1"));
  struct stat before {};
  ASSERT_EQ(::stat("factures/F-1.xml", &before), 0);
  EXPECT_EQ(before.st_mode & 0777, 0600u);

  const IssueOutcome again = issueInvoice("F/1", files);
  EXPECT_EQ(again.status, IssueStatus::AlreadyIssued);
  EXPECT_TRUE(again.added.empty());
  struct stat after {};
  ASSERT_EQ(::stat("factures/F-1.xml", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // the same file, not written again
  EXPECT_EQ(namesIn("factures"), (std::vector<std::string>{"F-1.fiche", "F-1.xml"}));
}

TEST(Register, AnotherInvoiceUnderAnIssuedNumberIsRefusedAndTheFileKept) {
  testsupport::TempDir dir;
  ASSERT_EQ(issueInvoice("F-1", std::vector<IssuedFile>{{"xml", "<premiere/>"}}).status,
            IssueStatus::Issued);
  const std::vector<IssuedFile> other = {{"xml", "<autre/>"}, {"pdf", "%PDF"}};
  EXPECT_EQ(issueInvoice("F-1", other).status, IssueStatus::NumberTaken);
  EXPECT_EQ(dir.read("factures/F-1.xml"), "<premiere/>");
  EXPECT_EQ(namesIn("factures"), (std::vector<std::string>{"F-1.fiche", "F-1.xml"}));
}

// The XML decides; a companion missing beside an issued XML (a register from before it) is
// added and said, one present is kept.
TEST(Register, CompanionsBesideTheFirstFile) {
  testsupport::TempDir dir;
  ASSERT_EQ(issueInvoice("F-2", std::vector<IssuedFile>{{"xml", "<f/>"}}).status,
            IssueStatus::Issued);
  const std::vector<IssuedFile> both = {{"xml", "<f/>"}, {"pdf", "%PDF-1"}};
  const IssueOutcome completed = issueInvoice("F-2", both);
  EXPECT_EQ(completed.status, IssueStatus::AlreadyIssued);
  EXPECT_EQ(completed.added, std::vector<std::string>{"factures/F-2.pdf"});
  EXPECT_EQ(dir.read("factures/F-2.pdf"), "%PDF-1");
  const std::vector<IssuedFile> laterPdf = {{"xml", "<f/>"}, {"pdf", "%PDF-2"}};
  const IssueOutcome again = issueInvoice("F-2", laterPdf);
  EXPECT_EQ(again.status, IssueStatus::AlreadyIssued);
  EXPECT_TRUE(again.added.empty());
  EXPECT_EQ(dir.read("factures/F-2.pdf"), "%PDF-1");

  // An XML issued before summaries existed: its summary comes with the next issue, and the
  // index then knows the document by it.
  ASSERT_EQ(::unlink("factures/F-2.fiche"), 0);
  EXPECT_EQ(issueInvoice("F-2", both).added, std::vector<std::string>{"factures/F-2.fiche"});
  EXPECT_EQ(Register(Register::Mode::Reading).find("F-2"), summary("F-2"));
}

// The hook sees the temporary file of the PDF: ".en-cours/F-3.pdf-<pid>-<n>".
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
  EXPECT_TRUE(namesIn("factures/.en-cours").empty());
  EXPECT_EQ(issueInvoice("F-3", std::vector<IssuedFile>{{"xml", "<f/>"}, {"pdf", "%PDF"}}).status,
            IssueStatus::Issued);
}

// The child issuing F-4 is killed (as abruptly as kill -9) before the `killAt`-th step of the
// system that the seam sees.
int killAt = 0;
int stepsSeen = 0;
int killBefore(platform::SystemStep, const std::string&) {
  if (++stepsSeen == killAt) ::_exit(9);
  return 0;
}

// Killed before any step of an issue, the XML, the PDF and the summary are there together or
// not at all once the register is opened again; an opening that finished an issue says which
// files it gave.
TEST(Register, AnIssueKilledAtAnyStepIsWholeOrNothing) {
  const std::string xml(100000, 'x');  // many writes' worth
  const std::string pdf = "%PDF-" + std::string(50000, 'p');
  const std::vector<IssuedFile> files = {{"xml", xml}, {"pdf", pdf}};
  const std::vector<std::string> all = {"F-4.fiche", "F-4.pdf", "F-4.xml"};
  bool completed = false;
  for (int step = 1; !completed && step < 200; ++step) {
    SCOPED_TRACE(step);
    testsupport::TempDir dir;
    { Register created(Register::Mode::Writing); }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      killAt = step;
      testsupport::setSaveStepHook(killBefore);
      issueInvoice("F-4", files);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    completed = WEXITSTATUS(status) == 0;
    // No file under its name is ever cut short.
    for (const auto& [name, bytes] : {std::pair{"F-4.xml", xml}, std::pair{"F-4.pdf", pdf}}) {
      const std::string held = dir.read("factures/" + std::string(name));
      EXPECT_TRUE(held.empty() || held == bytes) << name;
    }
    const std::vector<std::string> left = namesIn("factures");
    const Register reopened(Register::Mode::Writing);
    const std::vector<std::string> after = namesIn("factures");
    EXPECT_TRUE(after.empty() || after == all) << after.size();
    EXPECT_EQ(reopened.finished().size(), after.size() - std::min(after.size(), left.size()));
    EXPECT_TRUE(namesIn("factures/.en-cours").empty());
    if (!after.empty()) {
      EXPECT_EQ(reopened.find("F-4"), summary("F-4"));
    }
    // The next issue issues, or finds it issued.
    EXPECT_NE(issueInvoice("F-4", files).status, IssueStatus::Failed);
    EXPECT_EQ(namesIn("factures"), all);
    EXPECT_EQ(dir.read("factures/F-4.xml"), xml);
    EXPECT_EQ(dir.read("factures/F-4.pdf"), pdf);
  }
  EXPECT_TRUE(completed) << "the issue never ran to its end";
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

// A link (dangling or not) or a pipe under a register name is nobody's document: the issue is
// refused with a sentence and nothing is written or followed.
TEST(Register, SomethingElseThanAFileUnderARegisterNameIsRefused) {
  struct Case {
    const char* name;
    bool fifo;
  } const cases[] = {{"F-6.xml", false}, {"F-6.pdf", false}, {"F-6.pdf", true},
                     {"F-6.fiche", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    ASSERT_EQ(::mkdir("factures", 0700), 0);
    const std::string path = std::string("factures/") + c.name;
    ASSERT_EQ(c.fifo ? ::mkfifo(path.c_str(), 0600) : ::symlink("ailleurs", path.c_str()), 0);
    const std::vector<IssuedFile> files = {{"xml", "<f/>"}, {"pdf", "%PDF-1"}};
    const IssueOutcome outcome = issueInvoice("F-6", files);
    EXPECT_EQ(outcome.status, IssueStatus::Failed);
    EXPECT_EQ(outcome.sentence, path +
                                    " n'est pas un fichier ordinaire (un lien, un tube...) : le "
                                    "registre ne le remplace pas ; rien n'est émis");
    EXPECT_EQ(namesIn("factures"), std::vector<std::string>{c.name});
    EXPECT_FALSE(std::filesystem::exists("ailleurs"));
  }
}

TEST(Register, SeriesAndTheirNextNumber) {
  struct Case {
    const char* number;
    const char* series;
    const char* next;
  } const cases[] = {
      {"F-0042", "F-", "F-0043"},       {"F-2027-0001", "F-2027-", "F-2027-0002"},
      {"F-0099", "F-", "F-0100"},       {"F-9", "F-", "F-10"},
      {"999", "", "1000"},              {"A12B", "A", "A13B"},
      {"FACT", "FACT", ""},             {"F-0042-B", "F-", "F-0043-B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seriesOf(c.number), c.series) << c.number;
    EXPECT_EQ(nextInSeries(c.number), c.next) << c.number;
  }
}

// One series, chronological and continuous: each refusal before anything is written, with the
// number expected; the first number of a series never seen is accepted.
TEST(Register, TheSeriesRulesRefuseBeforeWriting) {
  testsupport::TempDir dir;
  const std::vector<IssuedFile> files = {{"xml", "<f42/>"}};
  ASSERT_EQ(issueInvoice("F-0042", files, {2026, 12, 15}).status, IssueStatus::Issued);
  struct Case {
    const char* number;
    Date date;
    IssueStatus status;
    std::string sentence;
  } const cases[] = {
      {"F-0044", {2026, 12, 16}, IssueStatus::OutOfSeries,
       "le numéro « F-0044 » ne suit pas la série « F- » : après « F-0042 », le numéro attendu "
       "est « F-0043 »"},
      {"F-43", {2026, 12, 16}, IssueStatus::OutOfSeries,
       "le numéro « F-43 » ne suit pas la série « F- » : après « F-0042 », le numéro attendu est "
       "« F-0043 »"},
      {"F-0043", {2026, 12, 14}, IssueStatus::OutOfSeries,
       "le numéro attendu « F-0043 » est daté du 14/12/2026, avant « F-0042 » du 15/12/2026, le "
       "dernier de sa série : sa date ne peut précéder le 15/12/2026"},
      {"f-0042", {2026, 12, 16}, IssueStatus::OutOfSeries,
       "le numéro « f-0042 » ne diffère du numéro « F-0042 », déjà émis, que par les majuscules "
       "et minuscules ; il n'est pas émis"},
      {"f-0043", {2026, 12, 16}, IssueStatus::OutOfSeries,
       "le numéro « f-0043 » ne suit pas la série « F- » : après « F-0042 », le numéro attendu "
       "est « F-0043 »"},
      {"F-2027-0001", {2026, 1, 2}, IssueStatus::Issued, ""},  // a new series
      {"F-0043", {2026, 12, 15}, IssueStatus::Issued, ""},     // the same day is not before
      {"F-2027-0002", {2026, 1, 2}, IssueStatus::Issued, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const std::vector<std::string> before = namesIn("factures");
    const IssueOutcome outcome =
        issueInvoice(c.number, std::vector<IssuedFile>{{"xml", std::string("<") + c.number + "/>"}},
                     c.date);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.sentence, c.sentence);
    if (c.status != IssueStatus::Issued) {
      EXPECT_EQ(namesIn("factures"), before);
    }
  }
  // Re-issuing the identical invoice still changes nothing.
  EXPECT_EQ(issueInvoice("F-0042", files, {2026, 12, 15}).status, IssueStatus::AlreadyIssued);
  const Register documents(Register::Mode::Reading);
  EXPECT_EQ(documents.lastOfSeries("F-")->number, "F-0043");
  EXPECT_EQ(documents.lastOfSeries("F-2027-")->number, "F-2027-0002");
  EXPECT_FALSE(documents.lastOfSeries("A-"));
}

// The lookups, from the index or from the summaries when the index is missing, older than the
// folder (a document added by another hand), or contradicted by the documents.
TEST(Register, LookupsAgreeWithTheDocumentsWhateverTheIndex) {
  testsupport::TempDir dir;
  const struct {
    const char* number;
    Date date;
    const char* client;
  } issued[] = {{"F-0001", {2026, 3, 2}, "Martin Paul"},
                {"A-0001", {2026, 1, 5}, "Menard"},
                {"F-0002", {2026, 3, 2}, "menard"},
                {"A-0002", {2026, 4, 1}, "Martin Paul"}};
  for (const auto& d : issued) {
    Register documents(Register::Mode::Writing);
    ASSERT_EQ(documents.issue(summary(d.number, d.date, d.client),
                              std::vector<IssuedFile>{{"xml", d.number}})
                  .status,
              IssueStatus::Issued);
  }
  const auto numbersOf = [](const auto& documents) {
    std::vector<std::string> numbers;
    for (const auto& d : documents) numbers.push_back(d.number);
    return numbers;
  };
  const auto check = [&](const std::string& how) {
    SCOPED_TRACE(how);
    for (const auto mode : {Register::Mode::Reading, Register::Mode::Writing}) {
      const Register documents(mode);
      EXPECT_EQ(numbersOf(documents.inDateOrder()),
                (std::vector<std::string>{"A-0001", "F-0001", "F-0002", "A-0002"}));
      EXPECT_EQ(numbersOf(documents.documentsOf("MENARD")),
                (std::vector<std::string>{"A-0001", "F-0002"}));
      EXPECT_EQ(documents.lastOfSeries("F-")->number, "F-0002");
      EXPECT_EQ(documents.lastOfSeries("A-")->issueDate, (Date{2026, 4, 1}));
      EXPECT_EQ(documents.find("F-0002"), summary("F-0002", {2026, 3, 2}, "menard"));
      EXPECT_FALSE(documents.find("F-0003"));
    }
  };
  check("as issued");
  std::filesystem::remove_all("factures/.index");
  check("index removed");
  // The index of a register where F-0002 is not yet issued, put back under a folder where it
  // is: the folder changed since, the index is older.
  std::filesystem::copy("factures/F-0002.fiche", "F-0002.fiche");
  std::filesystem::copy("factures/F-0002.xml", "F-0002.xml");
  std::filesystem::remove("factures/F-0002.fiche");
  std::filesystem::remove("factures/F-0002.xml");
  { Register documents(Register::Mode::Writing); }
  std::filesystem::copy("F-0002.fiche", "factures/F-0002.fiche");
  std::filesystem::copy("F-0002.xml", "factures/F-0002.xml");
  check("a document added by hand");
  // An index that says the series ends sooner than the documents do is not trusted.
  std::filesystem::copy("factures/.index", "index-copie", std::filesystem::copy_options::recursive);
  ASSERT_EQ(issueInvoice("F-0003", std::vector<IssuedFile>{{"xml", "F-0003"}}, {2026, 3, 3}).status,
            IssueStatus::Issued);
  const std::string stamp = dir.read("factures/.index/.etat");
  std::filesystem::remove_all("factures/.index");
  std::filesystem::copy("index-copie", "factures/.index", std::filesystem::copy_options::recursive);
  dir.write("factures/.index/.etat", stamp);
  EXPECT_EQ(Register(Register::Mode::Reading).lastOfSeries("F-")->number, "F-0003");
  EXPECT_EQ(issueInvoice("F-0003", std::vector<IssuedFile>{{"xml", "F-0003"}}, {2026, 3, 3}).status,
            IssueStatus::AlreadyIssued);
  EXPECT_EQ(issueInvoice("F-0004", std::vector<IssuedFile>{{"xml", "F-0004"}}, {2026, 3, 3}).status,
            IssueStatus::Issued);
}

// The links the documents state, from the index, whether it is kept or rebuilt: a quote's
// documents, and those that refer to an invoice or a deposit.
TEST(Register, LinksBetweenDocuments) {
  testsupport::TempDir dir;
  DocumentSummary deposit = summary("F-0001");
  deposit.typeCode = kDepositType;
  deposit.quoteReference = "D-7";
  DocumentSummary final = summary("F-0002");
  final.quoteReference = "D-7";
  final.preceding = {{"F-0001", Date{2026, 12, 15}}};
  DocumentSummary credit = summary("A-0001");
  credit.typeCode = kCreditNoteType;
  credit.preceding = {{"F-0002", std::nullopt}};
  for (const DocumentSummary& d : {deposit, final, credit}) {
    Register documents(Register::Mode::Writing);
    ASSERT_EQ(documents.issue(d, std::vector<IssuedFile>{{"xml", d.number}}).status,
              IssueStatus::Issued);
  }
  for (const bool rebuilt : {false, true}) {
    if (rebuilt) std::filesystem::remove_all("factures/.index");
    const Register documents(Register::Mode::Reading);
    EXPECT_EQ(documents.namesWithQuote("D-7"), (std::vector<std::string>{"F-0001", "F-0002"}));
    EXPECT_EQ(documents.namesReferringTo("F-0001"), std::vector<std::string>{"F-0002"});
    EXPECT_EQ(documents.namesReferringTo("F-0002"), std::vector<std::string>{"A-0001"});
    EXPECT_TRUE(documents.namesWithQuote("D-8").empty());
  }
}

// A summary reads back as written; anything else is not one.
TEST(DocumentSummary, ReadsBackAndRefusesWhatIsNotWhole) {
  DocumentSummary s = summary("F/2026/0042", {2026, 12, 15}, "Ménard\nRénovation \\ fils");
  s.typeCode = "381";
  s.dueDate = Date{2027, 1, 15};
  s.buyerSiren = "552100554";
  s.buyerVatId = "FR40552100554";
  s.privateClient = true;
  s.prepaid = {-500};
  s.rounding = {1};
  s.vat.push_back({"S", {55, 1}, true, {2000}, {110}});
  s.preceding = {{"F-0041", Date{2026, 12, 1}}, {"D-7", std::nullopt}};
  s.quoteReference = "D-2026-17";
  s.latePenaltyRate = Decimal{1215, 2};
  s.vatOnDebits = true;
  const std::string text = summaryText(s);
  EXPECT_EQ(parseSummary(text), s);
  EXPECT_EQ(parseSummary(summaryText(summary("F-1"))), summary("F-1"));

  const auto replaced = [&](std::string_view from, std::string_view to) {
    std::string changed = text;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  for (const std::string& broken : {
           text.substr(0, text.size() - 4),          // cut before its end line
           text.substr(0, text.size() / 2),          // cut in the middle
           replaced("type=381", "type=999"),         // a kind the register does not know
           replaced("date=20261215", "date=20261315"),
           replaced("total_ttc=120.00", "total_ttc=120,00"),
           replaced("particulier=oui", "particulier=peut-etre"),
           replaced("penalites_taux=12.15", "penalites_taux=12.150"),
           replaced("numero=F/2026/0042", "numero="),
           replaced("numero=F/2026/0042", "numero=F\tG"),
           replaced("ventilation=S 20 biens", "ventilation=S 20 choses"),
           replaced("billing fiche 1", "billing fiche 2"),
           replaced("\\n", "\\q"),
           text + "numero=F-2\n",  // after its end
       })
    EXPECT_FALSE(parseSummary(broken)) << broken;
}

}  // namespace

namespace {

// The summary of an e-invoice: its totals, and each VAT breakdown split into goods (supplies)
// and services (travel, labour) whose VAT adds up to the breakdown's to the cent.
TEST(DocumentSummary, OfAnEInvoiceSplitsGoodsAndServices) {
  EInvoice e;
  e.number = "F-0042";
  e.issueDate = {2026, 3, 12};
  e.hasDueDate = true;
  e.dueDate = {2026, 4, 12};
  e.currency = "EUR";
  e.buyer.name = "Martin Paul";
  e.buyer.siren = "552100554";
  e.quoteReference = "D-7";
  const auto line = [](LineKind kind, std::int64_t cents, Decimal rate) {
    Line l;
    l.kind = kind;
    l.amount = {cents};
    l.vatCategory = "S";
    l.vatRate = rate;
    return l;
  };
  e.lines = {line(LineKind::Supply, 1005, {20, 0}), line(LineKind::Labour, 2000, {20, 0}),
             line(LineKind::Travel, 333, {20, 0}), line(LineKind::Supply, 1000, {55, 1})};
  e.vat = {{"S", {20, 0}, {3338}, {668}}, {"S", {55, 1}, {1000}, {55}}};
  e.totals = {{4338}, {4338}, {723}, {5061}, {5061}, {}};
  const DocumentSummary s = summaryOf(e, {"martin paul", false, Decimal{1215, 2}, true});
  EXPECT_EQ(s.number, "F-0042");
  EXPECT_EQ(s.dueDate, (Date{2026, 4, 12}));
  EXPECT_EQ(s.clientSection, "martin paul");
  EXPECT_EQ(s.grandTotal.cents, 5061);
  EXPECT_EQ(s.duePayable.cents, 5061);
  EXPECT_EQ(s.latePenaltyRate, (Decimal{1215, 2}));
  EXPECT_TRUE(s.vatOnDebits);
  EXPECT_EQ(s.vat, (std::vector<VatPart>{{"S", {20, 0}, false, {1005}, {201}},
                                         {"S", {20, 0}, true, {2333}, {467}},
                                         {"S", {55, 1}, false, {1000}, {55}}}));
  EXPECT_EQ(parseSummary(summaryText(s)), s);
}

}  // namespace
