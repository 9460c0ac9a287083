// The user's guide explains every question the entry screens ask: each prompt of the field
// tables, as the screen shows it, has its row in the README's table for that screen (with what
// to type and an example) and its entry in billing(1). The prompts come from the tables
// themselves, so a new field without its explanation fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "payroll/employee.h"
#include "payroll/pay_record.h"
#include "platform/terminal/cp437.h"

using namespace billing;

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The prompt as a user reads it: without the blanks and the colon that lead to the answer.
std::string label(std::string_view cp437Prompt) {
  std::string text = platform::cp437ToUtf8(cp437Prompt);
  while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
  return text;
}

template <class Table>
std::vector<std::string> labelsOf(const Table& table) {
  std::vector<std::string> labels;
  for (const auto& field : table)
    if (!field.prompt.empty()) labels.push_back(label(field.prompt));
  return labels;
}

// The text from the heading line `heading` to the next heading of the same level.
std::string section(const std::string& text, const std::string& heading,
                    const std::string& level) {
  const std::size_t start = text.find(heading + "\n");
  if (start == std::string::npos) return {};
  const std::size_t end = text.find("\n" + level, start + heading.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> found;
  std::size_t at = 1;
  for (std::size_t bar; (bar = row.find('|', at)) != std::string::npos; at = bar + 1)
    found.push_back(row.substr(at, bar - at));
  return found;
}

// A table row of the section whose first cell names « label » and whose explanation and
// example are not empty.
bool explainedInTable(const std::string& sectionText, const std::string& name) {
  std::istringstream lines(sectionText);
  for (std::string row; std::getline(lines, row);) {
    if (!row.starts_with("| ")) continue;
    const std::vector<std::string> parts = cells(row);
    if (parts.size() == 3 && parts[0].find("« " + name + " »") != std::string::npos)
      return parts[1].find_first_not_of(' ') != std::string::npos &&
             parts[2].find_first_not_of(' ') != std::string::npos;
  }
  return false;
}

struct Screen {
  const char* readmeHeading;
  const char* manualHeading;
  std::vector<std::string> labels;
};

std::vector<Screen> screens() {
  return {
      {"### Saisir l'en-tête de l'entreprise", ".SS \"L'en\\-tête de l'entreprise\"",
       labelsOf(invoicing::kHeaderFields)},
      {"### Saisir une facture", ".SS \"La facture\"", labelsOf(invoicing::kInvoiceFields)},
      {"### Saisir le salarié", ".SS \"Le salarié\"", labelsOf(payroll::kEmployeeFields)},
      {"### Saisir le mois de paye", ".SS \"Le mois de paye\"", labelsOf(payroll::kPayFields)},
  };
}

TEST(UserGuideTest, TheReadmeExplainsEveryPromptOfEachEntryScreen) {
  const std::string readme = fileText(BILLING_SOURCE_DIR "/README.md");
  for (const Screen& screen : screens()) {
    const std::string text = section(readme, screen.readmeHeading, "### ");
    ASSERT_FALSE(text.empty()) << "README.md has no section " << screen.readmeHeading;
    for (const std::string& name : screen.labels)
      EXPECT_TRUE(explainedInTable(text, name))
          << screen.readmeHeading << ": no row explains « " << name << " »";
  }
}

TEST(UserGuideTest, TheManualPageNamesEveryPromptOfEachEntryScreen) {
  const std::string manual = fileText(BILLING_SOURCE_DIR "/man/billing.1");
  for (const Screen& screen : screens()) {
    const std::string text = section(manual, screen.manualHeading, ".S");
    ASSERT_FALSE(text.empty()) << "billing.1 has no section " << screen.manualHeading;
    for (const std::string& name : screen.labels)
      EXPECT_NE(text.find("\n« " + name + " »"), std::string::npos)
          << screen.manualHeading << ": no entry for « " << name << " »";
  }
}

TEST(UserGuideTest, PromptsAreReadWithoutTheirColonAndBlanks) {
  EXPECT_EQ(label(invoicing::kHeaderFields[0].prompt), "RAISON SOCIALE");
  EXPECT_EQ(labelsOf(payroll::kPayFields).size(), 33U);
  EXPECT_EQ(labelsOf(invoicing::kInvoiceFields).size(), 30U);
}

}  // namespace
