/*
 * Checks how a stream of printer bytes becomes pages of character cells, and how a page is fitted
 * to the sheet. The table of streams goes through printStream and is compared as readable text,
 * with bold marked by brackets. The layout tests call fitPage with a short page, limited by its
 * width, and a long one, limited by its height. The last test feeds a Printer in two pieces and
 * compares raw cells with those of printStream.
 */
#include "pdf/printed_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pdf/page_layout.h"
#include "platform/terminal/cp437.h"

using namespace billing;

namespace billing::pdf {
namespace {

// The characters of a printed line in UTF-8, bold ones in brackets, without trailing blanks.
std::string shown(const PrintedLine& line) {
  std::string cp437;
  for (const PrintedCell& c : line)
    cp437 += c.bold ? std::string{'[', char(c.ch), ']'} : std::string(1, char(c.ch));
  // On a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // line is erased. A bold blank at the end stays, since its bracket is not a blank.
  cp437.erase(cp437.find_last_not_of(' ') + 1);
  return platform::cp437ToUtf8(cp437);
}

std::vector<std::vector<std::string>> printed(const std::string& bytes, PaperFeed feed = {}) {
  std::vector<std::vector<std::string>> pages;
  for (const PrintedPage& page : printStream(bytes, feed)) {
    pages.emplace_back();
    for (const PrintedLine& line : page.lines) pages.back().push_back(shown(line));
  }
  return pages;
}

using Pages = std::vector<std::vector<std::string>>;

struct StreamCase {
  const char* what;
  std::string bytes;
  PaperFeed feed;
  Pages pages;
  // Shown in test listings instead of the bytes of the whole object.
  friend void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.what; }
};

class PrintStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(PrintStreamTest, PutsTheCharactersWhereThePrinterWould) {
  EXPECT_EQ(printed(GetParam().bytes, GetParam().feed), GetParam().pages);
}

const std::string kEsc = "\x1B";

// A carriage return alone goes back to column 1, where blanks leave what is already printed:
// "abc", then two blanks and Z, gives "abZ". A title-mode sequence prints nothing, but the CR LF
// after it still ends a line, hence the empty strings expected there. The stream with a zero byte
// needs its length of 10, or the string would stop at that byte. Its literal is split because b, c
// and d are hexadecimal digits and would be read as part of the escapes before them.
INSTANTIATE_TEST_SUITE_P(
    Bytes, PrintStreamTest,
    ::testing::Values(
        StreamCase{"crlf_ends_lines", "ab\r\ncd\r\n", {}, {{"ab", "cd"}}},
        StreamCase{"empty_stream_is_one_empty_page", "", {}, {{}}},
        StreamCase{"unfinished_last_line_is_kept", "ab\r\ncd", {}, {{"ab", "cd"}}},
        StreamCase{"cr_alone_strikes_over_the_line", "abc\rX\r\n", {}, {{"Xbc"}}},
        StreamCase{"a_space_struck_over_keeps_the_character", "abc\r  Z\r\n", {}, {{"abZ"}}},
        StreamCase{"lf_alone_keeps_the_column", "ab\ncd\r\n", {}, {{"ab", "  cd"}}},
        StreamCase{"code_page_437_as_unicode", "\xC9\xCD\xBB \x82\xDF\xB2\r\n", {}, {{"╔═╗ é▀▓"}}},
        StreamCase{"title_mode_is_bold_and_prints_nothing",
                   kEsc + "~11\r\nAB\r\n" + kEsc + "~10\r\nc\r\n",
                   {},
                   {{"", "[A][B]", "", "c"}}},
        StreamCase{
            "title_mode_inside_a_line", "a" + kEsc + "~11b" + kEsc + "~10c\r\n", {}, {{"a[b]c"}}},
        StreamCase{"other_escapes_and_controls_print_nothing",
                   std::string("a\x1B"
                               "b\x07\x09"
                               "c\x00"
                               "d\r\n",
                               10),
                   {},
                   {{"abcd"}}},
        StreamCase{"full_line_continues_below",
                   std::string(80, 'x') + "yz\r\n",
                   {},
                   {{std::string(80, 'x'), "yz"}}},
        StreamCase{"form_feed_starts_a_page", "a\r\n\fb\r\n", {}, {{"a"}, {"b"}}},
        StreamCase{"form_feed_at_the_end_feeds_no_empty_page", "a\r\n\f", {}, {{"a"}}},
        StreamCase{
            "form_feed_on_one_sheet_only_ends_the_line", "a\fb\r\n", {0, false}, {{"a", "b"}}},
        StreamCase{"continuous_paper_every_n_lines",
                   "1\r\n2\r\n3\r\n4\r\n5\r\n",
                   {2, true},
                   {{"1", "2"}, {"3", "4"}, {"5"}}}),
    [](const auto& test) { return std::string(test.param.what); });

// Measures as fractions of the font size, the font having 2048 units to the em.
constexpr CellShape kDejaVuSansMono{1233.0 / 2048, 1901.0 / 2048, 2384.0 / 2048};

// Twelve lines leave height to spare, so the width sets the font size: 80 characters of 1233/2048
// em at 10.6 points take about 510 points.
TEST(PageLayoutTest, EightyColumnsFillTheWidthBetweenTheMargins) {
  const PageLayout layout = fitPage(kDejaVuSansMono, 80, 12);
  EXPECT_NEAR(layout.left, kSideMargin, 0.01);
  EXPECT_NEAR(layout.left + 80 * layout.columnWidth, kPageWidth - kSideMargin, 0.01);
  EXPECT_NEAR(layout.fontSize, 10.6, 0.05);
}

// Here the height is the limit. At 9 points a line is about 10.5 points high, so 73 lines take
// about 765. The text may then be narrower than the sheet allows, so the left edge is only
// required not to enter the margin.
TEST(PageLayoutTest, LongPaySlipFitsTheSheetAtNineOrMorePoints) {
  const PageLayout layout = fitPage(kDejaVuSansMono, 80, 73);
  EXPECT_GE(layout.fontSize, 9.0);
  EXPECT_LE(layout.firstTop + 73 * layout.lineHeight, kPageHeight - kTopMargin + 1e-9);
  EXPECT_DOUBLE_EQ(layout.lineHeight, layout.fontSize * kDejaVuSansMono.height);
  EXPECT_GE(layout.left, kSideMargin);
}

}  // namespace
}  // namespace billing::pdf

