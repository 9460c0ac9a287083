/*
 * Feeds the text of impression.conf to parsePrinterSetting and checks that it gives either a
 * destination with an empty problem, or no destination and a full French sentence saying why. One
 * parameterised test serves the whole table, and which half it checks depends on whether the row
 * has a destination.
 */
#include "app/printer_setting.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace billing;

namespace {

struct SettingCase {
  // Ends the test's name, so GoogleTest wants it unique and made of letters, digits and
  // underscores.
  const char* what;
  const char* text;
  const char* destination;  // nullptr: none
  const char* problem;      // the sentence's part after "Le fichier impression.conf "
  friend void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.what; }
};

class PrinterSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(PrinterSettingTest, NamesTheDestinationOrSaysWhyNot) {
  const SettingCase& c = GetParam();
  const app::PrinterSetting setting = app::parsePrinterSetting(c.text);
  if (c.destination == nullptr) {
    EXPECT_FALSE(setting.destination);
    EXPECT_EQ(setting.problem, std::string("Le fichier impression.conf ") + c.problem +
                                   " : le document n'a pas été envoyé à l'imprimante.");
  } else {
    // Must stop the test here on failure, as the next line dereferences the destination.
    ASSERT_TRUE(setting.destination) << setting.problem;
    EXPECT_EQ(*setting.destination, c.destination);
    EXPECT_EQ(setting.problem, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrinterSettingTest,
    ::testing::Values(
        SettingCase{"named", "imprimante = bureau\n", "bureau", ""},
        SettingCase{"default", "imprimante=*", "*", ""},
        SettingCase{"comments_blanks_crlf",
                    "# l'imprimante du bureau\r\n\r\n  imprimante\t=  "
                    "Salle-2/recto  \r\n",
                    "Salle-2/recto", ""},
        SettingCase{"utf8_name", "imprimante = Entrée\n", "Entrée", ""},
        SettingCase{"no_equals", "imprimante bureau\n", nullptr,
                    "est incorrect à la ligne 1 (il manque « = »)"},
        SettingCase{"unknown_key", "\nimprimant = bureau\n", nullptr,
                    "est incorrect à la ligne 2 (clé inconnue « imprimant »)"},
        SettingCase{"empty_name", "imprimante =\n", nullptr,
                    "est incorrect à la ligne 1 (nom d'imprimante vide ou illisible)"},
        SettingCase{"control_character", "imprimante = a\x1b[2Jb\n", nullptr,
                    "est incorrect à la ligne 1 (nom d'imprimante vide ou illisible)"},
        SettingCase{"invisible_key", "imprimante\xC2\xA0= bureau\n", nullptr,
                    "est incorrect à la ligne 1 (clé inconnue « imprimante\xC2\xA0 », qui contient "
                    "U+00A0 (espace insécable))"},
        SettingCase{"not_xml_text", "imprimante = bur\xEF\xBF\xBE" "eau\n", nullptr,
                    "est incorrect à la ligne 1 (nom d'imprimante vide ou illisible)"},
        SettingCase{"old_mac_lines", "# bureau\rimprimante = bureau\r", "bureau", ""},
        SettingCase{"twice", "imprimante = a\nimprimante = b\n", nullptr,
                    "est incorrect à la ligne 2 (imprimante donnée deux fois)"},
        SettingCase{"nothing_named", "# rien\n", nullptr, "ne nomme aucune imprimante"}),
    [](const auto& shown) { return std::string(shown.param.what); });

}  // namespace
