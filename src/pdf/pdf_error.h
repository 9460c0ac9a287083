// Why a PDF could not be made. The messages are French (UTF-8), for the user.
#pragma once

#include <stdexcept>

namespace billing::pdf {

struct PdfError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// fontconfig has no DejaVu Sans Mono: the message names the Debian package to install.
struct FontMissing : PdfError {
  using PdfError::PdfError;
};

// More pages, or more lines on one page, than a PDF is made of (see kMostPages).
struct DocumentTooLong : PdfError {
  using PdfError::PdfError;
};

}  // namespace billing::pdf
