#include "invoicing/invoice.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "io/data_file.h"
#include "io/number_format.h"
#include "platform/cp437.h"
#include "screen/drawing.h"
#include "screen/field_entry.h"

using namespace platform::literals;

namespace invoicing {
namespace {

constexpr int kFiles = 4;
constexpr int kLinesPerFile = 8;
constexpr std::array<std::string_view, kFiles> kFileNames = {"fac1.dat", "fac2.dat", "fac3.dat",
                                                             "fac4.dat"};

// Calls visit on every item of the invoice's files in line order: the two reserved numbers,
// then the entered fields in the order of the entry screen. InvoiceT is Invoice or const Invoice.
template <class InvoiceT, class Visit>
void forEachItem(InvoiceT& invoice, Visit&& visit) {
  visit(invoice.reserved1);
  visit(invoice.reserved2);
  visit(invoice.clientName);
  visit(invoice.clientAddress);
  visit(invoice.clientPostcode);
  visit(invoice.clientTown);
  visit(invoice.quoteRef);
  visit(invoice.invoiceRef);
  visit(invoice.invoiceDate);
  visit(invoice.paymentDate);
  visit(invoice.creditNote);
  visit(invoice.discountPercent);
  visit(invoice.labourRate1);
  visit(invoice.labourHours1);
  visit(invoice.labourRate2);
  visit(invoice.labourHours2);
  visit(invoice.labourVatPercent);
  for (auto& supply : invoice.supplies) {
    visit(supply.nature);
    visit(supply.unitPrice);
    visit(supply.quantity);
  }
  visit(invoice.suppliesVatPercent);
  visit(invoice.tripCount);
  visit(invoice.tripRate);
}

template <class Item>
constexpr bool kIsText = std::is_same_v<std::remove_cvref_t<Item>, std::string>;

constexpr int kReservedItems = 2;

struct Prompt {
  int row;
  int column;
  std::string_view text;
};

// The entry screen, in the order of the fields after the reserved numbers. Texts with accents
// become code page 437 constants first, for the table to refer to.
constexpr auto kNomClient = "Nom client: "_cp;
constexpr auto kAdresse = "Adresse : "_cp;
constexpr auto kCodePostal = "Code postal:"_cp;
constexpr auto kVille = "Ville :"_cp;
constexpr auto kRefDevis = "Réf.devis :"_cp;
constexpr auto kRefFacture = "Réf.facture:"_cp;
constexpr auto kDate = "Date:"_cp;
constexpr auto kDateReglement = "Date règlement:"_cp;
constexpr auto kAvoir = "AVOIR HT:"_cp;
constexpr auto kEscompte = "Escompte%:"_cp;
constexpr auto kTauxDeplacement = "Taux dép.:"_cp;
constexpr auto kDeplacement = "Déplacement nbre:"_cp;

constexpr std::array<Prompt, 30> kPrompts = {{
    {4, 7, kNomClient},
    {5, 7, kAdresse},
    {6, 7, kCodePostal},
    {6, 40, kVille},
    {8, 7, kRefDevis},
    {8, 30, kRefFacture},
    {8, 59, kDate},
    {9, 7, kDateReglement},
    {9, 30, kAvoir},
    {9, 59, kEscompte},
    {10, 7, "Main d'oeuvre1 F/h:"},
    {10, 40, "Nombre1  :"},
    {11, 7, "Main d'oeuvre2 F/h:"},
    {11, 40, "Nombre2  :"},
    {11, 59, "tva M.O%"},
    {12, 7, "Four.nature1:"},
    {12, 40, "unit1.HT:"},
    {12, 59, "nombre1:"},
    {13, 7, "Four.nature2:"},
    {13, 40, "unit2.HT:"},
    {13, 59, "nombre2:"},
    {14, 7, "Four.nature3:"},
    {14, 40, "unit3.HT:"},
    {14, 59, "nombre3:"},
    {15, 7, "Four.nature4:"},
    {15, 40, "unit4.HT:"},
    {15, 59, "nombre4:"},
    {16, 7, "taux tva four.:"},
    {17, 7, kDeplacement},
    {17, 45, kTauxDeplacement},
}};

}  // namespace

void enterInvoice(screen::Terminal& terminal, Invoice& invoice) {
  const auto& scheme = terminal.scheme();
  terminal.screen().setColours(scheme.selectBack, scheme.boxBack);
  screen::drawFrame(terminal, 3, 5, 23, 75);
  int item = 0;
  forEachItem(invoice, [&](auto& field) {
    if (item++ < kReservedItems) return;
    const Prompt& prompt = kPrompts[static_cast<std::size_t>(item - 1 - kReservedItems)];
    terminal.screen().locate(prompt.row, prompt.column);
    if constexpr (kIsText<decltype(field)>) {
      field = screen::enterText(terminal, prompt.text);
    } else {
      field = screen::enterNumber(terminal, prompt.text);
    }
  });
}

void saveInvoice(const Invoice& invoice) {
  // The lines of all four files in order.
  std::array<std::string, kFiles * kLinesPerFile> lines;
  std::size_t line = 0;
  forEachItem(invoice, [&](const auto& field) {
    if constexpr (kIsText<decltype(field)>) {
      lines[line++] = field;
    } else {
      lines[line++] = io::formatFree(field);
    }
  });
  // The four files are replaced together, so a failed save never leaves half an invoice.
  std::vector<io::OutputFile> files;
  for (std::size_t file = 0; file < kFiles; ++file) {
    io::OutputFile& out = files.emplace_back(std::string(kFileNames[file]));
    for (std::size_t n = 0; n < kLinesPerFile; ++n) out.writeLine(lines[file * kLinesPerFile + n]);
  }
  io::OutputFile::closeTogether(files);
}

Invoice loadInvoice() {
  // Each file is opened and read in turn; exactly eight items come from each.
  Invoice loaded;
  std::optional<io::InputFile> in;
  int item = 0;
  forEachItem(loaded, [&](auto& field) {
    if (item % kLinesPerFile == 0) {
      in.emplace(std::string(kFileNames[static_cast<std::size_t>(item / kLinesPerFile)]));
    }
    ++item;
    if constexpr (kIsText<decltype(field)>) {
      field = in->readText();
    } else {
      field = in->readNumber();
    }
  });
  return loaded;
}

}  // namespace invoicing
