/*
 * Turns proportions measured at 1 point into a page's font size and positions.
 */
#include "pdf/page_layout.h"

#include <algorithm>

namespace billing::pdf {

PageLayout fitPage(const CellShape& shape, int columns, int lines) {
  const double width = kPageWidth - 2 * kSideMargin;
  const double height = kPageHeight - 2 * kTopMargin;
  // The tighter direction wins: with an advance of 0.6, 80 columns allow 510.2 / 48 = 10.6 pt. A
  // count of zero is taken as 1, avoiding a division by zero.
  const double size = std::min(width / (std::max(columns, 1) * shape.advance),
                               height / (std::max(lines, 1) * shape.height));
  PageLayout layout{};
  layout.fontSize = size;
  layout.columnWidth = shape.advance * size;
  layout.lineHeight = shape.height * size;
  layout.ascent = shape.ascent * size;
  layout.left = (kPageWidth - columns * layout.columnWidth) / 2;
  layout.firstTop = kTopMargin;
  return layout;
}

}  // namespace billing::pdf
