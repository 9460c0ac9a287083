/*
 * Loads a received file within a size bound and turns its bytes into an invoice, whether they are
 * XML or a PDF with the XML attached. Bytes with a PDF header go through the attachment extraction
 * first, then both routes meet in the same XML reading, which picks the CII or UBL reader from the
 * root element. A failure travels back as a French sentence part in the result, and the read flag
 * is set only once a syntax reader has returned.
 */
#include "received/reading.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "messages/system_failure.h"
#include "platform/files/unique_fd.h"
#include "received/pdf_attachment.h"
#include "received/syntax_readers.h"
#include "received/xml_tree.h"

namespace billing::received {
namespace {

Reading readXml(std::string_view bytes) {
  Reading reading;
  const XmlTree tree = parseXml(bytes);
  const xmlNode* root = tree.root();
  if (root == nullptr) {
    reading.failure = tree.failure.empty() ? "il est vide" : tree.failure;
    return reading;
  }
  const std::string_view name = localName(root);
  const std::string_view space = namespaceOf(root);
  // Name and namespace must both match, so an "Invoice" element from another namespace is refused.
  if (name == "CrossIndustryInvoice" && space == kCiiNamespace) {
    reading.invoice = readCii(root);
  } else if ((name == "Invoice" && space == kUblInvoiceNamespace) ||
             (name == "CreditNote" && space == kUblCreditNoteNamespace)) {
    reading.invoice = readUbl(root);
  } else {
    reading.failure = "ce XML n'est ni une facture CII ni une facture UBL (son élément racine est « " +
                      std::string(name) + " »)";
    return reading;
  }
  reading.read = true;
  return reading;
}

}  // namespace

Reading readInvoice(std::string_view bytes) {
  if (bytes.size() > kMaxReceivedFileBytes) {
    Reading reading;
    reading.failure = "il est trop grand pour être une facture";
    return reading;
  }
  if (!looksLikePdf(bytes)) {
    // An XML as large as an attachment may be at most: the parsed tree is several times the
    // file, and no invoice comes near.
    if (bytes.size() > kMaxInvoiceXmlBytes) {
      Reading reading;
      reading.failure = "il est trop grand pour être une facture";
      return reading;
    }
    return readXml(bytes);
  }
  const PdfAttachment attachment = invoiceAttachment(bytes);
  if (!attachment.failure.empty()) {
    Reading reading;
    reading.failure = attachment.failure;
    return reading;
  }
  Reading reading = readXml(attachment.xml);
  // The prefix tells the user that the fault lies in the attachment: "il est vide" becomes "la
  // facture jointe au PDF (factur-x.xml) : il est vide".
  if (!reading.read) reading.failure = "la facture jointe au PDF (" + attachment.name + ") : " + reading.failure;
  reading.attachment = attachment.name;
  return reading;
}

FileBytes readReceivedFile(const std::string& path) {
  FileBytes file;
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the type checks then
  // refuse it. They use fstat on the open descriptor, so what is checked is what gets read, even
  // if the path changes meanwhile.
  const platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  if (!fd.valid()) {
    file.failure = messages::readErrorPhrase(errno);
  } else if (::fstat(fd.get(), &info) != 0) {
    file.failure = messages::readErrorPhrase(errno);
  } else if (S_ISDIR(info.st_mode)) {
    file.failure = "c'est un dossier, pas un fichier";
  } else if (!S_ISREG(info.st_mode)) {
    file.failure = "ce n'est pas un fichier ordinaire";
  } else if (static_cast<unsigned long long>(info.st_size) > kMaxReceivedFileBytes) {
    file.failure = "il est trop grand pour être une facture";
  } else {
    file.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    // The size from fstat only serves to reserve memory. The file may grow while it is read, so
    // the loop runs to the end of file and tests the bound again before each append.
    for (;;) {
      const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        file.failure = messages::readErrorPhrase(errno);
        break;
      }
      if (file.bytes.size() + static_cast<std::size_t>(n) > kMaxReceivedFileBytes) {
        file.failure = "il est trop grand pour être une facture";
        break;
      }
      file.bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // Bytes read before a failure are dropped, and the swap frees their memory too. An empty file is
  // no failure: both fields stay empty.
  if (!file.failure.empty()) std::string().swap(file.bytes);
  return file;
}

}  // namespace billing::received
