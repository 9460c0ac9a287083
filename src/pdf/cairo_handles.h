// cairo objects owned by smart pointers, and the stream callback that collects a PDF surface's
// output in a string: what both PDF makers (printed pages, invoice page) use.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace billing::pdf {

template <auto destroy>
struct CairoDeleter {
  template <typename T>
  void operator()(T* p) const {
    destroy(p);
  }
};
using Surface = std::unique_ptr<cairo_surface_t, CairoDeleter<cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, CairoDeleter<cairo_destroy>>;
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, CairoDeleter<cairo_scaled_font_destroy>>;

// For cairo_pdf_surface_create_for_stream: `closure` is the std::string to append to.
inline cairo_status_t appendToString(void* closure, const unsigned char* data,
                                     unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace billing::pdf
