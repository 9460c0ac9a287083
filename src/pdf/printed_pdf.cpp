#include "pdf/printed_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "pdf/cairo_handles.h"
#include "pdf/monospace_font.h"
#include "pdf/page_layout.h"
#include "pdf/printed_page.h"
#include "platform/terminal/cp437.h"

namespace billing::pdf {

namespace {

// The face at a size, with metrics unhinted so that columns fall exactly where they should.
ScaledFont scaledFace(cairo_font_face_t* face, double size) {
  cairo_matrix_t fontMatrix, identity;
  cairo_matrix_init_scale(&fontMatrix, size, size);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  ScaledFont font(cairo_scaled_font_create(face, &fontMatrix, &identity, options));
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS)
    throw PdfError("la police DejaVu Sans Mono ne peut pas être chargée");
  return font;
}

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
  const std::string utf8 = platform::cp437ToUtf8(cp437);
  cairo_glyph_t* glyphs = nullptr;
  int glyphCount = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  if (cairo_scaled_font_text_to_glyphs(font, 0, baseline, utf8.data(), int(utf8.size()), &glyphs,
                                       &glyphCount, &clusters, &clusterCount,
                                       &flags) != CAIRO_STATUS_SUCCESS)
    throw PdfError("un caractère du document ne peut pas être dessiné");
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
  std::size_t from = std::find_if_not(line.begin(), line.end(), isBlank) - line.begin();
  const std::size_t end =
      line.size() - (std::find_if_not(line.rbegin(), line.rend(), isBlank) - line.rbegin());
  while (from < end) {
    std::size_t to = from + 1;
    while (to < end && line[to].bold == line[from].bold && !isBlank(line[to])) ++to;
    drawRun(cr, fonts[line[from].bold], line, from, to, layout, baseline);
    from = std::find_if_not(line.begin() + to, line.begin() + end, isBlank) - line.begin();
  }
}

void setMetadata(cairo_surface_t* surface, const PdfOptions& options) {
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "billing");
  if (!options.title.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
  if (!options.creationDate.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                   options.creationDate.c_str());
}

}  // namespace

std::string printerBytesToPdf(std::string_view bytes, const PdfOptions& options) {
  const PaperFeed feed =
      options.onePage ? PaperFeed{0, false} : PaperFeed{std::max(options.linesPerPage, 1), true};
  const std::vector<PrintedPage> pages = printStream(bytes, feed);
  const int linesToFit = options.onePage ? int(pages.front().lines.size()) : feed.linesPerPage;

  const MonospaceFont font;
  const PageLayout layout = fitPage(shapeOf(font), kPrinterColumns, linesToFit);
  const ScaledFont regular = scaledFace(font.face(false), layout.fontSize);
  const ScaledFont bold = scaledFace(font.face(true), layout.fontSize);
  cairo_scaled_font_t* const fonts[2] = {regular.get(), bold.get()};

  std::string pdf;
  {
    Surface surface(
        cairo_pdf_surface_create_for_stream(appendToString, &pdf, kPageWidth, kPageHeight));
    setMetadata(surface.get(), options);
    Context cr(cairo_create(surface.get()));
    for (const PrintedPage& page : pages) {
      cairo_set_source_rgb(cr.get(), 0, 0, 0);
      for (std::size_t row = 0; row < page.lines.size(); ++row) {
        const double baseline = layout.firstTop + double(row) * layout.lineHeight + layout.ascent;
        drawLine(cr.get(), fonts, page.lines[row], layout, baseline);
      }
      cairo_show_page(cr.get());
    }
    cr.reset();
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
      throw PdfError("le PDF ne peut pas être produit");
  }
  return pdf;
}

}  // namespace billing::pdf
