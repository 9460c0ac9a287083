// make screenshots: runs billing on the in-memory console through a few scripted sessions, each
// in a fresh temporary folder, and draws the screen the program shows when the script's keys run
// out as docs/<name>.svg, in the colours of scheme 6 (what mkfiles prepares).
//   screenshots DIRECTORY
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "app/billing.h"
#include "app/scripted_user.h"
#include "platform/terminal/cp437.h"
#include "platform/files/printer_port.h"
#include "support/memory_printer_port.h"
#include "screen/terminal.h"
#include "screenshots/svg_grid.h"

using namespace billing;

namespace {

using namespace billing::platform::literals;
using billing::platform::KeyKind;
using testsupport::ScriptedUser;

// The worked example month as billing saves it in pay.dat.
constexpr std::string_view kPayLines[] = {
    "MARS",  "01/03 au 31/03", "169.00", " 40.00", "  8.00",   " 25.00", "  2.00", " 50.00",
    " 1 ",   " 500 ",          " 6.80",  " 0.10",  " 6.55",    " 2.42",  " 2.00",  " 4 ",
    " 30 ",  " 20 ",           " 15 ",   " 1000 ", "31/03/95", " 2.40",  " 0.00",  "LYON",
    "12.80", " 2.50",          " 5.40",  " 8.20",  " 1.60",    " 4.18",  " 3.00",  " 0.10",
    " 0.25"};

// The first answers of an invoice, in entry order.
constexpr std::string_view kInvoiceAnswers[] = {"Martin Paul", "12 rue des Lilas",
                                                "45000",       "Orléans",
                                                "D-94-17",     "F-0042",
                                                "12/03/94",    "12/04/94",
                                                "150",         "2",
                                                "150",         "8",
                                                "95.5",        "2.5",
                                                "18.6",        "Tuyau",
                                                "12.5",        "3"};

void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

void prepareFolder() {
  writeFile("coul.dat", " 6 \r\n");
  for (const char* name :
       {"ent.dat", "fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat", "emp.dat", "charg.dat"})
    writeFile(name, "");
  std::string pay;
  for (std::string_view line : kPayLines) pay += platform::utf8ToCp437(line) + "\r\n";
  writeFile("pay.dat", pay);
}

void openBarMenu(ScriptedUser& user, int barItem, int menuItem) {
  user.press(KeyKind::Enter);  // the title screen
  user.press(KeyKind::Right, barItem - 1).press(KeyKind::Enter);
  user.press(KeyKind::Down, menuItem - 1);
}

struct Picture {
  const char* name;
  std::function<void(ScriptedUser&)> script;
};

const Picture kPictures[] = {
    {"title", [](ScriptedUser&) {}},
    {"menu", [](ScriptedUser& user) { openBarMenu(user, 2, 4); }},
    {"invoice",
     [](ScriptedUser& user) {
       openBarMenu(user, 2, 4);
       user.press(KeyKind::Enter);
       for (std::string_view answer : kInvoiceAnswers) user.answer(platform::utf8ToCp437(answer));
     }},
    {"pay",
     [](ScriptedUser& user) {
       openBarMenu(user, 3, 8);
       user.press(KeyKind::Enter).press(KeyKind::Enter);  // the item, the reading's wait
     }},
};

// The screen once the script's keys have run out, the program waiting for the next.
platform::Grid screenAfter(const Picture& picture) {
  ScriptedUser user;
  picture.script(user);
  screen::Terminal terminal(user);
  platform::MemoryPrinterPort printer;
  try {
    app::runBilling(terminal, printer);
  } catch (const platform::ScriptExhausted&) {
  }
  return user.presented();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: screenshots DIRECTORY\n", stderr);
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                     ("billing-screenshots-" + std::to_string(::getpid()));
  for (const Picture& picture : kPictures) {
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);
    prepareFolder();
    const std::string svg = screenshots::gridToSvg(screenAfter(picture));
    writeFile((out / (std::string(picture.name) + ".svg")).string(), svg);
    std::printf("%s\n", (out / (std::string(picture.name) + ".svg")).c_str());
  }
  std::filesystem::current_path(out);
  std::filesystem::remove_all(work);
  return 0;
}
