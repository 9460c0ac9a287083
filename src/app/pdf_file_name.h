// The names of the PDFs kept of printed documents: AAAA-MM-JJ_HHMMSS_<kind>[_<reference>], made
// only of characters that are safe in a file name on any system.
#pragma once

#include <string>
#include <string_view>

#include "io/safe_name.h"
#include "platform/terminal/console.h"

namespace billing::app {

inline constexpr std::string_view kLetterheadKind = "en-tete";
inline constexpr std::string_view kInvoiceKind = "facture";
inline constexpr std::string_view kPaySlipKind = "bulletin";

// The rule the names share with the register of e-invoices (io/safe_name.h).
using io::safeNamePart;

// "2026-01-15_093005_facture_F-0042": the parts of `reference` are already safe; an empty
// reference leaves no trailing '_'.
std::string pdfBaseName(const platform::DateAndTime& when, std::string_view kind,
                        std::string_view reference);

// "2026-01-15T09:30:05", the creation date written in the PDF.
std::string isoDateTime(const platform::DateAndTime& when);

}  // namespace billing::app
