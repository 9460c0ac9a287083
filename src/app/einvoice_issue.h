// The e-invoice of a printed invoice: when the working folder holds efacture.conf, the saved
// invoice is issued into factures/ by facturx, beside billing's own executable like prn2pdf, in a
// separate process (so billing never loads the XML and PDF libraries). facturx sees that billing,
// its parent, holds the folder's lock and waits for it.
#pragma once

#include <string>
#include <string_view>

namespace billing::app {

// facturx's settings file of the business: its presence asks for e-invoices.
inline constexpr std::string_view kEInvoiceSettingsFile = "efacture.conf";

// facturx beside billing's own executable.
std::string issuerBesideProgram();

// Issues the saved invoice as facturx does. Empty when the folder holds no efacture.conf, or
// when the invoice was issued (or was already, unchanged); else the French sentence (code page
// 437) saying why it was not, facturx's first reason.
std::string issuePrintedInvoice(const std::string& issuer = issuerBesideProgram());

}  // namespace billing::app
