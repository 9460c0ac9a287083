// The PDF kept of each printed document when the working folder has a sub-folder impressions/:
// the bytes the printer got, drawn on one A4 page by prn2pdf in a separate process (so billing
// never loads the PDF stack), written to impressions/AAAA-MM-JJ_HHMMSS_<kind>[_<reference>].pdf.
#pragma once

#include <string>
#include <string_view>

#include "app/document.h"
#include "screen/terminal.h"

namespace billing::app {

inline constexpr std::string_view kPdfFolder = "impressions";

// prn2pdf beside billing's own executable.
std::string converterBesideProgram();

// When impressions/ exists: the document as a one-page PDF there, a new file for its owner only
// (-2, -3... when the name is taken), written atomically; returns its path (empty when the
// folder has no impressions/). A failure (converter or font missing, folder read-only, disk
// full) throws io::StopError naming the PDF; so does a link in place of impressions/, which is
// never followed (the rule of factures/ too).
std::string keepPdfCopy(screen::Terminal& terminal, const Document& document,
                        const std::string& converter = converterBesideProgram());

}  // namespace billing::app
