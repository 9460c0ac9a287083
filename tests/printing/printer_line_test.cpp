/*
 * Checks printing in two stages: PrinterLine builds a document's bytes in memory while counting
 * the print position, then sendDocument passes those bytes to a port line by line. The table of
 * cases covers the first stage without a port. The later tests use a recording port for the
 * second: how the bytes are divided into sends, and which exception leaves when opening or sending
 * fails.
 */
#include "printing/printer_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "io/stop_error.h"
#include "platform/files/printer_port.h"
#include "platform/files/stop_codes.h"
#include "platform/processes/interrupted.h"
#include "printing/printer_output.h"
#include "support/golden.h"

using namespace billing;

namespace {

using billing::printing::PrinterLine;

// Keeps each send apart, and can fail one of them, to check how a document reaches the port.
class RecordingPort : public platform::PrinterPort {
 public:
  platform::SystemError open() override {
    if (openFailure != 0) return {openFailure, platform::SystemStep::Open};
    isOpen = true;
    return {};
  }
  platform::SystemError send(std::string_view bytes) override {
    // The number of sends recorded so far is the index of the current one. A failed send is not
    // recorded, so a repeated attempt would fail again, and the default of -1 matches no send.
    if (static_cast<int>(sends.size()) == failingSend)
      return {sendFailure, platform::SystemStep::Write};
    sends.emplace_back(bytes);
    return {};
  }
  void close() override { isOpen = false; }

  std::string all() const {
    std::string bytes;
    for (const auto& s : sends) bytes += s;
    return bytes;
  }

