#include "app/printer_service.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/cp437.h"
#include "support/memory_console.h"
#include "support/memory_printer_port.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

// The document's way to the printing service, without a server: what billing shows when there
// is nothing to send or nothing to send it with. (A real server: tests/e2e.)
class PrinterServiceTest : public ::testing::Test {
 protected:
  // The text of the message box's rows, or "" when none was drawn.
  std::string boxText() {
    std::string text;
    for (int row = 10; row <= 12; ++row) {
      const std::string_view line = terminal.screen().rowText(row).substr(9, 62);
      const std::size_t first = line.find_first_not_of(' ');
      if (first != std::string_view::npos)
        text += std::string(line.substr(first, line.find_last_not_of(' ') - first + 1)) + " ";
    }
    return platform::cp437ToUtf8(text);
  }

  void send(const std::string& converter) {
    app::sendToPrinterService(session, {"\r\n FACTURE\r\n", app::letterheadLabel()}, "", converter);
  }

  testsupport::TempDir dir;
  platform::MemoryConsole console;
  screen::Terminal terminal{console};
  platform::MemoryPrinterPort printer;
  app::WorkArea work;
  app::Session session{terminal, printer, work};
};

TEST_F(PrinterServiceTest, WithoutTheSettingNothingIsRunNorShown) {
  send(dir.path() + "/absent/prn2pdf");  // not run: it would be a box
  EXPECT_EQ(boxText(), "");
}

TEST_F(PrinterServiceTest, AMissingConverterOrAnUnusableSettingIsABoxThatWaitsForAKey) {
  const struct {
    const char* setting;
    const char* sentence;
  } cases[] = {
      {"imprimante = Bureau\n",
       "Le document n'a pas pu être préparé pour l'imprimante « Bureau » : le programme prn2pdf "
       "est introuvable à côté de billing. "},
      {"imprimante = *\nimprimante = Bureau\n",
       "Le fichier impression.conf est incorrect à la ligne 2 (imprimante donnée deux fois) : le "
       "document n'a pas été envoyé à l'imprimante. "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    dir.write("impression.conf", c.setting);
    console.type(platform::KeyKind::Enter);
    send(dir.path() + "/absent/prn2pdf");
    EXPECT_EQ(boxText(), c.sentence);
    EXPECT_EQ(console.keysLeft(), 0u);
  }
}

}  // namespace
