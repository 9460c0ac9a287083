/*
 * Pulls printer bytes from the source, lets the Printer cut them into pages, and draws each page
 * on a cairo PDF surface whose output goes straight to the sink. The callback given to the Printer
 * does the drawing, so pages are written while the source is still being read. On continuous paper
 * the font size is fixed before the first byte; on a single sheet it is chosen when the page
 * arrives, once its line count is known. Failures inside cairo stay in the surface's status, which
 * is checked after each page and again after the surface is finished.
 */
#include "pdf/printed_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "pdf/cairo_handles.h"
#include "pdf/monospace_font.h"
#include "pdf/page_layout.h"
#include "pdf/printed_page.h"
#include "platform/terminal/cp437.h"

namespace billing::pdf {

namespace {

cairo_status_t toSink(void* closure, const unsigned char* data, unsigned int length) {
  const PdfSink& sink = *static_cast<const PdfSink*>(closure);
  // A refusal by the sink becomes a write error that cairo keeps in the surface, where the next
  // status check turns it into PdfError.
  return sink(std::string_view(reinterpret_cast<const char*>(data), length))
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

// A failed cairo call: memory exhausted is told as such (std::bad_alloc), anything else as
// `what`.
void check(cairo_status_t status, const char* what) {
  if (status == CAIRO_STATUS_SUCCESS) return;
  if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  throw PdfError(what);
}

std::string tooLong(int most, const char* what) {
  return "le document dépasse " + std::to_string(most) + what;
}

// The face at a size, with metrics unhinted so that columns fall exactly where they should.
ScaledFont scaledFace(cairo_font_face_t* face, double size) {
  cairo_matrix_t fontMatrix, identity;
  // The font matrix carries the size and the other matrix stays identity, so one unit of the
  // font's metrics is one point on the page.
  cairo_matrix_init_scale(&fontMatrix, size, size);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  ScaledFont font(cairo_scaled_font_create(face, &fontMatrix, &identity, options));
  cairo_font_options_destroy(options);
  // cairo reports a failure through the returned object's status, not through a null pointer.
  check(cairo_scaled_font_status(font.get()),
        "la police DejaVu Sans Mono ne peut pas être chargée");
  return font;
}

// Measures at size 1 so that fitPage can scale by plain multiplication. One letter is enough for
// the column width because the face is monospaced, and the regular face sets the grid for bold
// text too.
CellShape shapeOf(const MonospaceFont& font) {
  const ScaledFont unit = scaledFace(font.face(false), 1.0);
  cairo_font_extents_t extents;
  cairo_scaled_font_extents(unit.get(), &extents);
  cairo_text_extents_t m;
  cairo_scaled_font_text_extents(unit.get(), "M", &m);
  return CellShape{m.x_advance, extents.ascent, extents.ascent + extents.descent};
}

// Draws cells [from, to) of a line, all of one weight, as one run of text whose glyphs stand
// exactly on their columns.
void drawRun(cairo_t* cr, cairo_scaled_font_t* font, const PrintedLine& line, std::size_t from,
             std::size_t to, const PageLayout& layout, double baseline) {
  std::string cp437;
  for (std::size_t i = from; i < to; ++i) cp437 += static_cast<char>(line[i].ch);
  // One cell is one code page 437 byte but may take several bytes in UTF-8, so cells are counted
  // with from and to, not with the length of this string.
  const std::string utf8 = platform::cp437ToUtf8(cp437);
  cairo_glyph_t* glyphs = nullptr;
  int glyphCount = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  // The null pointers make cairo allocate both arrays, which are freed after drawing. The clusters
  // tie glyphs to the UTF-8 text, which keeps the text searchable.
  check(cairo_scaled_font_text_to_glyphs(font, 0, baseline, utf8.data(), int(utf8.size()), &glyphs,
                                         &glyphCount, &clusters, &clusterCount, &flags),
        "un caractère du document ne peut pas être dessiné");
  // Replaces the font's own advances with grid positions, so rounding cannot add up along a line:
  // glyph 2 of a run starting at cell 4 goes to left + 6 * columnWidth.
  for (int g = 0; g < glyphCount && g < int(to - from); ++g)
    glyphs[g].x = layout.left + double(from + g) * layout.columnWidth;
  cairo_set_scaled_font(cr, font);
  cairo_show_text_glyphs(cr, utf8.data(), int(utf8.size()), glyphs, glyphCount, clusters,
                         clusterCount, flags);
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

void drawLine(cairo_t* cr, cairo_scaled_font_t* const fonts[2], const PrintedLine& line,
              const PageLayout& layout, double baseline) {
  auto isBlank = [](const PrintedCell& c) { return c.ch == ' '; };
  // Blanks at both ends are left out. For a line of blanks only, from is the line's size and end
  // is 0, so nothing is drawn.
  std::size_t from = std::find_if_not(line.begin(), line.end(), isBlank) - line.begin();
  const std::size_t end =
      line.size() - (std::find_if_not(line.rbegin(), line.rend(), isBlank) - line.rbegin());
  // A run ends at a blank or at a change of weight. "AB  CD" gives two runs, cells 0-1 and 4-5,
  // and the gap comes from the column positions.
  while (from < end) {
    std::size_t to = from + 1;
    while (to < end && line[to].bold == line[from].bold && !isBlank(line[to])) ++to;
    drawRun(cr, fonts[line[from].bold], line, from, to, layout, baseline);
    from = std::find_if_not(line.begin() + to, line.begin() + end, isBlank) - line.begin();
  }
}

// The text with each byte that is not part of valid UTF-8 (a file name in another encoding)
// shown as U+FFFD: the PDF's properties take only UTF-8.
std::string validUtf8(std::string_view text) {
  std::string valid;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length. 0 marks bytes that cannot start a character: continuation
    // bytes, C0 and C1, which would only begin overlong forms, and those above F4.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // The length test comes first, so a character cut off by the end of the text is rejected
    // without reading past it.
    bool good = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; good && k < length; ++k)
      good = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (good && length == 3) {  // neither an overlong form nor a surrogate
      const auto second = static_cast<unsigned char>(text[i + 1]);
      good = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0);
    } else if (good && length == 4) {  // neither an overlong form nor past U+10FFFF
      const auto second = static_cast<unsigned char>(text[i + 1]);
      good = !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
    }
    if (good) {
      valid += text.substr(i, length);
      i += length;
    } else {
      valid += "\xEF\xBF\xBD";
      // Only the lead byte is given up, and the next byte is tried afresh: E9 followed by "t"
      // becomes U+FFFD and "t".
      ++i;
    }
  }
  return valid;
}

void setMetadata(cairo_surface_t* surface, const PdfOptions& options) {
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "billing");
  if (!options.title.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                   validUtf8(options.title).c_str());
  if (!options.creationDate.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                   options.creationDate.c_str());
}

}  // namespace

