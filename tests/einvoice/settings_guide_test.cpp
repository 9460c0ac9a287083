// The user's guide explains every key of the e-invoice settings: each key of the readers' tables
// has its row in the README's table for its file (what it gives and an example) and is named in
// facturx(1) under its file. The keys come from the readers' tables, so a new key without its
// explanation fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "einvoice/settings.h"

using namespace billing::einvoice;

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// From the line `heading` to the next line that starts with `next`.
std::string section(const std::string& text, const std::string& heading, const std::string& next) {
  const std::size_t start = text.find(heading + "\n");
  if (start == std::string::npos) return {};
  const std::size_t end = text.find("\n" + next, start + heading.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A row « | `key` | what | example | » whose example sets that key.
bool explainedInTable(const std::string& sectionText, std::string_view key) {
  std::istringstream lines(sectionText);
  const std::string head = "| `" + std::string(key) + "` | ";
  for (std::string row; std::getline(lines, row);) {
    if (!row.starts_with(head)) continue;
    const std::size_t example = row.rfind("| `");
    return example > head.size() &&
           row.compare(example + 3, key.size() + 1, std::string(key) + " ") == 0;
  }
  return false;
}

struct SettingsFile {
  const char* name;
  const char* readmeHeading;
  const char* manualEntry;  // the .TP entry of the file under FICHIERS
};

constexpr SettingsFile kFiles[] = {
    {kBusinessFile, "#### Les clés d'efacture.conf", ".TP\n.I efacture.conf"},
    {kClientsFile, "#### Les clés de clients.conf", ".TP\n.I clients.conf"},
    {kInvoiceFile, "#### Les clés de facture.conf", ".TP\n.I facture.conf"},
};

TEST(SettingsGuide, TheReadmeExplainsEveryKeyWithAnExample) {
  const std::string readme = fileText(BILLING_SOURCE_DIR "/README.md");
  for (const SettingsFile& file : kFiles) {
    const std::string text = section(readme, file.readmeHeading, "#");
    ASSERT_FALSE(text.empty()) << "README.md has no section " << file.readmeHeading;
    ASSERT_FALSE(settingKeyNames(file.name).empty());
    for (std::string_view key : settingKeyNames(file.name))
      EXPECT_TRUE(explainedInTable(text, key)) << file.name << ": no row explains " << key;
  }
}

TEST(SettingsGuide, TheManualPageNamesEveryKeyUnderItsFile) {
  const std::string manual = fileText(BILLING_SOURCE_DIR "/man/facturx.1");
  for (const SettingsFile& file : kFiles) {
    // From the entry's .TP to the next one.
    std::string text = section(manual, file.manualEntry, ".TP");
    if (!text.empty()) text = text.substr(3);
    ASSERT_FALSE(text.empty()) << "facturx.1 has no entry " << file.manualEntry;
    for (std::string_view key : settingKeyNames(file.name))
      EXPECT_NE(text.find("\n.B " + std::string(key) + "\n"), std::string::npos)
          << file.name << ": facturx.1 does not name " << key;
  }
}

}  // namespace
