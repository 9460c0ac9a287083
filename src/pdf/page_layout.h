// Where the printed characters go on an A4 sheet: one font size for the whole document, chosen
// so that 80 columns and the lines of a page fit inside the margins, with a line height equal
// to the font's own height so that box and block characters join from one line to the next.
#pragma once

namespace billing::pdf {

// A4 portrait, in PostScript points.
inline constexpr double kPageWidth = 595.2756;
inline constexpr double kPageHeight = 841.8898;
// 15 mm at the sides; 13 mm at the top and bottom, so that a 73-line pay slip keeps 9 pt.
inline constexpr double kSideMargin = 15.0 / 25.4 * 72.0;
inline constexpr double kTopMargin = 13.0 / 25.4 * 72.0;

// A font's proportions for a size of 1 point.
struct CellShape {
  double advance;  // width of one column
  double ascent;   // baseline below the top of a line
  double height;   // ascent plus descent: one line
};

struct PageLayout {
  double fontSize;
  double left;      // x of column 1
  double firstTop;  // y of the top of line 1
  double columnWidth;
  double lineHeight;
  double ascent;
};

// The largest size at which `columns` columns and `lines` lines fit, the text block centred
// across the page and starting at the top margin.
PageLayout fitPage(const CellShape& shape, int columns, int lines);

}  // namespace billing::pdf
