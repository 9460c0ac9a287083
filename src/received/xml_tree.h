// A received XML file parsed as data only: libxml2 with no entity substitution, no DTD loading
// and no network, and a document that declares a document type refused outright (an e-invoice
// never has one; that is where entity bombs and external entities live). The tree is walked by
// the elements' local names, so any namespace prefix reads the same.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace billing::received {

struct XmlTree {
  struct Free {
    void operator()(xmlDoc* freed) const { xmlFreeDoc(freed); }
  };
  std::unique_ptr<xmlDoc, Free> doc;
  std::string failure;  // why there is no tree, a French sentence part
  const xmlNode* root() const { return doc ? xmlDocGetRootElement(doc.get()) : nullptr; }
};

XmlTree parseXml(std::string_view bytes);

std::string_view localName(const xmlNode* node);
std::string_view namespaceOf(const xmlNode* node);
// The first child element with that local name, or null (null in, null out).
const xmlNode* child(const xmlNode* node, std::string_view name);
// Down a path of local names, the first match at each step.
const xmlNode* descend(const xmlNode* node, std::initializer_list<std::string_view> path);
std::vector<const xmlNode*> children(const xmlNode* node, std::string_view name);
// The element's text, blanks at both ends removed; "" for null.
std::string text(const xmlNode* node);
std::string textAt(const xmlNode* node, std::initializer_list<std::string_view> path);
std::string attribute(const xmlNode* node, const char* name);

}  // namespace billing::received
