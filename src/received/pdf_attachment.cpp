#include "received/pdf_attachment.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace billing::received {
namespace {

constexpr std::array<std::string_view, 3> kInvoiceNames = {"factur-x.xml", "zugferd-invoice.xml",
                                                           "xrechnung.xml"};

bool isInvoiceName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return std::find(kInvoiceNames.begin(), kInvoiceNames.end(), name) != kInvoiceNames.end();
}

struct TooLarge : std::runtime_error {
  TooLarge() : std::runtime_error("attachment too large") {}
};

// Keeps the decoded bytes, and stops the decoding once they pass the bound.
class BoundedSink : public Pipeline {
 public:
  explicit BoundedSink(std::string& out) : Pipeline("bounded", nullptr), out_(out) {}
  void write(unsigned char const* data, size_t length) override {
    if (out_.size() + length > kMaxInvoiceXmlBytes) {
      overflowed_ = true;
      throw TooLarge();
    }
    out_.append(reinterpret_cast<const char*>(data), length);
  }
  void finish() override {}
  // qpdf catches what the sink throws and says the decoding failed: this tells why.
  bool overflowed() const { return overflowed_; }

 private:
  std::string& out_;
  bool overflowed_ = false;
};

// The attached file's name, from its dictionary: /UF, else /F.
std::string fileName(QPDFObjectHandle spec) {
  for (const char* key : {"/UF", "/F"}) {
    QPDFObjectHandle name = spec.getKey(key);
    if (name.isString()) return name.getUTF8Value();
  }
  return {};
}

// The embedded stream of an attached file's dictionary (its /EF /UF or /F), or null.
QPDFObjectHandle embeddedStream(QPDFObjectHandle spec) {
  QPDFObjectHandle files = spec.getKey("/EF");
  if (!files.isDictionary()) return QPDFObjectHandle::newNull();
  for (const char* key : {"/UF", "/F"}) {
    QPDFObjectHandle stream = files.getKey(key);
    if (stream.isStream()) return stream;
  }
  return QPDFObjectHandle::newNull();
}

// Decodes the stream into `attachment`; false with the failure set when it cannot be.
bool decode(QPDFObjectHandle stream, std::size_t fileSize, PdfAttachment& attachment) {
  // The stored length cannot exceed the file it is stored in: a larger one is a lie (or a
  // file cut short), refused before anything is read.
  QPDFObjectHandle length = stream.getDict().getKey("/Length");
  if (length.isInteger() && (length.getIntValue() < 0 ||
                             static_cast<unsigned long long>(length.getIntValue()) > fileSize)) {
    attachment.failure = "la facture jointe au PDF annonce " + std::to_string(length.getIntValue()) +
                         " octets, plus que le fichier entier : le PDF est endommagé";
    return false;
  }
  // The size the file claims (its /Params /Size) is checked before anything is decoded.
  QPDFObjectHandle size = stream.getDict().getKey("/Params").isDictionary()
                              ? stream.getDict().getKey("/Params").getKey("/Size")
                              : QPDFObjectHandle::newNull();
  if (size.isInteger() && (size.getIntValue() < 0 ||
                           static_cast<unsigned long long>(size.getIntValue()) > kMaxInvoiceXmlBytes)) {
    attachment.failure = "la facture jointe au PDF se dit trop grande (" +
                         std::to_string(size.getIntValue()) + " octets) pour être une facture";
    return false;
  }
  BoundedSink sink(attachment.xml);
  bool decoded = false;
  try {
    decoded = stream.pipeStreamData(&sink, 0, qpdf_dl_generalized, true);
  } catch (const TooLarge&) {
    // Said by the sink below (qpdf itself usually catches it and reports a failed decoding).
  }
  if (sink.overflowed()) {
    attachment.xml.clear();
    attachment.failure = "la facture jointe au PDF dépasse la taille d'une facture";
    return false;
  }
  if (!decoded) {
    attachment.xml.clear();
    attachment.failure = "la facture jointe au PDF est codée d'une façon que ce programme ne lit pas";
    return false;
  }
  return true;
}

}  // namespace

bool looksLikePdf(std::string_view bytes) {
  // A PDF's header may follow a few bytes of something else; readers look in the first 1024.
  return bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos;
}

PdfAttachment invoiceAttachment(std::string_view pdf) {
  PdfAttachment attachment;
  try {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processMemoryFile("facture", pdf.data(), pdf.size());
    QPDFObjectHandle root = document.getRoot();
    // The associated files first (what Factur-X and PDF/A-3 name), then the name tree.
    std::vector<QPDFObjectHandle> specs;
    QPDFObjectHandle associated = root.getKey("/AF");
    if (associated.isArray())
      for (QPDFObjectHandle spec : associated.aitems())
        if (spec.isDictionary()) specs.push_back(spec);
    QPDFEmbeddedFileDocumentHelper embedded(document);
    for (const auto& [name, spec] : embedded.getEmbeddedFiles()) specs.push_back(spec->getObjectHandle());
    for (QPDFObjectHandle spec : specs) {
      const std::string name = fileName(spec);
      if (!isInvoiceName(name)) continue;
      QPDFObjectHandle stream = embeddedStream(spec);
      if (!stream.isStream()) continue;
      attachment.name = name;
      if (!decode(stream, pdf.size(), attachment)) return attachment;
      return attachment;
    }
    attachment.failure = "ce PDF ne porte pas de facture électronique (aucun fichier joint "
                         "factur-x.xml, zugferd-invoice.xml ou xrechnung.xml)";
  } catch (const std::exception&) {
    attachment.xml.clear();
    attachment.failure = "ce PDF est endommagé, il n'a pu être lu";
  }
  return attachment;
}

}  // namespace billing::received