namespace {

// Sizes are compared before each level is indexed, so b is never read past its end. Unlike the
// text comparison above, this one also sees trailing blanks.
bool samePages(const std::vector<billing::pdf::PrintedPage>& a,
               const std::vector<billing::pdf::PrintedPage>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t p = 0; p < a.size(); ++p) {
    if (a[p].lines.size() != b[p].lines.size()) return false;
    for (std::size_t l = 0; l < a[p].lines.size(); ++l) {
      const auto& x = a[p].lines[l];
      const auto& y = b[p].lines[l];
      if (x.size() != y.size()) return false;
      for (std::size_t c = 0; c < x.size(); ++c)
        if (x[c].ch != y[c].ch || x[c].bold != y[c].bold) return false;
    }
  }
  return true;
}

// The printer fed in pieces, cut anywhere (inside a title-mode sequence too), prints what it
// prints fed at once.
TEST(PrinterInPieces, ACutAnywherePrintsTheSamePages) {
  using billing::pdf::PaperFeed;
  // Holds whole title-mode sequences, one that breaks off at its last character, a form feed, and
  // an escape left unfinished at the very end.
  const std::string bytes = "\x1B~11TITRE\x1B~10\r\nligne\x1B~1x\r\n\x0C\x1B~11B\x1B";
  for (const PaperFeed feed : {PaperFeed{0, false}, PaperFeed{2, true}}) {
    const auto whole = billing::pdf::printStream(bytes, feed);
    // Both ends are included, so the first or the second piece is empty once.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      std::vector<billing::pdf::PrintedPage> pages;
      billing::pdf::Printer printer(feed, [&](const auto& page) { pages.push_back(page); });
      printer.play(std::string_view(bytes).substr(0, cut));
      printer.play(std::string_view(bytes).substr(cut));
      // The pages are complete only after finish, since until then more bytes could follow.
      printer.finish();
      EXPECT_TRUE(samePages(pages, whole)) << "cut at " << cut;
    }
  }
}

}  // namespace
