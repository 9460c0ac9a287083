/*
 * Measures and wraps text with real fonts without producing a page: the fixture gives the text
 * object a cairo context on a recording surface. The wrapping tests feed the returned lines back
 * to the width measure, so the two must agree, and rebuild the input from the lines to show that
 * nothing was lost. Another test compares widths between two ways of finding the fonts.
 */
#include "facturx_pdf/page_text.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

namespace billing::facturx_pdf {
namespace {

class PageTextTest : public ::testing::Test {
 protected:
  // Null extents make the recording surface unbounded.
  PageTextTest()
      : surface_(cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr),
                 cairo_surface_destroy),
        cr_(cairo_create(surface_.get()), cairo_destroy),
        text_(cr_.get(), fonts_) {}

  // The words of the lines put back together.
  static std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += (all.empty() ? "" : " ") + l;
    return all;
  }

  // Declaration order matters: the surface must exist before its context, and the text object,
  // built from the context and the fonts, comes last and is destroyed first.
  PageFonts fonts_;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
  PageText text_;
};

// Amounts set flush right line up only when every figure has one width.
TEST_F(PageTextTest, FiguresAreTabular) {
  const TextStyle style{9, false};
  const double zero = text_.width(style, "0");
  for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
    EXPECT_DOUBLE_EQ(text_.width(style, digit), zero) << digit;
  EXPECT_DOUBLE_EQ(text_.width({9, true}, "1"), text_.width({9, true}, "8"));
}

TEST_F(PageTextTest, WrapKeepsEveryWordInOrderAndEveryLineWithinTheWidth) {
  const TextStyle style{9, false};
  const std::string text =
      "Fourniture et pose d'un chauffe-eau thermodynamique de 270 litres, raccordements "
      "hydrauliques et électriques compris";
  for (double width : {90.0, 150.0, 600.0}) {
    const std::vector<std::string> lines = text_.wrap(style, text, width);
    EXPECT_EQ(joined(lines), text) << width;
    for (const std::string& l : lines) EXPECT_LE(text_.width(style, l), width) << l;
    if (width == 600.0) {
      EXPECT_EQ(lines.size(), 1u);
    }
  }
}

TEST_F(PageTextTest, AWordLongerThanALineIsCutBetweenCharacters) {
  const TextStyle style{9, false};
  const std::string word = "Thermoplongeurévacuationcondensatsréférence0123456789";
  const std::vector<std::string> lines = text_.wrap(style, word, 60);
  ASSERT_GT(lines.size(), 2u);
  std::string back;
  for (const std::string& l : lines) {
    EXPECT_LE(text_.width(style, l), 60) << l;
    // Joined without a blank, since a cut inside a word must not add one.
    back += l;
  }
  EXPECT_EQ(back, word);  // no character lost or split inside its UTF-8 bytes
}

// Where the files are not where Debian puts them, fontconfig finds the same faces.
TEST_F(PageTextTest, FacesFoundThroughFontconfigElsewhere) {
  // No font can be loaded from this folder, so the lookup has to fall back to fontconfig.
  const PageFonts elsewhere("/nonexistent/");
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface_.get()),
                                                              cairo_destroy);
  const PageText found(cr.get(), elsewhere);
  const std::string text = "Fenêtre chêne 2 025,87 €";
  // Equal widths in both weights stand in for the same faces.
  for (bool bold : {false, true})
    EXPECT_DOUBLE_EQ(found.width({9, bold}, text), text_.width({9, bold}, text)) << bold;
}

TEST_F(PageTextTest, LineEndsAndEmptyText) {
  EXPECT_EQ(text_.wrap({9, false}, "un\ndeux", 500), (std::vector<std::string>{"un", "deux"}));
  // Empty text still yields one empty line, not an empty list.
  EXPECT_EQ(text_.wrap({9, false}, "", 500), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace billing::facturx_pdf
