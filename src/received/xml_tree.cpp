/*
 * Turns the bytes of a received XML file into a libxml2 tree, or into a French reason for having
 * none. parseXml reads once with its own DOCTYPE handler installed, then sorts the outcome into a
 * tree or one failure text, never both. The other functions walk that tree without changing it,
 * and those that look for an element pass null along, so a missing one ends as null or "" instead
 * of needing a test at each step. Nodes and string views point into the tree, so the XmlTree must
 * outlive them.
 */
#include "received/xml_tree.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>

namespace billing::received {
namespace {

// The parser's _private while it reads: set when the document declares a document type.
struct ParseFlags {
  bool doctype = false;
};

// libxml2 calls this when it meets a DOCTYPE, in place of its own handler. Stopping alone would
// look like any other failed parse, so the flag records why.
void refuseDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* parser = static_cast<xmlParserCtxt*>(context);
  static_cast<ParseFlags*>(parser->_private)->doctype = true;
  xmlStopParser(parser);
}

struct FreeParser {
  void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

// Borrows the characters without copying; null becomes an empty view, since building a string_view
// from a null pointer is undefined.
std::string_view view(const xmlChar* text) {
  return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

}  // namespace

XmlTree parseXml(std::string_view bytes) {
  XmlTree tree;
  // xmlCtxtReadMemory takes the size as an int, so a larger one has to be refused before the cast
  // below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    tree.failure = "le fichier est trop grand";
    return tree;
  }
  std::unique_ptr<xmlParserCtxt, FreeParser> parser(xmlNewParserCtxt());
  if (!parser) {
    tree.failure = "la mémoire manque pour le lire";
    return tree;
  }
  ParseFlags flags;
  // The handler only receives the parser, so the flags travel through it; they have to stay alive
  // until the read returns.
  parser->_private = &flags;
  parser->sax->internalSubset = refuseDoctype;
  // No XML_PARSE_NOENT (entities stay unexpanded), no DTD loading or attributes from it, no
  // network, no huge mode (libxml2's own limits on depth and text sizes hold), silent.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  tree.doc.reset(xmlCtxtReadMemory(parser.get(), bytes.data(), static_cast<int>(bytes.size()),
                                   nullptr, nullptr, options));
  // Tested first, so that the DOCTYPE reason wins over whatever error the stopped parse left
  // behind.
  if (flags.doctype) {
    tree.doc.reset();
    tree.failure = "il déclare un type de document (DOCTYPE), ce qu'aucune facture électronique "
                   "ne fait : il n'est pas lu";
    return tree;
  }
  if (!tree.doc || !parser->wellFormed) {
    tree.doc.reset();
    const xmlError* error = xmlCtxtGetLastError(parser.get());
    const int code = error != nullptr ? error->code : 0;
    // The most precise reason comes first. Zero bytes and blanks alone both count as empty; the
    // line number is given only when libxml2 recorded one.
    if (code == XML_ERR_UNSUPPORTED_ENCODING || code == XML_ERR_UNKNOWN_ENCODING) {
      tree.failure = "son codage des caractères est inconnu";
    } else if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      tree.failure = "il est vide";
    } else if (error != nullptr && error->line > 0) {
      tree.failure = "ce n'est pas un XML bien formé (ligne " + std::to_string(error->line) + ")";
    } else {
      tree.failure = "ce n'est pas un XML bien formé";
    }
  }
  return tree;
}

std::string_view localName(const xmlNode* node) { return view(node->name); }

std::string_view namespaceOf(const xmlNode* node) {
  return node->ns == nullptr ? std::string_view() : view(node->ns->href);
}

const xmlNode* child(const xmlNode* node, std::string_view name) {
  if (node == nullptr) return nullptr;
  for (const xmlNode* c = node->children; c != nullptr; c = c->next)
    if (c->type == XML_ELEMENT_NODE && localName(c) == name) return c;
  return nullptr;
}

// The first match is final at each step: if the first "a" has no "b" but a second "a" has one, the
// path a, b gives null. An empty path gives the node itself.
const xmlNode* descend(const xmlNode* node, std::initializer_list<std::string_view> path) {
  for (const std::string_view name : path) node = child(node, name);
  return node;
}

std::vector<const xmlNode*> children(const xmlNode* node, std::string_view name) {
  std::vector<const xmlNode*> found;
  if (node == nullptr) return found;
  for (const xmlNode* c = node->children; c != nullptr; c = c->next)
    if (c->type == XML_ELEMENT_NODE && localName(c) == name) found.push_back(c);
  return found;
}

// Only direct children count: <a>1<b>2</b>3</a> gives "13".
std::string text(const xmlNode* node) {
  if (node == nullptr) return {};
  std::string content;
  // Text and CDATA under the element (an unexpanded entity reference adds nothing).
  for (const xmlNode* c = node->children; c != nullptr; c = c->next)
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) content += view(c->content);
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
  // For "  12 " followed by a line feed, begin stops at 2 and end at 4, which leaves "12". If all
  // is blank the two meet and the result is "".
  std::size_t begin = 0;
  std::size_t end = content.size();
  while (begin < end && blank(content[begin])) ++begin;
  while (end > begin && blank(content[end - 1])) --end;
  return content.substr(begin, end - begin);
}

std::string textAt(const xmlNode* node, std::initializer_list<std::string_view> path) {
  return text(descend(node, path));
}

// Compares the local name only, and the first match wins. Unlike text, it keeps blanks at the
// ends; a missing attribute and an empty one both give "".
std::string attribute(const xmlNode* node, const char* name) {
  if (node == nullptr) return {};
  for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
    if (view(a->name) != name) continue;
    std::string value;
    for (const xmlNode* c = a->children; c != nullptr; c = c->next)
      if (c->type == XML_TEXT_NODE) value += view(c->content);
    return value;
  }
  return {};
}

}  // namespace billing::received
