#include "facturx_pdf/page_text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <string_view>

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

// FreeType for the faces opened directly: made once, kept for the program's life, since cairo
// may hold a face until the end.
FT_Library freeType() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

void closeFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// A font file read a piece at a time where FreeType asks, rather than mapped whole: mapped,
// every part it touches (and the pages around them) would count in the memory, about
// 0.4 MiB a face; read, only the tables and glyphs it uses are copied. Its many small reads
// (thousands for a page, going back and forth between a few tables) are served from the last
// blocks of the file read, sixteen of 1 KiB.
class FontFile {
 public:
  explicit FontFile(int fd) : fd_(fd) {}
  ~FontFile() { ::close(fd_); }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  // Up to `count` bytes from `offset` into `buffer`; fewer at the end of the file or on an error.
  unsigned long read(unsigned long offset, unsigned char* buffer, unsigned long count) {
    unsigned long given = 0;
    while (given < count) {
      const Block& block = blockAt((offset + given) / kBlockSize);
      const unsigned long inside = (offset + given) % kBlockSize;
      if (inside >= block.length) break;
      const unsigned long part = std::min(count - given, block.length - inside);
      std::memcpy(buffer + given, block.bytes.data() + inside, part);
      given += part;
    }
    return given;
  }

 private:
  static constexpr unsigned long kBlockSize = 1024;
  static constexpr std::size_t kMostBlocks = 16;
  struct Block {
    unsigned long number = 0;
    unsigned long length = 0;
    std::array<unsigned char, kBlockSize> bytes{};
  };

  const Block& blockAt(unsigned long number) {
    for (const Block& block : blocks_)
      if (block.number == number) return block;
    if (blocks_.size() == kMostBlocks) blocks_.pop_front();  // the oldest goes
    Block& block = blocks_.emplace_back();
    block.number = number;
    for (;;) {
      const ssize_t n = ::pread(fd_, block.bytes.data(), kBlockSize,
                                static_cast<off_t>(number * kBlockSize));
      if (n >= 0 || errno != EINTR) {
        block.length = n > 0 ? static_cast<unsigned long>(n) : 0;
        return block;
      }
    }
  }

  int fd_;
  std::deque<Block> blocks_;
};

unsigned long readAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: 0 when it is possible
  return static_cast<FontFile*>(stream->descriptor.pointer)->read(offset, buffer, count);
}

void closeStream(FT_Stream stream) {
  delete static_cast<FontFile*>(stream->descriptor.pointer);
  delete stream;
}

// `file` opened as a face read through readAt; nonzero when it cannot be.
FT_Error openFace(const std::string& file, FT_Face* face) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0) return FT_Err_Cannot_Open_Resource;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return FT_Err_Cannot_Open_Resource;
  }
  auto* stream = new FT_StreamRec{};
  stream->descriptor.pointer = new FontFile(fd);
  stream->size = static_cast<unsigned long>(info.st_size);
  stream->read = readAt;
  stream->close = closeStream;  // FreeType calls it when the face goes, or fails to open
  FT_Open_Args arguments{};
  arguments.flags = FT_OPEN_STREAM;
  arguments.stream = stream;
  return FT_Open_Face(freeType(), &arguments, 0, face);
}

// The face in its file of `folder`, or null when the file is not there or holds another face.
// Opening the file directly spares the start-up of fontconfig (its configuration and the
// caches of every font of the system: a few milliseconds and more than a megabyte of each
// issue's memory).
cairo_font_face_t* faceInFolder(const std::string& folder, bool bold) {
  const std::string file = folder + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  FT_Face face = nullptr;
  if (freeType() == nullptr || openFace(file, &face) != 0) return nullptr;
  const bool right =
      face->family_name != nullptr && std::string_view(face->family_name) == kFamily &&
      face->style_name != nullptr && std::string_view(face->style_name) == (bold ? "Bold" : "Book");
  if (!right) {
    FT_Done_Face(face);
    return nullptr;
  }
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  static cairo_user_data_key_t key;
  if (cairo_font_face_set_user_data(cairoFace, &key, face, closeFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    return nullptr;
  }
  return cairoFace;
}

cairo_font_face_t* findFace(const std::string& folder, bool bold) {
  if (cairo_font_face_t* face = faceInFolder(folder, bold)) return face;
  return pdf::findDejaVuFace(kFamily, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
}

}  // namespace

PageFonts::PageFonts(const std::string& folder)
    : FacePair([&](bool bold) { return findFace(folder, bold); }) {}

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
