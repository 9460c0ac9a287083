// What the two syntaxes' readers share: a number or a date read from an element's text, a
// reading problem noted (one French sentence) when the text is not what it must be.
#pragma once

#include <string>
#include <string_view>

#include "received/received_invoice.h"
#include "received/xml_tree.h"

namespace billing::received {

class FieldReader {
 public:
  explicit FieldReader(ReceivedInvoice& invoice) : invoice_(invoice) {}

  // `what` names the figure in the sentence: "le total TTC", "le prix de la ligne 3".
  FileNumber number(const xmlNode* node, std::string_view what);
  // A CII date: udt:DateTimeString (or qdt:) under `node`, format 102 (AAAAMMJJ).
  FileDate ciiDate(const xmlNode* node, std::string_view what);
  // A UBL date: AAAA-MM-JJ.
  FileDate ublDate(const xmlNode* node, std::string_view what);
  void problem(std::string sentence);

 private:
  FileDate calendarDay(std::string text, int yearAt, int monthAt, int dayAt, std::size_t length,
                       std::string_view what);
  ReceivedInvoice& invoice_;
};

// « text », the way the program quotes a value.
std::string quoted(std::string_view text);

}  // namespace billing::received
