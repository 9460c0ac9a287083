#include "facturx_pdf/page_text.h"

#include <fontconfig/fontconfig.h>

#include "pdf/dejavu_face.h"

namespace billing::facturx_pdf {

namespace {

constexpr const char* kFamily = "DejaVu Sans";

// The length of the UTF-8 sequence that starts with this byte.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

PageFonts::PageFonts() {
  regular_ = pdf::findDejaVuFace(kFamily, FC_WEIGHT_REGULAR);
  try {
    bold_ = pdf::findDejaVuFace(kFamily, FC_WEIGHT_BOLD);
  } catch (...) {
    cairo_font_face_destroy(regular_);
    throw;
  }
}

PageFonts::~PageFonts() {
  cairo_font_face_destroy(regular_);
  cairo_font_face_destroy(bold_);
}

PageText::PageText(cairo_t* cr, const PageFonts& fonts) : cr_(cr), fonts_(fonts) {
  // Unhinted metrics: the widths measured are the widths drawn, at any size.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
}

void PageText::select(const TextStyle& style) const {
  cairo_set_font_face(cr_, fonts_.face(style.bold));
  cairo_set_font_size(cr_, style.size);
}

double PageText::width(const TextStyle& style, std::string_view utf8) const {
  select(style);
  const std::string text(utf8);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, text.c_str(), &extents);
  return extents.x_advance;
}

double PageText::lineHeight(const TextStyle& style) const {
  select(style);
  cairo_font_extents_t extents;
  cairo_font_extents(cr_, &extents);
  return extents.ascent + extents.descent;
}

void PageText::draw(const TextStyle& style, double x, double y, std::string_view utf8,
                    Align align) const {
  if (utf8.empty()) return;
  const double w = align == Align::Left ? 0 : width(style, utf8);
  const double left = align == Align::Left ? x : align == Align::Right ? x - w : x - w / 2;
  select(style);
  const std::string text(utf8);
  cairo_move_to(cr_, left, y);
  cairo_show_text(cr_, text.c_str());
}

std::vector<std::string> PageText::wrap(const TextStyle& style, std::string_view utf8,
                                        double width) const {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& candidate) { return this->width(style, candidate) <= width; };
  auto endLine = [&] {
    lines.push_back(line);
    line.clear();
  };
  // One word onto the current line, or the next, or cut across lines when it fits on none.
  auto place = [&](std::string_view word) {
    if (word.empty()) return;
    const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (fits(joined)) {
      line = joined;
      return;
    }
    if (!line.empty()) endLine();
    for (std::size_t i = 0; i < word.size();) {
      const std::size_t n = sequenceLength(static_cast<unsigned char>(word[i]));
      const std::string longer = line + std::string(word.substr(i, n));
      if (!line.empty() && !fits(longer)) endLine();
      line += word.substr(i, n);
      i += n;
    }
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i <= utf8.size(); ++i) {
    const bool end = i == utf8.size();
    const char c = end ? '\n' : utf8[i];
    if (c == ' ' || c == '\n' || c == '\t') {
      place(utf8.substr(start, i - start));
      start = i + 1;
      if (c == '\n' && !end) endLine();
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace billing::facturx_pdf