void writePrinterPdf(const PrinterSource& source, const PdfOptions& options, const PdfSink& sink) {
  const MonospaceFont font;
  const CellShape shape = shapeOf(font);
  // The closure is a plain void pointer, hence the const_cast; toSink restores the const. The
  // surface keeps the sink's address, and both live until this function ends.
  Surface surface(cairo_pdf_surface_create_for_stream(toSink, const_cast<PdfSink*>(&sink),
                                                      kPageWidth, kPageHeight));
  setMetadata(surface.get(), options);
  Context cr(cairo_create(surface.get()));
  PageLayout layout{};
  ScaledFont regular, bold;
  // Layout and both fonts change together, since glyph positions are computed from the same size
  // the fonts are made for.
  auto setSize = [&](int lines) {
    layout = fitPage(shape, kPrinterColumns, lines);
    regular = scaledFace(font.face(false), layout.fontSize);
    bold = scaledFace(font.face(true), layout.fontSize);
  };
  int pages = 0;
  auto draw = [&](const PrintedPage& page) {
    // Counted before drawing, so the page past the limit throws without being drawn.
    if (++pages > kMostPages) throw DocumentTooLong(tooLong(kMostPages, " pages"));
    if (options.onePage) {
      if (page.lines.size() > std::size_t{kMostLinesOnOnePage})
        throw DocumentTooLong(tooLong(kMostLinesOnOnePage, " lignes sur une seule page"));
      setSize(int(page.lines.size()));
    }
    // The order matters: drawLine indexes this array with the cell's bold flag.
    cairo_scaled_font_t* const fonts[2] = {regular.get(), bold.get()};
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (std::size_t row = 0; row < page.lines.size(); ++row) {
      // Rows count from 0, and the ascent moves from the top of the line down to the baseline,
      // where cairo places glyphs.
      const double baseline = layout.firstTop + double(row) * layout.lineHeight + layout.ascent;
      drawLine(cr.get(), fonts, page.lines[row], layout, baseline);
    }
    cairo_show_page(cr.get());
    check(cairo_surface_status(surface.get()), "le PDF ne peut pas être produit");
  };
  // On one sheet neither a line count nor a form feed ends the page, so draw runs just once, from
  // finish.
  const PaperFeed feed =
      options.onePage ? PaperFeed{0, false} : PaperFeed{std::max(options.linesPerPage, 1), true};
  if (!options.onePage) setSize(feed.linesPerPage);
  Printer printer(feed, draw);
  for (std::string_view piece = source(); !piece.empty(); piece = source()) {
    printer.play(piece);
    // On one sheet the lines are held until the end: their number decides the size.
    if (options.onePage && printer.linesHeld() > std::size_t{kMostLinesOnOnePage})
      throw DocumentTooLong(tooLong(kMostLinesOnOnePage, " lignes sur une seule page"));
  }
  printer.finish();
  // The context is released before the surface is finished. Finishing writes the end of the PDF to
  // the sink, so the check after it is the one that catches a failure in those last bytes.
  cr.reset();
  cairo_surface_finish(surface.get());
  check(cairo_surface_status(surface.get()), "le PDF ne peut pas être produit");
}

std::string printerBytesToPdf(std::string_view bytes, const PdfOptions& options) {
  std::string pdf;
  bool given = false;
  // The source gives all the bytes on the first call and an empty piece on the second, which ends
  // the loop.
  writePrinterPdf([&] { return std::exchange(given, true) ? std::string_view() : bytes; }, options,
                  [&](std::string_view part) {
                    pdf += part;
                    return true;
                  });
  return pdf;
}

}  // namespace billing::pdf
