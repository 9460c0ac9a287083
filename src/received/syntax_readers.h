// The two syntaxes of an e-invoice read into the one model: CII (UN/CEFACT Cross Industry
// Invoice D16B, the XML of Factur-X) and UBL 2.1 (Invoice and CreditNote). Unknown elements are
// ignored; a figure or date that is there but unreadable is a reading problem of the invoice.
#pragma once

#include "received/received_invoice.h"
#include "received/xml_tree.h"

namespace billing::received {

inline constexpr std::string_view kCiiNamespace =
    "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";
inline constexpr std::string_view kUblInvoiceNamespace =
    "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
inline constexpr std::string_view kUblCreditNoteNamespace =
    "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";

ReceivedInvoice readCii(const xmlNode* root);
ReceivedInvoice readUbl(const xmlNode* root);

}  // namespace billing::received