  std::vector<std::string> sends;
  bool isOpen = false;
  int openFailure = 0;   // errno
  int failingSend = -1;  // index of the send that fails
  int sendFailure = 0;   // errno
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string chars(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

struct LineCase {
  const char* name;
  std::function<void(PrinterLine&)> print;
  std::string expected;  // every byte sent
  int position;          // the print position afterwards
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

// Columns run from 1 to 80, and filling column 80 sends CR LF at once. After 44 characters the
// position is 45, so at(42) needs a new line. " 12345.67 " takes 10 columns and only 9 are left
// from column 72, so it moves down; " 10000.5 " takes exactly 9 and stays. Centred text starts at
// column 41 less half its length, rounded down: 7 characters start at 38. Zones start at columns
// 1, 15, 29, 43 and 57, and a zone move from 57 ends the line.
const std::vector<LineCase> kLineCases = {
    {"AtColumnSendsBlanks", [](PrinterLine& p) { p.at(5).text("A"); }, blanks(4) + "A", 6},
    {"AtCurrentPositionSendsNothing", [](PrinterLine& p) { p.text("abc").at(4).text("d"); }, "abcd",
     5},
    {"AtColumnBelowOneIsColumnOne", [](PrinterLine& p) { p.at(0).text("A"); }, "A", 2},
    {"AtColumnAlreadyPassedStartsNewLine",
     [](PrinterLine& p) { p.text(chars(44)).at(42).text("A"); },
     chars(44) + "\r\n" + blanks(41) + "A", 43},
    {"TextTooLongForRestGoesToNextLine", [](PrinterLine& p) { p.at(60).text(chars(30)); },
     blanks(59) + "\r\n" + chars(30), 31},
    {"TextTooLongAtColumnOneIsNotMoved", [](PrinterLine& p) { p.text(chars(81)); },
     chars(80) + "\r\n" + "x", 2},
    {"TextEndingInColumn80GetsItsOwnLineEnd",
     [](PrinterLine& p) { p.at(60).text(chars(21)).end(); }, blanks(59) + chars(21) + "\r\n\r\n",
     1},
    {"FreeFormCountsSignAndTrailingBlank", [](PrinterLine& p) { p.at(72).number(12345.67); },
     blanks(71) + "\r\n 12345.67 ", 11},
    {"FreeFormThatJustFits", [](PrinterLine& p) { p.at(72).number(10000.5); },
     blanks(71) + " 10000.5 \r\n", 1},
    {"FormattedHasNoLineFitCheck", [](PrinterLine& p) { p.at(75).formatted("####.##", 1); },
     blanks(74) + "   1.0\r\n0", 2},
    {"TitleSequenceCountsThreeColumns", [](PrinterLine& p) { p.titleOn().text("A"); }, "\x1b~11A",
     5},
    {"TitleOffThenLineEnd", [](PrinterLine& p) { p.titleOff().end(); }, "\x1b~10\r\n", 1},
    {"CarriageReturnResetsPosition", [](PrinterLine& p) { p.text("abc").end().at(3); },
     "abc\r\n" + blanks(2), 3},
    {"CentredOddLengthGoesToEvenColumn", [](PrinterLine& p) { p.centred("FACTURE"); },
     blanks(37) + "FACTURE\r\n", 1},
    {"CentredSeventy", [](PrinterLine& p) { p.centred(chars(70)); }, blanks(5) + chars(70) + "\r\n",
     1},
    {"CentredEmptyTextAtColumn41", [](PrinterLine& p) { p.centred(""); }, blanks(40) + "\r\n", 1},
    {"CentredTooLongBreaksAfterColumn80", [](PrinterLine& p) { p.centred(chars(81)); },
     chars(80) + "\r\nx\r\n", 1},
    {"ZoneMovesToNextZoneStart", [](PrinterLine& p) { p.text("ab").zone().text("c"); },
     "ab" + blanks(12) + "c", 16},
    {"ZoneFromAZoneStartMovesOn", [](PrinterLine& p) { p.at(29).zone(); }, blanks(42), 43},
    {"ZoneBeforeLastStart", [](PrinterLine& p) { p.at(56).zone(); }, blanks(56), 57},
    {"ZoneFromLastStartEndsLine", [](PrinterLine& p) { p.at(57).zone(); }, blanks(56) + "\r\n", 1},
};

class PrinterLineCases : public ::testing::TestWithParam<LineCase> {};

// The position is compared as well because the bytes alone do not give it: the title sequence is
// four bytes long but counts as three columns.
TEST_P(PrinterLineCases, SendsBytesAndCountsPosition) {
  PrinterLine line;
  GetParam().print(line);
  EXPECT_EQ(line.position(), GetParam().position);
  EXPECT_EQ(testsupport::showBytes(line.bytes()), testsupport::showBytes(GetParam().expected));
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, PrinterLineCases, ::testing::ValuesIn(kLineCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Each line, with its CR LF, is one send; the automatic line end closes its own line.
TEST(PrinterLine, SendsLineByLineAndClosesThePort) {
  RecordingPort port;
  PrinterLine line;
  // Makes four sends: an empty line, "ab", the full line with its automatic CR LF, and "tail",
  // which goes out although no line end follows it.
  line.end().text("ab").end().text(chars(80)).text("tail");
  printing::sendDocument(port, line.bytes());
  EXPECT_FALSE(port.isOpen);
  EXPECT_EQ(port.sends, (std::vector<std::string>{"\r\n", "ab\r\n", chars(80) + "\r\n", "tail"}));
}

TEST(PrinterLine, PortThatCannotOpenStopsBeforeSending) {
  RecordingPort port;
  port.openFailure = ENXIO;
  try {
    printing::sendDocument(port, "one\r\n");
    // FAIL returns from the test, so the check after the try block runs only when a stop was
    // caught.
    FAIL() << "no stop";
  } catch (const io::StopError& stop) {
    EXPECT_EQ(stop.code, platform::kDeviceTimeout);
    EXPECT_EQ(stop.place, "imprimante");
  }
  EXPECT_TRUE(port.sends.empty());
}

// A failed line stops with the printer's code for its error; the lines before it stay sent and
// the port is closed before the stop.
TEST(PrinterLine, FailedSendStopsAfterLinesAlreadySent) {
  for (const auto& [error, code] :
       {std::pair{ENOSPC, platform::kOutOfPaper}, std::pair{EPIPE, platform::kDeviceFault},
        std::pair{ETIMEDOUT, platform::kDeviceTimeout}}) {
    RecordingPort port;
    // Indexes start at 0, so "one" is taken and "two" fails. "three" must then never reach the
    // port, which the single recorded send confirms.
    port.failingSend = 1;
    port.sendFailure = error;
    PrinterLine line;
    line.text("one").end().text("two").end().text("three").end();
    try {
      printing::sendDocument(port, line.bytes());
      FAIL() << "no stop";
    } catch (const io::StopError& stop) {
      EXPECT_EQ(stop.code, code);
    }
    EXPECT_EQ(port.sends, std::vector<std::string>{"one\r\n"});
    EXPECT_FALSE(port.isOpen);
  }
}

// A send cut short by an ending signal ends the program by that signal, not with a stop.
TEST(PrinterLine, ASendInterruptedByAnEndingSignalIsNoStop) {
  RecordingPort port;
  port.failingSend = 0;
  port.sendFailure = EINTR;
  // EINTR has to leave as its own exception type, unlike the errors above that become a StopError
  // with a printer code. The port is still closed on the way out.
  EXPECT_THROW(printing::sendDocument(port, "one\r\n"), platform::Interrupted);
  EXPECT_FALSE(port.isOpen);
}

}  // namespace
