// The three print items' documents. Each loads what it prints from its files (the printed invoice
// and pay record then stay in memory, as the work area's own), computes the figures and builds
// the document; app/document_delivery sends it. File failures leave as io::StopError.
#pragma once

#include "app/document.h"
#include "app/work_area.h"
#include "screen/terminal.h"

namespace billing::app {

// The operation frame, the readiness prompt, then the letterhead of the header in memory.
Document printLetterhead(screen::Terminal& terminal, const WorkArea& work);
// The saved invoice, reloaded into the work area, with its totals: no frame, no prompt.
Document printInvoice(WorkArea& work);
// The reading notice, the saved pay record reloaded into the work area, then the slip with the
// employee and the company in memory: no frame, no readiness prompt.
Document printPaySlip(screen::Terminal& terminal, WorkArea& work);

}  // namespace billing::app
