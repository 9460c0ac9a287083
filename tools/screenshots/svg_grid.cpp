#include "screenshots/svg_grid.h"

#include <array>
#include <string_view>

#include "platform/terminal/cp437.h"

using namespace billing;

namespace screenshots {

namespace {

// The PC's sixteen colours.
constexpr std::array<const char*, 16> kPalette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

// The frame characters 179 to 218: for each, its arms up, down, left and right (0 none,
// 1 single line, 2 double line).
constexpr std::array<std::string_view, 40> kFrameArms = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101"};

constexpr int kDoubleGap = 3;  // a double line's two strokes lie this far each side of centre

std::string number(int n) { return std::to_string(n); }

std::string rect(int x, int y, int w, int h, int colour, const char* extra = "") {
  return "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(w) +
         "\" height=\"" + number(h) + "\" fill=\"" + kPalette[colour] + "\"" + extra + "/>\n";
}

std::string line(int x1, int y1, int x2, int y2) {
  return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
         "\" y2=\"" + number(y2) + "\"/>";
}

// Full and half blocks, and the three shades as the foreground laid thinly over the background,
// over `cells` cells of a row (a run of one character and colour is one rectangle).
std::string blockShape(unsigned char ch, int x, int y, int cells, int colour) {
  const int w = kCellWidth * cells;
  const int h = kCellHeight;
  switch (ch) {
    case 219:
      return rect(x, y, w, h, colour);
    case 220:
      return rect(x, y + h / 2, w, h / 2, colour);
    case 223:
      return rect(x, y, w, h / 2, colour);
    case 176:
      return rect(x, y, w, h, colour, " fill-opacity=\"0.25\"");
    case 177:
      return rect(x, y, w, h, colour, " fill-opacity=\"0.5\"");
    case 178:
      return rect(x, y, w, h, colour, " fill-opacity=\"0.75\"");
    // The left and right half blocks fill half of each cell of the run.
    case 221:
    case 222: {
      std::string halves;
      for (int i = 0; i < cells; ++i)
        halves += rect(x + i * kCellWidth + (ch == 222 ? kCellWidth / 2 : 0), y, kCellWidth / 2, h,
                       colour);
      return halves;
    }
    default:
      return {};
  }
}

// One arm from the centre to the cell's edge. A double arm's two strokes meet those of a double
// arm across them: the stroke on the side of such an arm stops short of the centre, the stroke on
// the other side reaches past it, so corners and crossings join without gaps or overlaps.
std::string frameArm(std::string_view arms, int arm, int cx, int cy, int edge) {
  const bool vertical = arm < 2;
  const int sign = arm % 2 == 0 ? -1 : 1;  // up and left run towards smaller coordinates
  if (arms[arm] == '1') return vertical ? line(cx, cy, cx, edge) : line(cx, cy, edge, cy);
  std::string strokes;
  for (int side : {-1, 1}) {
    // The arms across this one: on this stroke's side (left/up is index 2/0) and the other.
    const int across = vertical ? (side < 0 ? 2 : 3) : (side < 0 ? 0 : 1);
    const int opposite = across % 2 == 0 ? across + 1 : across - 1;
    int start = 0;
    if (arms[across] == '2')
      start = kDoubleGap;
    else if (arms[opposite] == '2')
      start = -kDoubleGap;
    const int offset = side * kDoubleGap;
    strokes += vertical ? line(cx + offset, cy + sign * start, cx + offset, edge)
                        : line(cx + sign * start, cy + offset, edge, cy + offset);
  }
  return strokes;
}

// The strokes of a frame character in a cell at the origin; the picture defines each once.
std::string frameStrokes(unsigned char ch) {
  const std::string_view arms = kFrameArms[ch - 179];
  const int cx = kCellWidth / 2;
  const int cy = kCellHeight / 2;
  const int edges[4] = {0, kCellHeight, 0, kCellWidth};
  std::string strokes;
  for (int arm = 0; arm < 4; ++arm)
    if (arms[arm] != '0') strokes += frameArm(arms, arm, cx, cy, edges[arm]);
  return strokes;
}

bool isFrame(unsigned char ch) { return ch >= 179 && ch <= 218; }

std::string frameUse(unsigned char ch, int x, int y, int colour) {
  return "<use xlink:href=\"#frame" + number(ch) + "\" x=\"" + number(x) + "\" y=\"" + number(y) +
         "\" stroke=\"" + kPalette[colour] + "\"/>\n";
}

std::string frameDefinitions(const platform::Grid& grid) {
  std::array<bool, 256> used{};
  for (const platform::Cell& cell : grid.cells) used[cell.ch] = isFrame(cell.ch);
  std::string defs;
  for (unsigned char ch = 179; ch <= 218; ++ch)
    if (used[ch]) defs += "<g id=\"frame" + number(ch) + "\">" + frameStrokes(ch) + "</g>\n";
  return "<defs>\n" + defs + "</defs>\n";
}

std::string escaped(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string characterText(unsigned char ch, int x, int y, int colour) {
  const std::string glyph = platform::cp437ToUtf8(std::string(1, static_cast<char>(ch)));
  return "<text x=\"" + number(x + kCellWidth / 2) + "\" y=\"" + number(y + 15) + "\" fill=\"" +
         kPalette[colour] + "\">" + escaped(glyph) + "</text>\n";
}

std::string backgrounds(const platform::Grid& grid) {
  std::string out;
  for (int r = 1; r <= platform::kRows; ++r) {
    for (int c = 1; c <= platform::kColumns;) {
      const int bg = grid.at(r, c).bg;
      int end = c;
      while (end <= platform::kColumns && grid.at(r, end).bg == bg) ++end;
      out += rect((c - 1) * kCellWidth, (r - 1) * kCellHeight, (end - c) * kCellWidth, kCellHeight,
                  bg);
      c = end;
    }
  }
  return out;
}

std::string foregrounds(const platform::Grid& grid) {
  std::string out;
  for (int r = 1; r <= platform::kRows; ++r) {
    for (int c = 1; c <= platform::kColumns; ++c) {
      const platform::Cell& cell = grid.at(r, c);
      const int x = (c - 1) * kCellWidth;
      const int y = (r - 1) * kCellHeight;
      if (cell.ch == ' ' || cell.ch == 0 || cell.ch == 255) continue;
      if (isFrame(cell.ch)) {
        out += frameUse(cell.ch, x, y, cell.fg);
        continue;
      }
      int cells = 1;
      while (c + cells <= platform::kColumns && grid.at(r, c + cells).ch == cell.ch &&
             grid.at(r, c + cells).fg == cell.fg)
        ++cells;
      if (std::string shape = blockShape(cell.ch, x, y, cells, cell.fg); !shape.empty()) {
        out += shape;
        c += cells - 1;
      } else {
        out += characterText(cell.ch, x, y, cell.fg);
      }
    }
  }
  return out;
}

}  // namespace

std::string gridToSvg(const platform::Grid& grid) {
  const std::string width = number(platform::kColumns * kCellWidth);
  const std::string height = number(platform::kRows * kCellHeight);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "width=\"" +
         width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n" +
         frameDefinitions(grid) + backgrounds(grid) +
         "<g font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" font-size=\"16\" "
         "text-anchor=\"middle\" stroke-width=\"2\" stroke-linecap=\"square\">\n" +
         foregrounds(grid) + "</g>\n</svg>\n";
}

}  // namespace screenshots
