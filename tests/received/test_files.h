// Files for the reading tests: the published samples beside the repository, and PDFs made
// with qpdf around a given attachment.
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace receivedtests {

// The corpus of e-invoices that others made ("" when it is not beside the repository).
inline std::string corpusDir() {
  const std::string dir = BILLING_EINVOICE_CORPUS;
  return std::filesystem::is_directory(dir) ? dir : std::string();
}

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of a folder of the corpus, by name.
inline std::vector<std::string> corpusFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(corpusDir() + "/" + folder))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

struct Attachment {
  Attachment(std::string n, std::string b, bool af = true, std::optional<long long> size = {})
      : name(std::move(n)), bytes(std::move(b)), inAssociatedFiles(af), claimedSize(size) {}
  std::string name;
  std::string bytes;
  bool inAssociatedFiles = true;       // listed in the catalog's /AF too
  std::optional<long long> claimedSize;  // a /Params /Size other than the true one
};

// A one-page PDF carrying the attachments (compressed, as writers do).
inline std::string pdfCarrying(const std::vector<Attachment>& attachments) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>"));
  QPDFObjectHandle pages = pdf.getRoot().getKey("/Pages");
  pages.replaceKey("/Kids", QPDFObjectHandle::newArray({page}));
  pages.replaceKey("/Count", QPDFObjectHandle::newInteger(1));
  page.replaceKey("/Parent", pages);
  QPDFEmbeddedFileDocumentHelper embedded(pdf);
  QPDFObjectHandle associated = QPDFObjectHandle::newArray();
  for (const Attachment& a : attachments) {
    QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(pdf, a.bytes);
    stream.setSubtype("text/xml");
    if (a.claimedSize) {
      QPDFObjectHandle params = stream.getObjectHandle().getDict().getKey("/Params");
      params.replaceKey("/Size", QPDFObjectHandle::newInteger(*a.claimedSize));
    }
    QPDFFileSpecObjectHelper spec = QPDFFileSpecObjectHelper::createFileSpec(pdf, a.name, stream);
    embedded.replaceEmbeddedFile(a.name, spec);
    if (a.inAssociatedFiles) associated.appendItem(spec.getObjectHandle());
  }
  pdf.getRoot().replaceKey("/AF", associated);
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  writer.setCompressStreams(true);
  writer.write();
  std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

}  // namespace receivedtests
