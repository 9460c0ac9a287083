#include "facturx_pdf/facturx_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "einvoice/builder.h"
#include "einvoice/cii_writer.h"
#include "einvoice/invoice_cases.h"
#include "einvoice/text.h"
#include "facturx_pdf/french_numbers.h"
#include "facturx_pdf/invoice_page.h"
#include "facturx_pdf/pdfa_file.h"
#include "invoicing/invoice_totals.h"
#include "pdf_reading.h"
#include "sample_invoices.h"
#include "support/temp_dir.h"

namespace billing::facturx_pdf {
namespace {

using namespace testing;

constexpr PdfDate kCreated{2026, 1, 15, 10, 30, 0, 60};

struct Sample {
  std::string name;
  einvoice::EInvoice invoice;
  std::string xml, pdf;  // the XML attached, the file's path
};

// Every Factur-X file of these tests, made once, and the validator's verdict on all of them
// from one run (it compiles its rules once per run).
class FacturXFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testsupport::TempDir;
    samples_ = new std::vector<Sample>;
    unbuilt_ = new std::vector<std::string>;
    auto add = [](std::string name, einvoice::EInvoice inv) {
      Sample s{name, std::move(inv), {}, folder_->path() + "/" + name + ".pdf"};
      s.xml = einvoice::ciiXml(s.invoice);
      std::ofstream(s.pdf, std::ios::binary) << facturXFile(s.invoice, s.xml, kCreated);
      samples_->push_back(std::move(s));
    };
    add("ordinary", ordinaryInvoice());
    add("long_descriptions", longDescriptionsInvoice());
    add("three_rates", threeRatesInvoice());
    add("one_line", oneLineInvoice());
    add("everything_long", everythingLongInvoice());
    for (unsigned seed = 1; seed <= 40; ++seed)
      add("random_" + std::to_string(seed), randomInvoice(seed));
    // And built from saved invoices as facturx builds them: the golden invoices of the printing
    // tests, the e-invoice edge cases and a seeded random set.
    std::vector<einvoicesamples::NamedInvoice> saved = einvoicesamples::goldenInvoices();
    for (auto& c : einvoicesamples::edgeInvoices()) saved.push_back(c);
    for (auto& c : einvoicesamples::randomInvoices(40, 21)) saved.push_back(c);
    for (const auto& [name, invoice] : saved) {
      const einvoice::ClientSettings client =
          einvoicesamples::client(einvoice::utf8Text(invoice.clientName));
      const einvoice::BuildResult built =
          einvoice::buildEInvoice(invoice, invoicing::computeInvoiceTotals(invoice),
                                  einvoicesamples::header(), einvoicesamples::business(), &client);
      if (built.invoice)
        add("saved_" + name, *built.invoice);
      else
        unbuilt_->push_back(name + ": " + einvoice::sentence(built.problems.front()));
    }
    // The French cases, each under its own settings: their mentions on the page.
    for (const einvoicesamples::InvoiceCase& c : einvoicesamples::frenchCases())
      add("case_" + c.name, einvoicesamples::builtFrom(c));
  }
  static void TearDownTestSuite() {
    delete samples_;
    delete unbuilt_;
    delete folder_;
  }

  static testsupport::TempDir* folder_;
  static std::vector<Sample>* samples_;
  static std::vector<std::string>* unbuilt_;  // saved invoices the builder refused
};

testsupport::TempDir* FacturXFiles::folder_ = nullptr;
std::vector<Sample>* FacturXFiles::samples_ = nullptr;
std::vector<std::string>* FacturXFiles::unbuilt_ = nullptr;

// One run of the validator for all the files (it compiles its rules once per run).
TEST_F(FacturXFiles, EveryFilePassesThePublishedRules) {
  EXPECT_TRUE(unbuilt_->empty()) << unbuilt_->front();
  const std::string validator = validatorPath();
  if (validator.empty() || !std::filesystem::exists(validator))
    GTEST_SKIP() << "the e-invoice validator (../shared/einvoice/validate, or "
                    "$BILLING_EINVOICE_VALIDATE) is not there: the files were not checked against "
                    "the published rules";
  std::vector<std::string> files;
  for (const Sample& s : *samples_) files.push_back(s.pdf);
  const testsupport::ProcessResult run = testsupport::runProcess(validator, files);
  if (run.status == 2 && run.output.find(" failed") == std::string::npos)
    GTEST_SKIP() << "the validator cannot run (a tool is missing: tools/deps tests): "
                 << run.errors;
  // "ok FILE" or "FAIL FILE", and the reasons indented under it.
  std::map<std::string, std::string> verdicts;
  std::string current;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ok ", 0) == 0 || line.rfind("FAIL ", 0) == 0) {
      current = line.substr(line.find(' ') + 1);
      verdicts[current] = line.substr(0, line.find(' '));
    } else if (line.rfind("  ", 0) == 0 && !current.empty()) {
      verdicts[current] += "\n" + line;
    }
  }
  for (const Sample& s : *samples_) EXPECT_EQ(verdicts[s.pdf], "ok") << s.name;
  EXPECT_NE(run.output.find(std::to_string(files.size()) + " passed, 0 failed"), std::string::npos)
      << run.output << run.errors;
}

