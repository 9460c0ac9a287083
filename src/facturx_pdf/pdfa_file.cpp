/*
 * Turns the drawn page into the archive file by editing one qpdf document in memory. The page is
 * parsed and its fonts completed, then the metadata, the colour profile and the attached XML are
 * hung from the catalog and the information dictionary from the trailer, and the whole is written
 * to a string. The small helpers build the objects; those that make streams or indirect objects
 * take the QPDF that will own them. One DocumentInfo feeds the information dictionary, the XMP
 * packet and the attachment's dates, so that they agree.
 */
#include "facturx_pdf/pdfa_file.h"

#include <memory>
#include <new>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include "facturx_pdf/srgb_profile.h"
#include "facturx_pdf/xmp_packet.h"

namespace billing::facturx_pdf {

namespace {

using Object = QPDFObjectHandle;

Object name(const char* n) { return Object::newName(n); }

// Keys carry their leading slash, as qpdf expects; a key given twice keeps its last value.
Object dictionary(std::initializer_list<std::pair<const char*, Object>> entries) {
  Object d = Object::newDictionary();
  for (const auto& [key, value] : entries) d.replaceKey(key, value);
  return d;
}

// A stream object holding `data`, with these dictionary entries (besides /Length).
Object streamOf(QPDF& pdf, std::string_view data,
                std::initializer_list<std::pair<const char*, Object>> entries) {
  // The bytes are copied into the stream, which qpdf makes an indirect object of `pdf`.
  Object s = Object::newStream(&pdf, std::string(data));
  // A handle on the stream's own dictionary, not a copy: the keys set through it land in the
  // stream.
  Object d = s.getDict();
  for (const auto& [key, value] : entries) d.replaceKey(key, value);
  return s;
}

Object infoDictionary(QPDF& pdf, const DocumentInfo& info) {
  // The file is written once, so its creation and its last change are the same moment.
  const Object date = Object::newString(pdfForm(info.created));
  Object d = dictionary({{"/Title", Object::newUnicodeString(info.title)},
                         {"/Creator", Object::newUnicodeString(info.creator)},
                         {"/Producer", Object::newUnicodeString(info.producer)},
                         {"/CreationDate", date},
                         {"/ModDate", date}});
  // An empty author or subject leaves its key out rather than writing an empty string.
  if (!info.author.empty()) d.replaceKey("/Author", Object::newUnicodeString(info.author));
  if (!info.subject.empty()) d.replaceKey("/Subject", Object::newUnicodeString(info.subject));
  return pdf.makeIndirectObject(d);
}

Object outputIntent(QPDF& pdf) {
  // /N is the number of colour components of the profile: three, for RGB.
  const Object profile = streamOf(pdf, srgbProfile(), {{"/N", Object::newInteger(3)}});
  // The subtype GTS_PDFA1 serves every part of PDF/A, part 3 included.
  return pdf.makeIndirectObject(
      dictionary({{"/Type", name("/OutputIntent")},
                  {"/S", name("/GTS_PDFA1")},
                  {"/OutputConditionIdentifier", Object::newString("sRGB IEC61966-2.1")},
                  {"/Info", Object::newString("sRGB IEC61966-2.1")},
                  {"/RegistryName", Object::newString("http://www.color.org")},
                  {"/DestOutputProfile", profile}}));
}

// The attached invoice as the catalog lists it: its name, its kind, its relation to the page and
// the embedded stream that holds the XML.
Object attachedInvoice(QPDF& pdf, std::string_view xml, const DocumentInfo& info) {
  const Object date = Object::newString(pdfForm(info.created));
  // /Size is the XML's length before the writer compresses the stream. The slash inside text/xml
  // belongs to the name, and qpdf escapes it on writing.
  const Object file =
      streamOf(pdf, xml,
               {{"/Type", name("/EmbeddedFile")},
                {"/Subtype", name("/text/xml")},
                {"/Params",
                 dictionary({{"/ModDate", date},
                             {"/CreationDate", date},
                             {"/Size", Object::newInteger(static_cast<long long>(xml.size()))}})}});
  const Object fileName = Object::newString(kFacturXFileName);
  // Indirect, so that /AF and the name tree point to one object. Both keys of /EF lead to the same
  // stream, and the XML is stored once. /Alternative says that the XML is the same invoice in
  // another form.
  return pdf.makeIndirectObject(dictionary({{"/Type", name("/Filespec")},
                                            {"/F", fileName},
                                            {"/UF", Object::newUnicodeString(kFacturXFileName)},
                                            {"/Desc", Object::newString("Factur-X invoice")},
                                            {"/AFRelationship", name("/Alternative")},
                                            {"/EF", dictionary({{"/F", file}, {"/UF", file}})}}));
}

// PDF/A wants every Type 2 CIDFont to say how CIDs map to glyphs; cairo's subsets number their
// glyphs by CID and leave the entry out (its default, Identity, is what they mean).
void nameGlyphMaps(QPDF& pdf) {
  // The handles refer to the document's own objects, so a key set here changes the file. A
  // dictionary without /Subtype yields a null object, which isName turns away, and a map already
  // present is kept.
  for (Object& o : pdf.getAllObjects()) {
    if (!o.isDictionary()) continue;
    Object subtype = o.getKey("/Subtype");
    if (subtype.isName() && subtype.getName() == "/CIDFontType2" && !o.hasKey("/CIDToGIDMap"))
      o.replaceKey("/CIDToGIDMap", name("/Identity"));
  }
}

}  // namespace

std::string assemblePdfA3(std::string_view pagePdf, std::string_view xml,
                          const DocumentInfo& info) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // qpdf reads from the caller's bytes without copying them, and may fetch streams as late as
    // write(), so pagePdf must stay alive until then. "page" is only a label for its messages.
    pdf.processMemoryFile("page", pagePdf.data(), pagePdf.size());

