// A received e-invoice read from its bytes or its file: a PDF carrying one (Factur-X, ZUGFeRD,
// XRechnung), or the XML itself, CII or UBL. The one entry of this library's readers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "received/received_invoice.h"

namespace billing::received {

// A received file larger than this is refused unread (the largest published sample with its
// attachments is 3.3 MB); an XML, bare or attached, may be at most kMaxInvoiceXmlBytes.
inline constexpr std::size_t kMaxReceivedFileBytes = 64u << 20;

struct Reading {
  bool read = false;
  // When nothing could be read: why, the part of a French sentence after the file's name
  // (« ce PDF ne porte pas de facture électronique... »).
  std::string failure;
  ReceivedInvoice invoice;
  std::string attachment;  // the attached file's name when the invoice came in a PDF
};

Reading readInvoice(std::string_view bytes);

struct FileBytes {
  std::string bytes;
  std::string failure;  // the French reason it could not be read, empty when read
};
// The file whole, a regular file of at most kMaxReceivedFileBytes (never a pipe or a device).
FileBytes readReceivedFile(const std::string& path);

}  // namespace billing::received
