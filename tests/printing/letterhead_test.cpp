#include "printing/letterhead.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "support/golden.h"
#include "support/memory_console.h"
#include "support/memory_printer_port.h"

using namespace platform::literals;

namespace {

struct Session {
  platform::MemoryConsole console;
  screen::Terminal terminal{console};
  platform::MemoryPrinterPort port;
};

// The key that ends the readiness prompt, pressed while its animation runs.
constexpr int kKeyAfterMs = 500;

std::string printed(const invoicing::CompanyHeader& header) {
  Session s;
  s.console.typeAfter(kKeyAfterMs, {platform::KeyKind::Character, 'x'});
  printing::printLetterhead(s.terminal, s.port, header);
  return s.port.bytes();
}

// Right after start every field is empty: each line is still printed, an empty text centred at
// column 41.
TEST(Letterhead, EmptyHeader) {
  EXPECT_TRUE(testsupport::matchesGolden(printed({}), "letterhead_empty.prn"));
}

// A name of 10 characters: the name line holds 54 characters from column 14.
TEST(Letterhead, TenCharacterName) {
  invoicing::CompanyHeader h{
      "DUPONT SRL", "3 place du Martroi", "45000",        "Orléans"_cp.str(), "0102",
      "0304",       "B 123 456",          "Devis gratuit"};
  EXPECT_TRUE(testsupport::matchesGolden(printed(h), "letterhead_name10.prn"));
}

// A name of 35 characters makes the name line end in column 80: an empty line follows it.
TEST(Letterhead, NameEndingInColumn80) {
  invoicing::CompanyHeader h;
  h.companyName = "Entreprise Generale de Plomberie SA";
  ASSERT_EQ(h.companyName.size(), 35u);
  EXPECT_TRUE(testsupport::matchesGolden(printed(h), "letterhead_name35.prn"));
}

// Notes when the document opens the port, in the console's virtual time.
class TimedPort : public platform::MemoryPrinterPort {
 public:
  explicit TimedPort(const platform::MemoryConsole& console) : console_(console) {}
  int open() override {
    openedAtMs = console_.nowMs();
    return MemoryPrinterPort::open();
  }
  long long openedAtMs = -1;

 private:
  const platform::MemoryConsole& console_;
};

// The prompt at row 12 column 18, and nothing sent before the key that ends its wait.
TEST(Letterhead, AsksForThePrinterFirst) {
  Session s;
  TimedPort port(s.console);
  s.console.typeAfter(kKeyAfterMs, {platform::KeyKind::Character, 'x'});
  printing::printLetterhead(s.terminal, port, {});
  EXPECT_EQ(s.terminal.screen().rowText(12).substr(17, 30), "VERIFIEZ L'IMPRIMANTE EN LIGNE");
  EXPECT_GE(port.openedAtMs, kKeyAfterMs);
  EXPECT_EQ(port.documentsOpened(), 1);
}

}  // namespace
