// Every entry screen answered with the longest answers the line editor takes: texts of code page
// 437 letters and drawing characters with control characters typed among them, numbers of 255
// digits. Nothing is refused but what must be, the cursor never leaves the grid, and what is
// saved reads back and saves again to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/work_area.h"
#include "invoicing/header_entry.h"
#include "invoicing/invoice_entry.h"
#include "payroll/employee.h"
#include "payroll/notice_then_file.h"
#include "payroll/pay_entry.h"
#include "platform/terminal/cp437.h"
#include "platform/files/file_store.h"
#include "screen/field_entry.h"
#include "support/memory_console.h"
#include "screen/notice.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

using namespace billing::platform::literals;

// Letters, accented letters and drawing characters; no comma, quote or blank to start with.
constexpr std::string_view kLetters = "AéèçàùÉ═║╔░▓BcD"_cp;

// The text answer typed in every field, as the field must keep it.
std::string longestText() {
  std::string text;
  for (std::size_t i = 0; i < screen::kMaxAnswer; ++i) text += kLetters[i % kLetters.size()];
  return text;
}

// A user who answers every prompt with a text of 255 characters, and with 255 digits once the
// field has said "Recommencer depuis le début" (a number field). The keys come as the program
// asks for them, so the answers follow the prompts whatever their order and kind.
class LongAnswersUser : public platform::MemoryConsole {
 public:
  platform::Key readKey() override {
    checkCursor();
    if (keysLeft() == 0) queueNextAnswer();
    return MemoryConsole::readKey();
  }
  // The wait animation at the end of an entry sees a key once it has started.
  bool keyWaiting() override { return (++waitingAsks_ % 2) == 0; }

  int answers() const { return answers_; }
  bool cursorLeftTheGrid() const { return cursorLeft_; }

 private:
  void queueNextAnswer() {
    if (++answers_ > 200) throw platform::ScriptExhausted();  // a screen that never ends
    const platform::Grid& grid = presented();
    std::string above;
    for (int column = 1; grid.cursorRow > 1 && column <= platform::kColumns; ++column)
      above += static_cast<char>(grid.at(grid.cursorRow - 1, column).ch);
    if (above.find("Recommencer depuis le d"_cp.view()) != std::string::npos) {
      typeLine(std::string(screen::kMaxAnswer, '9'));
      return;
    }
    // Control characters among the letters must be refused without a trace.
    for (std::size_t i = 0; i < screen::kMaxAnswer; ++i) {
      if (i % 50 == 7)
        for (const char control : {'\x01', '\x0A', '\x0D', '\x1B', '\x7F'})
          type({platform::KeyKind::Character, static_cast<unsigned char>(control)});
      type({platform::KeyKind::Character,
            static_cast<unsigned char>(kLetters[i % kLetters.size()])});
    }
    type(platform::KeyKind::Enter);
  }

  void checkCursor() {
    const platform::Grid& grid = presented();
    if (grid.cursorRow < 1 || grid.cursorRow > platform::kRows || grid.cursorColumn < 1 ||
        grid.cursorColumn > platform::kColumns + 1)
      cursorLeft_ = true;
  }

  int answers_ = 0;
  int waitingAsks_ = 0;
  bool cursorLeft_ = false;
};

using Records = app::WorkArea;

struct EntryScreen {
  const char* what;
  std::vector<std::string> files;
  void (*enter)(screen::Terminal&, Records&);
  void (*save)(screen::Terminal&, Records&);
  void (*load)(screen::Terminal&, Records&);
  std::string (*firstText)(const Records&);
};

const EntryScreen kScreens[] = {
    {"header",
     {"ent.dat"},
     [](screen::Terminal& t, Records& r) { invoicing::enterHeader(t, r.header); },
     [](screen::Terminal& t, Records& r) {
       screen::showNotice(t, invoicing::kHeaderSaveNotice);
       invoicing::saveHeader(r.header);
     },
     [](screen::Terminal& t, Records& r) {
       screen::showNotice(t, invoicing::kHeaderOpenNotice);
       r.header = invoicing::loadHeader();
     },
     [](const Records& r) { return r.header.companyName; }},
    {"invoice",
     {"fac1.dat", "fac2.dat", "fac3.dat", "fac4.dat"},
     [](screen::Terminal& t, Records& r) { invoicing::enterInvoice(t, r.invoice); },
     [](screen::Terminal&, Records& r) { invoicing::saveInvoice(r.invoice); },
     [](screen::Terminal&, Records& r) { r.invoice = invoicing::loadInvoice(); },
     [](const Records& r) { return r.invoice.clientName; }},
    {"employee",
     {"emp.dat"},
     [](screen::Terminal& t, Records& r) { payroll::enterEmployee(t, r.employee); },
     [](screen::Terminal& t, Records& r) { testsupport::saveEmployeeAfterNotice(t, r.employee); },
     [](screen::Terminal& t, Records& r) { testsupport::openEmployeeAfterNotice(t, r.employee); },
     [](const Records& r) { return r.employee.employeeName; }},
    {"pay",
     {"pay.dat"},
     [](screen::Terminal& t, Records& r) { payroll::enterPay(t, r.pay); },
     [](screen::Terminal& t, Records& r) {
       testsupport::savePayAfterNotice(t, r.pay.period, r.pay.rates);
     },
     [](screen::Terminal& t, Records& r) {
       testsupport::loadPayAfterNotice(t, r.pay.period, r.pay.rates);
     },
     [](const Records& r) { return r.pay.period.month; }},
};

std::string savedBytes(const EntryScreen& s) {
  std::string all;
  for (const std::string& name : s.files) all += platform::readWholeFile(name).bytes + "|";
  return all;
}

TEST(EntryScreens, LongestAnswersEverywhereStayOnTheGridAndSaveReadably) {
  for (const EntryScreen& s : kScreens) {
    testsupport::TempDir dir;
    LongAnswersUser user;
    screen::Terminal terminal(user);
    Records entered;
    ASSERT_NO_THROW(s.enter(terminal, entered)) << s.what;
    EXPECT_FALSE(user.cursorLeftTheGrid()) << s.what;
    EXPECT_GT(user.answers(), 1) << s.what;

    const std::string expectedText = longestText();
    EXPECT_EQ(s.firstText(entered), expectedText) << s.what;

    ASSERT_NO_THROW(s.save(terminal, entered)) << s.what;
    const std::string first = savedBytes(s);
    Records loaded;
    ASSERT_NO_THROW(s.load(terminal, loaded)) << s.what;
    EXPECT_EQ(s.firstText(loaded), expectedText) << s.what;
    ASSERT_NO_THROW(s.save(terminal, loaded)) << s.what;
    EXPECT_EQ(savedBytes(s), first) << s.what;
  }
}

}  // namespace
