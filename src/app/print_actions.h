// The three print items' documents. Each loads what it prints from its files (the printed invoice
// and pay record then stay in memory, as the work area's own), computes the figures and builds
// the document; app/document_delivery sends it. File failures leave as io::StopError. Their
// frames and notices are their menu items' (app/menu_tables).
#pragma once

#include <string_view>

#include "app/document.h"
#include "app/work_area.h"

namespace billing::app {

// The notice of the letterhead's item: nothing about the printer is checked, any key goes on.
inline constexpr std::string_view kPrinterReadyNotice = "VERIFIEZ L'IMPRIMANTE EN LIGNE";

// The letterhead of the header in memory.
Document printLetterhead(const WorkArea& work);
// The saved invoice, reloaded into the work area, with its totals.
Document printInvoice(WorkArea& work);
// The saved pay record, reloaded into the work area, then the slip with the employee and the
// company in memory.
Document printPaySlip(WorkArea& work);

}  // namespace billing::app
