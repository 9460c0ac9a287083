// The e-invoice of a printed invoice: when the working folder holds efacture.conf, the saved
// invoice is issued into factures/ by facturx, beside billing's own executable like prn2pdf, in a
// separate process (so billing never loads the XML and PDF libraries; contracts/facturx.h). facturx sees that billing,
// its parent, holds the folder's lock and waits for it.
#pragma once

#include <string>

namespace billing::app {

// facturx beside billing's own executable.
std::string issuerBesideProgram();

// Issues the saved invoice as facturx does. Empty when the folder holds no efacture.conf, or
// when the invoice was issued (or was already, unchanged); else the French sentence (code page
// 437) saying why it was not, facturx's first reason. Once issued, `page` (when given) becomes
// the path of its Factur-X page in the register, when that file is there.
std::string issuePrintedInvoice(const std::string& issuer = issuerBesideProgram(),
                                std::string* page = nullptr);

}  // namespace billing::app
