/*
 * Builds the XMP packet by appending XML fragments to one string. A single table of Factur-X
 * properties is walked twice, once to declare them in the extension schema and once to write their
 * values, so the two lists cannot differ. Text from the document's information goes through
 * xmlText, while the constants and the date are appended as they stand.
 */
#include "facturx_pdf/xmp_packet.h"

namespace billing::facturx_pdf {

namespace {

// One Factur-X property as the extension schema describes it.
struct FxProperty {
  const char* name;
  const char* value;
  const char* description;
};

// A row added here is both declared and written. PDF/A wants properties outside its predefined
// schemas to be declared, which is why both passes share this table. Names, values and
// descriptions are not escaped, so they must not contain & or <.
constexpr FxProperty kFxProperties[] = {
    {"DocumentType", "INVOICE", "The type of the hybrid document in capital letters"},
    {"DocumentFileName", kFacturXFileName, "The name of the embedded XML document"},
    {"Version", "1.0", "The actual version of the Factur-X XML schema"},
    {"ConformanceLevel", "EN 16931", "The conformance level of the embedded Factur-X data"},
};

// Used for the schema's namespaceURI and for xmlns:fx. The two must match character for character,
// final # included, or the declaration would not cover the properties.
constexpr const char* kFxNamespace = "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#";

std::string schemaDescription() {
  std::string s =
      "  <rdf:Description rdf:about=\"\"\n"
      "    xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\"\n"
      "    xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\"\n"
      "    xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
      "   <pdfaExtension:schemas>\n"
      "    <rdf:Bag>\n"
      "     <rdf:li rdf:parseType=\"Resource\">\n"
      "      <pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>\n"
      "      <pdfaSchema:namespaceURI>";
  s += kFxNamespace;
  // The prefix declared here is the one written before each property name in xmpPacket, so both
  // change together.
  s += "</pdfaSchema:namespaceURI>\n"
       "      <pdfaSchema:prefix>fx</pdfaSchema:prefix>\n"
       "      <pdfaSchema:property>\n"
       "       <rdf:Seq>\n";
  for (const FxProperty& p : kFxProperties) {
    s += "        <rdf:li rdf:parseType=\"Resource\">\n         <pdfaProperty:name>";
    s += p.name;
    s += "</pdfaProperty:name>\n"
         "         <pdfaProperty:valueType>Text</pdfaProperty:valueType>\n"
         "         <pdfaProperty:category>external</pdfaProperty:category>\n"
         "         <pdfaProperty:description>";
    s += p.description;
    s += "</pdfaProperty:description>\n        </rdf:li>\n";
  }
  s += "       </rdf:Seq>\n"
       "      </pdfaSchema:property>\n"
       "     </rdf:li>\n"
       "    </rdf:Bag>\n"
       "   </pdfaExtension:schemas>\n"
       "  </rdf:Description>\n";
  return s;
}

}  // namespace

std::string xmlText(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    // Where char is signed, the bytes of an accented letter are negative and would fail the test
    // against 0x20. Unsigned, the two bytes of "é" (0xC3 0xA9) pass and are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (byte >= 0x20 || c == '\t' || c == '\n') {
      out += c;
    }
  }
  return out;
}

std::string xmpPacket(const DocumentInfo& info) {
  // One text serves the creation, modification and metadata dates, so the three are always equal.
  const std::string date = xmpForm(info.created);
  // The three escaped bytes are the UTF-8 byte order mark, by which a reader scanning the file
  // recognises the packet's encoding. The id is the fixed value that XMP prescribes.
  std::string s = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
  s += "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
       " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
       "  <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
       "   <pdfaid:part>3</pdfaid:part>\n"
       "   <pdfaid:conformance>B</pdfaid:conformance>\n"
       "  </rdf:Description>\n"
       "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
       "   <dc:format>application/pdf</dc:format>\n"
       "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
       xmlText(info.title) + "</rdf:li></rdf:Alt></dc:title>\n";
  // An empty author or subject leaves its element out altogether, whereas the title is written
  // even when empty.
  if (!info.author.empty())
    s += "   <dc:creator><rdf:Seq><rdf:li>" + xmlText(info.author) +
         "</rdf:li></rdf:Seq></dc:creator>\n";
  if (!info.subject.empty())
    s += "   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + xmlText(info.subject) +
         "</rdf:li></rdf:Alt></dc:description>\n";
  s += "  </rdf:Description>\n"
       "  <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
       "   <pdf:Producer>" +
       xmlText(info.producer) +
       "</pdf:Producer>\n"
       "  </rdf:Description>\n"
       "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
       "   <xmp:CreatorTool>" +
       xmlText(info.creator) + "</xmp:CreatorTool>\n   <xmp:CreateDate>" + date +
       "</xmp:CreateDate>\n   <xmp:ModifyDate>" + date +
       "</xmp:ModifyDate>\n   <xmp:MetadataDate>" + date +
       "</xmp:MetadataDate>\n"
       "  </rdf:Description>\n";
  s += schemaDescription();
  s += "  <rdf:Description rdf:about=\"\" xmlns:fx=\"";
  s += kFxNamespace;
  s += "\">\n";
  // The row for Version gives <fx:Version>1.0</fx:Version>. Converting the name to std::string
  // makes each + join text, since two plain character pointers cannot be added.
  for (const FxProperty& p : kFxProperties) {
    s += "   <fx:" + std::string(p.name) + ">" + p.value + "</fx:" + p.name + ">\n";
  }
  // The "w" marks the packet as one that may be edited in place.
  s += "  </rdf:Description>\n"
       " </rdf:RDF>\n"
       "</x:xmpmeta>\n"
       "<?xpacket end=\"w\"?>";
  return s;
}

}  // namespace billing::facturx_pdf