    nameGlyphMaps(pdf);
    Object root = pdf.getRoot();
    const Object metadata =
        streamOf(pdf, xmpPacket(info), {{"/Type", name("/Metadata")}, {"/Subtype", name("/XML")}});
    root.replaceKey("/Metadata", metadata);
    root.replaceKey("/OutputIntents", Object::newArray({outputIntent(pdf)}));
    const Object spec = attachedInvoice(pdf, xml, info);
    root.replaceKey("/AF", Object::newArray({spec}));
    // A name tree's /Names array alternates keys and values; with one attachment a single leaf is
    // the whole tree. This replaces any /Names entry the page's catalog had.
    root.replaceKey(
        "/Names",
        dictionary({{"/EmbeddedFiles",
                     dictionary({{"/Names", Object::newArray(
                                                {Object::newString(kFacturXFileName), spec})}})}}));
    root.replaceKey("/Lang", Object::newString("fr-FR"));
    root.replaceKey("/ViewerPreferences",
                    dictionary({{"/DisplayDocTitle", Object::newBool(true)}}));
    // The information dictionary hangs from the trailer, not from the catalog like the rest.
    pdf.getTrailer().replaceKey("/Info", infoDictionary(pdf, info));

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setMinimumPDFVersion("1.7");
    // qpdf's ordinary ID takes in the current time, which would make two runs differ.
    writer.setDeterministicID(true);
    writer.setCompressStreams(true);
    // PDF/A wants an end of line before every endstream keyword; qpdf writes one only when asked.
    writer.setNewlineBeforeEndstream(true);
    writer.write();
    // The buffer exists only once write() has finished; its bytes are copied out before it goes.
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  } catch (const std::bad_alloc&) {
    // bad_alloc is also a std::exception: without this earlier handler, a lack of memory would be
    // reported as a FacturXError.
    throw;
  } catch (const std::exception&) {
    // qpdf's own reason is English and about PDF internals: the user gets the French fact.
    throw FacturXError("le fichier PDF/A-3 de la facture ne peut pas être assemblé");
  }
}

}  // namespace billing::facturx_pdf
