// facturx run as a user runs it, in a working folder: the register gets the PDF beside the XML,
// a preview goes anywhere, and a register that cannot take the files is left without a half
// file.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>

#include "pdf_reading.h"
#include "support/process_run.h"
#include "support/temp_dir.h"
#include "working_folder.h"

namespace billing::facturx_pdf {
namespace {

using namespace testing;
namespace fs = std::filesystem;

class FacturXProgram : public ::testing::Test {
 protected:
  FacturXProgram() { writeSavedInvoice(folder_); }
  testsupport::ProcessResult facturx(const std::vector<std::string>& args = {}) {
    return testsupport::runProcess(FACTURX_PROGRAM, args);
  }
  std::vector<std::string> registerFiles() const {
    std::vector<std::string> names;
    if (fs::exists(folder_.path() + "/factures"))
      for (const auto& e : fs::directory_iterator(folder_.path() + "/factures"))
        if (!e.path().filename().string().starts_with('.'))  // the index, the unit writer's
          names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  testsupport::TempDir folder_;
};

TEST_F(FacturXProgram, IssuesThePdfBesideTheXmlAndAgainChangesNothing) {
  const testsupport::ProcessResult first = facturx();
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(registerFiles(), (std::vector<std::string>{"F-2026-0042.fiche", "F-2026-0042.pdf",
                                                      "F-2026-0042.xml"}));
  const std::string xml = folder_.read("factures/F-2026-0042.xml");
  const std::string pdf = folder_.read("factures/F-2026-0042.pdf");
  EXPECT_EQ(toolOutput("qpdf", {"--show-attachment=factur-x.xml", "factures/F-2026-0042.pdf"}),
            xml);
  EXPECT_NE(pageText("factures/F-2026-0042.pdf").find("Fenêtre chêne double vitrage"),
            std::string::npos);

  const testsupport::ProcessResult again = facturx();
  EXPECT_EQ(again.status, 0) << again.errors;
  EXPECT_NE(again.output.find("déjà émise"), std::string::npos) << again.output;
  EXPECT_EQ(folder_.read("factures/F-2026-0042.pdf"), pdf);
  EXPECT_EQ(folder_.read("factures/F-2026-0042.xml"), xml);

  // A register from before the PDF (the XML alone) gets its PDF on the next issue, which says
  // so instead of « inchangée ».
  fs::remove("factures/F-2026-0042.pdf");
  const testsupport::ProcessResult completed = facturx();
  EXPECT_EQ(completed.status, 0);
  EXPECT_EQ(completed.output, "factures/F-2026-0042.xml\n");
  EXPECT_EQ(completed.errors,
            "facturx : la facture était déjà émise ; ajouté à côté : factures/F-2026-0042.pdf.\n");
  EXPECT_EQ(toolOutput("qpdf", {"--show-attachment=factur-x.xml", "factures/F-2026-0042.pdf"}),
            xml);
  EXPECT_EQ(folder_.read("factures/F-2026-0042.xml"), xml);

  // Validated here with the preview of the next test's kind, in one run of the rules.
  ASSERT_EQ(facturx({"--sortie", "apercu.pdf"}).status, 0);
  const std::string validator = validatorPath();
  if (validator.empty() || !fs::exists(validator))
    GTEST_SKIP() << "the e-invoice validator is not there: the issued files were not checked "
                    "against the published rules";
  const testsupport::ProcessResult verdict =
      testsupport::runProcess(validator, {"factures/F-2026-0042.pdf", "apercu.pdf"});
  EXPECT_EQ(verdict.status, 0) << verdict.output << verdict.errors;
}

// Found issued, the invoice is said issued only when the page beside its XML carries that XML:
// another file there (cut, replaced by hand) is told and left as it is.
TEST_F(FacturXProgram, APageThatDoesNotCarryTheXmlIsNotSaidIssued) {
  ASSERT_EQ(facturx().status, 0);
  for (const std::string& other : {std::string("%PDF-1.7 rien"), std::string("pas un PDF")}) {
    folder_.write("factures/F-2026-0042.pdf", other);
    const testsupport::ProcessResult again = facturx();
    EXPECT_EQ(again.status, 3);
    EXPECT_EQ(again.output, "");
    EXPECT_TRUE(again.errors.starts_with("facturx : factures/F-2026-0042.pdf ne porte pas le XML "
                                         "de factures/F-2026-0042.xml ("))
        << again.errors;
    EXPECT_TRUE(again.errors.ends_with(") : la facture n'est pas donnée pour émise, et le "
                                       "fichier n'est pas remplacé.\n"))
        << again.errors;
    EXPECT_EQ(folder_.read("factures/F-2026-0042.pdf"), other);
  }
}

TEST_F(FacturXProgram, APreviewGoesAnywhereAndLeavesTheRegisterAlone) {
  fs::create_directory("ailleurs");
  const testsupport::ProcessResult run = facturx({"--sortie", "ailleurs/apercu.pdf"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(fs::exists("factures"));
  EXPECT_EQ(folder_.read("ailleurs/apercu.pdf").substr(0, 8), "%PDF-1.7");
  EXPECT_NE(toolOutput("pdfinfo", {"ailleurs/apercu.pdf"}).find("Pages:           1"),
            std::string::npos);
  EXPECT_EQ(facturx({"--sortie"}).status, 2);
  EXPECT_EQ(facturx({"--xml", "-", "--sortie", "a.pdf"}).status, 2);
}

TEST_F(FacturXProgram, InvalidDataIssuesNoPdfEither) {
  folder_.write("clients.conf", "[Dupont]\nsiren = 552 100 554\n");
  const testsupport::ProcessResult run = facturx();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(registerFiles().empty());
}

// The register on a file system of its own: read-only, or too small for the PDF after the XML.
// Mounting needs the right to (root in a container that allows it): else the case is skipped.
class FacturXRegisterFaults : public FacturXProgram {
 protected:
  bool mountRegister(unsigned long flags, const char* options) {
    fs::create_directory("factures");
    mounted_ = ::mount("tmpfs", "factures", "tmpfs", flags, options) == 0;
    return mounted_;
  }
  ~FacturXRegisterFaults() override {
    if (mounted_) ::umount2((folder_.path() + "/factures").c_str(), MNT_DETACH);
  }
  bool mounted_ = false;
};

TEST_F(FacturXRegisterFaults, ARegisterThatCannotTakeTheFilesKeepsNoHalfFile) {
  struct Case {
    const char* name;
    unsigned long flags;
    const char* options;
    const char* reason;
  };
  // 20 KiB: room for the XML (about 13 KiB), not for the PDF after it.
  for (const Case& c : {Case{"lecture seule", MS_RDONLY, "size=1m", "disque en lecture seule"},
                        Case{"disque plein", 0, "size=20k", "disque saturé"}}) {
    if (!mountRegister(c.flags, c.options))
      GTEST_SKIP() << "cannot mount a file system for factures/ here (needs root and the right "
                      "to mount): the register faults were not tried";
    const testsupport::ProcessResult run = facturx();
    EXPECT_EQ(run.status, 3) << c.name;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << c.name << ": " << run.errors;
    EXPECT_TRUE(registerFiles().empty()) << c.name << ": " << registerFiles().front();
    ::umount2("factures", MNT_DETACH);
    mounted_ = false;
  }
}

}  // namespace
}  // namespace billing::facturx_pdf
