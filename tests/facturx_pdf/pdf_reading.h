// A Factur-X file read back as a reader and a platform see it: with poppler-utils (text, page
// size, fonts, words and their boxes, the page as a grey picture), qpdf (the attachment) and
// the published rules' validator.
#pragma once

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/process_run.h"

namespace billing::facturx_pdf::testing {

// A tool of the tests' packages, found on PATH.
inline std::string toolPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(start, end - start)) / tool;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return tool;
}

inline std::string toolOutput(const std::string& tool, const std::vector<std::string>& args) {
  return testsupport::runProcess(toolPath(tool), args).output;
}

// The validator of the published rules: $BILLING_EINVOICE_VALIDATE, else the one found at configure
// time; empty when there is none.
inline std::string validatorPath() {
  if (const char* path = std::getenv("BILLING_EINVOICE_VALIDATE"); path && *path) return path;
  return BILLING_EINVOICE_VALIDATOR;
}

// The page's text in content order, every run of blanks (the thin and no-break spaces too)
// made one blank.
inline std::string pageText(const std::string& pdf) {
  std::string text = toolOutput("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"});
  for (const char* space : {"\u202F", "\u00A0", "\n", "\f", "\t"})
    for (std::size_t at; (at = text.find(space)) != std::string::npos;)
      text.replace(at, std::string(space).size(), " ");
  return std::regex_replace(text, std::regex(" +"), " ");
}

struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
};

inline std::vector<Word> pageWords(const std::string& pdf) {
  const std::string xml = toolOutput("pdftotext", {"-bbox", pdf, "-"});
  const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator();
       ++it)
    words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                     std::stod((*it)[4]), (*it)[5]});
  return words;
}

// The page rendered in grey at `dpi` as a PNG file.
inline std::string renderPng(const std::string& pdf, int dpi) {
  const std::string base = pdf.substr(0, pdf.size() - 4) + "-page";
  testsupport::runProcess(toolPath("pdftoppm"),
                          {"-png", "-gray", "-r", std::to_string(dpi), "-singlefile", pdf, base});
  return base + ".png";
}

// A grey picture: its size and one byte a pixel.
struct GreyPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};

inline GreyPicture loadPng(const std::string& path) {
  GreyPicture picture;
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    picture.width = cairo_image_surface_get_width(image);
    picture.height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const cairo_format_t format = cairo_image_surface_get_format(image);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const unsigned char* p = data + y * stride;
        // Grey PNGs load as 24-bit RGB (B, G, R, X in memory) or A8.
        picture.pixels.push_back(format == CAIRO_FORMAT_A8 ? p[x] : p[4 * x + 1]);
      }
  }
  cairo_surface_destroy(image);
  return picture;
}

}  // namespace billing::facturx_pdf::testing
