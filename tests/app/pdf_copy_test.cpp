#include "app/pdf_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/pdf_file_name.h"
#include "io/stop_error.h"
#include "messages/system_failure.h"
#include "platform/files/stop_codes.h"
#include "platform/files/system_error.h"
#include "platform/terminal/cp437.h"
#include "platform/unprivileged_run.h"
#include "screen/fatal_stop.h"
#include "support/golden.h"
#include "support/memory_console.h"
#include "support/system_calls.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using namespace billing::platform::literals;

struct NamePartCase {
  const char* what;
  std::string cp437;
  std::string safe;
  // Shown in test listings instead of the bytes of the whole object.
  friend void PrintTo(const NamePartCase& c, std::ostream* os) { *os << c.what; }
};

class SafeNamePartTest : public ::testing::TestWithParam<NamePartCase> {};

TEST_P(SafeNamePartTest, KeepsOnlyCharactersSafeInAFileName) {
  EXPECT_EQ(app::safeNamePart(GetParam().cp437), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SafeNamePartTest,
    ::testing::Values(NamePartCase{"reference_kept", "F-0042", "F-0042"},
                      NamePartCase{"blanks_become_one_dash", "MARTIN  Paul", "MARTIN-Paul"},
                      NamePartCase{"accents_dropped", "Hélène Çà"_cp.str(), "Helene-Ca"},
                      NamePartCase{"path_and_shell_characters_removed", "../../etc/$(rm) *;`x`",
                                   "etc-rm-x"},
                      NamePartCase{"nothing_safe_gives_empty", " ./\\ ", ""},
                      NamePartCase{"control_and_box_characters", "a\x1B\r\n╔b"_cp.str(), "a-b"},
                      NamePartCase{"cut_at_forty", std::string(60, 'A'), std::string(40, 'A')}),
    [](const auto& test) { return std::string(test.param.what); });

TEST(PdfBaseNameTest, DateTimeKindAndReference) {
  const platform::DateAndTime when{2026, 3, 7, {9, 5, 4}};
  EXPECT_EQ(app::pdfBaseName(when, app::kInvoiceKind, "F-0042"),
            "2026-03-07_090504_facture_F-0042");
  EXPECT_EQ(app::pdfBaseName(when, app::kLetterheadKind, ""), "2026-03-07_090504_en-tete");
  EXPECT_EQ(app::isoDateTime(when), "2026-03-07T09:05:04");
}

TEST(DocumentLabelTest, PaySlipNamesTheEmployeeAndTheMonth) {
  payroll::Employee employee;
  employee.employeeName = "MARTIN Paul";
  payroll::PayPeriod pay;
  pay.month = "FéVRIER"_cp.str();
  const app::DocumentLabel label = app::paySlipLabel(employee, pay);
  EXPECT_EQ(label.kind, "bulletin");
  EXPECT_EQ(label.reference, "MARTIN-Paul_FeVRIER");
  EXPECT_EQ(label.title, "Bulletin de paye MARTIN Paul FéVRIER");
}

// keepPdfCopy in a working folder, with the real converter and the virtual clock.
class PdfCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { console.setDate(2026, 1, 15); }

  std::string keep(const std::string& converter = BILLING_PRN2PDF) {
    return app::keepPdfCopy(terminal, {printed, app::invoiceLabel(invoice)}, converter);
  }
  // The stop a failing copy ends in.
  screen::ProgramStop stopOf(const std::string& converter = BILLING_PRN2PDF) {
    console.type(platform::KeyKind::Enter);
    try {
      screen::runOrStop(terminal, [&] { keep(converter); });
    } catch (const screen::ProgramStop& stop) {
      return stop;
    }
    ADD_FAILURE() << "no stop";
    return {};
  }

  testsupport::TempDir dir;
  platform::MemoryConsole console;
  screen::Terminal terminal{console};
  std::string printed = "\x1B~11\r\n FACTURE\r\n\x1B~10\r\n \xC9\xCD\xBB\r\n";
  invoicing::Invoice invoice = [] {
    invoicing::Invoice i;
    i.invoiceRef = "F/0042";
    return i;
  }();
};

TEST_F(PdfCopyTest, WithoutTheFolderNothingIsWritten) {
  EXPECT_EQ(keep(), "");
  EXPECT_FALSE(dir.exists("impressions"));
}

TEST_F(PdfCopyTest, WritesANewPdfForItsOwnerAndNeverReplacesOne) {
  ASSERT_EQ(::mkdir("impressions", 0700), 0);
  const std::string first = "impressions/2026-01-15_100000_facture_F-0042.pdf";
  const std::string second = "impressions/2026-01-15_100000_facture_F-0042-2.pdf";
  EXPECT_EQ(keep(), first);
  const std::string firstBytes = dir.read(first);
  printed += " second document\r\n";
  EXPECT_EQ(keep(), second);  // another document in the same second: a second name
  struct stat info {};
  ASSERT_EQ(::stat(first.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_TRUE(dir.exists(second));
  EXPECT_EQ(dir.read(first).substr(0, 5), "%PDF-");
  EXPECT_EQ(dir.read(first), firstBytes);
  EXPECT_NE(dir.read(first), dir.read(second));
}

// The same document printed again (after a printing service that did not take it, say) keeps
// the copy already there, whenever it was made; a changed document is a new copy.
TEST_F(PdfCopyTest, OneCopyPerDocumentHoweverOftenItIsPrinted) {
  ASSERT_EQ(::mkdir("impressions", 0700), 0);
  const std::string first = keep();
  console.setDate(2026, 1, 16);  // the next day: another date inside the PDF too
  EXPECT_EQ(keep(), first);
  EXPECT_EQ(keep(), first);
  invoice.invoiceRef = "F/0043";  // another invoice, with the same printed bytes
  const std::string other = keep();
  EXPECT_NE(other, first);
  printed += " corrigée\r\n";
  invoice.invoiceRef = "F/0042";
  const std::string changed = keep();
  EXPECT_NE(changed, first);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("impressions"),
                          std::filesystem::directory_iterator{}),
            3);
}