TEST_F(FacturXFiles, TheAttachedXmlIsTheXmlByteForByte) {
  for (const Sample& s : *samples_)
    EXPECT_EQ(toolOutput("qpdf", {"--show-attachment=factur-x.xml", s.pdf}), s.xml) << s.name;
}

// The attached XML is declared the invoice's other form (Factur-X's relationship for the
// profiles that carry the whole invoice), not mere data beside it.
TEST_F(FacturXFiles, TheAttachedXmlIsTheAlternativeOfThePage) {
  const Sample& s = samples_->front();
  const std::string plain = folder_->path() + "/plain.pdf";
  toolOutput("qpdf", {"--qdf", "--object-streams=disable", s.pdf, plain});
  std::ifstream in(plain, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("/AFRelationship /Alternative"), std::string::npos);
  EXPECT_EQ(bytes.find("/AFRelationship /Data"), std::string::npos);
}

TEST_F(FacturXFiles, OneA4PageEveryFontEmbeddedAndSmall) {
  for (const Sample& s : *samples_) {
    const std::string info = toolOutput("pdfinfo", {s.pdf});
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << s.name << info;
    EXPECT_NE(info.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos)
        << s.name << info;
    const std::string fonts = toolOutput("pdffonts", {s.pdf});
    std::istringstream rows(fonts);
    std::string row;
    int fontRows = 0;
    for (int skip = 0; skip < 2 && std::getline(rows, row); ++skip) {
    }
    for (; std::getline(rows, row); ++fontRows)
      EXPECT_NE(row.find(" yes yes yes "), std::string::npos) << s.name << ": " << row;
    EXPECT_GE(fontRows, 2) << s.name << fonts;  // regular and bold at least
    // PDF/A: a Type 2 CIDFont says how its CIDs map to glyphs.
    const std::string objects =
        toolOutput("qpdf", {"--qdf", "--object-streams=disable", s.pdf, "-"});
    std::size_t cidFonts = 0, maps = 0;
    for (std::size_t at = 0; (at = objects.find("/Subtype /CIDFontType2", at)) != std::string::npos;
         ++at)
      ++cidFonts;
    for (std::size_t at = 0; (at = objects.find("/CIDToGIDMap /Identity", at)) != std::string::npos;
         ++at)
      ++maps;
    EXPECT_EQ(maps, cidFonts) << s.name;
    EXPECT_LT(std::filesystem::file_size(s.pdf), 80u * 1024) << s.name;
  }
}

// The XML's values of one element, the five XML escapes undone.
std::vector<std::string> xmlValues(const std::string& xml, const std::string& element) {
  std::vector<std::string> values;
  const std::regex re("<ram:" + element + "(?: [^>]*)?>([^<]*)</ram:" + element + ">");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), re); it != std::sregex_iterator();
       ++it) {
    std::string v = (*it)[1];
    for (auto [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"},
                            {"&gt;", ">"},
                            {"&quot;", "\""},
                            {"&apos;", "'"},
                            {"&amp;", "&"}})
      for (std::size_t at; (at = v.find(from)) != std::string::npos;)
        v.replace(at, from.size(), to);
    values.push_back(v);
  }
  return values;
}

std::string blanksOne(std::string s) {
  for (const char* space : {kGroupSpace, kUnitSpace})
    for (std::size_t at; (at = s.find(space)) != std::string::npos;)
      s.replace(at, std::string(space).size(), " ");
  return s;
}

