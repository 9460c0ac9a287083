// --etat NUMÉRO: a document of the register and what is linked to it (its credit notes, the
// deposits it deducts, or the final invoice that deducts it) and what remains due. The handler
// of its row in operations.cpp.
#pragma once

#include <string>

#include "einvoice/document_links.h"
#include "facturx/operation.h"

namespace billing::facturx {

// The lines --etat prints for `state`.
std::string stateText(const einvoice::DocumentState& state);

Outcome showDocumentState(const Request& request);

}  // namespace billing::facturx