// impressions/ is a folder of the working folder, as factures/ is: a link in its place, to a
// folder or to nothing, stops before anything is written, and nothing goes through it.
TEST_F(PdfCopyTest, ALinkInPlaceOfTheFolderIsRefusedNeverFollowed) {
  testsupport::TempDir outside;
  const std::string target = outside.path();
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  for (const std::string& pointed : {target, target + "/absent"}) {
    SCOPED_TRACE(pointed);
    ASSERT_EQ(::symlink(pointed.c_str(), "impressions"), 0);
    const screen::ProgramStop stop = stopOf();
    EXPECT_EQ(stop.code, platform::kAccessDenied);
    EXPECT_EQ(stop.place, " (dossier impressions)");
    EXPECT_NE(stop.detail.find("« impressions » est un lien"), std::string::npos) << stop.detail;
    EXPECT_TRUE(std::filesystem::is_empty(target));
    ASSERT_EQ(::unlink("impressions"), 0);
  }
}

// Another program creates the chosen name while the PDF is being made: its file stays as it is
// and the PDF takes the next name.
TEST_F(PdfCopyTest, ANameTakenJustBeforeThePdfIsWrittenIsPassedOver) {
  ASSERT_EQ(::mkdir("impressions", 0700), 0);
  testsupport::setSaveStepHook([](platform::SystemStep step, const std::string& path) {
    if (step == platform::SystemStep::Rename && path.ends_with("F-0042.pdf")) {
      std::ofstream(path) << "another program's";
    }
    return 0;
  });
  keep();
  testsupport::setSaveStepHook(nullptr);
  EXPECT_EQ(dir.read("impressions/2026-01-15_100000_facture_F-0042.pdf"), "another program's");
  EXPECT_EQ(dir.read("impressions/2026-01-15_100000_facture_F-0042-2.pdf").substr(0, 5), "%PDF-");
}

// A file system that can neither rename without replacing nor link (exFAT, some network
// shares): the copy is still made under a free name, never over another file, and no stop.
TEST_F(PdfCopyTest, AFileSystemWithoutHardLinksStillGetsItsCopy) {
  ASSERT_EQ(::mkdir("impressions", 0700), 0);
  dir.write("impressions/2026-01-15_100000_facture_F-0042.pdf", "another program's");
  testsupport::refuseRenameWithoutReplaceAndLink(true);
  keep();
  printed += " second document\r\n";
  keep();
  testsupport::refuseRenameWithoutReplaceAndLink(false);
  EXPECT_EQ(dir.read("impressions/2026-01-15_100000_facture_F-0042.pdf"), "another program's");
  for (const char* made : {"-2", "-3"}) {
    const std::string path =
        std::string("impressions/2026-01-15_100000_facture_F-0042") + made + ".pdf";
    EXPECT_EQ(dir.read(path).substr(0, 5), "%PDF-") << path;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("impressions"),
                          std::filesystem::directory_iterator{}),
            3)
      << "a temporary file left behind";
}

// A folder that takes no new file stops as access refused before the converter is run, so that
// a converter failing meanwhile (here one that cannot start) cannot hide the cause.
TEST_F(PdfCopyTest, AReadOnlyFolderIsAccessRefusedWhateverTheConverterDoes) {
  ASSERT_EQ(::mkdir("impressions", 0555), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);  // the folder open to the unprivileged run
  const int code = testsupport::runWithoutPrivileges([&] {
    try {
      keep(dir.path() + "/absent/prn2pdf");
    } catch (const io::StopError& stop) {
      return stop.code;
    }
    return 0;
  });
  EXPECT_EQ(code, platform::kAccessDenied);
}

TEST_F(PdfCopyTest, MissingConverterStopsNamingThePdf) {
  ASSERT_EQ(::mkdir("impressions", 0700), 0);
  const screen::ProgramStop stop = stopOf(dir.path() + "/absent/prn2pdf");
  EXPECT_EQ(stop.code, platform::kFileNotFound);
  EXPECT_EQ(stop.message, messages::converterMissingText()) << "not a missing file";
  EXPECT_EQ(stop.place, " (fichier impressions/2026-01-15_100000_facture_F-0042.pdf)");
  EXPECT_FALSE(dir.exists("impressions/2026-01-15_100000_facture_F-0042.pdf"));
}

TEST_F(PdfCopyTest, FailingConverterStopsWithAnInputOutputError) {
  ASSERT_EQ(::mkdir("impressions", 0700), 0);
  EXPECT_EQ(stopOf("/bin/false").code, platform::kDeviceIoError);
}

TEST_F(PdfCopyTest, MissingFontStopsWithTheConverterMessage) {
  ASSERT_EQ(::mkdir("impressions", 0700), 0);
  dir.write("no-fonts.conf", "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n");
  ::setenv("FONTCONFIG_FILE", (dir.path() + "/no-fonts.conf").c_str(), 1);
  const screen::ProgramStop stop = stopOf();
  ::unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(stop.code, platform::kFileNotFound);
  EXPECT_EQ(stop.message, messages::fontMissingText()) << "not a missing file";
  EXPECT_NE(stop.detail.find("fonts-dejavu-core"), std::string::npos) << stop.detail;
}

}  // namespace