std::string blanksNone(std::string s) {
  s = blanksOne(s);
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// What a reader checks against the XML: the number, both SIRENs (grouped by three on paper),
// the buyer, every line's description and figures, every VAT rate and amount, the totals.
TEST_F(FacturXFiles, ThePageShowsTheXmlFigures) {
  for (const Sample& s : *samples_) {
    const std::string text = pageText(s.pdf);
    const std::string squeezed = blanksNone(text);
    auto shows = [&](const std::string& expected, const char* what) {
      EXPECT_NE(text.find(blanksOne(expected)), std::string::npos)
          << s.name << ": " << what << " « " << expected << " » not on the page:\n"
          << text;
    };
    std::smatch number;
    ASSERT_TRUE(std::regex_search(s.xml, number,
                                  std::regex("<rsm:ExchangedDocument>\\s*<ram:ID>([^<]*)<")));
    shows(number[1], "number");
    for (const std::string& id : xmlValues(s.xml, "ID"))
      if (id.size() == 9 && id.find_first_not_of("0123456789") == std::string::npos)
        shows(id.substr(0, 3) + " " + id.substr(3, 3) + " " + id.substr(6), "SIREN");
    const std::vector<std::string> names = xmlValues(s.xml, "Name");
    for (const std::string& name : names) {
      // A wrapped text is broken at blanks: compared without them.
      EXPECT_NE(squeezed.find(blanksNone(name)), std::string::npos) << s.name << ": " << name;
    }
    for (const char* money :
         {"ChargeAmount", "LineTotalAmount", "BasisAmount", "CalculatedAmount",
          "TaxBasisTotalAmount", "TaxTotalAmount", "GrandTotalAmount", "DuePayableAmount"})
      for (const std::string& v : xmlValues(s.xml, money)) shows(frenchMoney(v, "EUR"), money);
    for (const std::string& v : xmlValues(s.xml, "RateApplicablePercent"))
      shows(frenchPercent(v), "VAT rate");
    for (const std::string& v : xmlValues(s.xml, "BilledQuantity"))
      shows(frenchNumber(v), "quantity");
  }
}

// A table that breaks shows as words running into each other or off the page.
TEST_F(FacturXFiles, NoWordOverlapsAnotherOrLeavesThePage) {
  for (const Sample& s : *samples_) {
    const std::vector<Word> words = pageWords(s.pdf);
    ASSERT_GT(words.size(), 40u) << s.name;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const Word& a = words[i];
      EXPECT_TRUE(a.xMin >= 40 && a.xMax <= kA4Width - 40 && a.yMin >= 30 &&
                  a.yMax <= kA4Height - 20)
          << s.name << ": « " << a.text << " » outside the margins";
      for (std::size_t j = i + 1; j < words.size(); ++j) {
        const Word& b = words[j];
        const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
        const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
        EXPECT_FALSE(across > 0.5 && down > 1.5)
            << s.name << ": « " << a.text << " » overlaps « " << b.text << " »";
      }
    }
  }
}

// The page as a reviewed picture: a golden grey rendering at 40 dpi, compared pixel by pixel
// with room for the anti-aliasing of another poppler. BILLING_UPDATE_GOLDEN=1 writes them.
TEST_F(FacturXFiles, ThePageLooksAsReviewed) {
  for (const char* name : {"ordinary", "long_descriptions"}) {
    const Sample& s = *std::find_if(samples_->begin(), samples_->end(),
                                    [&](const Sample& x) { return x.name == name; });
    const std::string rendered = renderPng(s.pdf, 40);
    const std::string golden = std::string(BILLING_GOLDEN_DIR) + "/facturx/" + s.name + ".png";
    if (const char* update = std::getenv("BILLING_UPDATE_GOLDEN"); update && *update == '1')
      std::filesystem::copy_file(rendered, golden,
                                 std::filesystem::copy_options::overwrite_existing);
    const GreyPicture want = loadPng(golden), got = loadPng(rendered);
    ASSERT_GT(want.width, 0) << golden;
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < want.pixels.size(); ++i)
      if (std::abs(int(want.pixels[i]) - int(got.pixels[i])) > 64) ++differing;
    EXPECT_LT(differing, want.pixels.size() / 500)
        << s.name << ": " << differing << " pixels differ from " << golden << " (see " << rendered
        << ")";
  }
}

TEST(InvoicePage, OrdinaryInvoicesKeepTheFullSizeAndLongTextsShrinkToOnePage) {
  const PageFonts fonts;
  EXPECT_EQ(invoicePageScale(ordinaryInvoice(), fonts), 1.0);
  einvoice::EInvoice huge = longDescriptionsInvoice();
  for (int i = 0; i < 3; ++i)
    huge.lines.insert(huge.lines.end(), huge.lines.begin(), huge.lines.begin() + 3);
  const double scale = invoicePageScale(huge, fonts);
  EXPECT_LT(scale, 1.0);
  EXPECT_GE(scale, 0.55);
}

// Texts no entry allows (an edited data file): three of 600 characters fit at a smaller size;
// when nothing fits even at the smallest, the page is refused, never cut.
TEST(InvoicePage, TextsLongerThanTheEntryAllowsFitOrAreRefused) {
  const PageFonts fonts;
  einvoice::EInvoice longer = ordinaryInvoice();
  longer.buyer.name = std::string(600, 'n');
  longer.seller.name = std::string(600, 's');
  longer.lines[0].description = std::string(600, 'd');
  const double scale = invoicePageScale(longer, fonts);
  EXPECT_GT(scale, 0.0);
  EXPECT_LT(scale, 1.0);

  einvoice::EInvoice endless = ordinaryInvoice();
  for (einvoice::Line& line : endless.lines) line.description = std::string(6000, 'd');
  EXPECT_EQ(invoicePageScale(endless, fonts), 0.0);
  EXPECT_THROW(invoicePagePdf(endless, fonts), PageTooLong);
}

}  // namespace
}  // namespace billing::facturx_pdf

namespace billing::facturx_pdf {
namespace {

TEST(PdfA3Assembly, APageThatIsNoPdfIsRefusedWithAFrenchReason) {
  try {
    assemblePdfA3("ceci n'est pas un PDF", "<x/>", DocumentInfo{});
    ADD_FAILURE() << "assembled";
  } catch (const FacturXError& e) {
    EXPECT_STREQ(e.what(), "le fichier PDF/A-3 de la facture ne peut pas être assemblé");
  }
}

}  // namespace
}  // namespace billing::facturx_pdf
