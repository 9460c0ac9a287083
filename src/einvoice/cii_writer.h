// The e-invoice as a CII XML document of the EN 16931 profile of Factur-X 1.09, written with
// libxml2's text writer (which escapes every text), UTF-8, indented, the same bytes for the same
// invoice (no time stamp), so that issuing it again gives the same file.
#pragma once

#include <stdexcept>
#include <string>

#include "einvoice/einvoice.h"

namespace billing::einvoice {

// The guideline identifier the document declares (BT-24).
inline constexpr const char* kGuideline = "urn:cen.eu:en16931:2017";

// libxml2 could not write the document (memory); the message is French, for the user.
struct XmlWriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The whole document. Throws XmlWriteError only when libxml2 fails.
std::string ciiXml(const EInvoice& invoice);

}  // namespace billing::einvoice
