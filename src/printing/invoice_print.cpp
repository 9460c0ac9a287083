/*
 * Lays out one invoice as the bytes a printer receives, from the title and addresses down to the
 * payment terms. invoiceDocument() hands a single PrinterLine to each step in page order, so a
 * step starts at the position and in the print mode that the one before it left. Nothing is added
 * up here: the amounts come ready from the totals, which must belong to the same invoice. Items on
 * a row go in rising column order, because at() starts a new line once the position has passed the
 * column asked for.
 */
#include "printing/invoice_print.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/terminal/cp437.h"
#include "printing/printer_line.h"

using namespace billing::platform::literals;

namespace billing::printing {
namespace {

// Seven columns wide: an amount at 70 ends at 76 and leaves one blank before the border at 78.
constexpr std::string_view kAmount = "####.##";
constexpr std::string_view kRate = "###.##";

// A double-line border from `left` to `right`: corners and as many "═" as fit between them.
void border(PrinterLine& line, int left, int right, std::string_view leftCorner,
            std::string_view rightCorner) {
  // For 10 and 42 the run is 42 - 10 - 1 = 31 characters, on columns 11 to 41. `right` has to stay
  // below 80: a character in column 80 ends the line by itself, and end() would then add an empty
  // one.
  line.at(left)
      .text(leftCorner)
      .text(repeated(static_cast<std::size_t>(right - left - 1), "═"_cp))
      .text(rightCorner)
      .end();
}

// The two sides of a box, with nothing between them, as a whole line.
void sides(PrinterLine& line, int left, int right) {
  line.at(left).text("║"_cp).at(right).text("║"_cp).end();
}

void titleAndAddresses(PrinterLine& line, const invoicing::CompanyHeader& header,
                       const invoicing::Invoice& invoice) {
  // The title sequence counts as three printed characters, so the line is ended here to let the
  // next one start from column 1.
  line.titleOn().end();
  line.end();
  line.centred("FACTURE");
  line.centred(repeated(40, "▄"_cp));
  line.titleOff().end();
  line.at(15).text("Client  : ").text(invoice.clientName).end();
  line.at(55).text(header.companyTown).end();
  line.at(15).text("Adresse : ").text(invoice.clientAddress).end();
  line.at(55).text("Date : ").text(invoice.invoiceDate).end();
  // The labels "Client" and "Adresse" take ten columns from 15, so 25 puts the postcode right
  // under the name and the address.
  line.at(25).text(invoice.clientPostcode).text("  ").text(invoice.clientTown).end();
  line.endLines(2);
  line.centred(repeated(50, "▄"_cp));
  line.end();
}

// Columns 10 to 42.
void referenceBox(PrinterLine& line, const invoicing::Invoice& invoice) {
  border(line, 10, 42, "╔"_cp, "╗"_cp);
  sides(line, 10, 42);
  // The label ends at column 25, which leaves 26 to 41 for the reference. With a 17th character
  // the position is past 42 and the right side moves to the next line.
  line.at(10).text("║"_cp).at(15).text("N° ordre : "_cp).text(invoice.invoiceRef);
  line.at(42).text("║"_cp).at(55).text("Ref.client:").text(invoice.quoteRef).end();
  border(line, 10, 42, "╚"_cp, "╝"_cp);
  line.endLines(3);
}

struct Heading {
  int column;
  std::string_view text;
};

// Each text ends before the next column. The size must match the rows: an element left out would
// be column 0 with no text, and at(0) would break the line.
constexpr std::array<Heading, 7> kHeadings = {{
    {3, " NATURE"},
    {12, "PU HT"},
    {20, " QUANTITE "},
    {31, "SOUS TOTAL HT"},
    {46, "TAUX HOR.MO"},
    {58, "NBRE H.MO"},
    {68, "TOT.LIGN"},
}};

// A supply or travel row: the border and the nature, then the place of the unit price.
PrinterLine& itemRowStart(PrinterLine& line, std::string_view nature) {
  // Columns 3 to 10 hold eight characters of nature; a longer one makes at(11) carry the price to
  // the next line.
  return line.at(2).text("║"_cp).at(3).text(nature).at(11);
}

// The rest of a supply or travel row: the count, the line total twice, the border.
void itemRowEnd(PrinterLine& line, double count, double total) {
  line.at(22).number(count).at(32).formatted(kAmount, total);
  line.at(70).formatted(kAmount, total).at(78).text("║"_cp).end();
}

// Columns 3 to 47 stay blank, since labour has no nature, unit price or count to show.
void labourRow(PrinterLine& line, double rate, double hours, double total) {
  line.at(2).text("║"_cp).at(48).formatted(kRate, rate).at(60).number(hours);
  line.at(70).formatted(kAmount, total).at(78).text("║"_cp).end();
}

// Columns 2 to 78.
void lineTable(PrinterLine& line, const invoicing::Invoice& invoice,
               const invoicing::InvoiceTotals& totals) {
  border(line, 2, 78, "╔"_cp, "╗"_cp);
  sides(line, 2, 78);
  line.at(2).text("║"_cp);
  for (const Heading& heading : kHeadings) line.at(heading.column).text(heading.text);
  line.at(78).text("║"_cp).end();
  sides(line, 2, 78);
  border(line, 2, 78, "╠"_cp, "╣"_cp);
  // supplyLineTotal is read at the same index as supplies, so it needs an entry for each of them.
  // Each supply takes one row and the rest of the invoice 57 lines, so four supplies make 61.
  for (std::size_t n = 0; n < invoice.supplies.size(); ++n) {
    const invoicing::SupplyLine& supply = invoice.supplies[n];
    itemRowStart(line, supply.nature).formatted(kAmount, supply.unitPrice);
    itemRowEnd(line, supply.quantity, totals.supplyLineTotal[n]);
  }
  itemRowStart(line, "dépl."_cp).number(invoice.tripRate);
  itemRowEnd(line, invoice.tripCount, totals.travelTotal);
  labourRow(line, invoice.labourRate1, invoice.labourHours1, totals.labourLineTotal1);
  labourRow(line, invoice.labourRate2, invoice.labourHours2, totals.labourLineTotal2);
  border(line, 2, 78, "╚"_cp, "╝"_cp);
  line.endLines(3);
}

// One line of the totals box, columns 20 to 56, left open for what stands to its right.
PrinterLine& totalRow(PrinterLine& line, std::string_view label, std::string_view pattern,
                      double value) {
  // The labels passed in are 25 characters long, which lines the amounts up at 22 + 25 = 47. The
  // caller has to end the row.
  return line.at(20).text("║"_cp).at(22).text(label).formatted(pattern, value).at(56).text("║"_cp);
}

// The box opens once; each group is closed by a bottom border and the next starts without a top.
void totalsBox(PrinterLine& line, const invoicing::Invoice& invoice,
               const invoicing::InvoiceTotals& totals) {
  const auto bottom = [&line] { border(line, 20, 56, "╚"_cp, "╝"_cp); };
  border(line, 20, 56, "╔"_cp, "╗"_cp);
  totalRow(line, "total déplacements ht  : "_cp, "####.## ", totals.travelTotal).end();
  totalRow(line, "total fournitures   ht : ", kAmount, totals.suppliesTotal).end();
  totalRow(line, "total main d'oeuvre ht : ", kAmount, totals.labourTotal).end();
  bottom();
  totalRow(line, "TOTAL      HT          : ", kAmount, totals.totalExclVat);
  line.at(62).text("AVOIR   : ").number(invoice.creditNote).end();
  bottom();
  totalRow(line, "TVA fourn.             : ", kAmount, totals.suppliesVat).end();
  totalRow(line, "TVA main O.            : ", kAmount, totals.labourVat).end();
  totalRow(line, "TVA dépl.              : "_cp, kAmount, totals.travelVat).end();
  bottom();
  bottom();
  totalRow(line, "TOTAL TTC              : ", kAmount, totals.totalInclVat);
  line.at(62).text("ESCOMPTE: ").number(invoice.discountPercent).end();
  bottom();
}

void paymentTerms(PrinterLine& line, const invoicing::Invoice& invoice,
                  const invoicing::InvoiceTotals& totals) {
  line.end();
  line.at(2).text("Date de règlement :"_cp).text(invoice.paymentDate).end();
  line.end();
  line.at(2).text("DEDUIRE AVOIR/HT :  ").number(invoice.creditNote).end();
  // Comes out as an empty line: 34 blanks up to column 35, then 31 more.
  line.at(35).text(std::string(31, ' ')).end();
  line.at(10).text(" Escompte pour règlement comptant/ttc:  "_cp).number(invoice.discountPercent);
  line.text("    ").text("soit :").formatted(kAmount, totals.discountAmount).end();
  line.endLines(2);
  constexpr auto kTermsFirst =
      " Acceptant le règlement par chèque en sa qualite de membre d'un centre"_cp;
  // The sentence is cut by hand: in one piece it is wider than the line and would break wherever
  // column 80 falls.
  line.at(2).text(kTermsFirst).end();
  line.at(2).text(" de gestion agréé par l'administration fiscale."_cp).end();
}

}  // namespace

std::string invoiceDocument(const invoicing::CompanyHeader& header,
                            const invoicing::Invoice& invoice,
                            const invoicing::InvoiceTotals& totals) {
  PrinterLine line;
  titleAndAddresses(line, header, invoice);
  referenceBox(line, invoice);
  lineTable(line, invoice, totals);
  totalsBox(line, invoice, totals);
  paymentTerms(line, invoice, totals);
  return line.bytes();
}

}  // namespace billing::printing
